/*
 * Drives the splash window through a whole start-up: texts set, progress lines shown, window
 * unloaded. One test reads the label captions, and the other counts paint events to prove that
 * each line reaches the screen during the call that sets it.
 */
#include "screens/F_INICIO.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QWidget>

#include "screens/clsGestorPantallas.h"
#include "screens/screens_testing.h"

namespace korva {
namespace {

// The splash as the start-up has it from the screen manager.
std::unique_ptr<F_INICIO> Inicio() {
    korva::testing::ensureQtApp();
    // The manager ends with this function, so the window must go on working without it; the caller
    // owns the window through the unique_ptr.
    clsGestorPantallas pantallas;
    std::unique_ptr<F_INICIO> inicio;
    pantallas.ObtenerPantallaInicio(inicio);
    return inicio;
}

TEST(F_INICIO, ShowsItsTextsWhenLoadedAndEveryProgressLine) {
    std::unique_ptr<F_INICIO> inicio = Inicio();
    ASSERT_TRUE(inicio);
    EXPECT_FALSE(inicio->isLoaded());
    inicio->Descargar();  // never shown: nothing happens
    inicio->strAplicacion("Modelo 110\r\nModelo 111");
    inicio->strEjercicio("2009");
    // This first message loads the window, which is why the texts are set before it; the window
    // stays hidden until Show.
    inicio->strMensaje("Cargando el gestor de pantallas");
    EXPECT_TRUE(inicio->isLoaded());
    EXPECT_FALSE(inicio->Visible());
    EXPECT_EQ(inicio->control("lblMensaje").Caption(), "Cargando el gestor de pantallas ...");
    EXPECT_EQ(inicio->control("lblEjercicio").Caption(), "2009");
    EXPECT_EQ(inicio->control("lblCaption").Caption(), "Oskariko Valdo Konseria");
    inicio->Show();
    // Changes only the stored text, since the labels were filled at load time.
    inicio->strAplicacion("otra");
    EXPECT_EQ(inicio->control("lblAplicacion").Caption(), "Modelo 110\r\nModelo 111");
    inicio->strMensaje("");
    EXPECT_EQ(inicio->control("lblMensaje").Caption(), " ...");
    inicio->Descargar();
    EXPECT_FALSE(inicio->isLoaded());
}

// Counts the paints of a widget.
class Pinturas : public QObject {
public:
    bool eventFilter(QObject*, QEvent* p_evento) override {
        if (p_evento->type() == QEvent::Paint) ++intPinturas;
        // Returning false lets the event go on to the widget, so counting does not stop the
        // painting.
        return false;
    }
    int intPinturas = 0;
};

TEST(F_INICIO, PaintsEveryProgressLineOnTheScreenAsItIsSet) {
    std::unique_ptr<F_INICIO> inicio = Inicio();
    ASSERT_TRUE(inicio);
    inicio->Show();
    QWidget* linea = inicio->control("lblMensaje").widget();
    ASSERT_TRUE(linea);
    Pinturas pinturas;
    linea->installEventFilter(&pinturas);
    for (const char* texto :
         {"Abriendo base de datos de lectura", "Cargando el gestor de mensajes"}) {
        SCOPED_TRACE(texto);
        const int antes = pinturas.intPinturas;
        inicio->strMensaje(texto);
        // Compared with "greater than" because one message may cause more than one paint.
        EXPECT_GT(pinturas.intPinturas, antes);
    }
    linea->removeEventFilter(&pinturas);
    inicio->Descargar();
}

}  // namespace
}  // namespace korva
