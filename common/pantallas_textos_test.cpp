// The common windows show their captions whole, with the program's font: the text and list
// viewer and the two progress windows, with the texts their callers give in both languages.
#include <gtest/gtest.h>

#include "common/F_MOSTRAR.h"
#include "common/presentacion/F_AVANCE.h"
#include "platform/print/printer.h"
#include "testing/captions.h"
#include "testing/support.h"

namespace korva {
namespace {

using korva::testing::expectCaptionsWhole;

// Each test gets its own font and program folder as members, while box points at the sink that
// collects the message boxes. The two recording printers stand in for the system ones, so TearDown
// has to put those back or later tests would still see "Primera" and "Segunda".
class TextosVentanasCommon : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        box = &korva::testing::sink();
        platform::print::installRecordingPrinters({"Primera", "Segunda"});
    }
    void TearDown() override { platform::print::installSystemPrinters(); }
    korva::testing::ProgramFont fuente;
    korva::testing::ProgramFolder programa;
    platform::ui::ScriptedSink* box = nullptr;
};

// Both languages go through the viewer in its two styles and through both progress windows. Each
// window lives in its own block, so it is unloaded and destroyed before the next one is built.
TEST_F(TextosVentanasCommon, EveryWindowShowsItsCaptionsWhole) {
    struct Textos {
        const char *idioma, *titulo, *cancelar, *mensaje, *linea;
    };
    const Textos textos[] = {
        {"C", "Cargando la lista de errores", "&Cancelar", "Espere, por favor...",
         "Declaración 110 - 2008 - 1T: falta el NIF del declarante"},
        {"E", "Akatsen zerrenda kargatzen", "&Utzi", "Itxaron, mesedez...",
         "110 aitorpena - 2008 - 1H: aitorlearen IFZa falta da"},
    };
    for (const Textos& t : textos) {
        SCOPED_TRACE(t.idioma);
        for (bool lista : {false, true}) {
            F_MOSTRAR f;
            f.strTitulo(t.titulo);
            if (lista)
                f.EstiloLista();
            else
                f.EstiloTexto();
            f.AddMensaje(t.linea);
            f.Load();
            expectCaptionsWhole(f, std::string("F_MOSTRAR_") + t.idioma);
            f.Unload();
        }
        {
            presentacion::F_AVANCE f;
            // Set before Show because the load is what copies this flag to the button; a later
            // change would not reach it.
            f.booHabilitarCancelar = true;
            f.strTitulo(t.titulo);
            f.strCancelar(t.cancelar);
            f.strMensaje(t.mensaje);
            f.Show();
            expectCaptionsWhole(f, std::string("F_AVANCE_") + t.idioma);
            f.Unload();
        }
        {
            presentacion::frmProgreso f;
            f.booHabilitarCancelar = true;
            // Giving the total loads the window, so the cancel flag has to be set above this line
            // and strProceso has to be called below it: a process text given to an unloaded window
            // is not kept.
            f.lngTotal(12);
            f.strTitulo(t.titulo);
            f.strProceso(t.mensaje);
            f.strCancelar(t.cancelar);
            // The step is still 0 here, so this changes the message and shows the bar but leaves
            // the count at 0 of 12.
            f.Avanzar(t.linea);
            f.Show();
            expectCaptionsWhole(f, std::string("frmProgreso_") + t.idioma);
            f.Unload();
        }
    }
    // No window may have reported a problem in a message box along the way.
    EXPECT_TRUE(box->shown().empty());
}

}  // namespace
}  // namespace korva
