// The header of a rectification request: a new document opens with its lists filled and no
// stored header, accept inserts it, a reopened one shows it, cancel stores nothing.
#include "attached/documents/F_CAB_REC.h"

#include "attached/documents/cabeceras_testing.h"
#include "attached/documents/clsRectificacion.h"
#include "common/ctlTextBox.h"
#include "platform/ui/controls.h"

namespace korva {
namespace {

using attached::F_CAB_REC;
using cabeceras_test::CabecerasTest;

class CabeceraRectificacion : public CabecerasTest {};

TEST_F(CabeceraRectificacion, NewThenStoredThenCancelled) {
    clsRectificacion d;
    preparar(d, 3, "HACIENDA FORAL", {"110 Retenciones del trabajo"});
    {
        F_CAB_REC f;
        f.Inicializar(d, "C", "110", true);
        f.Load();
        EXPECT_EQ(f.txt(0).Text(), "HACIENDA FORAL");
        EXPECT_FALSE(f.txt(0).Enabled());
        EXPECT_EQ(elegida(f.cbo(1)), "2008");
        f.cbo(1).setListIndex(0);
        f.cbo(2).setListIndex(2);
        f.cmd_Click(0);
        sinCajas();
        EXPECT_TRUE(f.booAceptar);
    }
    EXPECT_EQ(leer("SELECT CONCEPTO || '|' || EJERCICIO || '|' || PERIODO || '|' || DES_PERIODO "
                   "|| '|' || ORGANO FROM RECTIFICACION WHERE SECUENCIA = 3"),
              "110 Retenciones del trabajo|2007|4|Tercer trimestre|HACIENDA FORAL");
    {
        F_CAB_REC f;
        f.Inicializar(d, "C", "110", false);
        f.Load();
        EXPECT_EQ(elegida(f.cbo(1)), "2007");
        EXPECT_EQ(elegida(f.cbo(2)), "Tercer trimestre");
        f.cbo(2).setListIndex(0);
        f.cmd_Click(1);
        sinCajas();
        EXPECT_FALSE(f.booAceptar);
        EXPECT_FALSE(f.isLoaded());
    }
    EXPECT_EQ(leer("SELECT PERIODO FROM RECTIFICACION WHERE SECUENCIA = 3"), "4");
}

}  // namespace
}  // namespace korva
