// The header, act-appealed and suspension request windows show their captions whole, in both
// languages, with the program's own font. With KORVA_CAPTURAS naming a folder, each window
// checked is also saved there as a picture.
#include <QApplication>
#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <functional>

#include "attached/documents/F_CAB_REC.h"
#include "attached/documents/F_CAB_REQ.h"
#include "attached/documents/F_IDENTIFICACION.h"
#include "attached/documents/F_SOL_SUSPENSION.h"
#include "attached/documents/cabeceras_testing.h"
#include "attached/documents/clsRectificacion.h"
#include "attached/documents/clsRecurso.h"
#include "attached/documents/clsRequerimiento.h"
#include "platform/ui/caption_fit.h"
#include "platform/ui/operation.h"
#include "platform/ui/qt_services.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using cabeceras_test::CabecerasTest;

// Adds the program's font to the shared fixture, because whether a caption fits its control
// depends on the widths of the font.
class CabecerasTextos : public CabecerasTest {
protected:
    void SetUp() override {
        // The base SetUp uses ASSERT, which leaves only that function. Without this wrapper the
        // set-up would go on after the screens failed to load.
        ASSERT_NO_FATAL_FAILURE(CabecerasTest::SetUp());
        ui::installProgramFont();
    }
    void TearDown() override {
        QApplication::setFont(QFont());
        CabecerasTest::TearDown();
    }
    // Takes a window that has already been through Inicializar, and unloads it at the end. The
    // name serves both the picture's file and the failure messages.
    void Revisar(ui::Form& p_frm, const std::string& p_strNombre) {
        p_frm.Show();
        QApplication::setActiveWindow(p_frm.window());
        ui::DoEvents();
        if (const char* carpeta = std::getenv("KORVA_CAPTURAS"))
            p_frm.window()->grab().save(
                QString::fromStdString(std::string(carpeta) + "/" + p_strNombre + ".png"));
        const auto cortados = ui::clippedCaptions(p_frm);
        EXPECT_TRUE(cortados.empty()) << p_strNombre << "\n" << ui::describe(cortados);
        // The captions come from the screen definitions: none keeps its built-in placeholder.
        for (ui::Control* c : p_frm.Controls())
            platform::silently([&] {
                // An underscore is taken as the sign of a placeholder, so a real caption that held
                // one would fail here too.
                EXPECT_EQ(c->Caption().find('_'), std::string::npos)
                    << p_strNombre << " " << c->Name() << ": " << c->Caption();
            });
        EXPECT_EQ(p_frm.Caption().find('_'), std::string::npos) << p_frm.Caption();
        p_frm.Unload();
        // Comes after Unload, so that boxes shown while the window was being filled, shown or
        // closed all fail the test, and the next window starts with none.
        sinCajas();
    }
};

TEST_F(CabecerasTextos, EveryWindowShowsItsCaptionsWhole) {
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        // Keeps the pictures of the two languages apart, as in F_CAB_REQ_cas.png and
        // F_CAB_REQ_eus.png.
        const std::string sufijo = idioma[0] == 'C' ? "_cas" : "_eus";
        {
            // In each block the document is declared before its window, so the window is destroyed
            // first and does not outlive the document it was given.
            clsRequerimiento d;
            preparar(d, 1, "HACIENDA FORAL DE BIZKAIA", {"110 Retenciones del trabajo"});
            attached::F_CAB_REQ f;
            f.Inicializar(d, idioma, "110", true);
            Revisar(f, "F_CAB_REQ" + sufijo);
        }
        {
            clsRectificacion d;
            preparar(d, 1, "HACIENDA FORAL DE BIZKAIA", {"110 Retenciones del trabajo"});
            attached::F_CAB_REC f;
            f.Inicializar(d, idioma, "110", true);
            Revisar(f, "F_CAB_REC" + sufijo);
        }
        {
            clsRecurso d;
            preparar(d, 1, "", {"110 Retenciones del trabajo"});
            attached::F_IDENTIFICACION f;
            f.Inicializar(d, idioma, "110", true);
            Revisar(f, "F_IDENTIFICACION" + sufijo);
        }
        {
            clsRecurso d;
            // This window is given a document with just a number, without concepts, body or
            // reference database, so preparar is not needed.
            d.lngSecuencia = 1;
            attached::F_SOL_SUSPENSION f;
            f.Inicializar(d, idioma, true);
            Revisar(f, "F_SOL_SUSPENSION" + sufijo);
        }
    }
}

}  // namespace
}  // namespace korva
