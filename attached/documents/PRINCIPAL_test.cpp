/*
 * Exercises the PRINCIPAL procedures together with the document classes: period descriptions, free
 * texts, the start-up of the services and the show operation. The first two tests run on the
 * AdjuntosTest fixture; the two start-up tests are plain tests, so they set up and undo the shared
 * state themselves. That state is the calling thread's service slots, the message box sink, the
 * window registered for each object name and the program folder. A window is replaced by a
 * function that records what it receives, so no form is built.
 */
#include "attached/documents/PRINCIPAL.h"

#include "attached/documents/adjuntos_testing.h"
#include "attached/documents/clsRecurso.h"
#include "attached/documents/clsRequerimiento.h"
#include "platform/fs/folders.h"
#include "platform/ui/messagebox.h"

namespace korva {
namespace {

using adjuntos_test::AdjuntosTest;
using platform::Collection;

// The language letter is compared by case: order 3 gives Basque for "E" but Spanish for "e". The
// order is read as its leading number, so "03" counts as 3 and "2abc" as 2. An empty or unknown
// order, such as 99, gives an empty text and shows no message.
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
    // The first save creates the row and clears the new-document flag, so the saves that follow
    // work on a stored document.
    EXPECT_FALSE(alta);
    PRINCIPAL::GuardarTexto("Segunda versión", "REQ_ALEGACION", "CONTESTACION", "CONT_CON_ALEG", d,
                            "C", alta);
    // Another connection writes another column of the same row; the query below proves that the
    // allegations text survives it.
    PRINCIPAL::GuardarTexto("Copia del modelo", "REQ_DOCUMENTACION", "CONTESTACION", "CONT_CON_DOC",
                            d, "C", alta);
    EXPECT_EQ(leer("SELECT ALEGACIONES || '|' || DOCUMENTACION FROM REQUERIMIENTO WHERE "
                   "SECUENCIA = 7"),
              "Segunda versión|Copia del modelo");

    // A second object with the same number has none of the first one's state, so the text it
    // returns must come from the database.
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
    // Without the fixture, slots filled by an earlier test on this thread could hide a failed
    // start, so they are emptied first.
    PRINCIPAL::LiberarObjetosGlobales();
    auto& box = korva::testing::sink();
    box.answer(platform::ui::vbCancel);
    EXPECT_FALSE(PRINCIPAL::booInicializar(true, "REQ", "C"));
    attached::ServiciosAdjuntos& g = attached::VARGLOBAL();
    // Storage is the first slot filled and stays filled after the failure, while the other five
    // are still empty. The caller therefore has to release the slots even when the start-up
    // returns false.
    EXPECT_TRUE(g.objBD);
    EXPECT_FALSE(g.objGestorMensajes);
    EXPECT_FALSE(g.objGestorPantallas);
    EXPECT_FALSE(g.objGestorObjetos);
    EXPECT_FALSE(g.objGestorConexSQL);
    EXPECT_FALSE(g.objProcesadorImpresion);
    // Clearing the sink first makes the check below speak of the release alone: it must show
    // nothing.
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
    // The registered function holds a reference to the local flag, so it is removed before the
    // test ends.
    clsDocumentoAdjunto::ventana("CONTESTACION") = nullptr;
    PRINCIPAL::LiberarObjetosGlobales();
}

}  // namespace
}  // namespace korva

namespace korva {
namespace {

// The show operation over the staged program folder and the user's database of a data
// folder: the services start, the next number is computed, the window gets the pre-assigned
// data, and the services go when it closes.
TEST(Inicializar, TheShowStartsTheServicesForItsWindowOnly) {
    korva::testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "datos" / "_NQ");
    std::filesystem::copy_file(korva::testing::stageDir() + "/_NQ/NQ08VB.mdb",
                               dir.path() / "datos" / "_NQ" / "NQ08.MDB");
    std::string anterior = platform::fs::programFolder();
    platform::fs::setProgramFolder(korva::testing::stageDir());
    auto& box = korva::testing::sink();
    {
        // With 3 as the highest stored number, the show must propose 4. The database is closed
        // before the show opens the same file.
        auto db = platform::db::OpenDatabase(dir.str() + "/datos/_NQ/NQ08.MDB");
        db->Execute("INSERT INTO RECURSO (SECUENCIA) VALUES (3)");
        db->Close();
    }
    // The services are gone once the show returns, so the replacement window copies what it sees
    // here for later checks. The count for the representative starts at -1, so a 0 can only come
    // from the window.
    struct Visto {
        bool mostrada = false;
        int32_t numero = 0;
        std::string idioma, modelo, nif, nombre, via;
        int32_t claves = 0, claveRepresentante = -1;
        bool servicios = false;
    } visto;
    clsDocumentoAdjunto::ventana("RECURSO") =
        [&](clsDocumentoAdjunto& d, platform::CollectionPtr c, platform::CollectionPtr r,
            const std::string& idioma, const std::string& modelo) {
            auto& g = attached::VARGLOBAL();
            visto.mostrada = true;
            visto.servicios = g.objBD && g.objGestorMensajes && g.objGestorPantallas &&
                              g.objGestorObjetos && g.objGestorConexSQL && g.objProcesadorImpresion;
            visto.numero = d.lngSecuencia;
            visto.idioma = idioma;
            visto.modelo = modelo;
            visto.claves = c->Count();
            visto.claveRepresentante = r->Count();
            visto.nif = c->Item("NIF").toString();
            visto.nombre = c->Item("NOM").toString();
            visto.via = c->Item("VIA").toString();
        };
    clsRecurso d;
    d.strCarpetaDatos = dir.str() + "/datos";
    d.AsignarNIF("12345678Z");
    d.AsignarNombre("ERREKURTSOGILE");
    d.MostrarRecurso("EUS", "110", true);
    clsDocumentoAdjunto::ventana("RECURSO") = nullptr;
    platform::fs::setProgramFolder(anterior);

    // The streamed part is evaluated only when the check fails, so the first message is not read
    // from an empty list.
    EXPECT_TRUE(box.shown().empty()) << box.shown()[0].title << ": " << box.shown()[0].text;
    EXPECT_TRUE(visto.mostrada);
    EXPECT_TRUE(visto.servicios);
    EXPECT_EQ(visto.numero, 4);
    // "EUS" reaches the window as the letter "E".
    EXPECT_EQ(visto.idioma, "E");
    EXPECT_EQ(visto.modelo, "110");
    // Only two values were assigned, yet the taxpayer arrives with all twelve person keys, the
    // rest empty like VIA. The representative, given no data, stays an empty collection.
    EXPECT_EQ(visto.claves, 12);
    EXPECT_EQ(visto.claveRepresentante, 0);
    EXPECT_EQ(visto.nif, "12345678Z");
    EXPECT_EQ(visto.nombre, "ERREKURTSOGILE");
    EXPECT_EQ(visto.via, "");
    auto& g = attached::VARGLOBAL();
    EXPECT_FALSE(g.objBD || g.objGestorMensajes || g.objGestorPantallas || g.objGestorObjetos ||
                 g.objGestorConexSQL || g.objProcesadorImpresion);
}

}  // namespace
}  // namespace korva
