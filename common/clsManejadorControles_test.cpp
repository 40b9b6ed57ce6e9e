/*
 * Drives the control manager against in-memory forms and checks the control sizes, texts, enabled
 * states, settings files and message boxes that result. The fixture supplies one form, a temporary
 * folder and the sink that collects the boxes. Each test initialises a manager where sizes or
 * remembered values need it, registers controls, changes the form or the file, and compares the
 * outcome. Because the manager reports failures only in boxes, the number and order of collected
 * boxes serve as the error checks. The last two tests run the maindesk build, which names its own
 * settings file and stops a pass at the first failure.
 */
#include "common/clsManejadorControles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/maindesk/clsManejadorControles.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/trace/trace.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
namespace ini = platform::ini;

// Makes the Qt application before the fixture's widgets.
struct WithQtApp {
    // Base classes are constructed before data members, so inheriting from this type brings the
    // application up before the fixture's form member; doing it in SetUp alone would be too late
    // for that widget.
    WithQtApp() { testing::ensureQtApp(); }
};

class ManejadorTest : public ::testing::Test, WithQtApp {
protected:
    // The outer size set here, 9000 by 6000, is what InicializarFormularioNormal takes as the
    // reference, and the expected sizes in the tests that resize this form are worked out from it.
    void SetUp() override {
        testing::ensureQtApp();
        box = &testing::sink();
        form.Move(0, 0, 9000, 6000);
    }
    // Flattens each box to "title|text" in the order shown, so a box without a title starts with
    // "|". Comparing the whole list checks order and count together.
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const auto& b : box->shown()) out.push_back(b.title + "|" + b.text);
        return out;
    }
    ui::Form form{"frmPrueba"};
    // Not owned: points at the shared sink, set in SetUp. Tests call clear() on it before checking
    // a later phase, since boxes accumulate.
    ui::ScriptedSink* box = nullptr;
    testing::TempDir dir;
};

// The resize arithmetic: the registered value less (reference size − current size) ÷
// proportion, rounded half to even, applied only above 0.
struct ResizeCase {
    const char* what;
    double left, width;  // registered
    bool followWidth, moveHorizontally;
    // Passed for both width and height, though the table test leaves the vertical flags off, so
    // only the horizontal use shows.
    int32_t proportion;
    double formWidth;  // the window's width at Resize (reference 9000)
    double expectLeft, expectWidth;
};
// With proportion 2 and a window of 10500, (9000 − 10500) ÷ 2 = −750, so left 6000 becomes 6750
// and width 3000 becomes 3750. At 9005 the quotient is −2.5: width 100 gives 102.5, rounded to
// 102, and 101 gives 103.5, rounded to 104. At 5000 the quotient is 4000: left becomes 2000, while
// width would be −1000 and so stays 3000.
const ResizeCase kResize[] = {
    {"widened, proportion 1", 6000, 3000, true, true, 1, 10500, 7500, 4500},
    {"widened, proportion 2", 6000, 3000, true, true, 2, 10500, 6750, 3750},
    {"narrowed back to the reference", 6000, 3000, true, true, 1, 9000, 6000, 3000},
    {"half to even downwards", 6000, 100, true, false, 2, 9005, 6000, 102},
    {"half to even upwards", 6000, 101, true, false, 2, 9005, 6000, 104},
    {"result 0 or less is not applied", 6000, 3000, true, true, 1, 5000, 2000, 3000},
    {"only the flagged dimensions follow", 6000, 3000, false, true, 1, 10500, 7500, 3000},
};

TEST_F(ManejadorTest, ResizeArithmetic) {
    for (const auto& c : kResize) {
        SCOPED_TRACE(c.what);
        ui::Form f("frmTabla");
        f.Move(0, 0, 9000, 6000);
        auto& txt = f.add<ui::TextBox>("txtCampo");
        // The control gets its position before it is registered, because the registered values are
        // the base of the later arithmetic.
        txt.Move(c.left, 120, c.width, 300);
        clsManejadorControles m;
        m.InicializarFormularioNormal(f);
        m.AsignarControlAdaptable(txt, c.followWidth, false, c.moveHorizontally, false,
                                  c.proportion, c.proportion);
        f.setWidth(c.formWidth);
        m.Resize(f);
        EXPECT_EQ(txt.Left(), c.expectLeft);
        EXPECT_EQ(txt.Width(), c.expectWidth);
        EXPECT_EQ(txt.Top(), 120);
    }
    // A result that is not applied is skipped silently, so even the 5000 case must leave no box.
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(ManejadorTest, ResizeComputesFromTheRegisteredValuesEachTime) {
    auto& lst = form.add<ui::ListBox>("lstDatos");
    lst.Move(0, 600, 3000, 2000);
    clsManejadorControles m;
    m.InicializarFormularioNormal(form);
    m.AsignarControlAdaptable(lst, true, true, true, true);
    // The window grows by 1500 in width and 1000 in height, so with proportion 1 left and width
    // gain 1500, and top and height gain 1000.
    form.Move(0, 0, 10500, 7000);
    m.Resize(form);
    EXPECT_EQ(lst.Left(), 1500);
    EXPECT_EQ(lst.Width(), 4500);
    EXPECT_EQ(lst.Top(), 1600);
    EXPECT_EQ(lst.Height(), 3000);
    // Back at the reference size the left edge computes 0, which is not applied.
    form.Move(0, 0, 9000, 6000);
    m.Resize(form);
    EXPECT_EQ(lst.Left(), 1500);
    // Had the second pass started from the current width, a difference of 0 would have left 4500.
    // Getting 3000 shows that it starts from the registered width.
    EXPECT_EQ(lst.Width(), 3000);
    EXPECT_EQ(lst.Top(), 600);
}

TEST_F(ManejadorTest, InitialisationIsCheckedAndMatchesTheKindOfWindow) {
    clsManejadorControles m;
    m.Resize(form);  // no adaptable control: nothing, even uninitialised
    EXPECT_TRUE(box->shown().empty());
    auto& txt = form.add<ui::TextBox>("txtCampo");
    // Registering before any initialisation is refused with a box, both here and for the control
    // with memory on the next line; these are b[0] and b[1].
    m.AsignarControlAdaptable(txt, true, false, false, false);
    m.AsignarControlConMemoria(txt, "S", "K", "");
    ui::Form hija("frmHija", ui::FormOptions{true});
    m.InicializarFormularioNormal(hija);
    m.InicializarFormularioMdiChild(form, 100, 100);
    // A reference width of −1 raises no box of its own, but the manager still counts as
    // uninitialised, which the next registration reveals as b[4].
    m.InicializarFormularioMdiChild(hija, -1, 6000);
    m.AsignarControlAdaptable(txt, true, false, false, false);
    auto b = boxes();
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[0], "Desarrollo|No ha inicializado todavía el control");
    EXPECT_EQ(b[1], b[0]);
    EXPECT_EQ(b[2],
              "|Lo formularios MDIChild deben inicilizarse con la función "
              "InicializarFormularioMDIChild");
    EXPECT_EQ(b[3],
              "|Lo formularios Normales (no MDIchild) deben inicilizarse con la función "
              "InicializarFormularioNormal");
    EXPECT_EQ(b[4], b[0]);
    EXPECT_EQ(box->shown()[0].style, ui::vbInformation);
    EXPECT_EQ(box->shown()[2].style, ui::vbOKOnly);
    // A child window initialised with its own reference size follows it.
    box->clear();
    hija.Move(0, 0, 6000, 4000);
    auto& lbl = hija.add<ui::Label>("lblTitulo");
    lbl.Move(0, 0, 3000, 300);
    // The reference is the size passed in, not the form's own 6000. The difference is therefore
    // 5000 − 6000 = −1000, and the label grows from 3000 to 4000.
    m.InicializarFormularioMdiChild(hija, 5000, 4000);
    m.AsignarControlAdaptable(lbl, true, false, false, false);
    m.Resize(hija);
    EXPECT_EQ(lbl.Width(), 4000);
}

TEST_F(ManejadorTest, ResizeReportsMissingControlsAndZeroProportions) {
    auto& txt = form.add<ui::TextBox>("txtCampo", 0);
    ui::Control& otro = form.LoadControl("txtCampo", 2);
    otro.Move(0, 0, 1000, 300);
    clsManejadorControles m;
    m.InicializarFormularioNormal(form);
    m.AsignarControlAdaptable(otro, true, false, false, false);
    m.AsignarControlAdaptable(txt, true, true, true, true, 0, 1);
    // Unloaded after registration, so Resize has to look the control up by name and index and
    // fail. That gives the first two boxes, and the pass then goes on to the next control.
    form.UnloadControl("txtCampo", 2);
    form.Move(0, 0, 10500, 6000);
    m.Resize(form);
    auto b = boxes();
    ASSERT_EQ(b.size(), 4u);
    // Only the title is compared, since the rest of this box is the text of the underlying error.
    EXPECT_EQ(b[0].substr(0, 15), "Resize Control|");
    EXPECT_EQ(b[1], "|No se pudo recuperar el control 'txtCampo' de índice '2'.");
    // Width and left use the zero proportion; height and top go on.
    EXPECT_EQ(b[2], "Resize Control|Division by zero");
    EXPECT_EQ(b[3], b[2]);
}

TEST_F(ManejadorTest, ControlsWithMemoryLoadAndSaveTheirValues) {
    const std::string file = dir.str() + "/ajustes.ini";
    ini::writeString(file, "Opciones", "Nombre", "  Ana  ");
    auto& nombre = form.add<ui::TextBox>("txtNombre");
    auto& ciudad = form.add<ui::TextBox>("txtCiudad");
    auto& activo = form.add<ui::CheckBox>("chkActivo");
    auto& lista = form.add<ui::ListView>("lvwLista");
    clsManejadorControles m;
    m.InicializarFormularioNormal(form);
    ui::Control& perdido = form.add<ui::TextBox>("txtPerdido", 0);
    ui::Control& cargado = form.LoadControl("txtPerdido", 1);
    // The section and key carry surrounding spaces yet must find the entry stored as "Opciones"
    // and "Nombre".
    m.AsignarControlConMemoria(nombre, " Opciones ", " Nombre ", "nadie");
    // Registered second, ahead of the other controls, so that their loaded values prove this build
    // carries on after a failure.
    m.AsignarControlConMemoria(cargado, "Opciones", "Perdido", "");
    m.AsignarControlConMemoria(ciudad, "Opciones", "Ciudad", "  Bilbao ");
    m.AsignarControlConMemoria(activo, "Opciones", "Activo", "1");
    m.AsignarControlConMemoria(lista, "Opciones", "Lista", "def");
    form.UnloadControl("txtPerdido", 1);
    m.CargarControlesConMemoria(form, file);
    EXPECT_EQ(nombre.Text(), "Ana");
    EXPECT_EQ(ciudad.Text(), "Bilbao");  // a missing key loads the default, trimmed
    EXPECT_EQ(activo.Value().toLong(), 1);
    auto b = boxes();
    ASSERT_EQ(b.size(), 2u);  // the missing control, and the list view, which has no value
    EXPECT_EQ(b[0].substr(0, 29), "Cargar Controles con Memoria|");
    EXPECT_EQ(b[1].substr(0, 29), "Cargar Controles con Memoria|");
    box->clear();
    nombre.setText("Miren");
    activo.setValue(0);
    m.GuardarControlesConMemoria(form, file);
    EXPECT_EQ(ini::readString(file, "Opciones", "Nombre", "?"), "Miren");
    EXPECT_EQ(ini::readString(file, "Opciones", "Ciudad", "?"), "Bilbao");
    EXPECT_EQ(ini::readString(file, "Opciones", "Activo", "?"), "0");
    // A value that cannot be read writes back the stored one (here the default).
    EXPECT_EQ(ini::readString(file, "Opciones", "Lista", "?"), "def");
    // The unloaded control is skipped on saving, so its key is never created and the read falls
    // back to "?".
    EXPECT_EQ(ini::readString(file, "Opciones", "Perdido", "?"), "?");
    // The same two controls fail on saving: the unloaded one and the list view.
    EXPECT_EQ(boxes().size(), 2u);
    (void)perdido;
}

TEST_F(ManejadorTest, EnabledStatesAreSavedDisabledAndRestored) {
    auto& a = form.add<ui::CommandButton>("cmd", 0);
    auto& b = form.add<ui::CommandButton>("cmd", 1);
    auto& t = form.add<ui::TextBox>("txtCampo");
    auto& linea = form.add<ui::Line>("linSeparador");
    b.setEnabled(false);
    const std::string log = platform::trace::logFile();
    // The log may already hold earlier lines, so its length is noted and only what this test
    // appends is searched.
    const size_t antes = korva::testing::readFile(log).size();
    clsManejadorControles m;
    m.RecuperarEstadoControles(form);  // nothing saved yet: nothing happens
    EXPECT_TRUE(a.Enabled());
    m.GuardarEstadoControles(form);
    m.DeshabilitarControles(form);
    EXPECT_FALSE(a.Enabled());
    EXPECT_FALSE(t.Enabled());
    m.RecuperarEstadoControles(form);
    EXPECT_TRUE(a.Enabled());
    // This button was disabled before the states were saved, so restoring must bring back that
    // state rather than enable everything.
    EXPECT_FALSE(b.Enabled());
    EXPECT_TRUE(t.Enabled());
    m.DeshabilitarControles(form);
    // Restoring does not use up the saved states, so one save can serve several rounds of
    // disabling and restoring.
    m.RecuperarEstadoControles(form);  // the same states a second time
    EXPECT_TRUE(a.Enabled());
    EXPECT_FALSE(b.Enabled());
    EXPECT_TRUE(box->shown().empty());
    // The controls outside an array have no index, and that is no failure for the trace log.
    const std::string lineas = korva::testing::readFile(log).substr(antes);
    EXPECT_EQ(lineas.find("Object not an array"), std::string::npos) << lineas;
    (void)linea;
}

TEST_F(ManejadorTest, ControlsAreReachedByTag) {
    auto& primero = form.add<ui::TextBox>("txtUno");
    auto& segundo = form.add<ui::TextBox>("txtDos");
    auto& etiqueta = form.add<ui::Label>("lblTitulo");
    primero.setTag("abc ");
    segundo.setTag("ABC");
    etiqueta.setTag(" titulo");
    etiqueta.setCaption("  Declaración  ");
    clsManejadorControles m;
    // Tags are matched without case or surrounding spaces, so "abc " and "ABC" collide. The first
    // control keeps the tag and the second is reported and left out, which is why the later write
    // reaches only txtUno.
    m.RecuperarTagControles(form);
    ASSERT_EQ(boxes(), (std::vector<std::string>{"|Hay valor de Tag duplicado: 'ABC'."}));
    box->clear();
    m.strValorControl("Abc", "  valor ");
    // Writing keeps the spaces as given; it is the read below that trims them.
    EXPECT_EQ(primero.Text(), "  valor ");
    EXPECT_EQ(segundo.Text(), "");
    EXPECT_EQ(m.strValorControl("abc"), "valor");
    EXPECT_EQ(m.strValorControl("TITULO"), "Declaración");
    m.strValorControl("titulo", "Nuevo");
    EXPECT_EQ(etiqueta.Caption(), "Nuevo");
    m.strValorControl("", "nada");  // an empty tag: nothing
    EXPECT_TRUE(box->shown().empty());
    // Unlike writing, reading with an empty tag does raise a box, and it returns an empty string.
    // The unknown tag appears in its box trimmed and in capitals.
    EXPECT_EQ(m.strValorControl(""), "");
    EXPECT_EQ(m.strValorControl(" otro "), "");
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "|No se pudo encontrar ningún control con el TAG: ''",
                           "|No se pudo encontrar ningún control con el TAG: 'OTRO'"}));
}

// The main program's build keeps remembered values in the user's program settings file, and
// after one remembered control fails no later one of that pass is loaded or saved.
TEST_F(ManejadorTest, MainBuildUsesTheProgramSettingsFileAndStopsAfterAFailure) {
    platform::fs::setProgramFolder(dir.str());
    maindesk::clsManejadorControles m;
    // XDG_CONFIG_HOME must be set in the test environment, since std::string cannot be built from
    // a null pointer.
    EXPECT_EQ(m.strFicheroConfiguracion,
              std::string(std::getenv("XDG_CONFIG_HOME")) + "/korva/QM480_2008.INI");
    const std::string file = dir.str() + "/otro.ini";
    // Redirects the manager to a file in the temporary folder, so that the loads and saves below
    // stay out of the user's settings.
    m.strFicheroConfiguracion = file;
    ini::writeString(file, "Red", "Carpeta", "");
    auto& perdido = form.add<ui::TextBox>("txtPerdido", 0);
    ui::Control& cargado = form.LoadControl("txtPerdido", 1);
    auto& carpeta = form.add<ui::TextBox>("txtCarpeta");
    carpeta.setText("sin tocar");
    m.InicializarFormularioNormal(form);
    m.CargarControlesConMemoria(form);  // nothing registered: nothing happens
    // The control that will fail must be registered before txtCarpeta; in the other order
    // txtCarpeta would be handled before the pass stopped.
    m.AsignarControlConMemoria(cargado, "Red", "Perdido", "x");
    m.AsignarControlConMemoria(carpeta, "Red", "Carpeta", "por defecto");
    form.UnloadControl("txtPerdido", 1);
    m.CargarControlesConMemoria(form);
    EXPECT_EQ(carpeta.Text(), "sin tocar");
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Cargar Controles con Memoria");
    m.GuardarControlesConMemoria(form);
    // The save stops at the missing control too; otherwise "sin tocar" would have replaced the
    // empty value.
    EXPECT_EQ(ini::readString(file, "Red", "Carpeta", "?"), "");
    // Without the failing control, a key present with an empty value loads "".
    maindesk::clsManejadorControles limpio(file);
    limpio.InicializarFormularioNormal(form);
    limpio.AsignarControlConMemoria(carpeta, "Red", "Carpeta", "por defecto");
    limpio.CargarControlesConMemoria(form);
    // The default applies only when the key is missing, so the stored empty value wins over "por
    // defecto".
    EXPECT_EQ(carpeta.Text(), "");
    carpeta.setText("C:/datos");
    limpio.GuardarControlesConMemoria(form);
    EXPECT_EQ(ini::readString(file, "Red", "Carpeta", "?"), "C:/datos");
    (void)perdido;
}

TEST_F(ManejadorTest, MainBuildSavesAndRestoresEnabledStatesAroundARun) {
    auto& imprimir = form.add<ui::CommandButton>("cmdImprimir");
    auto& grabar = form.add<ui::CommandButton>("cmdGrabar");
    grabar.setEnabled(false);
    maindesk::clsManejadorControles m;
    // The states must be saved before disabling; saved afterwards, both buttons would be recorded
    // as disabled and the restore would enable neither.
    m.GuardarEstadoControles(form);
    m.DeshabilitarControles(form);
    EXPECT_FALSE(imprimir.Enabled());
    m.RecuperarEstadoControles(form);
    EXPECT_TRUE(imprimir.Enabled());
    EXPECT_FALSE(grabar.Enabled());
}

}  // namespace
}  // namespace korva
