/*
 * Runs the checks of clsValidaciones against objects that the fixture's objeto builds from name
 * and value pairs. The tests walk tables of cases: a check gets an object, an empty Collection and
 * a string, and is judged by its result, by the error item it adds and by the property name it
 * leaves in the string. The last test hands such lists on to PRINCIPAL::booMostrarError and reads
 * the message boxes recorded by box. Lists are made anew for the cases, so an item found in one
 * comes from the call just made.
 */
#include "attached/documents/clsValidaciones.h"

#include "attached/documents/adjuntos_testing.h"
#include "platform/core/currency.h"

namespace korva {
namespace {

using adjuntos_test::AdjuntosTest;
using platform::Collection;
using platform::Currency;
using platform::Variant;
using Valores = std::vector<std::pair<std::string, Variant>>;

// An error item as "TIP COD OBJ CMP1".
std::string item(Collection& errores, int i = 1) {
    // Items count from 1 and are themselves collections read by key. When CMP1 is empty the text
    // still ends in the separating space, which is why some expected strings look like "GRV 4
    // RECURSO ".
    auto e = errores.Item(i).toCollection();
    return e->Item("TIP").toString() + " " + e->Item("COD").toString() + " " +
           e->Item("OBJ").toString() + " " + e->Item("CMP1").toString();
}

// The test framework builds a fresh fixture for each test, but the cases of one test share the
// same v, so a check must not depend on what an earlier case left behind.
class ValidacionesTest : public AdjuntosTest {
protected:
    clsValidaciones v;
    Collection errores;
    std::string prop;
};

// A representative of the answer, complete and different from the taxpayer.
Valores representanteCompleto() {
    // The representative test blanks these values one at a time, so each has to be valid by
    // itself: the representative's tax id must pass its letter check and differ from CONT_CON_NIF,
    // or another error would hide the one expected.
    return {{"CONT_CON_NIF", "12345678Z"}, {"CONT_REP_NIF", "11111111H"},
            {"CONT_REP_NOM", "ORDEZKARI"}, {"CONT_REP_VIA", "KALE NAGUSIA"},
            {"CONT_REP_CPO", "48001"},     {"CONT_REP_MUN", "BILBAO"},
            {"CONT_REP_PRO", "BIZKAIA"}};
}

TEST_F(ValidacionesTest, RequiredPropertiesOfAScreenStopAtTheFirstEmptyOne) {
    struct Caso {
        const char* pantalla;
        Valores valores;
        const char* esperado;  // the item added, "" for none
    };
    // The order of the rows' values matters. With only the concept filled the error moves on to
    // CONT_EJERCICIO, and with the exercise too it moves on to CONT_PERIODO. The name "  f_cab_req
    // " shows that blanks and letter case in the screen name make no difference. For the empty
    // screen name both CONT_CONC_IMP and CONT_CON_NOM are empty, and the header's property is the
    // one reported. A screen with no requirements, F_OTRA, passes even with an empty object.
    const Caso casos[] = {
        // The header screen: concept, exercise and period are required, in that order.
        {"F_CAB_REQ", {}, "GRV 1 CONTESTACION CONT_CONC_IMP"},
        {"F_CAB_REQ", {{"CONT_CONC_IMP", "110"}}, "GRV 1 CONTESTACION CONT_EJERCICIO"},
        {"  f_cab_req ",
         {{"CONT_CONC_IMP", "110"}, {"CONT_EJERCICIO", 2026}},
         "GRV 1 CONTESTACION CONT_PERIODO"},
        {"F_CAB_REQ",
         {{"CONT_CONC_IMP", "110"}, {"CONT_EJERCICIO", 2026}, {"CONT_PERIODO", "2"}},
         ""},
        // The persons screen does not look at the header.
        {"F_REQ_PERSONAS", {{"CONT_CON_NIF", "12345678Z"}}, "GRV 1 CONTESTACION CONT_CON_NOM"},
        // The whole document: the first empty required property of the object.
        {"", {{"CONT_CON_NIF", "12345678Z"}}, "GRV 1 CONTESTACION CONT_CONC_IMP"},
        {"F_OTRA", {}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pantalla);
        Collection lista;
        // A value that no check would write, so that a successful call can be seen to leave the
        // string untouched.
        std::string campo = "antes";
        auto o = objeto("CONTESTACION", c.valores);
        bool ok = v.booCamposObligatorios("CONTESTACION", campo, c.pantalla, *o, lista);
        EXPECT_EQ(ok, std::string(c.esperado).empty());
        // This one has to stop the test, because item() reads the first element of the list
        // straight afterwards.
        ASSERT_EQ(lista.Count(), ok ? 0 : 1);
        if (!ok) {
            EXPECT_EQ(item(lista), c.esperado);
            // The string handed back and the CMP1 of the item must name the same property.
            EXPECT_EQ("GRV 1 CONTESTACION " + campo, c.esperado);
        } else {
            EXPECT_EQ(campo, "antes");
        }
    }
    // The checks only record errors; showing them is left to booMostrarError, so no box may have
    // appeared.
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(ValidacionesTest, TaxIds) {
    struct Caso {
        const char* contribuyente;
        const char* representante;
        bool deContribuyente;
        bool correcto;
    };
    // The letter follows from the number modulo 23: 12345678 leaves 14, which gives Z, and
    // 11111111 leaves 18, which gives H, so A and X are wrong here. An empty id is an error for
    // the taxpayer but not for the representative, who is optional; three blanks count as empty
    // too.
    const Caso casos[] = {
        {"12345678Z", "", true, true},
        {"12345678A", "", true, false},
        {"", "", true, false},
        {"12345678Z", "", false, true},
        {"", "   ", false, true},
        {"12345678Z", "11111111H", false, true},
        {"12345678Z", "11111111X", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.contribuyente) + "/" + c.representante);
        for (const char* obj : {"CONTESTACION", "RECTIFICACION", "RECURSO"}) {
            std::string nif = clsValidaciones::strNIFContribuyente(obj);
            // The property names differ between the three kinds of object, so they are asked of
            // the class and the same table serves them all.
            std::string rep = clsValidaciones::strPrefijoRepresentante(obj) + "NIF";
            auto o = objeto(obj, {{nif, c.contribuyente}, {rep, c.representante}});
            Collection lista;
            std::string campo;
            EXPECT_EQ(v.booNIF_Correcto(obj, campo, *o, lista, c.deContribuyente), c.correcto);
            if (!c.correcto) {
                // The error must point at the id that was asked for, even though the object
                // carries both.
                std::string p = c.deContribuyente ? nif : rep;
                EXPECT_EQ(item(lista), std::string("GRV 2 ") + obj + " " + p);
                EXPECT_EQ(campo, p);
            } else {
                EXPECT_EQ(lista.Count(), 0);
            }
        }
    }
}

TEST_F(ValidacionesTest, BankAccountIsCheckedOnlyWhenSomethingIsFilled) {
    struct Caso {
        const char *ent, *suc, *dc, *cta;
        bool correcto;
    };
    // Zeros count as not filled, so the second row passes like the empty one. In 2100 0418 45
    // 0200051332 the first check digit covers bank and branch: the weighted sum is 95, 95 modulo
    // 11 is 7, and 11 - 7 gives 4. The second covers the account number: the sum is 105, the
    // remainder 6, and 11 - 6 gives 5. Swapping them to 54 must fail.
    const Caso casos[] = {
        {"", "", "", "", true},
        {"0000", "0", "00", "0000000000", true},
        {"2100", "0418", "45", "0200051332", true},
        {"2100", "0418", "54", "0200051332", false},
        {"2100", "", "", "", false},  // the account number is zero
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ent) + "-" + c.suc + "-" + c.dc + "-" + c.cta);
        auto o = objeto("RECURSO", {{"RECU_REC_CODENT", c.ent},
                                    {"RECU_REC_CODSUC", c.suc},
                                    {"RECU_REC_DIGCON", c.dc},
                                    {"RECU_REC_NUMCTA", c.cta}});
        Collection lista;
        std::string campo;
        EXPECT_EQ(v.booDatosBancarios_Correctos("RECURSO", campo, *o, lista), c.correcto);
        EXPECT_EQ(lista.Count(), c.correcto ? 0 : 1);
        if (!c.correcto) {
            // Whichever part is wrong, the error is placed on the account number, as in the last
            // row, where only the bank code is filled.
            EXPECT_EQ(item(lista), "GRV 3 RECURSO RECU_REC_NUMCTA");
            EXPECT_EQ(campo, "RECU_REC_NUMCTA");
        }
    }
}

TEST_F(ValidacionesTest, Representative) {
    struct Caso {
        const char* nombre;
        Valores valores;  // over an empty answer with the taxpayer 12345678Z
        const char* esperado;
    };
    // Returns the complete set with one property blanked, not removed. Two spaces are used so that
    // the case also proves that blanks count as empty.
    auto sin = [](const std::string& p) {
        Valores r = representanteCompleto();
        for (auto& kv : r)
            if (kv.first == p) kv.second = std::string("  ");
        return r;
    };
    // Staircase, door or a postcode of zeros do not amount to naming a representative, so nothing
    // else is demanded. A real postcode or a telephone does, and the tax id is then the first
    // thing missing. " 12345678z " equals the taxpayer's id once blanks and case are ignored,
    // which gives code 6 instead of 1.
    const Caso casos[] = {
        {"none", {}, ""},
        {"staircase and door only", {{"CONT_REP_ESC", "2"}, {"CONT_REP_PTA", "B"}}, ""},
        {"postcode of zeros", {{"CONT_REP_CPO", "00000"}}, ""},
        {"postcode", {{"CONT_REP_CPO", "48001"}}, "GRV 1 CONTESTACION CONT_REP_NIF"},
        {"telephone", {{"CONT_REP_TEL", "944000000"}}, "GRV 1 CONTESTACION CONT_REP_NIF"},
        {"same as taxpayer", {{"CONT_REP_NIF", " 12345678z "}}, "GRV 6 CONTESTACION CONT_REP_NIF"},
        {"complete", representanteCompleto(), ""},
        {"no name", sin("CONT_REP_NOM"), "GRV 1 CONTESTACION CONT_REP_NOM"},
        {"no street", sin("CONT_REP_VIA"), "GRV 1 CONTESTACION CONT_REP_VIA"},
        {"no postcode", sin("CONT_REP_CPO"), "GRV 1 CONTESTACION CONT_REP_CPO"},
        {"no municipality", sin("CONT_REP_MUN"), "GRV 1 CONTESTACION CONT_REP_MUN"},
        {"no province", sin("CONT_REP_PRO"), "GRV 1 CONTESTACION CONT_REP_PRO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Valores valores = {{"CONT_CON_NIF", "12345678Z"}};
        // The complete set brings CONT_CON_NIF a second time with the same value, so it does not
        // matter which of the two the object keeps.
        valores.insert(valores.end(), c.valores.begin(), c.valores.end());
        auto o = objeto("CONTESTACION", valores);
        Collection lista;
        std::string campo;
        bool ok = v.booDatosRepresentanteCorrectos("CONTESTACION", campo, *o, lista);
        EXPECT_EQ(ok, std::string(c.esperado).empty());
        EXPECT_EQ(lista.Count(), ok ? 0 : 1);
        if (!ok) {
            EXPECT_EQ(item(lista), c.esperado);
            EXPECT_EQ(campo, lista.Item(1).toCollection()->Item("CMP1").toString());
        }
    }
}

TEST_F(ValidacionesTest, ActAppealedAndGuarantee) {
    struct Acto {
        std::vector<const char*> marcas;  // the seven boxes in order
        bool correcto;
    };
    // Both "S" and "X" mark a box, while "N" and an empty text do not. One mark is enough, and the
    // first three together are accepted; the first with the third, the first with the last, or
    // none at all are refused.
    const Acto actos[] = {
        {{"S", "N", "N", "N", "N", "N", "N"}, true}, {{"N", "X", "N", "N", "N", "N", "N"}, true},
        {{"X", "S", "X", "", "", "", ""}, true},     {{"S", "", "", "", "", "", "S"}, false},
        {{"X", "", "X", "", "", "", ""}, false},     {{"", "", "", "", "", "", ""}, false},
    };
    // Mark i of a row belongs to box i of this array, so the two must keep the same order and
    // every row must hold seven marks.
    const char* cajas[] = {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION",
                           "RECU_COMPENSA",    "RECU_SANCION",   "RECU_OTROS"};
    for (const Acto& a : actos) {
        Valores valores;
        std::string traza;
        for (int i = 0; i < 7; ++i) {
            valores.push_back({cajas[i], a.marcas[i]});
            traza += std::string(a.marcas[i]) + ",";
        }
        SCOPED_TRACE(traza);
        auto o = objeto("RECURSO", valores);
        Collection lista;
        std::string campo;
        EXPECT_EQ(v.booActoRecurrido(campo, *o, lista), a.correcto);
        if (!a.correcto) {
            // The item carries no property, hence the trailing space, while the string still names
            // the first box as the place to return to.
            EXPECT_EQ(item(lista), "GRV 4 RECURSO ");
            EXPECT_EQ(campo, "RECU_LIQ_ING_DEV");
        }
    }

    struct Garantia {
        const char* caja;
        const char* marca;
        Currency importe;
        bool correcto;
    };
    // An amount is demanded only when a guarantee box is marked, and one cent is enough. With "N"
    // the result is correct with or without an amount.
    const Garantia garantias[] = {
        {"RECU_DEPOSITO", "X", Currency(), false},
        {"RECU_SEGURO", "S", Currency(), false},
        {"RECU_DEPOSITO", "X", Currency::parse("0.01"), true},
        {"RECU_AVAL", "N", Currency(), true},
        {"RECU_AVAL", "N", Currency::parse("500"), true},
    };
    for (const Garantia& g : garantias) {
        SCOPED_TRACE(std::string(g.caja) + "=" + g.marca);
        auto o = objeto("RECURSO", {{g.caja, g.marca}, {"RECU_IMP_GARAN", g.importe}});
        Collection lista;
        std::string campo;
        EXPECT_EQ(v.booGarantia(campo, *o, lista), g.correcto);
        if (!g.correcto) {
            EXPECT_EQ(item(lista), "GRV 5 RECURSO RECU_IMP_GARAN");
            EXPECT_EQ(campo, "RECU_IMP_GARAN");
        }
    }
}

TEST_F(ValidacionesTest, FreeTextsWarnOnlyWhenBothAreBlank) {
    struct Caso {
        const char *alegaciones, *documentacion;
        bool correcto;
    };
    // One of the two texts is enough; a single blank does not count as text.
    const Caso casos[] = {
        {"", " ", false}, {"No estoy de acuerdo", "", true}, {"", "Factura", true}};
    for (const Caso& c : casos) {
        for (const char* obj : {"CONTESTACION", "RECTIFICACION", "RECURSO"}) {
            SCOPED_TRACE(std::string(obj) + ":" + c.alegaciones + "/" + c.documentacion);
            auto o = objeto(obj, {{clsValidaciones::strAlegaciones(obj), c.alegaciones},
                                  {clsValidaciones::strDocumentacion(obj), c.documentacion}});
            Collection lista;
            std::string campo;
            EXPECT_EQ(v.booAlegDocRellenas(obj, campo, *o, lista), c.correcto);
            if (!c.correcto) {
                // AVI marks a warning, unlike the GRV errors of the other checks. Its property is
                // empty, but the string still names the allegations.
                EXPECT_EQ(item(lista), std::string("AVI 1 ") + obj + " ");
                EXPECT_EQ(campo, clsValidaciones::strAlegaciones(obj));
            }
        }
    }
}

TEST_F(ValidacionesTest, ErrorDisplay) {
    auto o = objeto("CONTESTACION");
    Collection lista;
    std::string campo;
    // Fills the list that the display is given next; without an item in it the expectations below
    // would have nothing to show.
    ASSERT_FALSE(v.booCamposObligatorios("CONTESTACION", campo, "F_CAB_REQ", *o, lista));
    std::string devuelto = "x";
    EXPECT_FALSE(PRINCIPAL::booMostrarError(lista, "CONTESTACION", "C", "Título", devuelto, false));
    EXPECT_EQ(devuelto, "CONT_CONC_IMP");
    ASSERT_EQ(box->shown().size(), 1u);
    // The box shows the caption of the property on a second line, not its internal name, which
    // goes back through devuelto.
    EXPECT_EQ(box->shown()[0].text, "Falta un dato obligatorio:\nConcepto impositivo");
    EXPECT_EQ(box->shown()[0].title, "Título");
    EXPECT_EQ(box->shown()[0].style, platform::ui::vbOKOnly | platform::ui::vbInformation);

    // A warning with no property asks; the answer decides.
    Collection aviso;
    v.booAlegDocRellenas("CONTESTACION", campo, *o, aviso);
    for (auto [respuesta, esperado] :
         {std::pair{platform::ui::vbYes, true}, std::pair{platform::ui::vbNo, false}}) {
        // The recorded boxes pile up, so they are cleared before each answer for the count of one
        // to hold.
        box->clear();
        box->answer(respuesta);
        devuelto = "x";
        EXPECT_EQ(PRINCIPAL::booMostrarError(aviso, "CONTESTACION", "E", "T", devuelto, true),
                  esperado);
        // The "x" set before the call must be replaced by the warning's empty property, whatever
        // the answer.
        EXPECT_EQ(devuelto, "");
        ASSERT_EQ(box->shown().size(), 1u);
        EXPECT_EQ(box->shown()[0].text,
                  "Ez duzu alegaziorik ez agiririk idatzi. Jarraitu nahi duzu?");
        EXPECT_EQ(box->shown()[0].style, platform::ui::vbYesNo | platform::ui::vbQuestion);
    }

    // An empty list: the failures are shown under the display's own title.
    box->clear();
    // With nothing to show the call returns false, and the title passed in, "T", is not the one
    // used.
    Collection vacia;
    EXPECT_FALSE(PRINCIPAL::booMostrarError(vacia, "CONTESTACION", "C", "T", devuelto, true));
    ASSERT_FALSE(box->shown().empty());
    EXPECT_EQ(box->shown()[0].title, "Mostrar Error");
}

}  // namespace
}  // namespace korva
