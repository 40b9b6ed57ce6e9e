// New returns saved by several processes at once on one data database: every save goes
// through and every return has a counter of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "desk/declarants/guardado_concurrente_testing.h"
#include "platform/runtime/runtime_error.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;

void CopiarBasesDatos(const std::string& p_strCarpeta) {
    for (const char* f : {"QM480R08.MDB", "QM480W08.MDB"})
        fs::copy_file(fs::path(korva::testing::stageDir()) / f, fs::path(p_strCarpeta) / f);
}

// 8 workstations of 100 saves each, a few seconds on two cores; the benchmark of concurrent
// saves runs 300 each.
TEST(GuardadoConcurrente, EightProcessesSaveEveryReturnWithCountersOfTheirOwn) {
    korva::testing::TempDir dir;
    CopiarBasesDatos(dir.str());
    const auto r = guardado_concurrente::Guardar(dir.str(), 8, 100);
    EXPECT_EQ(r.procesosFallidos, 0) << r.primerError;
    EXPECT_EQ(r.intentados, 800);
    EXPECT_EQ(r.fallidos, 0) << r.primerError;
    EXPECT_EQ(r.filas, 800);
    EXPECT_EQ(r.contadoresDistintos, r.filas);
}

// The schema itself refuses a second return with a counter already given, whichever its
// declarant: nothing but the counter's rule would otherwise keep them apart.
TEST(GuardadoConcurrente, TheCounterIsUniqueInTheWholeTable) {
    korva::testing::TempDir dir;
    CopiarBasesDatos(dir.str());
    auto bd = platform::db::OpenDatabase(dir.str() + "/QM480W08.MDB", false, false);
    for (const char* nif : {"12345678Z", "87654321X"}) {
        bd->Execute(std::string("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('") + nif + "', 'X')");
        bd->Execute(std::string("INSERT INTO DECLARANTES (NIF) VALUES ('") + nif + "')");
    }
    bd->Execute(
        "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR) "
        "VALUES ('12345678Z', 2009, '1T', 7)");
    int32_t numero = 0;
    try {
        bd->Execute(
            "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR) "
            "VALUES ('87654321X', 2009, '1T', 7)");
    } catch (const platform::RuntimeError& e) {
        numero = e.number();
    }
    EXPECT_EQ(numero, 3022);
}

}  // namespace
}  // namespace korva
