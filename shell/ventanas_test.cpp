// Every window of both programs as a user meets it twice in one start: the same layout at
// the second showing as at the first, a size that fits a 1024 x 768 screen, and Escape
// closing every dialog that has a cancel button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/F_APP_PARAM.h"
#include "bridge/F_ESC_CARPETA.h"
#include "bridge/F_KVO_FTP.h"
#include "common/F_MOSTRAR.h"
#include "common/presentacion/F_AVANCE.h"
#include "desk/declarants/F_DECLARACION110.h"
#include "desk/declarants/F_DECLARACION_LISTA.h"
#include "desk/declarants/F_DECLARANTE.h"
#include "desk/declarants/F_DECLARANTE_LISTA.h"
#include "desk/declarants/F_NIF.h"
#include "desk/declarants/F_PERIODO.h"
#include "desk/declarants/declarants_test_support.h"
#include "desk/list/frmListaBuscar.h"
#include "desk/list/frmListaOrdenar.h"
#include "desk/presentacion/F_BUSCAR_BD.h"
#include "desk/presentacion/F_ELEGIR_DECLARANTES.h"
#include "dispatch/F_ARBOL_ERRORES.h"
#include "dispatch/F_CAMBIARFP.h"
#include "dispatch/F_CARTAPAGO.h"
#include "dispatch/F_IMPRESORA.h"
#include "dispatch/F_TRAMANET.h"
#include "notices/frmProgreso.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "printdesk/frmCargarParametros.h"
#include "render/documents/F_DOC_KVO.h"
#include "render/output/F_LISTA_PAGINAS.h"
#include "render/output/F_OPCIMP.h"
#include "render/output/F_PREVIEW.h"
#include "screens/F_INICIO.h"
#include "screens/F_LISTA.h"
#include "shell/F_ATTCON.h"
#include "shell/F_ESCUDO.h"
#include "shell/F_RED.h"
#include "shell/F_RUTA_BD.h"
#include "shell/F_SELECDIRECT.h"
#include "vault/F_ELEGIR.h"
#include "vault/F_GUARDAR.h"
#include "vault/F_INFORME_CS.h"

namespace korva {
namespace {

namespace ui = platform::ui;

using Fabrica = std::function<std::unique_ptr<ui::Form>()>;

template <class T>
Fabrica de() {
    return [] { return std::make_unique<T>(); };
}

struct Ventana {
    const char* nombre;
    Fabrica crear;
    // A progress window's Cancel asks the running work to stop; the work closes it.
    bool escapeCierra = true;
};

// The windows of the main program and of the print program. Left out: the import wizard and
// its field window, which open only for a caller that supplies its application object (neither
// program does), and the windows that exist only inside the filing manager's selection window
// and need its manager (the selection window itself and its sort-order dialog), and the
// attached documents' windows, which work on the attached documents' own services.
const Ventana kVentanas[] = {
    {"F_ATTCON", de<F_ATTCON>()},
    {"F_ESCUDO", de<F_ESCUDO>()},
    {"F_RED", de<F_RED>()},
    {"F_RUTA_BD", de<F_RUTA_BD>()},
    {"F_SELECDIRECT", de<F_SELECDIRECT>()},
    {"F_DECLARANTE", de<F_DECLARANTE>()},
    {"F_NIF", de<F_NIF>()},
    {"F_PERIODO", de<F_PERIODO>()},
    {"frmListaBuscar", de<frmListaBuscar>()},
    {"frmListaOrdenar", de<frmListaOrdenar>()},
    {"F_BUSCAR_BD", de<F_BUSCAR_BD>()},
    {"F_ELEGIR_DECLARANTES", de<F_ELEGIR_DECLARANTES>()},
    {"F_ARBOL_ERRORES", de<F_ARBOL_ERRORES>()},
    {"F_CAMBIARFP", de<F_CAMBIARFP>()},
    {"F_AVISOFORMAPAGO", de<F_AVISOFORMAPAGO>()},
    {"F_CARTAPAGO", de<F_CARTAPAGO>()},
    {"F_IMPRESORA", de<F_IMPRESORA>()},
    {"F_TRAMANET", de<F_TRAMANET>()},
    {"frmProgreso", de<frmProgreso>(), false},
    {"F_AVANCE", de<presentacion::F_AVANCE>(), false},
    {"F_MOSTRAR", de<F_MOSTRAR>()},
    {"F_APP_PARAM", de<F_APP_PARAM>()},
    {"F_ESC_CARPETA", de<F_ESC_CARPETA>()},
    {"F_KVO_FTP", de<F_KVO_FTP>()},
    {"F_INICIO", de<F_INICIO>()},
    {"F_LISTA", de<F_LISTA>()},
    {"F_ELEGIR", de<F_ELEGIR>()},
    {"F_GUARDAR", de<F_GUARDAR>()},
    {"F_INFORME_CS", de<F_INFORME_CS>()},
    {"F_LISTA_PAGINAS", de<F_LISTA_PAGINAS>()},
    {"F_OPCIMP", de<F_OPCIMP>()},
    {"F_DOC_KVO", de<F_DOC_KVO>()},
    {"frmCargarParametros", de<printdesk::frmCargarParametros>()},
};

// Where the window and every control stand, how large they are and whether they show.
std::vector<std::string> disposicion(const ui::Form& f) {
    auto px = [](double twips) { return std::to_string(ui::twipsToPixels(twips)); };
    std::vector<std::string> v{"window " + px(f.Width()) + "x" + px(f.Height())};
    for (const ui::Control* c : f.Controls()) {
        const QWidget* w = c->widget();
        if (!w) continue;
        const QRect r = w->geometry();
        v.push_back(c->Name() + "(" + std::to_string(c->arrayIndex()) + ") " +
                    std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
                    std::to_string(r.width()) + "x" + std::to_string(r.height()) +
                    (w->isVisibleTo(w->parentWidget()) ? "" : " hidden"));
    }
    return v;
}

// The button that cancels the dialog: the one marked so, or one captioned as cancelling.
const ui::CommandButton* botonCancelar(const ui::Form& f) {
    if (auto* b = dynamic_cast<const ui::CommandButton*>(f.cancelButton())) return b;
    for (const ui::Control* c : f.Controls()) {
        auto* b = dynamic_cast<const ui::CommandButton*>(c);
        if (!b) continue;
        std::string texto = platform::text::UCase(b->Caption());
        std::erase(texto, '&');
        if (texto == "CANCELAR" || texto == "UTZI" || texto == "EZEZTATU") return b;
    }
    return nullptr;
}

class TodasLasVentanas : public declarants_test::Escenario {
protected:
    void SetUp() override {
        Escenario::SetUp();
        platform::print::installRecordingPrinters({"Oficina"});
        // Whatever a window shows modal while it loads is closed at once.
        ui::Form::modalShown() = [](ui::Form& modal) { modal.Unload(); };
    }
    void TearDown() override {
        ui::Form::modalShown() = nullptr;
        platform::print::installSystemPrinters();
        Escenario::TearDown();
    }
};

TEST_F(TodasLasVentanas, TheSecondShowingLooksAsTheFirstFitsTheScreenAndEscapeCancels) {
    for (const Ventana& v : kVentanas) {
        SCOPED_TRACE(v.nombre);
        std::unique_ptr<ui::Form> f = v.crear();
        f->Load();
        // The size the window asks for fits a 1024 x 768 screen.
        EXPECT_LE(ui::twipsToPixels(f->Width()), 1024);
        EXPECT_LE(ui::twipsToPixels(f->Height()), 768);
        std::vector<std::vector<std::string>> vistas;
        const ui::CommandButton* cancelar = nullptr;
        for (int vez = 0; vez < 2; ++vez) {
            f->Show();
            QApplication::setActiveWindow(f->window());
            ui::DoEvents();
            vistas.push_back(disposicion(*f));
            if (vez == 0) cancelar = botonCancelar(*f);
            if (v.escapeCierra && cancelar && cancelar->widget()->isEnabled() &&
                cancelar->widget()->isVisible()) {
                QWidget* destino = QApplication::focusWidget();
                if (!destino || destino->window() != f->window()) destino = f->window();
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
                QCoreApplication::sendEvent(destino, &escape);
                ui::DoEvents();
                EXPECT_FALSE(f->Visible()) << "Escape left it open, showing " << vez;
            }
            if (f->Visible()) f->Unload();
        }
        EXPECT_EQ(vistas[1], vistas[0]);
    }
}

}  // namespace
}  // namespace korva
