/*
 * Drives the settings dialog and the folder picker through their controls, with settings files
 * written to a temporary folder. The dialog tests go through one fixture: it writes the file,
 * fills in the dialog's public fields, loads it, and then a test changes controls and calls the
 * handlers directly. Results are read from three places: the controls, the settings file on disk,
 * and the message boxes recorded by a scripted sink that also supplies the user's answers. The
 * picker inside the dialog is replaced by a canned reply, while the real picker window has its own
 * test at the end. Opening a dialog rewrites the settings file, so a test that reopens one must
 * pass the current contents back in.
 */
#include "bridge/F_APP_PARAM.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "bridge/B_MAIN.h"
#include "bridge/F_ESC_CARPETA.h"
#include "bridge/clsGesMsgDll.h"
#include "bridge/clsGesParamApp.h"
#include "common/KVX_FINI.h"
#include "platform/core/convert.h"
#include "platform/fs/files.h"
#include "platform/text/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;

// The dialog with a picker that answers for the user.
class Dialogo : public F_APP_PARAM {
public:
    // The folder the dialog asked the picker to start from, kept so a test can check it after the
    // click.
    std::string strInicioSelector;
    // The folder the user would choose; without a value the picker behaves as if cancelled.
    std::optional<std::string> respuesta;

protected:
    // Answers at once without opening a window, so the click handler returns to the test. On a
    // cancel p_strElegida is left untouched, as the caller must not take a folder from it.
    bool booElegirCarpeta(const std::string& p_strInicio, std::string& p_strElegida) override {
        strInicioSelector = p_strInicio;
        if (respuesta) p_strElegida = *respuesta;
        return respuesta.has_value();
    }
};

// Holds what the dialog tests share: the temporary folder, the path of the settings file in it and
// the message box sink.
class ParametrosTest : public ::testing::Test {
public:
    ParametrosTest() {
        // Qt needs its application object before the first widget is built, so this comes ahead of
        // everything else.
        korva::testing::ensureQtApp();
        boxes = &korva::testing::sink();
        // Fixes just the path; the file itself appears when abrir writes it.
        ini = dir.str() + "/prog/QM480_2008.INI";
        fs::create_directories(dir.str() + "/prog");
    }
    // Gives a loaded dialog over a settings file holding exactly contenido. Whatever an earlier
    // dialog saved is overwritten, so reopening on saved settings means reading the bytes first
    // and handing them back here.
    std::unique_ptr<Dialogo> abrir(const std::string& contenido, const std::string& idioma = "C") {
        dir.writeAnsi("prog/QM480_2008.INI", contenido);
        auto d = std::make_unique<Dialogo>();
        auto m = std::make_shared<clsGesMsgDll>();
        m->strIdioma = idioma;
        // Loads the dialog's texts from the built-in rows, so captions and messages come out in
        // the language set just above.
        B_MAIN::CargarGrupo(*m, "PARSAPP", B_MAIN::filasPARSAPP());
        d->objGesMsg = m;
        d->strIni = ini;
        // The names of these two databases matter later: a network folder is accepted when it
        // holds files called QM480N08.MDB and QM480W08.MDB. The files themselves are not created
        // here.
        d->strBaseDatosRed = dir.str() + "/prog/QM480N08.MDB";
        d->strBaseDatosEscritura = dir.str() + "/datos/QM480W08.MDB";
        d->strArchivoExe = dir.str() + "/prog/Korvadesk";
        d->lngAppMajor = 1;
        d->lngAppMinor = 2;
        d->lngAppRevision = 3;
        // Comes last because loading reads the settings path, the texts and the version set above.
        d->Load();
        return d;
    }
    static bool marcado(Dialogo& d, const char* nombre, int32_t i) {
        return d.control(nombre, i).Value().toBool();
    }
    // Reads one key straight from the disk. The default "<no>" tells a key that is absent from one
    // that is present but empty: a blanked Periodo gives "", an unwritten TipoInstalacion gives
    // "<no>".
    std::string leer(const char* seccion, const char* clave) {
        return KVX_FINI::strLeerClaveINI(ini, seccion, clave, "<no>");
    }

    korva::testing::TempDir dir;
    std::string ini;
    ui::ScriptedSink* boxes = nullptr;
};

TEST_F(ParametrosTest, LoadingShowsWhatTheSettingsSay) {
    // One settings text and the state expected from it; comprobar is the index of the marked
    // update option: 0 checks at each start, 1 every so many days, 2 not at all.
    struct Caso {
        const char* contenido;
        int32_t comprobar;
        const char* dias;
        bool red;
        bool vuv;
    };
    // The rows cover the reading rules. With Automatica=N the 5 in Periodo is ignored and the box
    // stays empty; " s " counts as S, so blanks and case do not matter; 7.6 is shown as 8, yet -3
    // is shown as it stands and is refused later, on accepting. REDES is not RED, so it loads as a
    // local installation.
    const Caso casos[] = {
        {"", 2, "", false, false},
        {"[Actualizacion]\r\nAutomatica=N\r\nPeriodo=5\r\n", 2, "", false, false},
        {"[Actualizacion]\r\nAutomatica=S\r\nPeriodo=-3\r\n", 1, "-3", false, false},
        {"[Actualizacion]\r\nAutomatica= s \r\nPeriodo=\r\n", 0, "", false, false},
        {"[Actualizacion]\r\nAutomatica=S\r\nPeriodo=7.6\r\n[Instalacion]\r\nTipoInstalacion="
         "red\r\n"
         "CarpetaRed=/compartida\r\n[VUV]\r\nActiva= s\r\n",
         1, "8", true, true},
        {"[Instalacion]\r\nTipoInstalacion=REDES\r\nCarpetaRed=/otra\r\n", 2, "", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contenido);
        auto d = abrir(c.contenido);
        // Compares the three options one by one, so a second marked option would fail as well as a
        // missing one.
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(marcado(*d, "optComprobar", i), i == c.comprobar);
        EXPECT_EQ(d->control("txtIntervalo").Text(), c.dias);
        // The days box can be edited only under option 1, the one that uses a number of days.
        EXPECT_EQ(d->control("txtIntervalo").Enabled(), c.comprobar == 1);
        EXPECT_EQ(marcado(*d, "optTipoInstalacion", 1), c.red);
        EXPECT_EQ(d->control("txtCarpetaRed").Enabled(), c.red);
        EXPECT_EQ(d->control("cmdCarpetaRed").Enabled(), c.red);
        EXPECT_EQ(d->control("chkVUV").Value().toLong(), c.vuv ? ui::vbChecked : ui::vbUnchecked);
        // The path whole, or its end where the folders of a long one gave way.
        const std::string ruta = d->control("lblArchivoConfiguracion").Caption();
        // The ellipsis takes three bytes in UTF-8, so substr(3) drops it and keeps the slash:
        // "…/prog/X.INI" is compared as "/prog/X.INI" with the end of the full path.
        EXPECT_TRUE(ruta == ini || (ruta.starts_with("…/") && ini.ends_with(ruta.substr(3))))
            << ruta;
        EXPECT_EQ(d->control("lblArchivoConfiguracion").ToolTipText(), ini);
        EXPECT_EQ(d->intOpcion(), 0);
    }
    // A local installation still shows the stored network folder, trimmed, so switching to the
    // network option does not lose it.
    auto d = abrir("[Instalacion]\r\nTipoInstalacion=LOCAL\r\nCarpetaRed= /ultima \r\n");
    EXPECT_EQ(d->control("txtCarpetaRed").Text(), "/ultima");
}

// The first focus is on the chosen update option, whichever it is; Tab then leaves the
// group (its other options are reached with the arrow keys).
TEST_F(ParametrosTest, TheFirstFocusIsOnTheChosenOption) {
    // Pairs a settings text with the index of the option that must get the focus, one for each of
    // the three options.
    const std::pair<const char*, int32_t> casos[] = {
        {"", 2},
        {"[Actualizacion]\r\nAutomatica=S\r\nPeriodo=\r\n", 0},
        {"[Actualizacion]\r\nAutomatica=S\r\nPeriodo=4\r\n", 1},
    };
    for (const auto& [contenido, elegida] : casos) {
        SCOPED_TRACE(contenido);
        auto d = abrir(contenido);
        // Shown modeless so the call returns and the test can go on; focus needs a visible window.
        d->Show(ui::vbModeless);
        // focusWidget gives a widget only when the application has an active window, which a test
        // run may not get from the desktop. Processing the events lets the activation and focus
        // changes arrive before they are checked.
        QApplication::setActiveWindow(d->window());
        QApplication::processEvents();
        ASSERT_TRUE(marcado(*d, "optComprobar", elegida));
        EXPECT_EQ(QApplication::focusWidget(), d->control("optComprobar", elegida).widget());
        d->Unload();
    }
}

TEST_F(ParametrosTest, AcceptingWritesTheChoicesAndSaysARestartIsNeeded) {
    // The section [Otra] is unknown to the dialog and must survive the save. Periodo=5 must not:
    // with N chosen it is written back empty.
    auto d = abrir("[Actualizacion]\r\nAutomatica=N\r\nPeriodo=5\r\n[Otra]\r\nClave=1\r\n");
    d->cmd_Click(0);
    EXPECT_EQ(leer("Actualizacion", "Automatica"), "N");
    EXPECT_EQ(leer("Actualizacion", "Periodo"), "");
    EXPECT_EQ(leer("Instalacion", "TipoInstalacion"), "LOCAL");
    EXPECT_EQ(leer("VUV", "Activa"), "N");
    EXPECT_EQ(leer("Otra", "Clave"), "1");
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text,
              "Para que tengan efecto los cambios, debe reiniciar la aplicación");
    EXPECT_EQ(boxes->shown()[0].style, ui::vbExclamation);
    EXPECT_EQ(boxes->shown()[0].title, "Configuración de la aplicación");
    EXPECT_FALSE(d->isLoaded());

    // Every choice changed, then read back by a new dialog.
    fs::create_directories(dir.str() + "/red");
    // Accepting a network installation requires both databases in the folder; empty files are
    // enough for it.
    dir.write("red/QM480N08.MDB", "");
    dir.write("red/QM480W08.MDB", "");
    // abrir rewrites the file, so the saved bytes are converted from the ANSI code page and passed
    // in again unchanged.
    d = abrir(platform::text::fromAnsi(platform::fs::readBytes(ini)));
    d->control("optComprobar", 1).setValue(true);
    d->control("txtIntervalo").setText("12.4");
    // Setting the text from code does not move the focus, so the handler that rounds the box is
    // called by hand: 12.4 becomes 12.
    d->txtIntervalo_LostFocus();
    EXPECT_EQ(d->control("txtIntervalo").Text(), "12");
    d->control("optTipoInstalacion", 1).setValue(true);
    d->control("txtCarpetaRed").setText(dir.str() + "/red");
    d->control("chkVUV").setValue(ui::vbChecked);
    d->cmd_Click(0);
    EXPECT_EQ(leer("Actualizacion", "Automatica"), "S");
    EXPECT_EQ(leer("Actualizacion", "Periodo"), "12");
    EXPECT_EQ(leer("Instalacion", "TipoInstalacion"), "RED");
    EXPECT_EQ(leer("Instalacion", "CarpetaRed"), dir.str() + "/red");
    EXPECT_EQ(leer("VUV", "Activa"), "S");
    d = abrir(platform::text::fromAnsi(platform::fs::readBytes(ini)));
    EXPECT_TRUE(marcado(*d, "optComprobar", 1));
    EXPECT_EQ(d->control("txtIntervalo").Text(), "12");
    EXPECT_TRUE(marcado(*d, "optTipoInstalacion", 1));

    // "Comprobar siempre" leaves the period empty, which reads back as the same choice.
    d->control("optComprobar", 0).setValue(true);
    // The installation is still RED and its folder still holds both databases, so this accept
    // passes the checks and saves.
    d->cmd_Click(0);
    EXPECT_EQ(leer("Actualizacion", "Periodo"), "");
    d = abrir(platform::text::fromAnsi(platform::fs::readBytes(ini)));
    EXPECT_TRUE(marcado(*d, "optComprobar", 0));
}

// Four refused accepts: each must show one message, bring forward the page with the fault, keep
// the window open and leave the file as it was.
TEST_F(ParametrosTest, FaultsKeepTheWindowOpenOnTheirPage) {
    fs::create_directories(dir.str() + "/solo_datos");
    dir.write("solo_datos/QM480W08.MDB", "");
    struct Caso {
        const char* nombre;
        const char* dias;  // nullptr: a local installation
        std::string carpeta;
        int32_t pagina;
        std::string texto;
    };
    // A folder of one blank counts as no folder, so it gets the "must indicate" text and not the
    // "cannot be found" one. The last folder holds one of the two databases, and the message still
    // lists both paths.
    const Caso casos[] = {
        {"dias", "-3", "", 0, "Debe introducir un número de días superior a Cero"},
        {"sin carpeta", nullptr, " ", 1,
         "Debe indicar la carpeta de Red de Instalación de la aplicación"},
        {"carpeta inexistente", nullptr, dir.str() + "/no", 1, "No se encuentra la carpeta de Red"},
        {"sin instalacion", nullptr, dir.str() + "/solo_datos", 1,
         "La carpeta de Red seleccionada no contiene una instalación en Red\r\n\r\nNo se han "
         "encontrado los archivos necesarios\r\n\r\n" +
             dir.str() + "/solo_datos/QM480N08.MDB\r\n" + dir.str() + "/solo_datos/QM480W08.MDB"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The sink is shared by the rounds of this loop, so earlier boxes must go before the count
        // of one is checked.
        boxes->clear();
        auto d = abrir("[Actualizacion]\r\nAutomatica=N\r\n");
        // Starts from page 3, where none of the faults lives, so ending on page 0 or 1 proves that
        // the refusal changed the page.
        d->SeleccionarOpcion(3);
        if (c.dias) {
            d->control("optComprobar", 1).setValue(true);
            d->control("txtIntervalo").setText(c.dias);
        } else {
            d->control("optTipoInstalacion", 1).setValue(true);
            d->control("txtCarpetaRed").setText(c.carpeta);
        }
        d->cmd_Click(0);
        EXPECT_TRUE(d->isLoaded());
        EXPECT_EQ(d->intOpcion(), c.pagina);
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, c.texto);
        EXPECT_EQ(boxes->shown()[0].style, ui::vbInformation);
        // A save would have written S in the first case and a TipoInstalacion key in the others,
        // so these two reads together show that nothing was saved.
        EXPECT_EQ(leer("Actualizacion", "Automatica"), "N");
        EXPECT_EQ(leer("Instalacion", "TipoInstalacion"), "<no>");
    }
}

TEST_F(ParametrosTest, CancelWritesNothing) {
    auto d = abrir("[Actualizacion]\r\nAutomatica=N\r\n");
    // Changes a choice first, so there is something for Cancel to throw away; the file is then
    // compared byte for byte.
    d->control("optComprobar", 0).setValue(true);
    d->cmd_Click(1);
    EXPECT_FALSE(d->isLoaded());
    EXPECT_EQ(platform::fs::readBytes(ini), "[Actualizacion]\r\nAutomatica=N\r\n");
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(ParametrosTest, TheDaysBoxKeepsWholeNumbers) {
    struct Caso {
        const char *texto, *resultado;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. " 9x" keeps its leading 9,
    // while "abc" counts as 0 and, like "0", leaves the box empty.
    for (const Caso& c : {Caso{"12", "12"}, Caso{"7.6", "8"}, Caso{"2.5", "2"}, Caso{"3.5", "4"},
                          Caso{"abc", ""}, Caso{"0", ""}, Caso{" 9x", "9"}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(F_APP_PARAM::strRedondearDias(c.texto), c.resultado);
    }
}

TEST_F(ParametrosTest, TheBackupArchiveIsDeletedAfterAQuestion) {
    const std::string vuv = dir.str() + "/QM480_2008.VUV";
    const std::string conVUV = "[VUV]\r\nArchivoVUV=" + vuv + "\r\n";
    auto d = abrir("");
    // With no ArchivoVUV in the settings there is no file to delete, and the click stays silent.
    d->cmdVUV_Click();
    EXPECT_TRUE(boxes->shown().empty());

    d = abrir(conVUV);
    // Here the file is named but does not exist, so the user is told without being asked.
    d->cmdVUV_Click();
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, "El archivo ya está eliminado");

    // Created after the dialog was loaded: the handler looks for the file at the click, not at
    // load time.
    dir.write("QM480_2008.VUV", "copias");
    boxes->clear();
    // The answer must be queued before the click, because the question is asked and answered
    // inside it.
    boxes->answer(ui::vbNo);
    d->cmdVUV_Click();
    EXPECT_TRUE(fs::exists(vuv));
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text,
              "¿Desea eliminar el archivo de copia de seguridad automática?");

    boxes->clear();
    boxes->answer(ui::vbYes);
    d->cmdVUV_Click();
    EXPECT_FALSE(fs::exists(vuv));
    // The question and then the confirmation, which uses the same text as the case of a file
    // already gone.
    ASSERT_EQ(boxes->shown().size(), 2u);
    EXPECT_EQ(boxes->shown()[1].text, "El archivo ya está eliminado");
}

TEST_F(ParametrosTest, TheFolderPickerStartsFromTheBoxOrTheSettingsFolder) {
    auto d = abrir("[Instalacion]\r\nTipoInstalacion=RED\r\n");
    // The box is empty on this first click, so the picker starts from the settings file's folder,
    // with its final slash. The choice goes into the box, which makes it the start of the second
    // click.
    d->respuesta = dir.str() + "/elegida";
    d->cmdCarpetaRed_Click();
    EXPECT_EQ(d->strInicioSelector, dir.str() + "/prog/");
    EXPECT_EQ(d->control("txtCarpetaRed").Text(), dir.str() + "/elegida");
    // Now the picker is cancelled, and the box must keep the folder chosen before.
    d->respuesta.reset();
    d->cmdCarpetaRed_Click();
    EXPECT_EQ(d->strInicioSelector, dir.str() + "/elegida");
    EXPECT_EQ(d->control("txtCarpetaRed").Text(), dir.str() + "/elegida");
}

TEST_F(ParametrosTest, CaptionsAndTheApplicationBox) {
    // The application box shows the program file's date, so the file must exist before the dialog
    // loads.
    dir.write("prog/Korvadesk", "programa");
    auto d = abrir("", "E");
    EXPECT_EQ(d->Caption(), "Aplikazioaren konfigurazioa");
    EXPECT_EQ(d->control("lblOpcion", 0).Caption(), "Egunerapen automatikoak");
    EXPECT_EQ(d->control("cmd", 1).Caption(), "&Utzi");
    EXPECT_EQ(
        d->control("lblDescripcion").Caption(),
        "Aplikazioa hasieratzen den guztietan edo egun jakin batzuetan programa konfiguratzen "
        "uzten du, egunerapenak automatikoki bilatzeko.");
    // Taken from the same file, since its date changes with each run.
    const std::string fecha = platform::formatDate(
        platform::fs::FileDateTime(dir.str() + "/prog/Korvadesk"), "dd/mm/yyyy");
    EXPECT_EQ(d->control("lblAplicacion").Caption(), "Korvadesk\r\n" + fecha + "     v1.2.3");
    d->SeleccionarOpcion(2);
    EXPECT_TRUE(d->control("fraOpciones", 2).Visible());
    EXPECT_FALSE(d->control("fraOpciones", 0).Visible());
    EXPECT_TRUE(d->control("lblOpcion", 2).FontBold());
    EXPECT_FALSE(d->control("lblOpcion", 0).FontBold());
}

TEST_F(ParametrosTest, TheOptionUnderThePointerIsUnderlined) {
    auto d = abrir("");
    d->Show();
    // Sends a move with no button pressed to a point just inside the widget. sendEvent delivers it
    // before returning, so the underlines can be read straight away.
    auto mover = [&](QWidget* w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    // Reads the four labels together, so an underline left behind on another option is caught too.
    auto subrayadas = [&] {
        std::vector<bool> s;
        for (int32_t i = 0; i < 4; ++i) s.push_back(d->control("lblOpcion", i).FontUnderline());
        return s;
    };
    struct Paso {
        QWidget* sobre;
        std::vector<bool> subrayadas;
    };
    // The steps build on one another. The first two go straight from one option to another, which
    // must clear the old underline; the later ones alternate with frames, the description and the
    // bare window, which must clear it altogether. Both labels and icons are tried.
    const Paso pasos[] = {
        {d->control("lblOpcion", 2).widget(), {false, false, true, false}},
        {d->control("imgOpc", 1).widget(), {false, true, false, false}},
        {d->control("Frame1").childArea(), {false, false, false, false}},
        {d->control("lblOpcion", 3).widget(), {false, false, false, true}},
        {d->control("lblDescripcion").widget(), {false, false, false, false}},
        {d->control("imgOpc", 0).widget(), {true, false, false, false}},
        {d->control("fraOpciones", 0).childArea(), {false, false, false, false}},
        {d->control("lblOpcion", 0).widget(), {true, false, false, false}},
        {d->clientArea(), {false, false, false, false}},
    };
    for (size_t i = 0; i < std::size(pasos); ++i) {
        SCOPED_TRACE(i);
        mover(pasos[i].sobre);
        EXPECT_EQ(subrayadas(), pasos[i].subrayadas);
    }
    EXPECT_EQ(d->intOpcion(), 0);  // pointing selects nothing
    d->Unload();
}

TEST_F(ParametrosTest, TheManagerShowsTheDialogModally) {
    dir.write("prog/QM480_2008.INI", "[Actualizacion]\r\nAutomatica=N\r\n");
    std::string titulo;
    // Gestionar does not return until the dialog closes, so the user's actions are scheduled
    // beforehand: the timer fires inside the dialog's own event loop, marks an option and accepts,
    // and that ends the wait.
    clsGesParamApp::setAlMostrarDialogo([&](F_APP_PARAM& d) {
        QTimer::singleShot(50, [&d, &titulo] {
            titulo = d.Caption();
            d.control("optComprobar", 0).setValue(true);
            d.cmd_Click(0);
        });
    });
    clsGesParamApp g;
    g.Gestionar("C", ini, dir.str() + "/QM480W08.MDB", dir.str() + "/QM480N08.MDB", "", 1, 0, 0);
    // The hook is static and holds a reference to this test's local titulo, so it must be removed
    // before the test ends.
    clsGesParamApp::setAlMostrarDialogo({});
    EXPECT_EQ(titulo, "Configuración de la aplicación");
    EXPECT_EQ(leer("Actualizacion", "Automatica"), "S");
}

TEST(F_ESC_CARPETA, OpensTheGivenFolderAndGivesTheOneThatIsOpen) {
    korva::testing::ensureQtApp();
    korva::testing::TempDir dir;
    // Folder a holds just b, so its list has two entries: ".." at 0 and "b" at 1.
    fs::create_directories(dir.str() + "/a/b");
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        F_ESC_CARPETA f;
        f.strIdioma = idioma;
        // The final slash is dropped on loading, so the open folder reads as .../a.
        f.strCarpeta = dir.str() + "/a/";
        f.Load();
        EXPECT_EQ(f.Caption(),
                  idioma == std::string("E") ? "Karpeta aukeratu" : "Seleccionar Carpeta");
        EXPECT_EQ(f.strCarpetaActual(), dir.str() + "/a");
        auto& lista = static_cast<ui::ListBox&>(f.control("Folder"));
        ASSERT_EQ(lista.ListCount(), 2);
        lista.setListIndex(1);
        f.Folder_DblClick();
        EXPECT_EQ(f.strCarpetaActual(), dir.str() + "/a/b");
        // Opening a folder refills the list, so the entry is selected again before each double
        // click. Two climbs lead from a/b through a to the temporary folder itself.
        lista.setListIndex(0);
        f.Folder_DblClick();
        lista.setListIndex(0);
        f.Folder_DblClick();
        EXPECT_EQ(f.strCarpetaActual(), dir.str());
        f.cmd_Click(0);
        EXPECT_TRUE(f.booAceptar);
        EXPECT_EQ(f.strCarpeta, dir.str());
    }
    F_ESC_CARPETA f;
    // A start folder that does not exist is replaced by the home folder or the root.
    f.strCarpeta = dir.str() + "/no/existe";
    f.Load();
    EXPECT_NE(f.strCarpetaActual(), dir.str() + "/no/existe");
    f.cmd_Click(1);
    EXPECT_FALSE(f.booAceptar);
}

}  // namespace
}  // namespace korva
