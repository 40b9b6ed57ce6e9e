// The main program's road by the keyboard alone, on a desktop with a window manager (openbox or
// xfwm4 on an X server of the test's own): the real program, every key given through the X
// server to the window that has the focus. A declarant, its heading chosen in its picker, and a
// return for it with a surcharge, typed in and accepted by their Alt keys; the return printed into
// a PDF file through the print and internet window, whose keys come back to it (to the button
// that had them) after the print options are closed with Escape, after the print run, after the
// box that refuses a filing file for a return with a surcharge, and after the user's one click
// (the road's only mouse event) on the main window that the selection window greys; a backup
// through the menu; the return deleted, and the restore through the menu, its copy chosen with the
// arrow keys and Enter: the return is back. Every wait has a bound and fails with what was in front
// then and where the screen was saved. Skipped, with the reason, where no X server with its window
// manager starts.
#include <gtest/gtest.h>

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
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
    // Waits until that window of the process is the active one: the window that owns the keys
    // has them back; false, with the failure told and the screen saved, after the bound.
    bool esperarVentana(const std::string& p_strPaso, uint32_t p_ventana, int p_ms = 10000) {
        const bool hecho = Desktop::waitFor(
            [&] { return m_proceso.state() == QProcess::Running && activa() == p_ventana; }, p_ms);
        if (!hecho)
            fallo(p_strPaso,
                  "\"" + Desktop::titleOf(p_ventana) + "\" never came back to the front");
        if (hecho) pausa(300);
        return hecho;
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
    // many milliseconds (a menu opening), and a key followed by "*" and a number is pressed that
    // many times.
    bool pulsar(const std::vector<std::string>& p_teclas) {
        for (const std::string& t : p_teclas) {
            if (t.rfind("wait:", 0) == 0) {
                pausa(std::stoi(t.substr(5)));
                continue;
            }
            const size_t por = t.find('*');
            const bool ok = t.rfind("type:", 0) == 0 ? Desktop::type(t.substr(5))
                            : por != std::string::npos
                                ? Desktop::key(t.substr(0, por), std::stoi(t.substr(por + 1)))
                                : Desktop::key(t);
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

// The returns of the data folder's database, as "NIF ejercicio periodo modelo recargo" one after
// another.
std::string declaraciones(const std::string& p_strBD) {
    auto bd = platform::db::OpenDatabase(p_strBD, false, true);
    auto rs = bd->OpenRecordset(
        "SELECT NIF, EJERCICIO, PERIODO, MODELO, RECARGO FROM DECLARACION110 ORDER BY NIF",
        platform::db::dbOpenSnapshot);
    std::string out;
    for (; !rs->IsEOF(); rs->MoveNext())
        out += rs->Text(0) + " " + rs->Text(1) + " " + rs->Text(2) + " " + rs->Text(3) + " " +
               rs->Text(4) + ";";
    return out;
}

// The section and heading of the data folder's declarants, as "section heading".
std::string epigrafe(const std::string& p_strBD) {
    auto bd = platform::db::OpenDatabase(p_strBD, false, true);
    auto rs = bd->OpenRecordset("SELECT ACT_CLA, ACT_EPI FROM DECLARANTES ORDER BY NIF",
                                platform::db::dbOpenSnapshot);
    return rs->IsEOF() ? std::string() : rs->Text(0) + " " + rs->Text(1);
}

// A point of the window `p_en` that the window `p_fuera` and its frame leave free, at the height
// of the middle of `p_fuera`, or, where it leaves no room beside it, below it.
QPoint puntoLibre(const QRect& p_en, const QRect& p_fuera) {
    constexpr int kMargen = 40;
    if (p_fuera.left() - p_en.left() > 2 * kMargen)
        return {p_en.left() + kMargen, p_fuera.center().y()};
    if (p_en.right() - p_fuera.right() > 2 * kMargen)
        return {p_en.right() - kMargen, p_fuera.center().y()};
    return {p_fuera.center().x(), std::min(p_en.bottom() - 10, p_fuera.bottom() + kMargen)};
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
    const uint32_t principal = u.activa();

    // Declarante > Abrir: the declarant list; Nuevo: a declarant, its heading chosen in the
    // picker of its button, the one after the heading's box (the section's button stands
    // between the two boxes), and accepted.
    ASSERT_TRUE(u.pulsar({"alt+d"}));
    Teclado::pausa(400);
    ASSERT_TRUE(u.pulsar({"a"}));
    Teclado::pausa();
    ASSERT_TRUE(u.pulsar({"alt+n"}));
    Teclado::pausa();
    ASSERT_TRUE(u.abrir("heading picker",
                        {"type:12345678Z", "Tab", "type:GARCIA LOPEZ JUAN", "Tab", "Tab", "type:2",
                         "Tab", "Tab", "Tab", "space"},
                        std::string(" ") + kPrograma));
    Desktop::capture("teclado-epigrafes");
    ASSERT_TRUE(u.pulsar({"Return"}));
    ASSERT_TRUE(u.esperar("heading chosen", std::string(kPrograma) + " - "));
    ASSERT_TRUE(u.pulsar({"alt+a"}));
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
    // The first row's three boxes, then the surcharge box, 34 boxes further on.
    ASSERT_TRUE(u.pulsar(
        {"type:3", "Tab", "type:30000", "Tab", "type:4500", "Tab*34", "type:450", "Tab", "alt+a"}));
    Teclado::pausa(1000);
    ASSERT_TRUE(u.esperar("return saved", std::string(kPrograma) + " - "));
    Desktop::capture("teclado-declaracion-guardada");
    const std::string guardadas = declaraciones(p.dato("QM480W08.MDB"));
    EXPECT_EQ(guardadas.substr(0, 15), "12345678Z 2009 ") << "the return typed in was not saved";
    EXPECT_NE(guardadas.find(" 111 450"), std::string::npos)
        << "not a 111 with its surcharge: " << guardadas;
    EXPECT_EQ(epigrafe(p.dato("QM480W08.MDB")), "2 731") << "not the heading chosen";

    // Impresión/Internet: the selection window, over the main window that it greys.
    const std::string seleccionTitulo = "Impresión / Presentación por Internet";
    ASSERT_TRUE(u.abrir("selection window", {"alt+i"}, seleccionTitulo));
    const uint32_t seleccion = u.activa();
    Teclado::pausa(700);
    // One click on the greyed main window gives the activation back to the selection window.
    const QPoint punto = puntoLibre(Desktop::placeOf(principal), Desktop::placeOf(seleccion));
    ASSERT_TRUE(Desktop::click(punto.x(), punto.y()));
    ASSERT_TRUE(u.esperarVentana("after a click on the greyed main window", seleccion));
    // Every return chosen ("Seleccionar Todas"), then its print button, reached with Tab: the
    // print options, closed with Escape, give the keys back to the selection window, on the print
    // button, where Space opens them again.
    ASSERT_TRUE(u.pulsar({"Tab*4", "space", "Tab*4", "space"}));
    ASSERT_TRUE(u.esperar("print options", "Opciones de Impresión"));
    ASSERT_TRUE(u.pulsar({"Escape"}));
    ASSERT_TRUE(u.esperarVentana("after the print options closed with Escape", seleccion));
    ASSERT_TRUE(u.pulsar({"space"}));
    ASSERT_TRUE(u.esperar("print options again", "Opciones de Impresión"));
    Teclado::pausa();
    // The print options with the place typed in, accepted; the print program prints into the
    // PDF file.
    ASSERT_TRUE(u.pulsar({"Tab", "type:BILBAO", "alt+a"}));
    ASSERT_TRUE(u.esperar("print run", seleccionTitulo));
    ASSERT_TRUE(Desktop::waitFor([&] { return std::filesystem::exists(pdf); }, 60000))
        << "no PDF printed";
    Teclado::pausa(1000);
    Desktop::capture("teclado-impreso");
    EXPECT_EQ(paginas(pdf), 2) << "the taxpayer's and the administration's copies";
    // The keys are back on the print button. The return chosen again ("Seleccionar Todas", four
    // Shift+Tab back) and its filing file asked for (the button after the print button): a return
    // with a surcharge cannot be filed online, which a box over the selection window tells;
    // closed with Enter, it gives the keys back to the selection window, on that button, whose
    // Space tells it again; Salir leaves the window.
    ASSERT_TRUE(u.esperarVentana("after the print run", seleccion));
    ASSERT_TRUE(u.pulsar({"shift+Tab*4", "space", "Tab*5", "space"}));
    ASSERT_TRUE(u.esperar("surcharge box", seleccionTitulo, 20000, seleccion));
    Desktop::capture("teclado-recargo");
    ASSERT_TRUE(u.pulsar({"Return"}));
    ASSERT_TRUE(u.esperarVentana("after the surcharge box", seleccion));
    ASSERT_TRUE(u.pulsar({"space"}));
    ASSERT_TRUE(u.esperar("surcharge box again", seleccionTitulo, 20000, seleccion));
    ASSERT_TRUE(u.pulsar({"Return"}));
    ASSERT_TRUE(u.esperarVentana("after the surcharge box again", seleccion));
    ASSERT_TRUE(u.pulsar({"alt+s"}));
    ASSERT_TRUE(u.esperar("after the selection window", std::string(kPrograma) + " - "));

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
