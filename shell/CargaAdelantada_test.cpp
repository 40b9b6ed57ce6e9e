#include "shell/CargaAdelantada.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalog/clsgestorObjetos.h"
#include "notices/clsGestorMensajes.h"
#include "platform/fs/files.h"
#include "platform/trace/trace.h"
#include "shell/shell_testing.h"
#include "testing/support.h"

namespace korva::QM480_MAIN {
namespace {

using shell_test::CarpetaPrograma;

const Pieza kTodas[] = {Pieza::kBDLectura,    Pieza::kMensajes,   Pieza::kPantallas,
                        Pieza::kObjetos,      Pieza::kListas,     Pieza::kErrores,
                        Pieza::kValidaciones, Pieza::kConexiones, Pieza::kFicheros};

std::string traza() { return korva::testing::readFile(platform::trace::logFile()); }

// On a reference database as the program folder has it, and with each kind of fault: the
// thread makes the pieces up to the first one that fails, shows no box and writes nothing of
// the piece that failed; the steps take what it made and nothing more.
TEST(CargaAdelantada, MakesThePiecesUpToTheFirstThatFailsAndShowsNothing) {
    struct Caso {
        const char* nombre;
        std::function<void(CarpetaPrograma&)> preparar;
        size_t hechas;  // the pieces made, in their order
    };
    const Caso casos[] = {
        {"como se instala", [](CarpetaPrograma&) {}, 9},
        {"ilegible",
         [](CarpetaPrograma& p) {
             platform::fs::writeBytes(p.ruta("QM480R08.MDB"), std::string(4096, 'x'));
         },
         0},
        {"sin mensajes",
         [](CarpetaPrograma& p) { p.ejecutar("QM480R08.MDB", "DROP TABLE MENSAJES"); }, 1},
        {"sin formatos de ficheros",
         [](CarpetaPrograma& p) { p.ejecutar("QM480R08.MDB", "DROP TABLE MI_FORMATO_ENTRADA"); },
         8},
    };
    korva::testing::ensureQtApp();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CarpetaPrograma p;
        caso.preparar(p);
        auto& cajas = korva::testing::sink();
        const std::string antes = traza();
        CargaAdelantada carga(p.ruta("QM480R08.MDB"));
        std::vector<bool> tomadas;
        VarGlobal destino;
        for (Pieza pieza : kTodas) tomadas.push_back(carga.booTomar(pieza, destino));
        std::vector<bool> esperadas(std::size(kTodas), false);
        for (size_t i = 0; i < caso.hechas; ++i) esperadas[i] = true;
        EXPECT_EQ(tomadas, esperadas);
        EXPECT_TRUE(cajas.shown().empty());
        EXPECT_EQ(traza(), antes);
        EXPECT_EQ(destino.objBDLectura != nullptr, caso.hechas > 0);
        EXPECT_EQ(destino.objProcesadorFicheros != nullptr, caso.hechas == 9);
        if (caso.hechas == 9) {
            // What the steps would have made: the managers answer from the reference database.
            EXPECT_EQ(destino.objGestorMensajes->strMensaje("CON", 1, "C"), "Aceptar");
            EXPECT_GT(destino.colListas->Count(), 0);
        }
    }
}

// A start that ends before the steps take the pieces stops the thread and waits for it.
TEST(CargaAdelantada, EndsWithTheStartUpThatNeverTookItsPieces) {
    korva::testing::ensureQtApp();
    CarpetaPrograma p;
    for (int vez = 0; vez < 3; ++vez) CargaAdelantada carga(p.ruta("QM480R08.MDB"));
    EXPECT_TRUE(korva::testing::sink().shown().empty());
}

}  // namespace
}  // namespace korva::QM480_MAIN
