/*
 * Runs the editor on a freshly built database and checks its captions, line breaks and results.
 * One test only loads the form; the other shows it modally through editar, where a timer plays the
 * user. Both walk a table of cases and build a new form for each, so no flag or text carries over.
 */
#include "attached/documents/F_ALEG_DOCU.h"

#include <QTimer>

#include "attached/documents/adjuntos_testing.h"
#include "platform/ui/controls.h"

namespace korva {
namespace {

using adjuntos_test::AdjuntosTest;
using attached::F_ALEG_DOCU;
namespace ui = platform::ui;

class Editor : public AdjuntosTest {
protected:
    void SetUp() override {
        // Qt's application object must exist before a test creates its form.
        korva::testing::ensureQtApp();
        AdjuntosTest::SetUp();
    }
    // Shows the editor modally and, once it is up, types the text and presses the button
    // (-1: closes it with its close box).
    void editar(F_ALEG_DOCU& f, const std::string& texto, int boton) {
        // The modal Show blocks until the form closes, so the timer is started first and acts from
        // inside the modal loop.
        QTimer espera;
        espera.setInterval(10);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            if (!f.Visible()) return;
            // Stopped before acting, so the text and the button are applied only once.
            espera.stop();
            f.txtMemo().setText(texto);
            // The close box bypasses cmd_Click, so booAceptar keeps its initial false.
            if (boton < 0)
                f.Unload(ui::vbFormControlMenu);
            else
                f.cmd_Click(boton);
        });
        espera.start();
        f.Show(ui::vbModal);
    }
};

TEST_F(Editor, CaptionsFollowTheTextAndTheLanguage) {
    struct Caso {
        bool alegacion;
        const char* idioma;
        const char *titulo, *aceptar, *cancelar;
    };
    // The first case reads messages 11, 13 and 14 in Spanish, the second 12, 13 and 14 in Basque.
    const Caso casos[] = {{true, "C", "Alegaciones", "&Aceptar", "&Cancelar"},
                          {false, "E", "Erantsitako agiriak", "&Onartu", "&Utzi"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        F_ALEG_DOCU f;
        f.booAlegacion = c.alegacion;
        f.booDocumentacion = !c.alegacion;
        f.strIdioma = c.idioma;
        f.strTexto = "Texto guardado\r\nen dos líneas";
        f.Load();
        EXPECT_EQ(f.Caption(), c.titulo);
        EXPECT_EQ(f.cmd(0).Caption(), c.aceptar);
        EXPECT_EQ(f.cmd(1).Caption(), c.cancelar);
        EXPECT_EQ(f.txtMemo().Text(), "Texto guardado\nen dos líneas");
        EXPECT_EQ(f.txtMemo().MaxLength(), 65000);
        EXPECT_TRUE(f.txtMemo().MultiLine());
        f.Unload();
    }
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(Editor, AcceptCancelAndClose) {
    struct Caso {
        const char* nombre;
        const char* escrito;
        int boton;
        bool aceptado;
        const char* devuelto;
    };
    // An accepted empty text comes back empty, while cancel and the close box leave "Antes" in
    // place.
    const Caso casos[] = {
        {"apostrophes", "L'acte n'est pas 'ferme'", 0, true, "L\"acte n\"est pas \"ferme\""},
        {"line breaks", "Sin comillas\nDos líneas\n\nCuatro", 0, true,
         "Sin comillas\r\nDos líneas\r\n\r\nCuatro"},
        {"empty", "", 0, true, ""},
        {"cancel", "Cambiado", 1, false, "Antes"},
        {"close box", "Cambiado", -1, false, "Antes"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        F_ALEG_DOCU f;
        f.booAlegacion = true;
        f.strIdioma = "C";
        f.strTexto = "Antes";
        editar(f, c.escrito, c.boton);
        EXPECT_FALSE(f.isLoaded());
        EXPECT_EQ(f.booAceptar, c.aceptado);
        EXPECT_EQ(f.strTexto, c.devuelto);
    }
}

}  // namespace
}  // namespace korva
