#include "attached/documents/PRINCIPAL.h"

#include "attached/documents/adjuntos_testing.h"
#include "attached/documents/clsRequerimiento.h"
#include "platform/ui/messagebox.h"

namespace korva {
namespace {

using adjuntos_test::AdjuntosTest;
using platform::Collection;

TEST_F(AdjuntosTest, PeriodDescriptions) {
    struct Caso {
        const char* orden;
        const char* idioma;
        const char* descripcion;
    };
    const Caso casos[] = {
        {"03", "E", "Bigarren hiruhilekoa"},
        {"03", "e", "Segundo trimestre"},
        {"8", "C", "Marzo"},
        {"2abc", "C", "Primer trimestre"},
        {"", "C", ""},
        {"99", "E", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.orden) + "/" + c.idioma);
        EXPECT_EQ(PRINCIPAL::strDescripcionPeriodo(c.orden, c.idioma), c.descripcion);
    }
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(AdjuntosTest, FreeTextsAreStoredAndReadThroughTheDocument) {
    clsRequerimiento d;
    d.lngSecuencia = 7;
    bool alta = true;
    PRINCIPAL::GuardarTexto("Primera versión", "REQ_ALEGACION", "CONTESTACION", "CONT_CON_ALEG", d,
                            "C", alta);
    EXPECT_FALSE(alta);
    PRINCIPAL::GuardarTexto("Segunda versión", "REQ_ALEGACION", "CONTESTACION", "CONT_CON_ALEG", d,
                            "C", alta);
    PRINCIPAL::GuardarTexto("Copia del modelo", "REQ_DOCUMENTACION", "CONTESTACION", "CONT_CON_DOC",
                            d, "C", alta);
    EXPECT_EQ(leer("SELECT ALEGACIONES || '|' || DOCUMENTACION FROM REQUERIMIENTO WHERE "
                   "SECUENCIA = 7"),
              "Segunda versión|Copia del modelo");

    clsRequerimiento otra;
    otra.lngSecuencia = 7;
    bool altaOtra = true;
    std::string texto = "sin leer";
    PRINCIPAL::RecuperarTexto(texto, "CONTESTACION", "CONT_CON_ALEG", otra, altaOtra);
    EXPECT_EQ(texto, "Segunda versión");
    EXPECT_FALSE(altaOtra);
    EXPECT_TRUE(box->shown().empty());

    // A document that is not stored: nothing is read and the document stays new.
    clsRequerimiento nueva;
    nueva.lngSecuencia = 8;
    bool altaNueva = true;
    texto = "sin leer";
    PRINCIPAL::RecuperarTexto(texto, "CONTESTACION", "CONT_CON_ALEG", nueva, altaNueva);
    EXPECT_TRUE(altaNueva);
}

TEST(Inicializar, AMissingDatabaseStopsTheStartUpAfterTheStorage) {
    PRINCIPAL::LiberarObjetosGlobales();
    auto& box = korva::testing::sink();
    box.answer(platform::ui::vbCancel);
    EXPECT_FALSE(PRINCIPAL::booInicializar(true, "REQ", "C"));
    attached::ServiciosAdjuntos& g = attached::VARGLOBAL();
    EXPECT_TRUE(g.objBD);
    EXPECT_FALSE(g.objGestorMensajes);
    EXPECT_FALSE(g.objGestorPantallas);
    EXPECT_FALSE(g.objGestorObjetos);
    EXPECT_FALSE(g.objGestorConexSQL);
    EXPECT_FALSE(g.objProcesadorImpresion);
    box.clear();
    PRINCIPAL::LiberarObjetosGlobales();
    EXPECT_FALSE(g.objBD);
    EXPECT_TRUE(box.shown().empty());

    // The show operation returns at once: no window.
    bool mostrada = false;
    clsDocumentoAdjunto::ventana("CONTESTACION") = [&](auto&&...) { mostrada = true; };
    box.answer(platform::ui::vbCancel);
    clsRequerimiento d;
    d.MostrarRequerimiento("C", "110", false);
    EXPECT_FALSE(mostrada);
    clsDocumentoAdjunto::ventana("CONTESTACION") = nullptr;
    PRINCIPAL::LiberarObjetosGlobales();
}

}  // namespace
}  // namespace korva
