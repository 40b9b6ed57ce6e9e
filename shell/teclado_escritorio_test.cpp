// The main program's road by the keyboard alone, on a desktop with a window manager (openbox on
// an X server of the test's own): the real program, every key given through the X server to
// the window that has the focus, never a mouse event. A declarant and a return for it, typed
// in and accepted by their Alt keys; the return printed into a PDF file through the print and
// internet window; a backup through the menu; the return deleted, and the restore through the
// menu, its copy chosen with the arrow keys and Enter: the return is back. Every wait has a
// bound and fails with what was in front then and where the screen was saved. Skipped, with
// the reason, where no X server with openbox starts.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ini/ini.h"
#include "shell/escritorio_testing.h"
#include "shell/shell_testing.h"
#include "testing/desktop.h"
#include "testing/support.h"

namespace korva {
namespace {

using korva::testing::Desktop;

const char* const kPrograma = "Oskariko Valdo Konseria";

// The user at the keyboard of the program's process.
class Teclado {
public:
    explicit Teclado(const QProcess& p_proceso) : m_proceso(p_proceso) {}

    // The process's active window, and its title ("" when another process's or none is).
    uint32_t activa() const {
        const uint32_t w = Desktop::activeWindow();
        return w != 0 && Desktop::pidOf(w) == static_cast<uint32_t>(m_proceso.processId()) ? w : 0;
    }
    std::string titulo() const {
        const uint32_t w = activa();
        return w ? Desktop::titleOf(w) : std::string();
    }
    // Waits until the process's active window has a title that begins with that text; false,
    // with the failure told and the screen saved, after the bound.
    // A window that is not `p_otra` (a box over a window of the same title).
    bool esperar(const std::string& p_strPaso, const std::string& p_strTitulo, int p_ms = 20000,
                 uint32_t p_otra = 0) {
        const bool hecho = Desktop::waitFor([&] { return delante(p_strTitulo, p_otra); }, p_ms);
        if (!hecho) fallo(p_strPaso, "\"" + p_strTitulo + "\" never came to the front");
        // The program takes the activation that the window manager gave.
        if (hecho) pausa(300);
        return hecho;
    }
    // Keys that open a window of that title: given again, up to three times, while it does
    // not come (the program drops the keys given while it waits for work of its own, as after
    // a backup).
    bool abrir(const std::string& p_strPaso, const std::vector<std::string>& p_teclas,
               const std::string& p_strTitulo, uint32_t p_otra = 0) {
        for (int vez = 0; vez < 3; ++vez) {
            if (!pulsar(p_teclas)) return false;
            if (Desktop::waitFor([&] { return delante(p_strTitulo, p_otra); }, 5000)) {
                pausa(300);
                return true;
            }
        }
        return esperar(p_strPaso, p_strTitulo, 1000, p_otra);
    }
    // Keys one after another; text after "type:" is typed as it stands, "wait:" pauses that
    // many milliseconds (a menu opening).
    bool pulsar(const std::vector<std::string>& p_teclas) {
        for (const std::string& t : p_teclas) {
            if (t.rfind("wait:", 0) == 0) {
                pausa(std::stoi(t.substr(5)));
                continue;
            }
            const bool ok = t.rfind("type:", 0) == 0 ? Desktop::type(t.substr(5)) : Desktop::key(t);
            if (!ok) {
                fallo(t, "the key could not be given");
                return false;
            }
            // The program takes each key before the next comes.
            Desktop::waitFor([] { return false; }, 200);
        }
        return true;
    }
    // A pause in which the program draws what the last keys opened inside its window.
    static void pausa(int p_ms = 600) {
        Desktop::waitFor([] { return false; }, p_ms);
    }

private:
    bool delante(const std::string& p_strTitulo, uint32_t p_otra) const {
        return m_proceso.state() == QProcess::Running && activa() != p_otra &&
               titulo().rfind(p_strTitulo, 0) == 0;
    }
    void fallo(const std::string& p_strPaso, const std::string& p_strQue) const {
        // In the captures' folder when one is named: the test's own folder goes with it.
        const char* capturas = std::getenv("KORVA_CAPTURAS");
        const std::filesystem::path carpeta = capturas && *capturas
                                                  ? std::filesystem::path(capturas)
                                                  : std::filesystem::temp_directory_path();
        const std::string archivo = (carpeta / "korva-teclado-fallo.png").string();
        const bool guardada = Desktop::saveScreen(archivo);
        ADD_FAILURE() << p_strPaso << ": " << p_strQue << "; in front: \"" << titulo() << "\""
                      << (guardada ? "; the screen is in " + archivo : std::string());
    }
    const QProcess& m_proceso;
};

class TecladoEnEscritorio : public ::testing::Test {
protected:
    void SetUp() override { NEED_DESKTOP(); }
};

// The returns of the data folder's database, as "NIF ejercicio periodo" one after another.
std::string declaraciones(const std::string& p_strBD) {
    auto bd = platform::db::OpenDatabase(p_strBD, false, true);
    auto rs = bd->OpenRecordset("SELECT NIF, EJERCICIO, PERIODO FROM DECLARACION110 ORDER BY NIF",
                                platform::db::dbOpenSnapshot);
    std::string out;
    for (; !rs->IsEOF(); rs->MoveNext())
        out += rs->Text(0) + " " + rs->Text(1) + " " + rs->Text(2) + ";";
    return out;
}

// The pages of a PDF file (0: none, or no PDF reader to tell).
int paginas(const std::string& p_strPdf) {
    const std::string info =
        korva::testing::commandOutput("pdfinfo '" + p_strPdf + "' 2>/dev/null");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

TEST_F(TecladoEnEscritorio, TheMainRoadByTheKeyboardAlone) {
    shell_test::CarpetaPrograma p(true);
    platform::ini::writeString(p.ini(), "Instalacion", "PrimeraVez", "N");
    // The print program beside it, its pages going into a PDF file.
    korva::testing::stagePrintProgram(p.carpeta);
    const std::string pdf = p.carpeta + "/impreso.pdf";
    QProcess programa;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("KORVA_PDF_SALIDA", QString::fromStdString(pdf));
    programa.setProcessEnvironment(entorno);
    programa.start(QString::fromStdString(p.ruta("Korvadesk")), {});
    ASSERT_TRUE(programa.waitForStarted());
    struct Fin {
        QProcess& p;
        ~Fin() {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished();
            }
        }
    } fin{programa};
    Teclado u(programa);
    // The program's description, closed with Enter.
    ASSERT_TRUE(u.esperar("description", " ", 60000));
    // It takes keys once it has drawn itself over the main window.
    Teclado::pausa(800);
    ASSERT_TRUE(u.pulsar({"Return"}));
    ASSERT_TRUE(u.esperar("main window", std::string(kPrograma) + " - "));

    // Declarante > Abrir: the declarant list; Nuevo: a declarant, accepted.
    ASSERT_TRUE(u.pulsar({"alt+d"}));
    Teclado::pausa(400);
    ASSERT_TRUE(u.pulsar({"a"}));
    Teclado::pausa();
    ASSERT_TRUE(u.pulsar({"alt+n"}));
    Teclado::pausa();
    ASSERT_TRUE(u.pulsar({"type:12345678Z", "Tab", "type:GARCIA LOPEZ JUAN", "Tab", "Tab", "type:2",
                          "Tab", "type:731", "Tab", "alt+a"}));
    Teclado::pausa();
    // Declaraciones: the declarant's returns; Nueva: the year and period, accepted.
    ASSERT_TRUE(u.pulsar({"alt+d"}));
    Teclado::pausa();
    ASSERT_TRUE(u.abrir("new return", {"alt+n"}, "Ejercicio y periodo"));
    ASSERT_TRUE(u.pulsar({"alt+a"}));
    // A month for a company that is not a large one: confirmed.
    ASSERT_TRUE(u.esperar("monthly period", "Ejercicio y periodo"));
    Teclado::pausa(300);
    ASSERT_TRUE(u.pulsar({"Return"}));
    ASSERT_TRUE(u.esperar("return form", std::string(kPrograma) + " - "));
    Teclado::pausa();
    ASSERT_TRUE(u.pulsar({"type:3", "Tab", "type:30000", "Tab", "type:4500", "Tab", "alt+a"}));
    Teclado::pausa(1000);
    ASSERT_TRUE(u.esperar("return saved", std::string(kPrograma) + " - "));
    Desktop::capture("teclado-declaracion-guardada");
    EXPECT_EQ(declaraciones(p.dato("QM480W08.MDB")).substr(0, 15), "12345678Z 2009 ")
        << "the return typed in was not saved";

    // Impresión/Internet: the selection window. Every return chosen ("Seleccionar Todas"), then
    // its print button, reached with Tab; the print options with the place typed in,
    // accepted; the print program prints into the PDF file. Salir leaves the window.
    ASSERT_TRUE(u.abrir("selection window", {"alt+i"}, "Impresión / Presentación por Internet"));
    Teclado::pausa(1000);
    ASSERT_TRUE(
        u.pulsar({"Tab", "Tab", "Tab", "Tab", "space", "Tab", "Tab", "Tab", "Tab", "space"}));
    ASSERT_TRUE(u.esperar("print options", "Opciones de Impresión"));
    Teclado::pausa();
    ASSERT_TRUE(u.pulsar({"Tab", "type:BILBAO", "alt+a"}));
    ASSERT_TRUE(u.esperar("print run", "Impresión / Presentación por Internet"));
    ASSERT_TRUE(Desktop::waitFor([&] { return std::filesystem::exists(pdf); }, 60000))
        << "no PDF printed";
    Teclado::pausa(1000);
    Desktop::capture("teclado-impreso");
    ASSERT_TRUE(u.pulsar({"alt+s"}));
    ASSERT_TRUE(u.esperar("after the print run", std::string(kPrograma) + " - "));
    EXPECT_EQ(paginas(pdf), 2) << "the taxpayer's and the administration's copies";

    // Utilidades > Hacer copia de seguridad: the name offered, accepted; the notice closed.
    ASSERT_TRUE(u.abrir("backup dialog", {"alt+u", "wait:400", "Return"}, "Indicar el nombre"));
    Desktop::capture("teclado-copia");
    ASSERT_TRUE(u.pulsar({"alt+a"}));
    ASSERT_TRUE(u.esperar("backup notice", kPrograma));
    Desktop::capture("teclado-copia-hecha");
    ASSERT_TRUE(u.pulsar({"Return"}));
    ASSERT_TRUE(u.esperar("after the backup", std::string(kPrograma) + " - "));
    EXPECT_TRUE(std::filesystem::exists(p.dato("Copia Seguridad 110 2009.KVO")))
        << "no copy in the data folder";
    // The return deleted (Borrar, confirmed), then Utilidades > Recuperar copia de seguridad:
    // Tab to the copies, Down onto the copy, which enables Aceptar, and Enter; the copy's
    // report accepted, and the notice closed. The return is back, printed.
    ASSERT_TRUE(u.abrir("delete question", {"alt+b"}, "Eliminar declaración"));
    ASSERT_TRUE(u.pulsar({"Return"}));
    ASSERT_TRUE(u.esperar("return deleted", std::string(kPrograma) + " - "));
    EXPECT_EQ(declaraciones(p.dato("QM480W08.MDB")), "") << "the return was not deleted";
    ASSERT_TRUE(u.abrir("restore dialog", {"alt+u", "wait:400", "Down", "Return"},
                        "Seleccionar el fichero de copia de seguridad"));
    ASSERT_TRUE(u.pulsar({"Tab", "Tab", "Down"}));
    Teclado::pausa();
    Desktop::capture("F_ELEGIR-copia-elegida-con-teclado-Korvadesk");
    ASSERT_TRUE(u.pulsar({"Return"}));
    ASSERT_TRUE(u.esperar("copy's report", "Informe de la Copia de Seguridad"));
    const uint32_t informe = u.activa();
    ASSERT_TRUE(u.pulsar({"alt+a"}));
    // Every datum replaced: yes.
    ASSERT_TRUE(u.esperar("replace question", "Informe de la Copia de Seguridad", 20000, informe));
    ASSERT_TRUE(u.pulsar({"Return"}));
    ASSERT_TRUE(u.esperar("restore notice", kPrograma));
    Desktop::capture("teclado-copia-recuperada");
    ASSERT_TRUE(u.pulsar({"Return"}));
    ASSERT_TRUE(u.esperar("after the restore", std::string(kPrograma) + " - "));
    EXPECT_EQ(declaraciones(p.dato("QM480W08.MDB")).substr(0, 15), "12345678Z 2009 ")
        << "the restore did not bring the return back";
}

}  // namespace
}  // namespace korva
