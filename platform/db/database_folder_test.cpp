// A database opened as a name of an open folder: never through a link, whatever takes the
// folder's place meanwhile; its lock file and journal stay in the folder it was opened in.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/db/database.h"
#include "platform/db/db_testing.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/fs/files.h"
#include "platform/fs/folder_handle.h"

namespace korva::platform::db {
namespace {

namespace sfs = std::filesystem;
using test::failure;
using test::kSchema;
using test::ScratchFolder;

std::set<std::string> namesIn(const sfs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : sfs::directory_iterator(folder)) out.insert(e.path().filename());
    return out;
}

class DatabaseInFolder : public ::testing::Test {
protected:
    void SetUp() override {
        sfs::create_directories(carpeta);
        sfs::create_directories(fuera);
        CreateDatabase(carpeta + "/NQ.MDB")->Execute(kSchema);
        CreateDatabase(ajena)->Execute(kSchema);
        ASSERT_TRUE(handle.open(carpeta));
    }
    // The rows of PERSONAS of the database that the handle's folder holds.
    static int32_t personas(Database& db) {
        return db.OpenRecordset("SELECT * FROM PERSONAS", dbOpenSnapshot)->RecordCount();
    }

    ScratchFolder dir;
    const std::string carpeta = dir.str() + "/red", fuera = dir.str() + "/fuera";
    const std::string ajena = fuera + "/OTRA.MDB";
    fs::FolderHandle handle;
};

// A link under the database's name, its lock file's or its journal's is never followed: the
// open is refused (a shared read goes on without the lock file, as where none can be made),
// and the database the link leads to is left as it was.
TEST_F(DatabaseInFolder, ALinkUnderItsNameOrItsFilesNamesIsNeverFollowed) {
    struct Caso {
        std::string enlace;
        int32_t lectura;  // the failure of a shared read
    };
    const Caso casos[] = {
        {"NQ.MDB", jet::CannotOpen}, {"NQ.MDB.ldb", 0}, {"NQ.MDB-journal", jet::CannotOpen}};
    const std::string antes = fs::readBytes(ajena);
    for (const auto& [enlace, lectura] : casos) {
        SCOPED_TRACE(enlace);
        const std::string nombre = carpeta + "/" + enlace;
        const std::string propia = carpeta + "/.propia";
        if (enlace == "NQ.MDB") sfs::rename(nombre, propia);
        sfs::create_symlink(ajena, nombre);
        EXPECT_EQ(failure([&] { OpenDatabaseIn(handle, "NQ.MDB"); }), jet::CannotOpen);
        EXPECT_EQ(failure([&] { OpenDatabaseIn(handle, "NQ.MDB", false, true); }), lectura);
        EXPECT_EQ(fs::readBytes(ajena), antes);
        EXPECT_EQ(namesIn(fuera), std::set<std::string>{"OTRA.MDB"});
        sfs::remove(nombre);
        if (sfs::exists(propia)) sfs::rename(propia, nombre);
    }
    auto db = OpenDatabaseIn(handle, "NQ.MDB");
    EXPECT_EQ(db->Name(), carpeta + "/NQ.MDB");
    EXPECT_EQ(personas(*db), 3);
}

// Once open, the database is the folder's whatever is renamed or linked in the folder's
// place: its writes, its journal and its lock file stay there, and the link's folder gets
// nothing. The lock is the one of an open by the path: an exclusive open by either is refused
// while the other is open.
TEST_F(DatabaseInFolder, ItWritesIntoTheFolderItWasOpenedInWhateverTakesThatFolderPlace) {
    auto db = OpenDatabaseIn(handle, "NQ.MDB");
    EXPECT_EQ(failure([&] { OpenDatabase(carpeta + "/NQ.MDB", true); }), jet::FileInUse);
    const std::string movida = dir.str() + "/movida";
    sfs::rename(carpeta, movida);
    sfs::create_directory_symlink(fuera, carpeta);
    sfs::copy_file(ajena, fuera + "/NQ.MDB");
    const std::string antes = fs::readBytes(fuera + "/NQ.MDB");
    db->BeginTrans();
    db->Execute("INSERT INTO PERSONAS VALUES ('D4', 'NUEVA')");
    EXPECT_TRUE(sfs::exists(movida + "/NQ.MDB-journal"));
    db->CommitTrans();
    EXPECT_EQ(personas(*db), 4);
    db->Close();
    EXPECT_EQ(fs::readBytes(fuera + "/NQ.MDB"), antes);
    EXPECT_EQ(namesIn(fuera), (std::set<std::string>{"OTRA.MDB", "NQ.MDB"}));
    EXPECT_EQ(namesIn(movida), std::set<std::string>{"NQ.MDB"});
    EXPECT_EQ(personas(*OpenDatabase(movida + "/NQ.MDB")), 4);

    fs::FolderHandle movidaHandle;
    ASSERT_TRUE(movidaHandle.open(movida));
    auto compartida = OpenDatabase(movida + "/NQ.MDB");
    EXPECT_EQ(failure([&] { OpenDatabaseIn(movidaHandle, "NQ.MDB", true); }), jet::FileInUse);
    compartida->Close();
    EXPECT_EQ(failure([&] { OpenDatabaseIn(movidaHandle, "NQ.MDB", true)->Close(); }), 0);
}

}  // namespace
}  // namespace korva::platform::db
