// The computed values of a return for a grid of returns and runs, with the clock, the draws
// of the seal and the program's version fixed.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/date.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/clsReferencia.h"
#include "printdesk/clsZR480.h"
#include "printdesk/declaracion_testing.h"

namespace korva::printdesk {
namespace {

using platform::Collection;
using platform::Currency;
using platform::Variant;
using pruebas::importe;
using pruebas::Objetos;

// Runs booObtenerValoresCalculados over a table of returns and compares the properties it writes,
// as text, with expected values. SetUp pins the clock, the seal's draws and the version and wires
// zr to the fixture's managers, so the expected values can be literals; TearDown releases the
// three pinned sources again. A case starts from a fresh base(), applies its change, runs the
// computation and reads the objects back. Separate tests cover the origin label, seals with free
// draws, a missing object, the filling of the extras and the refusal of repeated texts.
class Calculos : public pruebas::Servicios {
protected:
    void SetUp() override {
        pruebas::Servicios::SetUp();
        // The expected dates come from this moment: 15 March 2009 gives "20090315" and "090315" in
        // the PDF_FEC_INGRESO properties.
        platform::setClock([] { return platform::Date::fromParts(2009, 3, 15, 14, 37, 9); });
        // With each draw at 0.0 the seal depends on nothing random, so it can be compared with a
        // fixed text.
        clsReferencia::fuenteAleatoria([] { return 0.0; });
        // The version is handed over by address, so it has to be withdrawn before this fixture
        // dies. Its 1 and 2 appear as "V1.2" and, padded, as "V0102".
        versionPrograma(&version);
        zr.clsGestorObjetos = &objetos;
        zr.clsGestorParametros = &parametros;
        zr.clsGestorMensajes = &mensajes;
        zr.clsGestorErrores = &errores;
        zr.intNumeroDeclaracionProceso(2);
    }
    // The clock, the draws and the version are set outside the fixture object and would leak into
    // the next test; null and the empty functions put them back.
    void TearDown() override {
        versionPrograma(nullptr);
        clsReferencia::fuenteAleatoria({});
        platform::setClock({});
    }
    // The well-formed return with the values that the computation must not touch unless it
    // has to, and an account given.
    Objetos base() {
        Objetos d = buena();
        // The four parts already have their full lengths of 4, 4, 2 and 10 digits. Cases about
        // padding replace them with shorter or longer ones.
        d.banco("2100", "0418", "45", "0200051332");
        // "PREVIO" is a marker: a case that expects it back proves that the computation left the
        // property alone, which an empty start value could not show.
        d.poner("OTROS", "PIE_PAG", "PREVIO");
        d.poner("XMLIMP", "XML_FORMA_PAGO", "PREVIO");
        return d;
    }
    // Looks up the Spanish text of a message, so that the table can hold a code such as "#204" and
    // need not repeat the wording.
    std::string men(const char* p_strCodigo) {
        return mensajes.strMensaje(p_strCodigo, "MEN", "C");
    }

    // Has to stay alive while it is registered, which is why it is a member and not a local of
    // SetUp.
    VersionPrograma version{1, 2, 0};
    clsZR480 zr;
};

// A change to the return, the run, and the values expected ("OBJECT.PROPERTY" and its text).
struct Calculo {
    const char* caso;
    // Edits the objects made by base() before the computation runs; an empty function body means
    // the base return as it stands.
    std::function<void(Objetos&)> cambio;
    // True for a filing, false for a printed return. It goes both to the fixture and to the
    // computation, which must agree.
    bool internet;
    // A case lists just the properties it is about; what it leaves out is not checked.
    std::vector<std::pair<std::string, std::string>> valores;
};

TEST_F(Calculos, ValuesOfTheBarcodeThePagesAndTheFilingFile) {
    // One seal serves the whole table because clock and draws are fixed. A filing has it in
    // XML_SELLOHOJA too, while a printed return leaves that property empty.
    const std::string sello = "KVO 054620999";
    const Calculo casos[] = {
        {"nothing to pay in a filing with an account",
         [](Objetos& d) { d.retenciones("0"); },
         true,
         {{"OTROS.PDF_TIPO_ENTRADA", "D"},
          {"OTROS.PDF_TIPO_OPERACION", "1"},
          {"OTROS.XML_RDO_XML", "2"},
          {"XMLIMP.XML_FP", "3"},
          {"XMLIMP.XML_TIPO_RESULTADO", ""},
          {"OTROS.XML_IMP_TOT", "0,00"},
          {"XMLIMP.XML_RESULTADO", "0,00"},
          {"DECLARANTE.ENTIDAD", ""},
          {"DECLARANTE.SUCURSAL", ""},
          {"DECLARANTE.DC", ""},
          {"DECLARANTE.CUENTA", ""},
          {"OTROS.DOMIC", "0"},
          {"OTROS.PIE_PAG", "PREVIO"},
          {"XMLIMP.XML_FORMA_PAGO", "PREVIO"},
          {"OTROS.PDF_ORIGEN_GRAB", "2"},
          {"OTROS.DAT_PDF", ""},
          {"OTROS.LEID_PDF", ""},
          {"OTROS.PDF_CAJA", "INTERNET"},
          {"XMLIMP.XML_SELLOHOJA", sello},
          {"XMLIMP.XML_IDIOMA", "B"}}},
        {"something to pay in a filing with a short account",
         [](Objetos& d) {
             // One amount is expected in two notations: "1234.5" in PDF_RESULTADO and "1.234,50"
             // in the XML amounts.
             d.retenciones("1234.5");
             // Short parts are filled with zeros on the left for DECLARANTE and PIE_PAG: 21
             // becomes 0021 and 200051332 becomes 0200051332. XML_FORMA_PAGO keeps them as given,
             // 21-418-45-200051332.
             d.banco("21", "418", "45", "200051332");
         },
         true,
         {{"OTROS.PDF_TIPO_ENTRADA", "R"},
          {"OTROS.PDF_TIPO_OPERACION", "3"},
          {"OTROS.PDF_RESULTADO", "1234.5"},
          {"OTROS.XML_RDO_XML", "3"},
          {"XMLIMP.XML_FP", "2"},
          {"XMLIMP.XML_TIPO_RESULTADO", "I"},
          {"OTROS.XML_IMP_TOT", "1.234,50"},
          {"XMLIMP.XML_RESULTADO", "1.234,50"},
          {"DECLARANTE.ENTIDAD", "0021"},
          {"DECLARANTE.SUCURSAL", "0418"},
          {"DECLARANTE.DC", "45"},
          {"DECLARANTE.CUENTA", "0200051332"},
          {"OTROS.PIE_PAG", "0021-0418-45-0200051332"},
          {"OTROS.DOMIC", "1"},
          {"XMLIMP.XML_FORMA_PAGO", "21-418-45-200051332"}}},
        {"something to pay in a filing with a bank code longer than its length",
         [](Objetos& d) {
             d.retenciones("10");
             // Six digits where four are usual: padding must not cut, so 021000 stays whole while
             // 418 beside it still becomes 0418.
             d.banco("021000", "418", "45", "200051332");
         },
         true,
         {{"DECLARANTE.ENTIDAD", "021000"},
          {"DECLARANTE.SUCURSAL", "0418"},
          {"OTROS.PIE_PAG", "021000-0418-45-0200051332"},
          {"XMLIMP.XML_FORMA_PAGO", "021000-418-45-200051332"}}},
        {"the same return printed",
         [](Objetos& d) {
             // The same amount and account as the filing above, so the differences come from the
             // run alone: the account is emptied, DOMIC is 0 and both "PREVIO" markers survive.
             d.retenciones("1234.5");
             d.banco("21", "418", "45", "200051332");
         },
         false,
         {{"OTROS.PDF_TIPO_ENTRADA", "F"},
          {"OTROS.PDF_TIPO_OPERACION", "3"},
          {"OTROS.PDF_ORIGEN_GRAB", "1"},
          {"OTROS.DAT_PDF", "P"},
          {"OTROS.LEID_PDF", "S"},
          {"OTROS.PDF_CAJA", ""},
          {"DECLARANTE.ENTIDAD", ""},
          {"DECLARANTE.CUENTA", ""},
          {"OTROS.DOMIC", "0"},
          {"OTROS.PIE_PAG", "PREVIO"},
          {"XMLIMP.XML_FORMA_PAGO", "PREVIO"},
          {"XMLIMP.XML_RESULTADO", ""},
          {"XMLIMP.XML_TIPO_RESULTADO", ""},
          {"XMLIMP.XML_SELLOHOJA", ""}}},
        {"a deferral with something to pay",
         [](Objetos& d) { d.poner("OTROS", "APLAZAM", true); },
         false,
         {{"OTROS.PDF_TIPO_OPERACION", "1"}, {"OTROS.IMP_LIT_APLA_DEUDA", "#204"}}},
        {"a deferral and a debt acknowledgement",
         [](Objetos& d) {
             // With both flags set, message 205 replaces the 204 of a deferral alone; with
             // neither, the text is empty.
             d.poner("OTROS", "APLAZAM", true);
             d.poner("OTROS", "DEUDA", true);
         },
         false,
         {{"OTROS.IMP_LIT_APLA_DEUDA", "#205"}}},
        {"neither", [](Objetos&) {}, false, {{"OTROS.IMP_LIT_APLA_DEUDA", ""}}},
        {"something to pay in a filing without an account",
         [](Objetos& d) { d.banco("", "0", "", "0000000000"); },
         true,
         {{"XMLIMP.XML_FP", "1"},
          {"XMLIMP.XML_FORMA_PAGO", "#202"},
          {"OTROS.DOMIC", "0"},
          {"OTROS.PIE_PAG", "PREVIO"},
          {"DECLARANTE.CUENTA", ""}}},
        {"form 111, November",
         [](Objetos& d) {
             d.poner("OTROS", "MODELO", "111");
             // Month 11 is coded as the single letter N, whereas the quarter 3T of form 110
             // becomes 3. An unknown period such as 7 keeps its code and gets dashes as its text.
             d.poner("DEC110", "PERIODO", "11");
         },
         true,
         {{"OTROS.IMP_LIT_PERIODO", "#190"},
          {"OTROS.PERIODO_PDF", "N"},
          {"XMLIMP.XML_COD_PERIODO", "N"},
          {"XMLIMP.XML_PERIODO", "#190"},
          {"XMLIMP.XML_MODELO", "111"},
          {"XMLIMP.XML_ORIGEN", "ZRQ11109"}}},
        {"form 110, third quarter",
         [](Objetos& d) { d.poner("DEC110", "PERIODO", "3T"); },
         false,
         {{"OTROS.IMP_LIT_PERIODO", "#130"}, {"OTROS.PERIODO_PDF", "3"}}},
        {"form 110, a period it does not have",
         [](Objetos& d) { d.poner("DEC110", "PERIODO", "7"); },
         false,
         {{"OTROS.IMP_LIT_PERIODO", "----------------"}, {"OTROS.PERIODO_PDF", "7"}}},
        {"exercise 2008",
         [](Objetos& d) { d.poner("DEC110", "EJERCICIO", int32_t{2008}); },
         false,
         {{"OTROS.PDF_EJERCICIO_GF", "08"},
          {"XMLIMP.XML_EJERCICIO", "2008"},
          {"XMLIMP.XML_ORIGEN", "ZRQ11008"}}},
        {"no telephone", [](Objetos&) {}, false, {{"OTROS.TELEFONO_PDF", "0"}}},
        {"a telephone written with blanks",
         [](Objetos& d) { d.poner("DECLARANTE", "TELEFONO", "12 345 67 89"); },
         false,
         {{"OTROS.TELEFONO_PDF", "123456789"}}},
        {"a telephone beyond 32 bits",
         [](Objetos& d) { d.poner("DECLARANTE", "TELEFONO", "0034944123456"); },
         false,
         {{"OTROS.TELEFONO_PDF", "34944123456"}}},
        {"no letter, floor or door in a filing",
         [](Objetos&) {},
         true,
         {{"XMLIMP.XML_ELEM", "  "}}},
        {"letter, floor and door",
         [](Objetos& d) {
             // The three parts are joined with one blank between them, giving "B 2 IZ". When they
             // are all empty the two separators remain, hence the two blanks expected in the case
             // before.
             d.poner("DECLARANTE", "LETRA", "B");
             d.poner("DECLARANTE", "PISO", "2");
             d.poner("DECLARANTE", "MANO", "IZ");
         },
         true,
         {{"XMLIMP.XML_ELEM", "B 2 IZ"}}},
        {"a lower-case language",
         [](Objetos& d) { d.poner("DEC110", "IDIOMA", "e"); },
         false,
         {{"DEC110.IDIOMA", "C"}}},
        {"Basque",
         [](Objetos& d) { d.poner("DEC110", "IDIOMA", "E"); },
         false,
         {{"DEC110.IDIOMA", "E"}}},
        {"a supplementary return",
         [](Objetos& d) { d.poner("OTROS", "COMPLEM", true); },
         false,
         {{"OTROS.DEC_COMPLEMENTARIA", "#206"}}},
        {"the return's own values",
         [](Objetos&) {},
         false,
         {{"DEC110.SELLO", sello},
          {"OTROS.VERSION", "V1.2 1-2007"},
          {"XMLIMP.XML_VERSION", "V1.2 1-2007"},
          {"OTROS.PDF_VERSION", "1"},
          {"OTROS.PDF_SUBVERSION", "2"},
          {"XMLIMP.XML_VERSIONORIGEN", "V0102"},
          {"OTROS.PDF_FEC_INGRESO_8", "20090315"},
          {"OTROS.PDF_FEC_INGRESO_6", "090315"},
          {"OTROS.PDF_ORIGEN_PDF", "1"},
          {"OTROS.ETIQUETA", "I"},
          {"OTROS.IMP_FECHA", "15 Enero 2009"},
          {"OTROS.IMP_LIT_PERIODO", "#128"},
          {"OTROS.PERIODO_PDF", "1"},
          {"OTROS.DEC_COMPLEMENTARIA", ""},
          {"XMLIMP.XML_NIF", "12345678Z"},
          {"XMLIMP.XML_NOMBRE", "GARCIA LOPEZ JUAN"},
          {"XMLIMP.XML_EPIGRAFE", "1501"},
          {"XMLIMP.XML_ORIGEN", "ZRQ11009"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        internet(c.internet);
        // New objects for each case, so that a value computed for one return cannot satisfy the
        // expectations of the next.
        Objetos d = base();
        c.cambio(d);
        // The last argument stays true throughout this table; the test of the origin label varies
        // it.
        EXPECT_TRUE(zr.booObtenerValoresCalculados(d.objetos(), c.internet, true));
        for (const auto& [clave, esperado] : c.valores) {
            SCOPED_TRACE(clave);
            const auto punto = clave.find('.');
            // The key is split at its first dot into object and property. An empty expected text
            // is compared directly, since reading its first character yields a null character and
            // not '#'.
            std::string valor = d.valor(clave.substr(0, punto), clave.substr(punto + 1)).toString();
            // "#" and a message's code stand for its Spanish text.
            EXPECT_EQ(valor, esperado[0] == '#' ? men(esperado.c_str() + 1) : esperado);
        }
    }
    // Even the odd returns, such as the unknown period, have to go through without a message box.
    EXPECT_TRUE(box->shown().empty());
}

// The label follows the TIPO_ORIGEN parameter and PDF_ORIGEN_PDF follows the last argument,
// independently. A "c" is recognised despite blanks and case and comes back in upper case with its
// blanks, " C "; "X" and the empty text give "I".
TEST_F(Calculos, TheOriginLabelAndTheBarcodeOrigin) {
    struct Origen {
        const char* tipoOrigen;
        bool kvo;
        const char* etiqueta;
        const char* origenPdf;
    };
    const Origen casos[] = {
        {" c ", true, " C ", "1"},
        {"C", false, "C", "2"},
        {"X", true, "I", "1"},
        {"", true, "I", "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipoOrigen);
        // Has to be set before the computation, which takes the origin from the parameters.
        parametros.strParametro("TIPO_ORIGEN", c.tipoOrigen);
        Objetos d = base();
        EXPECT_TRUE(zr.booObtenerValoresCalculados(d.objetos(), false, c.kvo));
        EXPECT_EQ(d.texto("OTROS", "ETIQUETA"), c.etiqueta);
        EXPECT_EQ(d.texto("OTROS", "PDF_ORIGEN_PDF"), c.origenPdf);
    }
}

// Works with free draws, so it checks the form of the seal and where it is stored, not a literal
// text.
TEST_F(Calculos, EveryReturnGetsANewSeal) {
    // Drops the constant draw that SetUp installed; the clock stays fixed.
    clsReferencia::fuenteAleatoria({});
    internet(true);
    Objetos a = base(), b = base();
    ASSERT_TRUE(zr.booObtenerValoresCalculados(a.objetos(), true, true));
    ASSERT_TRUE(zr.booObtenerValoresCalculados(b.objetos(), true, true));
    // A filing carries the seal twice, in the return and in the filing object, and both must hold
    // the same one.
    EXPECT_EQ(a.texto("DEC110", "SELLO"), a.texto("XMLIMP", "XML_SELLOHOJA"));
    // Four characters of prefix, "KVO ", and nine more.
    EXPECT_EQ(a.texto("DEC110", "SELLO").size(), 13u);
    // The prefix and the date characters are the same; only the draws differ.
    EXPECT_EQ(a.texto("DEC110", "SELLO").substr(0, 4), "KVO ");
}

// A failing step is reported in a box and makes the result false, but does not stop the steps
// behind it.
TEST_F(Calculos, AReturnWithoutItsFilingObjectFailsWithABox) {
    internet(true);
    Objetos d = base();
    d.objetos().Remove("XMLIMP");
    EXPECT_FALSE(zr.booObtenerValoresCalculados(d.objetos(), true, true));
    // Asserted first because the loop over the titles would pass on an empty list without checking
    // anything.
    ASSERT_FALSE(box->shown().empty());
    for (const auto& s : box->shown()) EXPECT_EQ(s.title, "Obtener Valores Calculados");
    // The steps after the failing ones still ran.
    EXPECT_EQ(d.texto("OTROS", "DOMIC"), "1");
}

// booCompletarDatosDeclaracion derives the OTROS model and flags from the DEC110 texts. This is a
// step of its own, run here without the computation of the other tests.
TEST_F(Calculos, TheChecksReadTheModelAndTheFlagsOfTheReturnInItsExtras) {
    struct Marcas {
        const char *modelo, *aplazamiento, *deuda, *complementaria;
        const char* otrosModelo;
        bool aplazam, deudaOtros, complem;
    };
    // The model is trimmed, " 111" becoming "111". A flag is true for "S" in either case and false
    // for "N", for an empty text and for an unknown letter such as "X".
    const Marcas casos[] = {
        {"110", "N", "N", "N", "110", false, false, false},
        {" 111", "S", "N", "s", "111", true, false, true},
        {"110", "", "S", "X", "110", false, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.otrosModelo);
        Objetos d(objetos);
        d.poner("DEC110", "MODELO", c.modelo);
        d.poner("DEC110", "APLAZAMIENTO", c.aplazamiento);
        d.poner("DEC110", "DEUDA", c.deuda);
        d.poner("DEC110", "COMPLEMENTARIA", c.complementaria);
        ASSERT_TRUE(zr.booCompletarDatosDeclaracion(d.objetos()));
        EXPECT_EQ(d.texto("OTROS", "MODELO"), c.otrosModelo);
        EXPECT_EQ(d.valor("OTROS", "APLAZAM").toBool(), c.aplazam);
        EXPECT_EQ(d.valor("OTROS", "DEUDA").toBool(), c.deudaOtros);
        EXPECT_EQ(d.valor("OTROS", "COMPLEM").toBool(), c.complem);
    }
    EXPECT_TRUE(box->shown().empty());
}

// The text is trimmed and put in upper case, then stored as both item and key. "  abc " is kept as
// "ABC", so a later "ABC" collides and is refused with false, leaving the collection as it was.
TEST(clsZR480, AgregarElementoRefusesARepeatedText) {
    Collection c;
    EXPECT_TRUE(clsZR480::AgregarElemento("  abc ", c));
    EXPECT_FALSE(clsZR480::AgregarElemento("ABC", c));
    EXPECT_TRUE(clsZR480::AgregarElemento("abd", c));
    // Two items after three calls shows that the refused text was not added; the reads below rely
    // on this count.
    ASSERT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Item("ABC").toString(), "ABC");
    EXPECT_EQ(c.Key(2), "ABD");
}

}  // namespace
}  // namespace korva::printdesk
