// The checks of one return: malformed returns with the codes of their findings in order, the
// texts of some findings, the fields that the signature check blanks, and the amount range.
#include "printdesk/clsDeclaracion110.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "printdesk/declaracion_testing.h"

namespace korva::printdesk {
namespace {

using platform::Collection;
using platform::Currency;
using platform::Variant;

using pruebas::importe;
using Declaracion = pruebas::Objetos;

// A change to the well-formed return, whether the checks pass and the codes they record.
struct Caso {
    // Shown by SCOPED_TRACE when an expectation fails, which is how a failing row of a table is
    // found.
    const char* caso;
    // Applied to a fresh well-formed return, so a case sets only what differs and cannot disturb
    // the next one.
    std::function<void(Declaracion&)> cambio;
    // The expected answer of booValidar. It can be true while codigos is not empty, because
    // warnings are recorded without failing the return.
    bool valida;
    // Compared as a whole: the order of the codes and their repetitions count, so {"095", "095"}
    // needs exactly two findings.
    std::vector<std::string> codigos;
    // Whether the case is a filing run. It stands last with a default so that print cases can
    // leave it out.
    bool internet = false;
};

// Runs tables of cases against one checker. Each case starts from the well-formed return, applies
// its change and compares both the answer and the list of codes.
class Comprobaciones : public pruebas::Servicios {
protected:
    void SetUp() override {
        // The override replaces the base SetUp, so the base has to be called here, before the
        // checker borrows its services.
        pruebas::Servicios::SetUp();
        comprobador.clsGestorErrores = &errores;
        comprobador.clsGestorObjetos = &objetos;
        comprobador.clsGestorMensajes = &mensajes;
        comprobador.clsGestorParametros = &parametros;
        // The findings carry this number: FindingsCarryTheirDetailsAndTheReturn expects "3" as
        // their CORRELATIVO.
        comprobador.intNumeroDeclaracionProceso(3);
    }

    // Reduces the findings to their codes in the order recorded. The collection counts from 1, not
    // from 0.
    static std::vector<std::string> codigos(Collection& p_colErrores) {
        std::vector<std::string> r;
        for (int32_t i = 1; i <= p_colErrores.Count(); ++i)
            r.push_back(p_colErrores.Item(i).toCollection()->Item("CODIGO").toString());
        return r;
    }
    // Here i is the position of the finding, starting at 1.
    static std::string campo(Collection& p_colErrores, int32_t i, const char* p_strCampo) {
        return p_colErrores.Item(i).toCollection()->Item(p_strCampo).toString();
    }
    // N is deduced from the array, so a table can grow without a count to keep in step.
    template <size_t N>
    void comprobar(const Caso (&p_casos)[N]) {
        for (const auto& c : p_casos) {
            SCOPED_TRACE(c.caso);
            // Set in every case, also to false, so that a filing case does not leave the next one
            // in filing mode.
            internet(c.internet);
            Declaracion d = buena();
            c.cambio(d);
            // A new collection for each case keeps earlier findings out of the comparison.
            Collection errs;
            EXPECT_EQ(comprobador.booValidar(objetos, d.objetos(), errs), c.valida);
            EXPECT_EQ(codigos(errs), c.codigos);
        }
        // Findings go to the collection and never to a message box. A box here would mean that a
        // step failed at run time.
        EXPECT_TRUE(box->shown().empty());
    }
    clsDeclaracion110 comprobador;
};

// The base of all the tables: if the unchanged return had a finding of its own, it would show up
// in the other cases too.
TEST_F(Comprobaciones, AWellFormedReturnPassesWithoutFindings) {
    Declaracion d = buena();
    Collection errs;
    EXPECT_TRUE(comprobador.booValidar(objetos, d.objetos(), errs));
    EXPECT_EQ(errs.Count(), 0);
    EXPECT_TRUE(box->shown().empty());
}

// Covers the required data, the model and period, the name and the main activity. Apart from what
// a case changes, the return stays well formed, so each code can be traced to that change.
TEST_F(Comprobaciones, DeclarantAndModel) {
    const Caso casos[] = {
        {"two required properties of the declarant empty",
         [](Declaracion& d) {
             d.poner("DECLARANTE", "NIF", "");
             d.poner("DECLARANTE", "NOMBRE", "");
             // A heading of "X" would give "030", but the empty required data end the declarant's
             // checks first, so only the two "095" are expected.
             d.poner("DECLARANTE", "ACT_EPI", "X");
         },
         false,
         {"095", "095"}},
        {"a required property of the return empty stops the return group",
         [](Declaracion& d) {
             // A year of zero counts as empty. The wrong model and the wrong total set next would
             // give "005" and "153"; their absence shows that the group stopped.
             d.poner("DEC110", "EJERCICIO", int32_t{0});
             d.poner("OTROS", "MODELO", "112");
             d.poner("DEC110", "TOTAL_NUM", int32_t{9});
         },
         false,
         {"095"}},
        {"form 111 with period 12",
         [](Declaracion& d) {
             // Form 111 accepts period 12, whereas form 110 in the next case already rejects
             // period 5.
             d.poner("OTROS", "MODELO", "111");
             d.poner("DEC110", "PERIODO", "12");
         },
         true,
         {}},
        {"form 110 with period 5",
         [](Declaracion& d) { d.poner("DEC110", "PERIODO", "5"); },
         false,
         {"006"}},
        {"model 112, period 3",
         [](Declaracion& d) { d.poner("OTROS", "MODELO", "112"); },
         false,
         {"005"}},
        {"model 112, period 13",
         [](Declaracion& d) {
             // The model and the period are judged separately: period 3 with this model gives only
             // "005", while 13 adds "006".
             d.poner("OTROS", "MODELO", "112");
             d.poner("DEC110", "PERIODO", "13");
         },
         false,
         {"005", "006"}},
        {"period 2.5", [](Declaracion& d) { d.poner("DEC110", "PERIODO", "2.5"); }, false, {"006"}},
        {"period 02", [](Declaracion& d) { d.poner("DEC110", "PERIODO", "02"); }, true, {}},
        {"period 0", [](Declaracion& d) { d.poner("DEC110", "PERIODO", "0T"); }, false, {"006"}},
        {"a natural person with two words",
         [](Declaracion& d) { d.poner("DECLARANTE", "NOMBRE", "GARCIA JUAN"); },
         false,
         {"012"}},
        {"words cut at commas",
         [](Declaracion& d) { d.poner("DECLARANTE", "NOMBRE", "GARCIA,LOPEZ JUAN"); },
         true,
         {}},
        {"a run of separators is one cut",
         [](Declaracion& d) { d.poner("DECLARANTE", "NOMBRE", "PEREZ ,  GARCIA"); },
         false,
         {"012"}},
        {"a foreigner with two words",
         [](Declaracion& d) {
             // A tax id that begins with X asks for two words in the name, where the natural
             // person above needs three.
             d.poner("DECLARANTE", "NIF", "X1234567L");
             d.poner("DECLARANTE", "NOMBRE", "SMITH JOHN");
         },
         true,
         {}},
        {"a foreigner with one word",
         [](Declaracion& d) {
             // Too few words for a foreigner have their own code, "013" instead of "012".
             d.poner("DECLARANTE", "NIF", "X1234567L");
             d.poner("DECLARANTE", "NOMBRE", "SMITH");
         },
         false,
         {"013"}},
        {"a company with one word",
         [](Declaracion& d) {
             // The leading A marks a company, for which one word is enough.
             d.poner("DECLARANTE", "NIF", "A48000004");
             d.poner("DECLARANTE", "NOMBRE", "ERREKA");
         },
         true,
         {}},
        {"a wrong control letter, and the name still tested",
         [](Declaracion& d) {
             // 12345678 leaves remainder 14 when divided by 23, which stands for the letter Z, so
             // A is wrong. The name of two words must still add its "012" after the "010".
             d.poner("DECLARANTE", "NIF", "12345678A");
             d.poner("DECLARANTE", "NOMBRE", "GARCIA JUAN");
         },
         false,
         {"010", "012"}},
        {"no heading",
         [](Declaracion& d) { d.poner("DECLARANTE", "ACT_EPI", ""); },
         false,
         {"030"}},
        {"a class out of range",
         [](Declaracion& d) {
             // The heading is a good number, so the only finding is the class, just above the
             // highest one accepted, 3.
             d.poner("DECLARANTE", "ACT_EPI", "123");
             d.poner("DECLARANTE", "ACT_CLA", "4");
         },
         false,
         {"023"}},
        {"a heading with a letter",
         [](Declaracion& d) { d.poner("DECLARANTE", "ACT_EPI", "12A"); },
         false,
         {"030"}},
        {"a signed heading",
         [](Declaracion& d) { d.poner("DECLARANTE", "ACT_EPI", "+5"); },
         true,
         {}},
        {"a lone sign",
         [](Declaracion& d) { d.poner("DECLARANTE", "ACT_EPI", "-"); },
         false,
         {"030"}},
        {"a bad class and a bad heading",
         [](Declaracion& d) {
             // A decimal point is not allowed in a heading although a sign is, as "+5" shows. The
             // class is reported before the heading.
             d.poner("DECLARANTE", "ACT_EPI", "1.5");
             d.poner("DECLARANTE", "ACT_CLA", "A");
         },
         false,
         {"023", "030"}},
    };
    comprobar(casos);
}

// Account and deferral findings fail the return, while the signature ones, "028" and "026", are
// warnings: those cases expect true together with a code.
TEST_F(Comprobaciones, AccountDeferralAndSignature) {
    // The good account has check digits 45. The weighted sum of bank and branch is 95, remainder 7
    // by 11, and 11 - 7 = 4; that of the account number is 105, remainder 6, and 11 - 6 = 5.
    // Changing them to 46 breaks only the second digit.
    const Caso casos[] = {
        {"no account", [](Declaracion&) {}, true, {}},
        {"an account of zeros",
         [](Declaracion& d) { d.banco("0000", "0000", "00", "0000000000"); },
         true,
         {}},
        {"a good account",
         [](Declaracion& d) { d.banco("2100", "0418", "45", "0200051332"); },
         true,
         {}},
        {"wrong check digits",
         [](Declaracion& d) { d.banco("2100", "0418", "46", "0200051332"); },
         false,
         {"027"}},
        {"deferral in a filing run",
         [](Declaracion& d) { d.poner("OTROS", "APLAZAM", true); },
         false,
         {"203"},
         true},
        {"debt acknowledgement in a filing run",
         [](Declaracion& d) { d.poner("OTROS", "DEUDA", true); },
         false,
         {"203"},
         true},
        {"deferral in a print run",
         [](Declaracion& d) { d.poner("OTROS", "APLAZAM", true); },
         true,
         {}},
        {"the 31st of January",
         [](Declaracion& d) {
             d.poner("OTROS", "DIA", "31");
             d.poner("OTROS", "ANYO", "2010");
         },
         true,
         {}},
        {"the 31st of February",
         [](Declaracion& d) {
             // The day is tested against the length of the month, not just against 31.
             d.poner("OTROS", "DIA", "31");
             d.poner("OTROS", "MES", "Febrero");
         },
         true,
         {"028"}},
        {"the 29th of February of a leap year",
         [](Declaracion& d) {
             // 2008 is divisible by 4, so February has 29 days. The lower-case name also shows
             // that the case of the month does not matter.
             d.poner("OTROS", "DIA", "29");
             d.poner("OTROS", "MES", "febrero");
             d.poner("OTROS", "ANYO", "2008");
         },
         true,
         {}},
        {"the 29th of February of another year",
         [](Declaracion& d) {
             // The year stays that of the well-formed return, which is not a leap year, so the
             // same day now gives the warning.
             d.poner("OTROS", "DIA", "29");
             d.poner("OTROS", "MES", "FEBRERO");
         },
         true,
         {"028"}},
        {"a month in Basque",
         [](Declaracion& d) { d.poner("OTROS", "MES", "urtarrila"); },
         true,
         {}},
        {"a month by its number",
         [](Declaracion& d) {
             // A month may be given by its number, and April accepts its 30th day.
             d.poner("OTROS", "DIA", "30");
             d.poner("OTROS", "MES", "4");
         },
         true,
         {}},
        {"the 31st of April by number",
         [](Declaracion& d) {
             // The leading zero is accepted as month 4; the warning comes from the day.
             d.poner("OTROS", "DIA", "31");
             d.poner("OTROS", "MES", "04");
         },
         true,
         {"028"}},
        {"no such month",
         [](Declaracion& d) { d.poner("OTROS", "MES", "Brumario"); },
         true,
         {"028"}},
        {"month 13", [](Declaracion& d) { d.poner("OTROS", "MES", "13"); }, true, {"028"}},
        {"a two-digit year", [](Declaracion& d) { d.poner("OTROS", "ANYO", "09"); }, true, {"028"}},
        {"no place", [](Declaracion& d) { d.poner("OTROS", "LOCALIDAD", "  "); }, true, {"026"}},
        {"no day", [](Declaracion& d) { d.poner("OTROS", "DIA", ""); }, true, {"028", "026"}},
    };
    comprobar(casos);
}

// The four signature fields stand or fall together: one bad part blanks the good ones as well, so
// that no partial date or place is printed.
TEST_F(Comprobaciones, TheSignatureFieldsAreBlankedWhenTheyCannotBePrinted) {
    struct Firma {
        const char* caso;
        const char *dia, *mes, *anyo, *localidad;
        // The expected state of all four fields after the check.
        bool blanqueada;
    };
    const Firma casos[] = {
        {"a good date", "15", "Enero", "2009", "BILBAO", false},
        {"a date that does not exist", "30", "Febrero", "2009", "BILBAO", true},
        {"a two-digit year", "15", "Enero", "09", "BILBAO", true},
        {"no place", "15", "Enero", "2009", "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Declaracion d = buena();
        d.poner("OTROS", "DIA", c.dia);
        d.poner("OTROS", "MES", c.mes);
        d.poner("OTROS", "ANYO", c.anyo);
        d.poner("OTROS", "LOCALIDAD", c.localidad);
        Collection errs;
        // The answer is true even for the blanked signatures. The check also changes the return it
        // is given, which is what the next lines look at.
        EXPECT_TRUE(comprobador.booValidar(objetos, d.objetos(), errs));
        // With false expected, each field must still hold text, so a good signature that lost a
        // single field would fail here.
        for (const char* p : {"DIA", "MES", "ANYO", "LOCALIDAD"})
            EXPECT_EQ(d.texto("OTROS", p).empty(), c.blanqueada) << p;
    }
}

// The well-formed return has one row of 3 recipients, 12000 paid and 1800 withheld, with matching
// totals and tax due. Most cases adjust those totals too, so that only the rule under test
// produces a finding.
TEST_F(Comprobaciones, BoxesTotalsAndSurcharge) {
    const Caso casos[] = {
        {"a row with only its withholding",
         [](Declaracion& d) {
             // What remains in the row is its withholding of 1800. With both totals at zero, "153"
             // and "154" stay silent and the two "095" stand alone.
             d.poner("DEC110", "RENDIM_PROC_NUM", int32_t{0});
             d.poner("DEC110", "RENDIM_PROC_CANT", Currency());
             d.poner("DEC110", "TOTAL_NUM", int32_t{0});
             d.poner("DEC110", "TOTAL_CANT", Currency());
         },
         false,
         {"095", "095"}},
        {"a row without withholding", [](Declaracion& d) { d.retenciones("0"); }, true, {}},
        {"a second row with recipients only",
         [](Declaracion& d) {
             // The second row lacks its amount paid. The total is 3 + 2 = 5, so the count itself
             // raises nothing.
             d.poner("DEC110", "PREMIOS_NUM", int32_t{2});
             d.poner("DEC110", "TOTAL_NUM", int32_t{5});
         },
         false,
         {"095"}},
        {"nothing declared",
         [](Declaracion& d) {
             d.poner("DEC110", "RENDIM_PROC_NUM", int32_t{0});
             d.poner("DEC110", "RENDIM_PROC_CANT", Currency());
             d.poner("DEC110", "TOTAL_NUM", int32_t{0});
             d.poner("DEC110", "TOTAL_CANT", Currency());
             // No "155" or "156" is expected, so the declared total and the tax due have to follow
             // the withholding down to zero.
             d.retenciones("0");
         },
         false,
         {"214"}},
        {"the activity row counts in the totals",
         [](Declaracion& d) {
             // The sums are 3 + 2 = 5 recipients, 12000 + 1000 = 13000 paid and 1800 + 100 = 1900
             // withheld, and the tax due rises to the same 1900.
             d.poner("DEC110", "RENDIM_ACT_NUM", int32_t{2});
             d.poner("DEC110", "RENDIM_ACT_CANT", importe("1000"));
             d.poner("DEC110", "RENDIM_ACT_RET", importe("100"));
             d.poner("DEC110", "TOTAL_NUM", int32_t{5});
             d.poner("DEC110", "TOTAL_CANT", importe("13000"));
             d.poner("DEC110", "TOTAL_RET", importe("1900"));
             d.poner("DEC110", "DEUDA_TRIB", importe("1900"));
         },
         true,
         {}},
        {"the activity row left out of the totals",
         [](Declaracion& d) {
             // The row is complete and gives no "095", but all three totals still show the old
             // sums. The tax due is compared with other boxes, so "156" is not expected.
             d.poner("DEC110", "RENDIM_ACT_NUM", int32_t{2});
             d.poner("DEC110", "RENDIM_ACT_CANT", importe("1000"));
             d.poner("DEC110", "RENDIM_ACT_RET", importe("100"));
         },
         false,
         {"153", "154", "155"}},
        {"an activity row without recipients",
         [](Declaracion& d) {
             // Only the recipients are missing; a row without withholding is allowed. The total
             // paid is raised so that "154" does not appear.
             d.poner("DEC110", "RENDIM_ACT_CANT", importe("1000"));
             d.poner("DEC110", "TOTAL_CANT", importe("13000"));
         },
         false,
         {"095"}},
        {"a total one ten-thousandth off",
         [](Declaracion& d) { d.poner("DEC110", "TOTAL_CANT", importe("12000.0001")); },
         false,
         {"154"}},
        {"a negative tax due",
         [](Declaracion& d) { d.poner("DEC110", "DEUDA_TRIB", importe("-5")); },
         false,
         {"073", "156"}},
        {"previous results lower the tax due",
         [](Declaracion& d) {
             // A negative amount is subtracted: 1800 - 300 = 1500.
             d.poner("DEC110", "RETENCIONES", importe("-300"));
             d.poner("DEC110", "DEUDA_TRIB", importe("1500"));
         },
         true,
         {}},
        {"a surcharge below five per cent",
         [](Declaracion& d) {
             // Five per cent of 1000 is 50, so 49.99 is a cent short. The tax due includes the
             // surcharge, 1000 + 49.99, which keeps "156" away.
             d.retenciones("1000");
             d.poner("DEC110", "RECARGO", importe("49.99"));
             d.poner("DEC110", "DEUDA_TRIB", importe("1049.99"));
         },
         false,
         {"157"}},
        {"a surcharge of five per cent",
         [](Declaracion& d) {
             // The minimum itself is accepted.
             d.retenciones("1000");
             d.poner("DEC110", "RECARGO", importe("50"));
             d.poner("DEC110", "DEUDA_TRIB", importe("1050"));
         },
         true,
         {}},
        {"five per cent rounded up to the cent",
         [](Declaracion& d) {
             // Five per cent of 100.10 is 5.005, which rounds up to 5.01, so 5 is not enough.
             d.retenciones("100.10");
             d.poner("DEC110", "RECARGO", importe("5"));
             d.poner("DEC110", "DEUDA_TRIB", importe("105.10"));
         },
         false,
         {"157"}},
        {"five per cent to the cent",
         [](Declaracion& d) {
             // One cent more than in the case before reaches the rounded minimum, and the tax due
             // follows it to 105.11.
             d.retenciones("100.10");
             d.poner("DEC110", "RECARGO", importe("5.01"));
             d.poner("DEC110", "DEUDA_TRIB", importe("105.11"));
         },
         true,
         {}},
    };
    comprobar(casos);
}

// The limit of 99999999.99 is included, and one ten-thousandth above it is already rejected. It
// holds only for a filing run without an account, so the last two cases each drop one of those
// conditions.
TEST_F(Comprobaciones, TheDebtOfAFilingWithoutAccount) {
    const Caso casos[] = {
        {"above the limit",
         [](Declaracion& d) { d.retenciones("100000000"); },
         false,
         {"211"},
         true},
        {"at the limit", [](Declaracion& d) { d.retenciones("99999999.99"); }, true, {}, true},
        {"just above the limit",
         [](Declaracion& d) { d.retenciones("99999999.9901"); },
         false,
         {"211"},
         true},
        {"with an account",
         [](Declaracion& d) {
             // The debt is the same as in the first case; the account alone makes it acceptable.
             d.retenciones("100000000");
             d.banco("2100", "0418", "45", "0200051332");
         },
         true,
         {},
         true},
        {"in a print run", [](Declaracion& d) { d.retenciones("100000000"); }, true, {}},
    };
    comprobar(casos);
}

// Three faults from different checks are put in one return, to see both the order of the findings
// and the text that each appends to its message.
TEST_F(Comprobaciones, FindingsCarryTheirDetailsAndTheReturn) {
    Declaracion d = buena();
    d.poner("DECLARANTE", "NIF", "12345678A");
    d.poner("DECLARANTE", "ACT_EPI", "12A");
    d.poner("DEC110", "RENDIM_PROC_NUM", int32_t{0});
    // The total is lowered along with the row. Otherwise the count would no longer match and "153"
    // would follow the "095".
    d.poner("DEC110", "TOTAL_NUM", int32_t{0});
    Collection errs;
    EXPECT_FALSE(comprobador.booValidar(objetos, d.objetos(), errs));
    // An ASSERT, because the lines below read findings 1 to 3 by position and make no sense if the
    // list differs.
    ASSERT_EQ(codigos(errs), (std::vector<std::string>{"010", "030", "095"}));
    EXPECT_EQ(campo(errs, 1, "DESCRIPCION"), mensajes.strMensaje("010", "GRV", "C") + "12345678A");
    // Here a space separates the message and the detail; the tax id above and the description
    // below are joined without one.
    EXPECT_EQ(campo(errs, 2, "DESCRIPCION"), mensajes.strMensaje("030", "GRV", "C") + " 12A");
    EXPECT_EQ(campo(errs, 3, "DESCRIPCION"),
              mensajes.strMensaje("095", "GRV", "C") +
                  objetos.strDescripcion("DEC110", "RENDIM_PROC_NUM", "C"));
    // Every finding has to identify its return by the reference and by the number 3 given in
    // SetUp.
    for (int32_t i = 1; i <= errs.Count(); ++i) {
        EXPECT_EQ(campo(errs, i, "REFERENCIA"), "REF-1");
        EXPECT_EQ(campo(errs, i, "CORRELATIVO"), "3");
        EXPECT_EQ(campo(errs, i, "TIPO"), "GRV");
    }
    // In Basque the texts are the Basque messages.
    parametros.strParametro("IDIOMA", "E");
    // The same return is checked again into a new collection, so finding 1 is again the tax id and
    // only the language differs.
    Collection eus;
    EXPECT_FALSE(comprobador.booValidar(objetos, d.objetos(), eus));
    EXPECT_EQ(campo(eus, 1, "DESCRIPCION"), mensajes.strMensaje("010", "GRV", "E") + "12345678A");
    EXPECT_TRUE(box->shown().empty());
}

// A missing object is a run-time failure and not a finding: the user sees a box and the answer is
// false.
TEST_F(Comprobaciones, AReturnWithoutItsObjectsFailsWithABox) {
    Declaracion d = buena();
    d.objetos().Remove("OTROS");
    Collection errs;
    EXPECT_FALSE(comprobador.booValidar(objetos, d.objetos(), errs));
    ASSERT_FALSE(box->shown().empty());
    // The box is titled with the name of the Operation that failed. Only the first is compared,
    // since later checks also need OTROS and may show their own.
    EXPECT_EQ(box->shown().front().title, "Validar Declarante");
}

// Looks up each code under its own type in Spanish ("C") and Basque ("E"), so a text absent from
// one language is caught here and not in a run.
TEST_F(Comprobaciones, EveryMessageOfTheChecksAndComputedValuesIsInBothLanguages) {
    struct Mensaje {
        const char* tipo;
        std::vector<const char*> codigos;
    };
    // The list is kept by hand. A code newly used by a check has to be added here to be covered.
    const Mensaje usados[] = {
        {"GRV",
         {"095", "005", "006", "010", "012", "013", "023", "030", "027", "203", "153", "154", "155",
          "156", "157", "214", "073", "211"}},
        {"AVI", {"028", "026"}},
        {"MEN", {"128", "129", "130", "131", "180", "181", "182", "183", "184", "185",
                 "186", "187", "188", "189", "190", "191", "202", "204", "205", "206"}},
    };
    for (const auto& m : usados) {
        for (const char* codigo : m.codigos) {
            SCOPED_TRACE(std::string(m.tipo) + " " + codigo);
            EXPECT_FALSE(mensajes.strMensaje(codigo, m.tipo, "C").empty());
            EXPECT_FALSE(mensajes.strMensaje(codigo, m.tipo, "E").empty());
        }
    }
    // The lookups themselves must not have reported a failure to the user.
    EXPECT_TRUE(box->shown().empty());
}

// booImporteEnRango is static and uses no services, so this test needs no fixture.
TEST(clsDeclaracion110, AmountRange) {
    struct Rango {
        const char *importe, *minimo, *maximo;
        bool dentro;
    };
    // The bounds are included, and one ten-thousandth outside them is enough to fail: 20.0001 and
    // 9.9999 against 10 to 20. Zero passes although it lies below 10, and -5 shows that negative
    // bounds work too.
    const Rango casos[] = {
        {"0", "10", "20", true},  {"10", "10", "20", true},       {"20", "10", "20", true},
        {"-5", "-10", "0", true}, {"20.0001", "10", "20", false}, {"9.9999", "10", "20", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.importe);
        EXPECT_EQ(clsDeclaracion110::booImporteEnRango(importe(c.importe), importe(c.minimo),
                                                       importe(c.maximo)),
                  c.dentro);
    }
}

}  // namespace
}  // namespace korva::printdesk
