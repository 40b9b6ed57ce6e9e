// The filing manager's windows show their captions whole, in both languages, with the
// program's font: the selection list, its sort dialog, the error tree, the print options, the
// payment-form dialogs, the payment letter question and the online-service prompt.
#include <gtest/gtest.h>

#include "common/clsGesMSG.h"
#include "dispatch/F_ARBOL_ERRORES.h"
#include "dispatch/F_CAMBIARFP.h"
#include "dispatch/F_CARTAPAGO.h"
#include "dispatch/F_IMPRESORA.h"
#include "dispatch/F_ORDEN.h"
#include "dispatch/F_SELECCION.h"
#include "dispatch/F_TRAMANET.h"
#include "dispatch/ObjetoPresentacion.h"
#include "dispatch/clsArbolErrores.h"
#include "dispatch/clsGesPresentacion.h"
#include "dispatch/presentacion_testing.h"
#include "platform/core/collection.h"
#include "platform/print/printer.h"
#include "platform/ui/operation.h"
#include "testing/captions.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using korva::testing::expectCaptionsWhole;
using platform::Collection;

// The filing itself is not wanted here.
class SinPresentacion : public ObjetoPresentacion {
public:
    // The three operations refuse by returning false. The windows only need an object to point to,
    // and nothing is filed, validated or changed through it.
    bool booValidarSeleccion(Collection&, std::string&, Collection&, bool) override {
        return false;
    }
    bool booRealizarPresentacion(Collection&, std::string&, bool&, clsGesPresentacion*) override {
        return false;
    }
    bool booModificarFormaPago(clsGesPresentacion&, Collection&) override { return false; }
};

// Holds what the windows need to open without a user: recording printers, a Windows folder inside
// the temporary one, the program's font and a small set of four returns.
class TextosVentanasDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        box = &korva::testing::sink();
        // Redirects the Windows folder to the temporary one, so that what is looked up there does
        // not depend on the machine.
        setenv("KORVA_WINDIR", dir.str().c_str(), 1);
        // The printer names are fixed, so the print options window lists the same printers on
        // every machine.
        platform::print::installRecordingPrinters({"Primera", "Segunda"});
        bd = korva::testing::crearDevoluciones(korva::testing::stageDir(), dir.str(), 4);
    }
    void TearDown() override {
        // The hook set by the test refers to variables of a block that has ended by now; it is
        // emptied here so that a later prompt cannot call it. Being in TearDown, this also happens
        // when an assertion stops the test early.
        F_TRAMANET::setAlMostrar({});
        platform::print::installSystemPrinters();
    }
    // The manager of a filing run in the language, its configuration loaded.
    std::unique_ptr<clsGesPresentacion> gestor(const std::string& p_strIdioma) {
        auto g = std::make_unique<clsGesPresentacion>();
        g->strIdioma = p_strIdioma;
        g->strBD = bd.strDatos;
        g->strConsulta = "LST03";
        g->strFicConfiguracion = dir.str() + "/QM480_2008.INI";
        g->strCaption = p_strIdioma == "C" ? "Impresión y presentación" : "Inprimatu eta aurkeztu";
        g->booHabilitarFormaPago = true;
        // The manager gets only the address. The object is a member of the fixture and so outlives
        // the managers, which are local to the test.
        g->objPresentacion = &presentacion;
        // A failed load marks the test as failed but still returns the manager: a fatal assertion
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(g->booCargarConfiguracion(bd.strReferencia));
        return g;
    }

    korva::testing::TempDir dir;
    korva::testing::ProgramFont fuente;
    korva::testing::ProgramFolder programa;
    korva::testing::FicheroDevoluciones bd;
    ui::ScriptedSink* box = nullptr;
    SinPresentacion presentacion;
};

TEST_F(TextosVentanasDispatch, EveryWindowShowsItsCaptionsWhole) {
    // Each language gets its own manager, declared before the windows that borrow it, so it is
    // still alive while they unload.
    for (const std::string idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        auto g = gestor(idioma);
        {
            F_SELECCION f;
            f.objGesPresentacion = g.get();
            // Shown modeless so that control comes back and the captions can be measured; a modal
            // window would wait for a user. The windows below are only loaded.
            f.Show(ui::vbModeless);
            expectCaptionsWhole(f, "F_SELECCION_" + idioma);
            platform::silently([&] { f.Unload(); });
        }
        {
            F_ORDEN f;
            f.objGesPresentacion = g.get();
            f.Load();
            expectCaptionsWhole(f, "F_ORDEN_" + idioma);
            f.Unload();
        }
        {
            clsArbolErrores a;
            // The group's key D1 is what ties the error added next to it, so the tree has a parent
            // and a child to show.
            a.AgregarGrupo("Declaración 1", "D1", "", true, "INFORMATIVO");
            a.booAgregarError("D1", "Falta un dato", "NIF", "");
            F_ARBOL_ERRORES f;
            // The window borrows the message manager that g owns, and the properties are set
            // before Load, when the window builds its content.
            f.objGestorMensajes = g->objGestorMensajes.get();
            f.colErrores = a.colErrores;
            f.strModelo("110");
            f.Load();
            expectCaptionsWhole(f, "F_ARBOL_ERRORES_" + idioma);
            f.Unload();
        }
        {
            F_IMPRESORA f;
            f.strIdioma = idioma;
            f.Load();
            expectCaptionsWhole(f, "F_IMPRESORA_" + idioma);
            f.Unload();
        }
        // Both values are run because the payment form decides what the window shows: a text may
        // fit in one variant and be cut in the other.
        for (bool booDomiciliacion : {true, false}) {
            F_CAMBIARFP f;
            f.objGesPresentacion = g.get();
            f.strNif = "B1";
            f.booDomiciliacion = booDomiciliacion;
            f.Load();
            expectCaptionsWhole(f, "F_CAMBIARFP_" + idioma);
            f.Unload();
        }
        for (bool booDomiciliacion : {true, false}) {
            F_AVISOFORMAPAGO f;
            f.objGesPresentacion = g.get();
            f.booDomiciliacion = booDomiciliacion;
            // The account is given in its four parts of 4, 4, 2 and 10 digits, full length, so the
            // texts that include them are measured at their real width.
            f.strEntidad = "2095";
            f.strSucursal = "0001";
            f.strDC = "91";
            f.strCuenta = "1234567890";
            f.strNif = "B1";
            f.Load();
            expectCaptionsWhole(f, "F_AVISOFORMAPAGO_" + idioma);
            f.Unload();
        }
        for (bool booSiUnica : {true, false}) {
            F_CARTAPAGO f;
            f.strIdioma = idioma;
            f.booSiUnica = booSiUnica;
            // Two messages, with the tax ids B12345670 and B12345671. Each entry is read by
            // position, first the description and then the id, since neither is added with a key.
            for (int i = 0; i < 2; ++i) {
                auto e = Collection::make();
                e->Add("Declaración 110 - 2008 - 1T");
                e->Add("B1234567" + std::to_string(i));
                f.colMensajes->Add(e);
            }
            f.Load();
            expectCaptionsWhole(f, "F_CARTAPAGO_" + idioma);
            f.Unload();
        }
        {
            bool visto = false;
            // The prompt is opened inside booConectarTramanet, out of the test's reach, so the
            // check runs from this hook, which must be set before the call. The click on button 1
            // ends the prompt and lets the call return.
            F_TRAMANET::setAlMostrar([&](F_TRAMANET& p) {
                visto = true;
                expectCaptionsWhole(p, "F_TRAMANET_" + idioma);
                p.cmd_Click(1);
            });
            F_TRAMANET p;
            auto& m = *g->objGestorMensajes;
            p.booConectarTramanet(idioma, m.strMensaje("M_TRAMANET_PREGUNTA"),
                                  m.strMensaje("M_TRAMANET_CHECK"),
                                  m.strMensaje("M_TRAMANET_AVISO"), dir.str() + "/QM480_2008.INI");
            // Without this check, a prompt that was not shown would pass unnoticed, as its
            // captions would not have been looked at.
            EXPECT_TRUE(visto);
        }
    }
    // Covers both languages: a window that reported an error in a message box while loading fails
    // the test even if its captions fit.
    EXPECT_TRUE(box->shown().empty());
}

}  // namespace
}  // namespace korva
