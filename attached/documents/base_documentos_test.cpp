// A user's database of attached documents: made from the installed template in the user's
// data folder (or a shared folder) and never in the program folder, its definitions brought
// to an update's, and an earlier version's documents of the program folder taken over once.
#include "attached/documents/base_documentos.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "attached/documents/PRINCIPAL.h"
#include "attached/documents/VARGLOBAL.h"
#include "notices/clsGestorMensajes.h"
#include "platform/db/engine.h"
#include "platform/fs/data_folder.h"
#include "platform/fs/folders.h"
#include "testing/support.h"

namespace korva::attached {
namespace {

namespace fs = std::filesystem;
namespace db = platform::db;
using korva::testing::ScopedEnv;
using korva::testing::ScopedUmask;

class BaseDocumentos : public ::testing::Test {
protected:
    void SetUp() override {
        box = &korva::testing::sink();
        // The installation's template and page images.
        fs::create_directories(programa + "/_NQ");
        fs::copy_file(korva::testing::stageDir() + "/_NQ/NQ08VB.mdb", plantilla);
        fs::copy(korva::testing::stageDir() + "/_NQ/_WMF", programa + "/_NQ/_WMF");
        platform::fs::setProgramFolder(programa);
    }
    void TearDown() override {
        platform::fs::setProgramFolder(anterior);
        VARGLOBAL() = {};
    }

    // Every entry below the program folder with its size and time of change.
    std::map<std::string, std::string> instalado() const {
        std::map<std::string, std::string> r;
        for (const auto& e : fs::recursive_directory_iterator(programa)) {
            struct stat st {};
            ::lstat(e.path().c_str(), &st);
            r[e.path().string()] = std::to_string(st.st_size) + " " +
                                   std::to_string(st.st_mtim.tv_sec) + "." +
                                   std::to_string(st.st_mtim.tv_nsec);
        }
        return r;
    }
    // The first value of a query on a database file, as the engine reads it.
    static std::string valor(const std::string& p_strBD, const std::string& p_strSQL) {
        db::BareConnection bd(p_strBD, db::BareConnection::ReadOnly);
        auto st = bd.prepare(p_strSQL);
        return st.step() ? st.columnText(0) : "<none>";
    }
    static void ejecutar(const std::string& p_strBD, const std::string& p_strSQL) {
        db::BareConnection(p_strBD, db::BareConnection::ReadWrite).exec(p_strSQL);
    }
    static unsigned modo(const std::string& p_strRuta) {
        struct stat st {};
        return ::stat(p_strRuta.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    std::vector<std::string> cajas() const {
        std::vector<std::string> out;
        for (const auto& b : box->shown()) out.push_back(b.title + "|" + b.text);
        return out;
    }

    korva::testing::TempDir dir;
    const std::string programa = dir.str() + "/programa";
    const std::string plantilla = programa + "/_NQ/NQ08VB.mdb";
    const std::string anterior = platform::fs::programFolder();
    ScopedEnv datos{"XDG_DATA_HOME", dir.str() + "/xdg"};
    const std::string propia = dir.str() + "/xdg/korva/_NQ/NQ08.MDB";
    ScopedUmask mascara{022};
    platform::ui::ScriptedSink* box = nullptr;
};

// The first document opened makes the database in the owner's data folder, his alone; the
// services then run on it, and the program folder, read-only as installed, gets nothing.
TEST_F(BaseDocumentos, IsMadeInTheOwnersDataFolderAndNeverInTheProgramFolder) {
    for (const auto& e : fs::recursive_directory_iterator(programa))
        ::chmod(e.path().c_str(), e.is_directory() ? 0555 : 0444);
    ::chmod(programa.c_str(), 0555);
    const auto antes = instalado();
    ASSERT_TRUE(base_documentos::booPreparar("", "C")) << cajas()[0];
    EXPECT_EQ(base_documentos::strRuta(""), propia);
    EXPECT_EQ(modo(dir.str() + "/xdg/korva/_NQ"), 0700u);
    EXPECT_EQ(modo(propia), 0600u);
    const std::string marca = "SELECT HUELLA FROM T_DEFINICIONES";
    EXPECT_EQ(valor(propia, marca), valor(plantilla, marca));
    ASSERT_TRUE(PRINCIPAL::booInicializar(false, "REQ", "C")) << cajas()[0];
    EXPECT_EQ(VARGLOBAL().objGestorMensajes->strMensaje("CON", 1, "E"), "Onartu");
    PRINCIPAL::LiberarObjetosGlobales();
    EXPECT_TRUE(box->shown().empty()) << cajas()[0];
    EXPECT_EQ(instalado(), antes);
    for (const auto& e : fs::recursive_directory_iterator(programa))
        ::chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
    ::chmod(programa.c_str(), 0755);
}

// An update's definitions reach the database already made, and its documents stay; a
// document table whose definition the update changed keeps its rows too.
TEST_F(BaseDocumentos, AnUpdatesDefinitionsReachTheDatabaseAndItsDocumentsStay) {
    ASSERT_TRUE(base_documentos::booPreparar("", "C"));
    ejecutar(propia,
             "INSERT INTO PERSONAS (NIF, NOM) VALUES ('11111111H', 'ZUBIRI ANE');"
             "INSERT INTO REQUERIMIENTO (SECUENCIA, NIF) VALUES (1, '11111111H');");
    ejecutar(plantilla,
             "UPDATE MENSAJES SET TXT_CAS = 'Aceptar ya' WHERE OBJETO = 'CON' AND CODIGO = 1;"
             "ALTER TABLE REQUERIMIENTO ADD COLUMN NOTA TEXT;"
             "UPDATE T_DEFINICIONES SET HUELLA = 'otra';");
    ASSERT_TRUE(base_documentos::booPreparar("", "C")) << cajas()[0];
    EXPECT_EQ(valor(propia, "SELECT TXT_CAS FROM MENSAJES WHERE OBJETO = 'CON' AND CODIGO = 1"),
              "Aceptar ya");
    EXPECT_EQ(valor(propia, "SELECT HUELLA FROM T_DEFINICIONES"), "otra");
    EXPECT_EQ(valor(propia, "SELECT NIF || '|' || IFNULL(NOTA, '-') FROM REQUERIMIENTO"),
              "11111111H|-");
    EXPECT_EQ(valor(propia, "SELECT NOMBRE FROM LST_REQUERIMIENTO"), "ZUBIRI ANE");
    EXPECT_TRUE(box->shown().empty());
}

// The database of the program folder in which an earlier version stored documents is taken
// over, whole, by the account whose file it is, when its own database is made, and only
// then; it is left as it was. Another account's start makes a database of its own without
// them.
TEST_F(BaseDocumentos, AnEarlierVersionsDocumentsAreTakenOverOnceByTheirOwner) {
    const std::string vieja = programa + "/_NQ/NQ08.MDB";
    fs::copy_file(plantilla, vieja);
    ejecutar(vieja,
             "DROP TABLE T_DEFINICIONES;"
             "INSERT INTO PERSONAS (NIF, NOM) VALUES ('11111111H', 'ZUBIRI ANE');"
             "INSERT INTO RECURSO (SECUENCIA, NIF) VALUES (7, '11111111H');");
    const std::string bytes = korva::testing::readFile(vieja);
    ASSERT_TRUE(base_documentos::booPreparar("", "C")) << cajas()[0];
    EXPECT_EQ(valor(propia, "SELECT SECUENCIA || ' ' || NOMBRE FROM LST_RECURSO"), "7 ZUBIRI ANE");
    EXPECT_EQ(valor(propia, "SELECT HUELLA FROM T_DEFINICIONES"),
              valor(plantilla, "SELECT HUELLA FROM T_DEFINICIONES"));
    EXPECT_EQ(modo(propia), 0600u);
    EXPECT_EQ(korva::testing::readFile(vieja), bytes);
    // Taken over once: what the owner then deletes stays deleted.
    ejecutar(propia, "DELETE FROM RECURSO");
    ASSERT_TRUE(base_documentos::booPreparar("", "C"));
    EXPECT_EQ(valor(propia, "SELECT COUNT(*) FROM RECURSO"), "0");

    if (::geteuid() != 0) {
        std::cout << "Giving the earlier file to another account needs the superuser: the other "
                     "account's start is not tried\n";
        return;
    }
    ASSERT_EQ(::chown(vieja.c_str(), 65534, 65534), 0);
    ScopedEnv otra("XDG_DATA_HOME", dir.str() + "/otra");
    ASSERT_TRUE(base_documentos::booPreparar("", "C"));
    EXPECT_EQ(valor(dir.str() + "/otra/korva/_NQ/NQ08.MDB", "SELECT COUNT(*) FROM RECURSO"), "0");
    EXPECT_TRUE(box->shown().empty());
}

// In a network installation's shared folder the database is the group's, whatever the umask.
TEST_F(BaseDocumentos, InASharedFolderItIsTheGroups) {
    const std::string red = dir.str() + "/red";
    fs::create_directories(red);
    ::chmod(red.c_str(), 02770);
    platform::fs::registerDataFolder(red, platform::fs::Sharing::Group);
    const bool hecha = base_documentos::booPreparar(red, "C");
    platform::fs::forgetDataFolders();
    ASSERT_TRUE(hecha) << cajas()[0];
    EXPECT_EQ(modo(red + "/_NQ"), 02770u);
    EXPECT_EQ(modo(red + "/_NQ/NQ08.MDB"), 0660u);
    struct stat carpeta {
    }, base{};
    ::stat(red.c_str(), &carpeta);
    ::stat((red + "/_NQ/NQ08.MDB").c_str(), &base);
    EXPECT_EQ(base.st_gid, carpeta.st_gid);
    EXPECT_FALSE(fs::exists(propia));
}

// A link planted where the database or its folder stands (a colleague's, in a shared folder)
// is refused with a box that names it: the database it leads to is left as it was.
TEST_F(BaseDocumentos, ALinkWhereTheDatabaseStandsIsRefusedAndWhatItLeadsToStaysAsItWas) {
    const std::string red = dir.str() + "/red";
    const std::string ajena = dir.str() + "/ajena";
    fs::create_directories(ajena + "/_NQ");
    const std::string destino = ajena + "/QM480W08.MDB";
    fs::copy_file(korva::testing::stageDir() + "/QM480W08VB.mdb", destino);
    const std::string bytes = korva::testing::readFile(destino);
    struct Caso {
        const char* nombre;
        const char* enlace;  // below the shared folder
        std::string destino;
    };
    const Caso casos[] = {{"the database", "_NQ/NQ08.MDB", destino},
                          {"its folder", "_NQ", ajena + "/_NQ"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(red);
        fs::create_directories(red + "/_NQ");
        fs::remove(red + "/" + c.enlace);
        fs::create_symlink(c.destino, red + "/" + c.enlace);
        box->clear();
        EXPECT_FALSE(base_documentos::booPreparar(red, "E"));
        ASSERT_EQ(box->shown().size(), 1u);
        EXPECT_NE(box->shown()[0].text.find(red + "/" + c.enlace), std::string::npos) << cajas()[0];
        EXPECT_NE(box->shown()[0].text.find("esteka"), std::string::npos) << cajas()[0];
        EXPECT_EQ(korva::testing::readFile(destino), bytes);
        EXPECT_FALSE(fs::exists(ajena + "/_NQ/NQ08.MDB"));
    }
}

// A database that is not one of the attached documents (a returns database put in its
// place) is refused with a box that names it and says so, and keeps every table and row.
TEST_F(BaseDocumentos, ADatabaseThatIsNotTheAttachedDocumentsIsRefusedAndKeptAsItIs) {
    const std::string red = dir.str() + "/red";
    fs::create_directories(red + "/_NQ");
    const std::string ajena = red + "/_NQ/NQ08.MDB";
    fs::copy_file(korva::testing::stageDir() + "/QM480W08VB.mdb", ajena);
    ejecutar(ajena,
             "INSERT INTO PERSONAS (NIF, NOMBRE, CALLE) VALUES ('11111111H', 'ZUBIRI ANE', "
             "'KALE NAGUSIA')");
    const std::string bytes = korva::testing::readFile(ajena);
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        box->clear();
        EXPECT_FALSE(base_documentos::booPreparar(red, idioma));
        ASSERT_EQ(box->shown().size(), 1u);
        EXPECT_NE(box->shown()[0].text.find(ajena), std::string::npos) << cajas()[0];
        EXPECT_NE(box->shown()[0].text.find(std::string(idioma) == "E"
                                                ? "ez da erantsitako dokumentuen datu-basea"
                                                : "no es una base de datos de los documentos"),
                  std::string::npos)
            << cajas()[0];
        EXPECT_EQ(korva::testing::readFile(ajena), bytes);
    }
}

}  // namespace
}  // namespace korva::attached
