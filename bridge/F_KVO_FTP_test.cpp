/*
 * Clicks through the update wizard against a test update server and checks the step reached, the
 * messages shown, the settings written and the files left in the downloads folder. AsistenteTest
 * builds the window directly, and publicar puts a version and its program on the server before a
 * search reads them. Button 1 moves forward: it searches in step 1, downloads in step 2 and starts
 * the program in step 3. GestionTest reaches the same window through the update manager, to check
 * the two answers handed back to the caller. Message boxes are answered from a queue filled
 * beforehand, so answers must be queued in the order the questions come.
 */
#include "bridge/F_KVO_FTP.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <filesystem>
#include <thread>

#include "bridge/B_MAIN.h"
#include "bridge/actualizacion_servidor_testing.h"
#include "bridge/clsGesActualiz.h"
#include "bridge/clsGesMsgDll.h"
#include "platform/ui/controls.h"
#include "platform/ui/listview.h"
#include "platform/ui/messagebox.h"
#include "testing/captions.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using actualizacion_testing::kInformacion;
using actualizacion_testing::kPrograma;
using korva::testing::readFile;

const char* const kDescargaLarga =
    "Dependiendo del tamaño de la actualización y de la velocidad de la conexión, el proceso "
    "puede durar varios minutos.";

class AsistenteTest : public actualizacion_testing::ServidorActualizaciones {
public:
    // A wizard set up as the update manager sets it up, for version 2.1.0, loaded.
    std::unique_ptr<F_KVO_FTP> nuevo(const std::string& idioma = "C") {
        auto f = std::make_unique<F_KVO_FTP>();
        auto m = std::make_shared<clsGesMsgDll>();
        m->strIdioma = idioma;
        B_MAIN::CargarGrupo(*m, "GESACTS", B_MAIN::filasGESACTS());
        f->objGesMsg = m;
        f->strArchivoINI = ini;
        f->lngAppMajor = 2;
        f->lngAppMinor = 1;
        f->strCarpetaTrabajo = datos.str();
        // Once the server is gone there is no URL to build, so the wizard gets the address that an
        // earlier one used. A test must therefore create a wizard while the server runs before it
        // calls apagar.
        f->strArchivoActualizaciones = http ? url(std::string("/") + kInformacion) : direccionVieja;
        f->booLogActivado = true;
        // The wizard holds a plain pointer to the fixture's manager, which outlives it because the
        // tests keep the wizard in a local variable.
        f->objGesActualiz = &gestor;
        f->strClavePublica = editor.strClavePublica();
        // Short limits, set before Load, keep a test against a server that does not answer from
        // waiting long.
        f->lngTiempoConexion = 2000;
        f->lngTiempoInactividad = 2000;
        f->Load();
        if (http) direccionVieja = f->strArchivoActualizaciones;
        return f;
    }
    // Joins every message shown so far, so that a failed check also tells what the wizard
    // complained about.
    std::string textos() const {
        std::string t;
        for (const auto& s : boxes->shown()) t += "[" + s.text + "]";
        return t;
    }
    // Compares only the beginning, because some messages end with details that vary, such as an
    // error text.
    bool mostrado(const std::string& texto) const {
        for (const auto& s : boxes->shown())
            if (s.text.starts_with(texto)) return true;
        return false;
    }
    // The started program runs on its own and writes the marker some time later, so this polls up
    // to 100 times at 50 ms, about 5 seconds, and stops at the first content found. A program that
    // never ran leaves the marker empty and gives false.
    bool esperarMarcador() const {
        for (int i = 0; i < 100 && readFile(marcador).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return readFile(marcador) == "actualizado\n";
    }
    std::string memorizado() const { return descargas() + "/" + kPrograma; }
    // Runs the search and the download to step 3.
    std::unique_ptr<F_KVO_FTP> hastaPaso3() {
        // The checks here are EXPECT and not ASSERT, because a fatal GoogleTest assertion returns
        // without a value and cannot be used in a function that returns one.
        auto f = nuevo();
        f->cmd_Click(1);
        EXPECT_EQ(f->intPaso(), 2) << textos();
        f->cmd_Click(1);
        EXPECT_EQ(f->intPaso(), 3) << textos();
        return f;
    }

    clsGesActualiz gestor;
    std::string direccionVieja;
};

// Follows the whole successful path for 2.1.0 to 2.2.0: the search must be silent, the download
// must show its notice and fill the details list, and the last click must start the program and
// close the window.
TEST_F(AsistenteTest, TheThreeStepsEndByStartingTheVerifiedProgram) {
    publicar(2, 2, 0);
    auto f = nuevo();
    EXPECT_EQ(f->Caption(), "Gestión de actualizaciones");
    EXPECT_EQ(f->control("lblPaso").Caption(), "1/3");
    f->cmd_Click(1);
    ASSERT_EQ(f->intPaso(), 2) << textos();
    std::string informe = f->control("txtVersion").Text();
    // The text box may hold CR LF line ends; dropping the CR lets the text be compared with plain
    // line feeds.
    std::erase(informe, '\r');
    EXPECT_EQ(informe, "Cambios de la versión\n\n- Nuevos modelos");
    // The date of the last check is stored as soon as the search succeeds, before anything is
    // downloaded.
    EXPECT_EQ(leer("Actualizacion", "FechaUltimaComprobacion"), "06/05/2009");
    EXPECT_TRUE(boxes->shown().empty()) << textos();

    f->cmd_Click(1);
    ASSERT_EQ(f->intPaso(), 3) << textos();
    EXPECT_TRUE(mostrado(kDescargaLarga));
    // The kept file must equal the published program byte for byte, not merely exist.
    EXPECT_EQ(readFile(memorizado()), programa);
    auto& lista = static_cast<ui::ListView&>(f->control("lvDetalles"));
    ASSERT_EQ(lista.ListItemCount(), 6);
    EXPECT_EQ(lista.ListItems(1).SubItems(2), "2.2");
    EXPECT_EQ(lista.ListItems(3).SubItems(2), kPrograma);
    EXPECT_TRUE(lista.ListItems(3).Bold());
    // The folder shown in row 4 is also kept in the row's Tag, with its final slash.
    EXPECT_EQ(lista.ListItems(4).Tag(), descargas() + "/");
    EXPECT_EQ(lista.ListItems(5).SubItems(2), "3,000 Bytes");
    EXPECT_EQ(lista.ListItems(6).SubItems(2), info.control);
    EXPECT_EQ(f->control("cmd", 1).Caption(), "Actuali&zar");

    f->cmd_Click(1);
    EXPECT_TRUE(esperarMarcador()) << textos();
    // The window only raises this flag and unloads itself; ending the application is left to
    // whoever showed it.
    EXPECT_TRUE(f->booTerminarAplicacion());
    EXPECT_FALSE(f->isLoaded());
}

TEST_F(AsistenteTest, TheTextsFollowTheLanguage) {
    auto f = nuevo("E");
    EXPECT_EQ(f->Caption(), "Egunerapenen kudeaketa");
    EXPECT_EQ(f->control("lbl", 0).Caption(), "Aplikazioaren egunerazpen prozesua");
    EXPECT_EQ(f->control("cmd", 1).Caption(), "&Hurrengoa");
    EXPECT_EQ(f->strIdioma(), "E");
}

// Each of the three steps shows its captions whole in both languages, with the program's font.
TEST_F(AsistenteTest, EveryStepShowsItsCaptionsWhole) {
    korva::testing::ProgramFont fuente;
    // This local hides the fixture's string of the same name inside the test; publicar belongs to
    // the base class and still uses the string.
    korva::testing::ProgramFolder programa;
    publicar(2, 2, 0);
    for (const std::string idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        auto f = nuevo(idioma);
        f->Show();
        for (int32_t paso = 1; paso <= 3; ++paso) {
            // Stops at the first step that was not reached, since the captions checked next would
            // belong to another step.
            ASSERT_EQ(f->intPaso(), paso) << textos();
            korva::testing::expectCaptionsWhole(*f, "F_KVO_FTP_" + idioma + std::to_string(paso));
            // No click follows step 3, because there the same button would start the downloaded
            // program.
            if (paso < 3) f->cmd_Click(1);
        }
        f->Unload();
    }
}

// Versions are compared from the major number down: 2.0.99 is older than the running 2.1.0 in
// spite of its higher revision, and an equal 2.1.0 gets its own message. Both are successful
// searches, so both store the date.
TEST_F(AsistenteTest, NoNewerVersionStaysOnTheSearch) {
    struct Caso {
        int32_t major, minor, revision;
        const char* aviso;
    };
    const Caso casos[] = {
        {2, 1, 0, "Su aplicación ya está actualizada con la última versión. (v2.1 01/04/2008 )"},
        {2, 0, 99, "Su aplicación tiene una versión superior a la disponible en Internet."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aviso);
        boxes->clear();
        // Emptying the date makes each case prove that its own search wrote it, and not the case
        // before.
        clave("Actualizacion", "FechaUltimaComprobacion", "");
        publicar(c.major, c.minor, c.revision);
        auto f = nuevo();
        f->cmd_Click(1);
        EXPECT_EQ(f->intPaso(), 1);
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, c.aviso);
        EXPECT_EQ(boxes->shown()[0].title, "Oskariko Valdo Konseria");
        EXPECT_EQ(leer("Actualizacion", "FechaUltimaComprobacion"), "06/05/2009");
    }
}

TEST_F(AsistenteTest, AnInformationFileThatIsNotSignedByThePublisherIsRefused) {
    // Version 9.0.0 is far newer than 2.1.0, so only the signature can keep the wizard on step 1.
    publicar(9, 0, 0);
    actualizacion_testing::Editor otro;
    // Replaces the published file with the same information signed by a second key: the signature
    // is well formed but does not belong to the key the wizard holds.
    servidor.write(kInformacion, otro.firmar(actualizacion_testing::textoInformacion(info)));
    auto f = nuevo();
    f->cmd_Click(1);
    EXPECT_EQ(f->intPaso(), 1);
    EXPECT_TRUE(
        mostrado("El archivo de actualizaciones está dañado, pruebe a descargarlo de "
                 "nuevo\r\n\r\nError: La firma"))
        << textos();
    // A refused file does not count as a check, so no date is stored, and the file must not stay
    // behind where a later search could offer it.
    EXPECT_EQ(leer("Actualizacion", "FechaUltimaComprobacion"), "<no>");
    EXPECT_FALSE(fs::exists(descargas() + "/" + kInformacion));
}

// Each case alters the information before it is published. The search still accepts it and reaches
// step 2, so the mismatch shows only when the program itself is downloaded.
TEST_F(AsistenteTest, TheProgramIsKeptOnlyWhenItsSizeAndDigestMatch) {
    struct Caso {
        const char* nombre;
        std::function<void(actualizacion_testing::Informacion&)> ajustar;
        const char* aviso;  // nullptr: the program is kept
    };
    const Caso casos[] = {
        {"tamaño", [](auto& i) { i.size += 1; }, "Tamaño del archivo Incorrecto."},
        {"digesto", [](auto& i) { i.control = std::string(32, '0'); },
         "El archivo de actualizaciones no se descargó correctamente."},
        {"sin digesto", [](auto& i) { i.control.clear(); },
         "El archivo de actualizaciones no se descargó correctamente."},
        {"no está", [](auto& i) { i.file += ".no"; }, "No se pudo conectar con el archivo."},
        {"digesto en minúsculas",
         [](auto& i) {
             // Upper and lower case hexadecimal digits stand for the same digest, so this program
             // must be kept.
             for (char& ch : i.control) ch = static_cast<char>(std::tolower(ch));
         },
         nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        boxes->clear();
        // Empties the folder between cases; otherwise a program kept by one case could serve the
        // next without a download.
        fs::remove_all(descargas());
        publicar(2, 2, 0, c.ajustar);
        auto f = nuevo();
        f->cmd_Click(1);
        ASSERT_EQ(f->intPaso(), 2);
        f->cmd_Click(1);
        if (c.aviso) {
            EXPECT_EQ(f->intPaso(), 2);
            EXPECT_TRUE(mostrado(c.aviso)) << textos();
            EXPECT_FALSE(fs::exists(memorizado()));
        } else {
            EXPECT_EQ(f->intPaso(), 3) << textos();
            EXPECT_TRUE(fs::exists(memorizado()));
        }
    }
}

TEST_F(AsistenteTest, WithoutTheServerTheDownloadsFolderServesAnotherWorkstation) {
    publicar(2, 2, 0);
    // Leaves the signed information and the program in the downloads folder. The returned wizard
    // is dropped at once, and the one created below plays the second workstation.
    hastaPaso3();
    apagar();
    // Declining the saved information ends the search.
    boxes->clear();
    boxes->answer(ui::vbNo);
    auto f = nuevo();
    f->cmd_Click(1);
    EXPECT_EQ(f->intPaso(), 1);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_TRUE(boxes->shown()[0].text.starts_with(
        "No se puede recuperar el archivo de actualizaciones.\r\n\r\n¿Desea utilizar el archivo "
        "recuperado anteriormente? "))
        << textos();
    EXPECT_EQ(boxes->shown()[0].style, ui::vbYesNo | ui::vbQuestion);
    // The failed download also goes to the log, even though the user was told and declined.
    EXPECT_NE(readFile(f->strFicheroLog()).find("Error en Descarga del archivo de Actualizaciones"),
              std::string::npos);
    // Taking it: the kept program is checked and started without any download.
    boxes->clear();
    boxes->answer(ui::vbYes);
    // The same wizard can search again after a refusal, since declining left it on step 1.
    f->cmd_Click(1);
    ASSERT_EQ(f->intPaso(), 2) << textos();
    f->cmd_Click(1);
    ASSERT_EQ(f->intPaso(), 3) << textos();
    // The notice about a long download is missing, which shows that the program came from the
    // folder.
    EXPECT_FALSE(mostrado(kDescargaLarga));
    f->cmd_Click(1);
    EXPECT_TRUE(esperarMarcador()) << textos();
    EXPECT_TRUE(f->booTerminarAplicacion());
}

TEST_F(AsistenteTest, AKeptProgramThatWasChangedIsRemovedAndFetchedAgain) {
    publicar(2, 2, 0);
    hastaPaso3();
    std::string cambiado = programa;
    // Changing one byte keeps the length, so the size check passes and only the digest can find
    // the difference.
    cambiado[cambiado.size() - 2] = 'y';
    datos.write("Descargas/" + std::string(kPrograma), cambiado);
    boxes->clear();
    auto f = nuevo();
    f->cmd_Click(1);
    // This click finds the changed copy, deletes it and stays on step 2; the next click finds
    // nothing kept and downloads the program again.
    f->cmd_Click(1);
    EXPECT_EQ(f->intPaso(), 2);
    EXPECT_TRUE(mostrado("El archivo de actualizaciones no se descargó correctamente."));
    EXPECT_FALSE(fs::exists(memorizado()));
    f->cmd_Click(1);
    EXPECT_EQ(f->intPaso(), 3) << textos();
    EXPECT_EQ(readFile(memorizado()), programa);
}

TEST_F(AsistenteTest, TheExitButtonCancelsARunningDownloadAndTheWindowStaysOpen) {
    // The program is served under the slow path, so the download is still running when the timer
    // fires.
    publicar(2, 2, 0, {}, "/slow/");
    auto f = nuevo();
    f->cmd_Click(1);
    ASSERT_EQ(f->intPaso(), 2);
    boxes->answer(ui::vbOK);   // the notice before the download
    boxes->answer(ui::vbYes);  // yes, cancel it
    bool cerrada = true;
    int32_t estado = 0;
    // The click below does not return until the download ends, but it keeps handling events, so
    // the timer runs inside it. The locals captured by reference are still alive at that point.
    QTimer::singleShot(300, [&] {
        estado = f->intEstadoProceso();
        // Closing the window from its system menu must be refused while the download runs.
        cerrada = f->Unload(ui::vbFormControlMenu);
        f->cmdSalir_Click();
    });
    f->cmd_Click(1);
    EXPECT_EQ(estado, 1);
    EXPECT_FALSE(cerrada);
    EXPECT_TRUE(f->isLoaded());
    EXPECT_EQ(f->intPaso(), 2);
    EXPECT_TRUE(mostrado("Descarga cancelada por el usuario")) << textos();
    // A cancelled download leaves no partial program that a later attempt could take for a kept
    // one.
    EXPECT_FALSE(fs::exists(memorizado()));
}

TEST_F(AsistenteTest, BackToTheFirstStepForgetsWhatWasRead) {
    publicar(2, 2, 0);
    auto f = hastaPaso3();
    f->cmd_Click(0);
    EXPECT_EQ(f->intPaso(), 2);
    f->cmd_Click(0);
    EXPECT_EQ(f->intPaso(), 1);
    EXPECT_EQ(f->strFicheroMemorizado(), "");
    // A newer version appears on the server after going back. The list must show 2.3, which proves
    // that the search read the file again instead of reusing 2.2.
    publicar(2, 3, 0);
    f->cmd_Click(1);
    EXPECT_EQ(f->intPaso(), 2);
    f->cmd_Click(1);
    auto& lista = static_cast<ui::ListView&>(f->control("lvDetalles"));
    EXPECT_EQ(lista.ListItems(1).SubItems(2), "2.3");
}

// The manager creates its own wizard, so these tests reach it through the static hook called when
// it is shown.
class GestionTest : public AsistenteTest {
public:
    // The hook is static and its function captures this fixture, so it must be cleared before the
    // fixture goes away.
    ~GestionTest() override { clsGesActualiz::setAlMostrarAsistente({}); }
    // Shows the wizard through the update manager; `pasos` runs once it is up.
    void gestionar(std::function<void(F_KVO_FTP&)> pasos) {
        clsGesActualiz::setAlMostrarAsistente(
            [this, pasos](F_KVO_FTP& f) { cuandoModal(f, pasos); });
        clsGesActualiz g;
        // Both start as true, so a false afterwards shows that the manager really wrote it.
        terminar = copia = true;
        g.GestionarActualizaciones(false, "C", ini, 2, 1, 0, datos.str(), terminar, copia);
    }
    bool terminar = true, copia = true;

private:
    // Runs the steps once the window waits modally (its loading lets window messages through).
    void cuandoModal(F_KVO_FTP& f, std::function<void(F_KVO_FTP&)> pasos) {
        // Tries again every 20 ms until the window is modal; steps run earlier would act on a
        // wizard that is still loading.
        QTimer::singleShot(20, [this, &f, pasos] {
            if (!f.isModal()) return cuandoModal(f, pasos);
            pasos(f);
            // Steps that leave the window open would keep the modal wait from ending, and the
            // manager's call would never return.
            if (f.isLoaded()) f.Unload();
        });
    }
};

// Covers three ways out: leaving asks for nothing, button 2 asks only for a backup copy, and
// finishing the update asks only for the program to end.
TEST_F(GestionTest, TheWizardTellsTheMainProgramWhatToDoNext) {
    gestionar([](F_KVO_FTP& f) { f.cmdSalir_Click(); });
    EXPECT_FALSE(terminar);
    EXPECT_FALSE(copia);

    gestionar([](F_KVO_FTP& f) { f.cmd_Click(2); });
    EXPECT_FALSE(terminar);
    EXPECT_TRUE(copia);
    EXPECT_TRUE(mostrado("Recuerde que una vez haya realizado la copia de seguridad"));

    publicar(2, 2, 0);
    gestionar([](F_KVO_FTP& f) {
        // The three clicks search, download and start the program.
        for (int i = 0; i < 3; ++i) f.cmd_Click(1);
    });
    EXPECT_TRUE(terminar) << textos();
    EXPECT_FALSE(copia);
    EXPECT_TRUE(esperarMarcador());
}

}  // namespace
}  // namespace korva
