#include "shell/VUV.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <vector>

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

// The staged helper made ahead of its turn: it reads nothing until it is released, and then
// copies what the settings say at that moment; let go, it ends without copying. Only the run
// made for the same program and settings file is released.
TEST_F(VUVTest, TheHelperMadeAheadCopiesOnlyOnceReleased) {
    const std::string programa = korva::testing::stageDir() + "/VUV";
    const std::string otro = dir.str() + "/OTRO.INI";
    // Written after the helper was made, as the start-up writes its keys.
    const std::string tardio = dir.str() + "/TARDIO.VUV";
    {
        VUV::Anticipada vuv(programa, fichero);
        ini::writeString(fichero, "VUV", "ArchivoVUV", tardio);
        EXPECT_FALSE(VUV::Anticipada::Soltar(programa, otro));
        EXPECT_FALSE(VUV::Anticipada::Soltar(dir.str() + "/VUV", fichero));
        EXPECT_FALSE(fs::exists(tardio));
        EXPECT_EQ(VUV::Anticipada::Soltar(programa, fichero), VUV::kCopiado);
        EXPECT_EQ(nombres(tardio), "12345678Z ARRIZABALAGA;");
        // Released once.
        EXPECT_FALSE(VUV::Anticipada::Soltar(programa, fichero));
    }
    fs::remove(tardio);
    fs::remove(tardio + ".huella");
    { VUV::Anticipada vuv(programa, fichero); }
    EXPECT_FALSE(fs::exists(tardio));
    EXPECT_FALSE(fs::exists(archivo));
    // A helper that cannot be made is left to the caller.
    {
        VUV::Anticipada vuv(dir.str() + "/no-hay-VUV", fichero);
        EXPECT_FALSE(VUV::Anticipada::Soltar(dir.str() + "/no-hay-VUV", fichero));
    }
}

// The persons of each generation, newest first ("-" for a generation that is not there).
std::vector<std::string> generaciones(const std::string& archivo, int n,
                                      std::string (*leer)(const std::string&)) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        const std::string f = i == 0 ? archivo : archivo + "." + std::to_string(i);
        out.push_back(fs::exists(f) ? leer(f) : "-");
    }
    return out;
}

TEST_F(VUVTest, EarlierCopiesAreKeptAsGenerations) {
    ini::writeString(fichero, "VUV", "Generaciones", "3");
    const char* const nifs[] = {"B48000001", "B48000002", "B48000003"};
    EXPECT_EQ(copiar(), VUV::kCopiado);
    for (const char* nif : nifs) {
        db::OpenDatabase(bd, false, false)
            ->Execute(std::string("INSERT INTO PERSONAS VALUES ('") + nif + "', 'X')");
        EXPECT_EQ(copiar(), VUV::kCopiado);
    }
    EXPECT_EQ(
        generaciones(archivo, 4, &VUVTest::nombres),
        (std::vector<std::string>{"12345678Z ARRIZABALAGA;B48000001 X;B48000002 X;B48000003 X;",
                                  "12345678Z ARRIZABALAGA;B48000001 X;B48000002 X;",
                                  "12345678Z ARRIZABALAGA;B48000001 X;", "-"}));
}

TEST_F(VUVTest, AnUnchangedDatabaseMakesNoNewCopy) {
    auto inodo = [](const std::string& f) {
        struct stat st {};
        return ::stat(f.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    EXPECT_EQ(copiar(), VUV::kCopiado);
    const ino_t primera = inodo(archivo);
    // Opened and read, not written: still the same.
    EXPECT_EQ(nombres(bd), "12345678Z ARRIZABALAGA;");
    EXPECT_EQ(copiar(), VUV::kCopiado);
    EXPECT_EQ(inodo(archivo), primera);
    EXPECT_FALSE(fs::exists(archivo + ".1"));
    // Written: a new copy, the last one kept.
    db::OpenDatabase(bd, false, false)->Execute("UPDATE PERSONAS SET NOMBRE = 'OTRO'");
    EXPECT_EQ(copiar(), VUV::kCopiado);
    EXPECT_NE(inodo(archivo), primera);
    EXPECT_EQ(nombres(archivo), "12345678Z OTRO;");
    EXPECT_EQ(nombres(archivo + ".1"), "12345678Z ARRIZABALAGA;");
    // An archive that went missing is made again.
    fs::remove(archivo);
    EXPECT_EQ(copiar(), VUV::kCopiado);
    EXPECT_EQ(nombres(archivo), "12345678Z OTRO;");
}

// A start on an emptied data database (a bad update, a mistaken rebuild) cannot push the
// last copy with rows out of the generations.
TEST_F(VUVTest, AnEmptiedDatabaseNeverReplacesTheLastCopyWithRows) {
    ini::writeString(fichero, "VUV", "Generaciones", "2");
    EXPECT_EQ(copiar(), VUV::kCopiado);
    db::OpenDatabase(bd, false, false)->Execute("DELETE FROM PERSONAS");
    EXPECT_EQ(copiar(), VUV::kCopiado);
    for (const char* tabla : {"T1", "T2", "T3"}) {
        db::OpenDatabase(bd, false, false)
            ->Execute(std::string("CREATE TABLE ") + tabla + " (N INTEGER)");
        EXPECT_EQ(copiar(), VUV::kCopiado);
    }
    EXPECT_EQ(generaciones(archivo, 3, &VUVTest::nombres), (std::vector<std::string>{"", "", "-"}));
    ASSERT_TRUE(fs::exists(archivo + ".conservada"));
    EXPECT_EQ(nombres(archivo + ".conservada"), "12345678Z ARRIZABALAGA;");
}

TEST_F(VUVTest, WhatKilledRunsLeftIsRemovedWhenNoOneHoldsTheData) {
    const std::vector<std::string> restos = {"..kvo-a1B2c3.tmp.x9Y8z7", ".kvo-a1B2c3.tmp",
                                             "QM480_2008.VUV.~4242",
                                             "QM480_2008.VUV.~4242-journal"};
    const std::vector<std::string> ajenos = {"notas.txt", ".kvo-sin-sufijo", "QM480_2008.VUV.~x",
                                             "OTRO.VUV.~4242"};
    for (bool ocupada : {true, false}) {
        SCOPED_TRACE(ocupada ? "in use" : "free");
        for (const auto& f : restos) dir.write(f, "copia con NIF");
        for (const auto& f : ajenos) dir.write(f, "ajeno");
        std::shared_ptr<db::Database> otra;
        if (ocupada) otra = db::OpenDatabase(bd, false, false);
        ini::writeString(fichero, "VUV", "Activa", "S");
        EXPECT_EQ(copiar(), VUV::kCopiado);
        for (const auto& f : restos) EXPECT_EQ(fs::exists(dir.str() + "/" + f), ocupada) << f;
        for (const auto& f : ajenos) EXPECT_TRUE(fs::exists(dir.str() + "/" + f)) << f;
    }
}

}  // namespace
}  // namespace korva
