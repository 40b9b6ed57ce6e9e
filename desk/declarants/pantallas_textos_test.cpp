// Every window of the declarants and returns shows its captions and column headers whole,
// in both languages, with the program's own font.
#include <QApplication>
#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>

#include "desk/declarants/F_DECLARACION110.h"
#include "desk/declarants/F_DECLARACION_LISTA.h"
#include "desk/declarants/F_DECLARANTE.h"
#include "desk/declarants/F_DECLARANTE_LISTA.h"
#include "desk/declarants/F_NIF.h"
#include "desk/declarants/F_PERIODO.h"
#include "desk/declarants/clsDeclaracion.h"
#include "desk/declarants/clsModNifPrivada.h"
#include "desk/declarants/declarants_testing.h"
#include "desk/list/frmListaBuscar.h"
#include "desk/list/frmListaOrdenar.h"
#include "platform/ui/caption_fit.h"
#include "platform/ui/control.h"
#include "platform/ui/qt_services.h"
#include "vault/F_ELEGIR.h"
#include "vault/F_GUARDAR.h"

namespace korva {
namespace {

namespace ui = platform::ui;

// Fixture whose database holds one person, that person as declarant and one return: year 2009,
// period "1T", counter 1, model "110". SetUp inserts them before a window opens, and the test
// below uses the same NIF and return key, so a change to these values has to be made in both
// places.
class PantallasTextosTest : public declarants_test::Escenario {
protected:
    void SetUp() override {
        // A fatal assertion inside the base SetUp only returns from that function. The macro makes
        // this SetUp return too, so nothing is inserted into a scenario that is not ready.
        ASSERT_NO_FATAL_FAILURE(Escenario::SetUp());
        // The font goes in before a window is built, because whether a caption fits depends on the
        // width of its letters.
        ui::installProgramFont();
        Ejecutar(
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'GARCIA LOPEZ JUAN');"
            "INSERT INTO DECLARANTES (NIF, GRAN_EMPRESA) VALUES ('12345678Z', 'N');"
            "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, MODELO) VALUES "
            "('12345678Z', 2009, '1T', 1, '110');");
    }
    void TearDown() override {
        // The application font is global to the process, so a default one is put back for the
        // tests that run afterwards.
        QApplication::setFont(QFont());
        Escenario::TearDown();
    }

    // With KORVA_CAPTURAS naming a folder, each window checked is also saved there as a
    // picture, to look at by eye.
    static void Revisar(ui::Form& p_frm, const std::string& p_strPantalla) {
        // Pending layout and paint events have to run first, or the sizes measured below would not
        // be the final ones.
        ui::DoEvents();
        if (const char* carpeta = std::getenv("KORVA_CAPTURAS")) {
            // The counter lives as long as the process, so the second language does not overwrite
            // the pictures of the first: with ten windows to a pass, F_DECLARANTE_LISTA is saved
            // as number 1 and again as number 11. The result of save is ignored, so a folder that
            // cannot be written does not fail the test.
            static int n = 0;
            p_frm.window()->grab().save(QString::fromStdString(
                std::string(carpeta) + "/" + std::to_string(++n) + "_" + p_strPantalla + ".png"));
        }
        const auto cortados = ui::clippedCaptions(p_frm);
        // An EXPECT rather than an ASSERT, so one cut caption does not keep the remaining windows
        // from being checked.
        EXPECT_TRUE(cortados.empty()) << p_strPantalla << "\n" << ui::describe(cortados);
    }
    static void Mostrar(ui::Form& p_frm) {
        p_frm.Show();
        QApplication::setActiveWindow(p_frm.window());
        ui::DoEvents();
    }
};

TEST_F(PantallasTextosTest, EveryWindowShowsItsCaptionsWhole) {
    for (const char* idioma : {"C", "E"}) {
        // Revisar reports the window but not the language; the trace adds it to each failure.
        SCOPED_TRACE(idioma);
        auto declarante =
            objeto("DECLARANTE",
                   {{"NIF", "12345678Z"}, {"NOMBRE", "GARCIA LOPEZ JUAN"}, {"GRAN_EMPRESA", "N"}});
        {
            F_DECLARANTE_LISTA f;
            f.colDatos->Add(objeto("DECLARANTE"), "DECLARANTE");
            f.strIdioma = idioma;
            Mostrar(f);
            Revisar(f, "F_DECLARANTE_LISTA");
            // Each window has a block of its own and is unloaded there, so it is gone before the
            // next one is created.
            f.Unload();
        }
        {
            F_DECLARACION_LISTA f;
            f.colDatos->Add(declarante, "DECLARANTE");
            f.colDatos->Add(objeto("DEC110", {{"CONTADOR", int32_t{1}}}), "DEC110");
            f.strIdioma = idioma;
            Mostrar(f);
            Revisar(f, "F_DECLARACION_LISTA");
            f.Unload(ui::vbFormMDIForm);
        }
        {
            F_DECLARANTE f;
            f.strIdioma = idioma;
            Mostrar(f);
            Revisar(f, "F_DECLARANTE");
            f.Unload();
        }
        {
            auto dec = platform::Collection::make();
            // Fills dec from the row inserted in SetUp, found by declarant, year, period and
            // counter. Without it the window would have no return to show, so a failure ends the
            // test.
            ASSERT_TRUE(clsDeclaracion().booBAS_MEM(*dec, *declarante, 2009, "1T", 1));
            F_DECLARACION110 f;
            f.strIdioma = idioma;
            f.lngContador = 1;
            f.colDatos->Add(declarante, "DECLARANTE");
            f.colDatos->Add(dec, "DEC110");
            Mostrar(f);
            Revisar(f, "F_DECLARACION110");
            f.Unload();
        }
        {
            F_PERIODO f;
            f.booAlta = true;
            f.strNif = "12345678Z";
            f.strIdioma = idioma;
            f.Load();
            Revisar(f, "F_PERIODO");
            f.Unload();
        }
        {
            // The form belongs to dueno and is only borrowed by reference, so dueno must outlive
            // each use of f.
            clsModNifPrivada dueno;
            F_NIF& f = *dueno.frmNif;
            f.strNif = "12345678Z";
            f.strIdioma = idioma;
            f.strTabla = "DECLARANTES";
            f.strCampo = "NIF";
            f.Load();
            Revisar(f, "F_NIF");
            f.Unload();
        }
        // The list dialogs take the language as a number: "C" gives 0 and "E" gives 100. The
        // std::string is needed because comparing two char pointers with == would compare
        // addresses.
        const int16_t lengua = std::string(idioma) == "C" ? 0 : 100;
        {
            frmListaOrdenar f;
            f.intIdioma = lengua;
            // An empty collection is enough here, as the check is on the dialog's own captions.
            f.colDefinicion = platform::Collection::make();
            f.Load();
            Revisar(f, "frmListaOrdenar");
            f.Unload();
        }
        {
            frmListaBuscar f;
            f.intIdioma = lengua;
            f.colCampos = platform::Collection::make();
            f.Load();
            Revisar(f, "frmListaBuscar");
            f.Unload();
        }
        {
            F_ELEGIR f;
            f.strIdioma = idioma;
            f.strPathDefecto = dir.str();
            f.AddExtension("*.KVO", "Copia de seguridad", "Segurtasun  kopia");
            f.Load();
            Revisar(f, "F_ELEGIR");
            f.Unload();
        }
        {
            F_GUARDAR f;
            f.strIdioma = idioma;
            f.strPathDefecto = dir.str();
            f.strArchivoDefecto = "Copia Seguridad 110 2009";
            f.Load();
            Revisar(f, "F_GUARDAR");
            f.Unload();
        }
        // Empties the boxes so that the second language does not start with what the first one
        // left.
        boxes->clear();
    }
}

}  // namespace
}  // namespace korva
