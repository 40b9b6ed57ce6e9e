#include "shell/VUV.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/fs/files.h"
#include "platform/fs/process.h"
#include "platform/ini/ini.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
namespace db = platform::db;
namespace ini = platform::ini;

// A data folder with a small data database and the settings that the start-up writes.
class VUVTest : public ::testing::Test {
protected:
    void SetUp() override {
        bd = dir.str() + "/QM480W08.MDB";
        archivo = dir.str() + "/QM480_2008.VUV";
        fichero = dir.str() + "/QM480_2008.INI";
        auto d = db::CreateDatabase(bd);
        d->Execute("CREATE TABLE PERSONAS (NIF TEXT(9) PRIMARY KEY, NOMBRE TEXT(40))");
        d->Execute("INSERT INTO PERSONAS VALUES ('12345678Z', 'ARRIZABALAGA')");
        d->Close();
        ini::writeString(fichero, "VUV", "ArchivoVUV", archivo);
        ini::writeString(fichero, "VUV_AGREGAR", "Archivo", bd);
    }
    static std::string nombres(const std::string& f) {
        auto d = db::OpenDatabase(f, false, true);
        auto rs =
            d->OpenRecordset("SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF", db::dbOpenSnapshot);
        std::string out;
        for (; !rs->IsEOF(); rs->MoveNext()) out += rs->Text(0) + " " + rs->Text(1) + ";";
        return out;
    }
    int copiar() {
        std::string error;
        return VUV::CopiaAutomatica(fichero, error);
    }

    korva::testing::TempDir dir;
    std::string bd, archivo, fichero;
};

TEST_F(VUVTest, TheArchiveIsACopyOfTheDataDatabaseTakenWhileItIsInUse) {
    // Another program has the data database open and has written since.
    auto enUso = db::OpenDatabase(bd, false, false);
    enUso->Execute("INSERT INTO PERSONAS VALUES ('B48000000', 'TALLERES')");
    EXPECT_EQ(copiar(), VUV::kCopiado);
    EXPECT_EQ(nombres(archivo), "12345678Z ARRIZABALAGA;B48000000 TALLERES;");
    // The next run replaces the archive with the current data.
    enUso->Execute("DELETE FROM PERSONAS WHERE NIF = '12345678Z'");
    EXPECT_EQ(copiar(), VUV::kCopiado);
    EXPECT_EQ(nombres(archivo), "B48000000 TALLERES;");
    // Nothing but the archive is left beside it.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
}

TEST_F(VUVTest, WhatIsNotCopied) {
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        int resultado;
    };
    std::shared_ptr<db::Database> exclusiva;
    const Caso casos[] = {
        {"sin base de datos todavía", [&] { fs::remove(bd); }, VUV::kCopiado},
        {"desactivada", [&] { ini::writeString(fichero, "VUV", "Activa", "n"); }, VUV::kCopiado},
        {"sin archivo configurado", [&] { ini::writeString(fichero, "VUV", "ArchivoVUV", ""); },
         VUV::kFallo},
        {"en uso exclusivo", [&] { exclusiva = db::OpenDatabase(bd, true, false); }, VUV::kOcupado},
        {"base de datos dañada",
         [&] {
             // The table's page overwritten: the file still opens, its rows do not hold.
             std::string bytes = korva::testing::readFile(bd);
             for (size_t i = 4096 + 8; i < 4096 + 400 && i < bytes.size(); ++i) bytes[i] = '\x5a';
             platform::fs::writeBytes(bd, bytes);
         },
         VUV::kFallo},
        {"carpeta del archivo inexistente",
         [&] { ini::writeString(fichero, "VUV", "ArchivoVUV", dir.str() + "/no/hay/x.VUV"); },
         VUV::kFallo},
    };
    const std::string original = korva::testing::readFile(bd);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::fs::writeBytes(bd, original);
        ini::writeString(fichero, "VUV", "ArchivoVUV", archivo);
        ini::writeString(fichero, "VUV", "Activa", "S");
        c.preparar();
        EXPECT_EQ(copiar(), c.resultado);
        EXPECT_FALSE(fs::exists(archivo));
        exclusiva.reset();
    }
}

// The staged helper, started as the start-up starts it.
TEST_F(VUVTest, TheStagedHelperTakesTheSettingsFileAsItsOnlyArgument) {
    const std::string programa = korva::testing::stageDir() + "/VUV";
    EXPECT_EQ(platform::fs::runAndWait(programa, {}), VUV::kArgumentos);
    EXPECT_EQ(platform::fs::runAndWait(programa, {fichero, fichero}), VUV::kArgumentos);
    EXPECT_FALSE(fs::exists(archivo));
    EXPECT_EQ(platform::fs::runAndWait(programa, {fichero}), VUV::kCopiado);
    EXPECT_EQ(nombres(archivo), "12345678Z ARRIZABALAGA;");
}

}  // namespace
}  // namespace korva
