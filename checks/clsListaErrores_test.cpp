/*
 * Exercises the findings list against a loaded test catalogue, and the key list on its own. Each
 * ListaTest case starts with an empty list made by the catalogue, registers findings by code,
 * object and field, and checks what the queries return. Message boxes go to a scripted sink, which
 * records what was shown and supplies the answers, so the tests can check both the texts and the
 * absence of a box. Cases that need a fresh start replace the list and clear the sink.
 */
#include "checks/clsListaErrores.h"

#include <gtest/gtest.h>

#include <vector>

#include "checks/checks_testing.h"
#include "checks/clsIdentificacion.h"

namespace korva {
namespace {

namespace ui = platform::ui;

class ListaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cat.cargar());
        lista = cat.gestor->objCrearListaErrores();
        ASSERT_TRUE(lista);
    }
    // The assertion sits in a void helper, so a refused registration marks the test as failed but
    // returns from here alone; the test body goes on.
    void add(int32_t codigo, const char* objeto, const char* campo, const char* compl_ = "") {
        ASSERT_TRUE(lista->booAgregarError(codigo, objeto, 0, campo, "", compl_));
    }
    std::string msg(const std::shared_ptr<clsRegError>& r, const char* idioma = "C") {
        std::string campo;
        return r ? r->strMsgBox(*cat.gestor, idioma, campo) : "<none>";
    }

    test::Catalogo cat;
    std::shared_ptr<clsListaErrores> lista;
    // A reference to the shared sink, not a copy: boxes pile up across calls, so tests clear it
    // before counting those of a single step.
    ui::ScriptedSink& boxes = testing::sink();
};

TEST_F(ListaTest, RegistrationNormalisesAndChecksTheCatalogue) {
    int32_t codigo = 1, ndx = 2, ndxCampo = 3, ndxAdicional = 0;
    std::string objeto = " declarante", campo = " $general ", adicional = "  ", valor = " abc ",
                valorAdicional = "", compl_ = " faltan datos ";
    ASSERT_TRUE(lista->booAgregarError(codigo, objeto, ndx, campo, adicional, ndxCampo,
                                       ndxAdicional, valor, valorAdicional, compl_));
    EXPECT_EQ(objeto, "DECLARANTE");
    EXPECT_EQ(campo, "$GENERAL");
    // A blank additional field comes back as it was, two spaces, and counts as absent: the
    // record's additional field has an empty name.
    EXPECT_EQ(adicional, "  ");
    EXPECT_EQ(valor, "ABC");
    EXPECT_EQ(compl_, "FALTAN DATOS");
    auto r = lista->colErrores->Item(1).as<clsRegError>();
    EXPECT_EQ(r->objCampo->lngNdx, 3);
    EXPECT_EQ(r->objCampoAdicional->strNombre, "");
    EXPECT_TRUE(boxes.shown().empty());

    struct Rejected {
        int32_t codigo;
        const char* objeto;
        const char* campo;
        const char* adicional;
        const char* text;
    };
    const Rejected kRejected[] = {
        {99, "DECLARANTE", "NIF", "",
         "No existe el error con código 99 en la tabla de errores "
         "LISTA_ERRORES"},
        {1, "OTRO", "NIF", "", "No existe el objeto OTRO en la tabla de objetos OBJETOS"},
        {1, "DEC110", "NIF", "", "No existe el campo NIF en el objeto DEC110"},
        {1, "DECLARANTE", "NIF", "$aviso", "No existe el campo $AVISO en el objeto DECLARANTE"},
    };
    // Each row breaks one lookup, in the order in which they are made: error, object, field,
    // additional field. The last row shows that a generic name is not accepted as the additional
    // field.
    for (const auto& c : kRejected) {
        SCOPED_TRACE(c.text);
        boxes.clear();
        EXPECT_FALSE(lista->booAgregarError(c.codigo, c.objeto, 0, c.campo, "", "", c.adicional));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, c.text);
    }
    EXPECT_EQ(lista->lngNumElementosRegistrados(), 1);
    // The same finding twice is two findings.
    add(2, "DEC110", "PERIODO");
    add(2, "DEC110", "PERIODO");
    // One from the first registration plus the two identical ones; the four refused rows added
    // nothing.
    EXPECT_EQ(lista->lngNumErroresGraves(*cat.gestor), 3);
}

struct Registro {
    int32_t codigo;
    const char* objeto;
    const char* campo;
};
struct PrimerCase {
    const char* name;
    std::vector<Registro> registros;
    int32_t firstPosition;  // of the first grave finding; 0 none
};

TEST_F(ListaTest, FirstGraveFindingInDisplayOrder) {
    // The expected positions rest on the catalogue's orders: DECLARANTE before DEC110, NIF before
    // NOMBRE, and error 2 before error 1 but level with error 6. In most rows the winner is
    // registered second, so returning the first registered would not pass.
    const PrimerCase kCases[] = {
        {"object order wins over registration",
         {{1, "DEC110", "PERIODO"}, {1, "DECLARANTE", "NOMBRE"}},
         2},
        {"field order inside the object",
         {{1, "DECLARANTE", "NOMBRE"}, {1, "DECLARANTE", "NIF"}},
         2},
        {"a real field before a generic one",
         {{2, "DECLARANTE", "$GENERAL"}, {1, "DECLARANTE", "NOMBRE"}},
         2},
        {"error order on one field", {{1, "DECLARANTE", "NIF"}, {2, "DECLARANTE", "NIF"}}, 2},
        {"equal orders: earliest registered",
         {{6, "DECLARANTE", "NIF"}, {2, "DECLARANTE", "NIF"}},
         1},
        {"warnings are not grave", {{3, "DECLARANTE", "NIF"}, {1, "DEC110", "PERIODO"}}, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        lista = cat.gestor->objCrearListaErrores();
        for (const auto& r : c.registros) add(r.codigo, r.objeto, r.campo);
        auto first = lista->objPrimerError();
        // Compares pointers, so the very record at that position must come back; one with equal
        // contents would not do.
        EXPECT_EQ(first, lista->colErrores->Item(c.firstPosition).as<clsRegError>());
    }
    boxes.clear();
    lista = cat.gestor->objCrearListaErrores();
    // A list holding just a warning: asking for a grave finding gives null and one box, whereas
    // asking an empty list for a warning stays quiet.
    add(3, "DECLARANTE", "NIF");
    EXPECT_FALSE(lista->objPrimerError());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "No se pudo encontrar ningún registro del tipo 'GRAVE' en la lista de errores.");
    boxes.clear();
    lista = cat.gestor->objCrearListaErrores();
    EXPECT_FALSE(lista->objPrimerAviso());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ListaTest, FirstFindingThereIsWhenNoneIsGrave) {
    EXPECT_FALSE(lista->objPrimerRegistro());
    // Registers a message, then a warning, then a grave finding. Each is more severe than those
    // before it, so the expected position moves from 1 to 2 to 3.
    add(4, "DECLARANTE", "NIF");
    EXPECT_EQ(lista->objPrimerRegistro(), lista->colErrores->Item(1).as<clsRegError>());
    add(3, "DEC110", "PERIODO");
    EXPECT_EQ(lista->objPrimerRegistro(), lista->colErrores->Item(2).as<clsRegError>());
    add(1, "DEC110", "PERIODO");
    EXPECT_EQ(lista->objPrimerRegistro(), lista->colErrores->Item(3).as<clsRegError>());
    EXPECT_TRUE(boxes.shown().empty());
}

struct TextCase {
    int32_t codigo;
    const char* campo;
    const char* compl_;
    const char* idioma;
    const char* msgBox;
    const char* focus;  // the field written into the caller's variable
};
// The rows cover the parts of a text. A real field puts its caption and "\r" before the error and
// is written to focus; a generic field gives a caption of its own and leaves focus alone. A
// complement is added in upper case, a blank one is left out. "E" selects Basque, while "e" and
// "EUS" fall back to Spanish.
const TextCase kTexts[] = {
    {1, "NIF", "falta el nif", "C", "Campo: NIF\rFalta un dato. FALTA EL NIF", "NIF"},
    {1, "NOMBRE", "", "E", "Eremua: Izena\rDatu bat falta da", "NOMBRE"},
    {1, "$GENERAL", "", "E", "Akatsa: Datu bat falta da", "untouched"},
    {1, "$aviso", "   ", "C", "Aviso: Falta un dato", "untouched"},
    {3, "NIF", "", "e", "Campo: NIF\rRevise el dato", "NIF"},
    {3, "NIF", "", "EUS", "Campo: NIF\rRevise el dato", "NIF"},
};

TEST_F(ListaTest, MessageTextsInBothLanguages) {
    for (const auto& c : kTexts) {
        SCOPED_TRACE(c.msgBox);
        lista = cat.gestor->objCrearListaErrores();
        add(c.codigo, "DECLARANTE", c.campo, c.compl_);
        auto r = lista->colErrores->Item(1).as<clsRegError>();
        std::string focus = "untouched";
        EXPECT_EQ(r->strMsgBox(*cat.gestor, c.idioma, focus), c.msgBox);
        EXPECT_EQ(focus, c.focus);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ListaTest, PartsAndListings) {
    add(1, "DECLARANTE", "NIF", "uno");
    add(3, "DECLARANTE", "$AVISO");
    add(5, "DEC110", "PERIODO");  // its severity is written " aviso "
    add(4, "DEC110", "PERIODO");
    std::string desCampo = "x", desError = "x", tipo = "x";
    // Four findings are registered, so 5 is one past the end. The "x" values show that the texts
    // are cleared, not merely left alone.
    for (int32_t pos : {0, -1, 5}) {
        lista->ObtenerPartesError(*cat.gestor, pos, "C", desCampo, desError, tipo);
        EXPECT_EQ(desCampo + desError + tipo, "");
    }
    lista->ObtenerPartesError(*cat.gestor, 1, "E", desCampo, desError, tipo);
    EXPECT_EQ(desCampo, "IFZ");
    EXPECT_EQ(desError, "Datu bat falta da. UNO");
    EXPECT_EQ(tipo, "GRAVE");
    lista->ObtenerPartesError(*cat.gestor, 2, "C", desCampo, desError, tipo);
    EXPECT_EQ(desCampo, "");

    // Severity words are compared trimmed and upper-cased everywhere.
    EXPECT_EQ(lista->lngNumAvisos(*cat.gestor), 2);
    EXPECT_EQ(lista->lngNumMensajes(*cat.gestor), 1);
    auto avisos = lista->colListadoAvisos(*cat.gestor, "C");
    ASSERT_EQ(avisos->Count(), 2);
    EXPECT_EQ(avisos->Item(2).toString(), "Campo: Periodo\rAviso suelto");
    auto errores = lista->colListadoErrores(*cat.gestor, "C");
    ASSERT_EQ(errores->Count(), 1);

    auto generico = lista->colListadoGenerico(*cat.gestor, "C");
    ASSERT_EQ(generico->Count(), 4);
    // Follows registration order. The third entry is error 5, whose severity " aviso " is listed
    // as AVISO.
    const char* kTipos[] = {"GRAVE", "AVISO", "AVISO", "MENSAJE"};
    for (int32_t i = 1; i <= 4; ++i)
        EXPECT_EQ(generico->Item(i).toCollection()->Item("TIPO").toString(), kTipos[i - 1]);
    auto item = generico->Item(1).toCollection();
    EXPECT_EQ(item->Item("MENSAJE_COMPLETO").toString(), "Campo: NIF Falta un dato. UNO");
    EXPECT_EQ(item->Item("DES_CAMPO").toString(), "NIF");
    EXPECT_EQ(item->Item("DES_ERROR").toString(), "Falta un dato. UNO");
    // The object decides before the field: the generic field of DECLARANTE wins over PERIODO of
    // DEC110.
    EXPECT_EQ(lista->strMensajePrimerAviso(*cat.gestor, "C"), "Aviso: Revise el dato");
    EXPECT_TRUE(boxes.shown().empty());
}

struct Dialogo {
    bool hayGrave, continuar, enfocar;
    std::string objeto, propiedad;
};

Dialogo gestion(clsListaErrores& lista) {
    // Left without initial values, because GestionMensaje sets all five outputs before doing
    // anything else.
    Dialogo d;
    lista.GestionMensaje("C", "Declarante", d.hayGrave, d.continuar, d.enfocar, d.objeto,
                         d.propiedad);
    return d;
}

TEST_F(ListaTest, DialogueShowsOneFinding) {
    add(3, "DECLARANTE", "NIF");
    add(4, "DEC110", "PERIODO");
    // Queued before the call, since the dialogue asks for its answer while it runs.
    boxes.answer(ui::vbNo);
    Dialogo d = gestion(*lista);
    EXPECT_FALSE(d.continuar);
    EXPECT_TRUE(d.enfocar);
    EXPECT_EQ(d.objeto, "DECLARANTE");
    EXPECT_EQ(d.propiedad, "NIF");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Campo: NIF\rRevise el dato\r\n\r\n¿Desea continuar?");
    // vbDefaultButton1 is zero, so it does not show in the recorded style.
    EXPECT_EQ(boxes.shown()[0].style, ui::vbQuestion | ui::vbYesNo);
    boxes.answer(ui::vbYes);
    d = gestion(*lista);
    EXPECT_TRUE(d.continuar);
    EXPECT_FALSE(d.enfocar);
    EXPECT_EQ(d.objeto, "DECLARANTE");

    // The grave finding is shown although the warning's object comes first in order: severity is
    // settled before object order.
    add(1, "DEC110", "PERIODO");
    boxes.clear();
    d = gestion(*lista);
    EXPECT_TRUE(d.hayGrave);
    EXPECT_FALSE(d.continuar);
    EXPECT_TRUE(d.enfocar);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].style, ui::vbExclamation | ui::vbOKOnly);
    EXPECT_EQ(boxes.shown()[0].title, "Declarante");

    boxes.clear();
    lista = cat.gestor->objCrearListaErrores();
    // A message alone opens no dialogue and lets the caller continue.
    add(4, "DEC110", "PERIODO");
    d = gestion(*lista);
    EXPECT_TRUE(d.continuar);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(clsIdentificacion, KeysAndValuesAreNormalised) {
    auto& boxes = testing::sink();
    clsIdentificacion ids;
    EXPECT_TRUE(ids.booAgregarClave("nif", "abc"));
    EXPECT_EQ(ids.strValorClave(" NIF "), "ABC");
    EXPECT_FALSE(ids.booAgregarClave("Nif ", "otro"));
    // The refused second value has not replaced the first.
    EXPECT_EQ(ids.strValorClave("nif"), "ABC");
    EXPECT_EQ(ids.strValorClave("nada"), "");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "La clave NIF ya existe en la lista de claves");
    EXPECT_EQ(boxes.shown()[1].text, "La clave NADA no existe en la lista de claves");
}

}  // namespace
}  // namespace korva
