/*
 * Tests the screen manager and a screen's value transfers against small screen tables, a catalog
 * object called FICHA and a form that is not shown. The common fixture loads the tables and makes
 * one FICHA instance; the tests put values in the instance or in the controls, run a transfer and
 * look at the other side. Message boxes count as results: boxes() hands over those shown since its
 * last call, so each check sees only the newer ones. The loading tests at the end alter the tables
 * first and check how far the load gets.
 */
#include "screens/clsGestorPantallas.h"

#include <gtest/gtest.h>

#include "screens/clsDefinicionPantalla.h"
#include "screens/clsFormato.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/screens_testing.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;
using platform::Currency;
using platform::Variant;
using screens_test::F_FICHA;
using screens_test::ScreensTest;

class GestorPantallasTest : public ScreensTest {
protected:
    // These asserts are fatal, so googletest skips the test body when the load fails or shows a
    // box. The instance goes into valores under the object name that the bindings carry, because a
    // transfer looks it up by that key. Both variables reach the same collection, so a test can
    // set values through ficha and a transfer sees them.
    void SetUp() override {
        ScreensTest::SetUp();
        ASSERT_TRUE(cargarPantallas());
        ASSERT_TRUE(boxes().empty());
        ficha = Collection::make();
        ASSERT_TRUE(catalogo.booCrearObjeto("FICHA", *ficha));
        valores.Add(ficha, "FICHA");
    }
    // The screen belongs to the manager's Interfaces collection, so the reference should not be
    // kept across a new load.
    clsInterfazPantalla& pantalla() {
        return *pantallas.Interfaces->Item("F_FICHA").as<clsInterfazPantalla>();
    }
    // Goes through the catalog, as booPAN_MEM does, instead of writing into the collection. The
    // result is not checked here, so a refused value shows only in the test's later checks.
    void asignar(const char* propiedad, Variant valor) {
        catalogo.AsignarValor("FICHA", propiedad, valor, *ficha);
    }

    F_FICHA form;
    CollectionPtr ficha;
    Collection valores;
};

TEST_F(GestorPantallasTest, LoadsFormatsBindingsAndCaptionsByScreen) {
    EXPECT_EQ(pantallas.Formatos->Count(), 5);
    EXPECT_EQ(pantallas.Formatos->Key(1), "ENTERO");  // in the order of FORMATO
    EXPECT_EQ(pantallas.Interfaces->Count(), 2);
    EXPECT_EQ(pantallas.Interfaces->Key(1), "DOC_ITEM");
    EXPECT_EQ(pantalla().Controles->Count(), 10);
    // Bindings are keyed by object and property, not by control name, so PRO_COD of FICHA is found
    // as FICHA_PRO_COD.
    EXPECT_TRUE(pantalla().Controles->Exists("FICHA_PRO_COD"));
    EXPECT_EQ(pantalla().GestorPantallas, &pantallas);
    auto def = pantallas.Definiciones->Item("F_FICHA").as<clsDefinicionPantalla>();
    EXPECT_EQ(def->Controles->Count(), 7);
    EXPECT_EQ(clsGestorPantallas::strClaveCampoInterfaz(" declarante ", "nif"), "DECLARANTE_NIF");
    // A name of blanks counts as existing, while MONEDA, which no row defines, does not.
    EXPECT_TRUE(pantallas.booExisteFormato("   "));
    EXPECT_TRUE(pantallas.booExisteFormato(" importe "));
    EXPECT_FALSE(pantallas.booExisteFormato("MONEDA"));
}

TEST_F(GestorPantallasTest, CopyingAFormatKeepsTheTargetsDigitLimit) {
    clsFormato fto;
    fto.lngNumeroMaximoDigitos = 9;
    pantallas.CopiarFormato("importe", fto);
    EXPECT_EQ(fto.strFormatoGenerico, "IMPORTE");
    EXPECT_EQ(fto.lngLongitud, 21);
    EXPECT_EQ(fto.lngNumeroMaximoDigitos, 9);
    // An unknown format shows a box but leaves the target as the earlier copy filled it.
    pantallas.CopiarFormato("MONEDA", fto);
    EXPECT_EQ(fto.strFormato, "IMPORTE");
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, platform::ui::appTitle());  // a box without a title
}

TEST_F(GestorPantallasTest, SetsUpEveryBoundControlFromItsFormat) {
    pantallas.InicializarInterfaz(form, catalogo, "F_FICHA", "E");
    EXPECT_TRUE(boxes().empty());
    ctlTextBox& nif = *form.txt[0];
    EXPECT_EQ(nif.strFormato(), "TEXTO");
    EXPECT_EQ(nif.lngMaxLength(), 9);  // a free text takes the catalog's length
    EXPECT_FALSE(nif.booCualquierCaracter);
    EXPECT_TRUE(nif.booAlfabeticos && nif.booDigitos);
    EXPECT_EQ(nif.ToolTipText(), "IFZ");
    ctlTextBox& importe = *form.txt[1];
    EXPECT_EQ(importe.strFormato(), "IMPORTE");
    // The format brings its own length of 21, so the catalog's 13 becomes only the digit limit.
    // Had the format's length been 0, 13 would have been the length as well.
    EXPECT_EQ(importe.lngMaxLength(), 21);
    EXPECT_EQ(importe.lngDecimales, 2);
    EXPECT_EQ(importe.lngNumeroMaximoDigitos, 13);
    EXPECT_EQ(importe.Alignment(), 1);
    EXPECT_EQ(form.txt[2]->lngMaxLength(), 5);
    EXPECT_EQ(form.txt[3]->Alignment(), 2);
    EXPECT_EQ(form.txtNombre->MaxLength(), 20);
    EXPECT_EQ(form.chkActivo->ToolTipText(), "Aktiboa");

    // A screen that was not loaded ends in one box, not in an exception for the form.
    pantallas.InicializarInterfaz(form, catalogo, "NO_EXISTE", "C");
    auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, 20), "Inicializar Interfaz");
}

TEST_F(GestorPantallasTest, ShowsEditsAndTakesBackEveryKindOfControl) {
    asignar("NIF", "12345678Z");
    asignar("NOMBRE", "Ana");
    asignar("IMPORTE", Currency::parse("1234.5"));
    asignar("NUMERO", int32_t(4321));
    asignar("PRO_COD", int32_t(1));
    asignar("ACTIVO", true);
    asignar("MODO", "S");
    asignar("TIPO", int32_t(7));
    asignar("ESTADO", "Nuevo");
    asignar("FECHA", "1/2/08");
    ASSERT_TRUE(pantalla().booMEM_PAN(form, valores, catalogo, "C"));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(form.txt[0]->Text(), "12345678Z");
    EXPECT_EQ(form.txt[1]->Text(), "1.234,50");
    EXPECT_EQ(form.txt[2]->Text(), "4.321");
    EXPECT_EQ(form.txt[3]->Text(), "01-02-2008");
    EXPECT_EQ(form.txtNombre->Text(), "Ana");
    EXPECT_EQ(form.txtProvincia->Text(), "01");  // zeros on both sides: filled on the left
    EXPECT_EQ(form.chkActivo->Value().toLong(), 1);
    EXPECT_TRUE(form.optModo->Value().toBool());
    // The line is chosen by value and not by position: 7 belongs to the second line, index 1. On
    // the way back, index 0 gives 1.
    EXPECT_EQ(form.cboTipo->ListIndex(), 1);
    EXPECT_EQ(form.lblEstado->Caption(), "Nuevo");

    form.txt[1]->setText("-12.5");  // a point read as the decimal comma; no sign allowed
    // With no comma in the text, the point is taken as the decimal sign, so 1.234 is a little over
    // one and the whole number stored is 1. The 1.234,56 further down has a comma, so its point
    // only groups thousands and 1234.56 is stored.
    form.txt[2]->setText("1.234");
    form.txtNombre->setText("  Beñat  ");
    form.txtProvincia->setText("48");
    // The grayed state, neither checked nor unchecked, is stored as false.
    form.chkActivo->setValue(platform::ui::vbGrayed);
    form.cboTipo->setListIndex(0);
    form.lblEstado->setCaption("Cambiado");
    ASSERT_TRUE(pantalla().booPAN_MEM(form, valores, catalogo, "C"));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(ficha->Item("IMPORTE").toCurrency(), Currency());
    EXPECT_EQ(ficha->Item("NUMERO").toLong(), 1);
    EXPECT_EQ(ficha->Item("NOMBRE").toString(), "Beñat");
    EXPECT_EQ(ficha->Item("PRO_COD").toLong(), 48);
    EXPECT_FALSE(ficha->Item("ACTIVO").toBool());
    EXPECT_EQ(ficha->Item("TIPO").toLong(), 1);
    EXPECT_EQ(ficha->Item("ESTADO").toString(), "Cambiado");
    // The date was not edited: what comes back is the text that booMEM_PAN wrote into the box.
    EXPECT_EQ(ficha->Item("FECHA").toString(), "01-02-2008");

    form.txt[1]->setText("1.234,56");
    ASSERT_TRUE(pantalla().booPAN_MEM(form, valores, catalogo, "C"));
    EXPECT_EQ(ficha->Item("IMPORTE").toCurrency(), Currency::parse("1234.56"));
}

TEST_F(GestorPantallasTest, AMissingObjectOrControlFailsOnlyItsBindings) {
    asignar("NOMBRE", "Ana");
    Collection sinFicha;
    form.txtNombre->setText("antes");
    // All ten bindings need the FICHA instance, so all ten fail, yet the loop runs to its end. A
    // binding that fails writes nothing to its control, which is why the name box keeps its text.
    EXPECT_FALSE(pantalla().booMEM_PAN(form, sinFicha, catalogo, "C"));
    EXPECT_EQ(boxes().size(), 10u);  // one "Transferencia" box per binding
    EXPECT_EQ(form.txtNombre->Text(), "antes");

    // A form that has only the name box: every other binding shows "Asignar control".
    platform::ui::Form solo("F_SOLO");
    // Nine controls are missing, but the tenth binding still stores its value. A transfer that
    // returns false may therefore have changed the instance.
    solo.add<platform::ui::TextBox>("txtNombre").setText("Solo");
    EXPECT_FALSE(pantalla().booPAN_MEM(solo, valores, catalogo, "C"));
    auto shown = boxes();
    EXPECT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown[0].substr(0, 16), "Asignar control|");
    EXPECT_EQ(ficha->Item("NOMBRE").toString(), "Solo");
}

TEST_F(GestorPantallasTest, AValueTheCatalogRefusesFailsTheTransfer) {
    // The binding's property changes its memory type: the catalog refuses the text value.
    form.txtNombre->setText("Ana");
    // Without its NOMBRE entry the instance cannot take the value. AsignarValor shows its own box
    // and returns false, and the transfer turns that into a failed binding.
    ficha->Remove("NOMBRE");
    EXPECT_FALSE(pantalla().booPAN_MEM(form, valores, catalogo, "C"));
    auto shown = boxes();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].substr(0, 13), "Asignar Valor");
}

TEST_F(GestorPantallasTest, GridRowsAndListLinesHaveOneFieldPerBinding) {
    auto doc = Collection::make();
    ASSERT_TRUE(catalogo.booCrearObjeto("DOC_ITEM", *doc));
    catalogo.AsignarValor("DOC_ITEM", "CONCEPTO", std::string("B"), *doc);
    catalogo.AsignarValor("DOC_ITEM", "IMPORTE", Currency::parse("7"), *doc);
    Collection v;
    v.Add(doc, "DOC_ITEM");
    auto& item = *pantallas.Interfaces->Item("DOC_ITEM").as<clsInterfazPantalla>();
    // Four bindings give four fields and three tabs. The two properties without an assigned value
    // give empty fields, so B stays third and 7,00 fourth.
    EXPECT_EQ(item.strMEM_GRID(v, catalogo, &pantallas, "C"), "\t\tB\t7,00");
    Collection lista;
    item.MEM_LIST(v, catalogo, &pantallas, "C", lista);
    ASSERT_EQ(lista.Count(), 4);
    EXPECT_EQ(lista.Item(4).toString(), "7,00");
}

TEST_F(GestorPantallasTest, OperationsReachTheBoundControl) {
    // Lower-case names work because the binding key is upper-cased and trimmed. A ctlTextBox also
    // changes its background and leaves the tab order when disabled; the plain text box further
    // down leaves the tab order too but keeps its colour.
    pantallas.DesHabilitar("ficha", "importe", form, "F_FICHA");
    EXPECT_FALSE(form.txt[1]->Enabled());
    EXPECT_EQ(form.txt[1]->lngBackColor(), platform::ui::rgb(255, 255, 192));
    EXPECT_FALSE(form.txt[1]->booTabStop());
    pantallas.Habilitar("FICHA", "IMPORTE", form, "F_FICHA");
    EXPECT_TRUE(form.txt[1]->Enabled());
    EXPECT_EQ(form.txt[1]->lngBackColor(), platform::ui::rgb(255, 255, 255));
    const int32_t color = form.txtNombre->BackColor();
    pantallas.DesHabilitar("FICHA", "NOMBRE", form, "F_FICHA");
    EXPECT_FALSE(form.txtNombre->Enabled());
    EXPECT_FALSE(form.txtNombre->TabStop());
    EXPECT_EQ(form.txtNombre->BackColor(), color);

    pantallas.EnviarValor("FICHA", "ESTADO", std::string("Listo"), form, "F_FICHA");
    EXPECT_EQ(form.lblEstado->Caption(), "Listo");
    pantallas.EnviarValor("FICHA", "NIF", std::string("X1"), form, "F_FICHA");
    EXPECT_EQ(form.txt[0]->Text(), "X1");
    pantallas.Vaciar("FICHA", "NIF", form, "F_FICHA");
    EXPECT_EQ(form.txt[0]->Text(), "");
    pantallas.Vaciar("FICHA", "ACTIVO", form, "F_FICHA");  // a check box has no text
    pantallas.Enfocar("FICHA", "NIF", form, "F_FICHA");    // not shown: nothing happens
    EXPECT_TRUE(boxes().empty());

    // Starts at a valid address, so the null check proves that a failed lookup clears the pointer.
    // The first call knows the screen but not the binding, the second does not know the screen;
    // each shows one box, with a different title.
    platform::ui::Control* control = &form;
    EXPECT_FALSE(pantallas.booObtenerReferenciaControl(form, "F_FICHA", "FICHA", "NADA", control));
    EXPECT_EQ(control, nullptr);
    EXPECT_FALSE(pantallas.booObtenerReferenciaControl(form, "NO_EXISTE", "FICHA", "NIF", control));
    auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].substr(0, 14), "Obtener Contro");
    EXPECT_EQ(shown[1].substr(0, 29), "Obtener Referencia de Control");
    EXPECT_TRUE(pantallas.booObtenerReferenciaControl(form, "F_FICHA", "ficha", "nif", control));
    EXPECT_EQ(control, form.txt[0]);
}

// ---- Loading failures ----

struct CasoCarga {
    const char* nombre;
    // Run before the load; it is the only thing that sets one case apart from another.
    const char* sql;
    // The result expected of the load. True can go together with a box, as in the first case.
    bool correcto;
    const char* titulo;  // the first box's title, "" when none
    int definiciones;    // screens with captions after the load
};

// googletest finds this by argument type and prints the case's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const CasoCarga& c, std::ostream* os) { *os << c.nombre; }

// The load runs formats, bindings, captions, so the number of screens with captions tells how far
// it got. A binding that names an unknown format is reported but does not stop the load. 'fecha'
// collides with FECHA, and ' ficha ' with 'nif' gives the key FICHA_NIF, which is already bound;
// both stop the load before any caption is read. 'f_ficha' repeats a screen in another case and
// fails with one screen already in Definiciones. The dropped table fails at its query.
const CasoCarga kCasosCarga[] = {
    {"formato ausente", "UPDATE INTERFACES_PAN SET FORMATO = 'MONEDA' WHERE CONTROL = 'txtNombre'",
     true, "Cargar Interfaces", 1},
    {"formatos repetidos",
     "INSERT INTO INTERFACES_PAN_FORMATOS (FORMATO, FORMATO_GENERICO) "
     "VALUES ('fecha', 'FECHA')",
     false, "Cargar Formatos", 0},
    {"enlace repetido",
     "INSERT INTO INTERFACES_PAN VALUES ('F_FICHA', ' ficha ', 'nif', 'y', "
     "'-1', 'TEXTBOX', '', '')",
     false, "Cargar Interfaces", 0},
    {"pantalla separada",
     "INSERT INTO DEFINICIONES_PAN VALUES ('f_ficha', 'zz', '-1', '', '', "
     "'LABEL'); INSERT INTO DEFINICIONES_PAN VALUES ('G', 'a', '-1', '', '', "
     "'LABEL')",
     false, "Agregar elemento", 1},
    {"tabla ausente", "DROP TABLE DEFINICIONES_PAN", false, "Consulta SQL", 0},
};

// Derives from ScreensTest directly, because GestorPantallasTest asserts in its SetUp that the
// load succeeds without a box.
class CargaTest : public ScreensTest, public ::testing::WithParamInterface<CasoCarga> {
protected:
    std::string extraSQL() const override { return GetParam().sql; }
};

TEST_P(CargaTest, ReportsWhatFailsAndStopsAtTheFailingTable) {
    const CasoCarga& c = GetParam();
    EXPECT_EQ(cargarPantallas(), c.correcto);
    auto shown = box->shown();
    ASSERT_FALSE(shown.empty());
    // Only the first box is compared, so a failure may go on to show others.
    EXPECT_EQ(shown[0].title, c.titulo);
    EXPECT_EQ(pantallas.Definiciones->Count(), c.definiciones);
}

// googletest accepts only letters, digits and underscores in these names, so the spaces of nombre
// are replaced; "tabla ausente" becomes tabla_ausente.
INSTANTIATE_TEST_SUITE_P(Casos, CargaTest, ::testing::ValuesIn(kCasosCarga), [](const auto& info) {
    std::string n = info.param.nombre;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

class TablasVaciasTest : public ScreensTest {
protected:
    std::string extraSQL() const override {
        return "DELETE FROM INTERFACES_PAN; DELETE FROM DEFINICIONES_PAN; "
               "DELETE FROM INTERFACES_PAN_FORMATOS";
    }
};

// Tables without rows are a valid load and leave empty collections. The one format is then loaded
// twice: if the second load added to the first, its key would repeat, which fails the load as in
// the repeated formats case.
TEST_F(TablasVaciasTest, EmptyTablesLoadAndASecondLoadReplacesTheFirst) {
    EXPECT_TRUE(cargarPantallas());
    EXPECT_EQ(pantallas.Interfaces->Count() + pantallas.Definiciones->Count() +
                  pantallas.Formatos->Count(),
              0);
    almacen.Dtb->Execute(
        "INSERT INTO INTERFACES_PAN_FORMATOS (FORMATO, FORMATO_GENERICO) VALUES "
        "('FECHA', 'FECHA')");
    EXPECT_TRUE(cargarPantallas());
    EXPECT_TRUE(cargarPantallas());
    EXPECT_EQ(pantallas.Formatos->Count(), 1);
    EXPECT_TRUE(box->shown().empty());
}

}  // namespace
}  // namespace korva
