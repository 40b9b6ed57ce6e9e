/*
 * Feeds paths that carry a NUL to the file, folder, lock and process calls and checks that each
 * refuses them without touching the disk. Calls that throw sit in a table of named actions, each
 * expected to raise BadFileName; calls that report by their result are checked one by one for
 * false. The folder's entries are recorded before the calls and compared after the last, together
 * with the contents of two files, so a call that acted on the part before the NUL shows even if it
 * also reported a failure.
 */
#include "platform/fs/path_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/fs/files.h"
#include "platform/fs/folder_handle.h"
#include "platform/fs/lock.h"
#include "platform/fs/process.h"
#include "platform/runtime/runtime_error.h"
#include "testing/support.h"

namespace korva::platform::fs {
namespace {

using korva::testing::failureOf;
using korva::testing::readFile;
using korva::testing::TempDir;

// Names only, without going down into subfolders. A set, because directory_iterator promises no
// order and two listings must compare equal.
std::set<std::string> entriesOf(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// A path with a NUL would name, for the system, the file before the NUL: every call refuses
// it whole and touches nothing, neither that file nor anything beside it.
TEST(PathCheck, APathWithANulIsRefusedBeforeAnyFileIsTouched) {
    TempDir dir;
    const std::string bd = dir.write("R.MDB", "datos");
    const std::string otro = dir.write("otro", "otro");
    std::filesystem::create_directory(dir.path() / "sub");
    // The NUL is added as a counted string, since a plain "\0" literal would append nothing. A
    // call that used only the C text of this path would reach the real R.MDB.
    const std::string conNul = bd + std::string(1, '\0') + "x";
    // The part before the NUL is an existing empty folder, so a removal by the shortened name
    // would have something to remove.
    const std::string carpetaConNul = dir.str() + "/sub" + std::string(1, '\0') + "x";
    const std::set<std::string> antes = entriesOf(dir.str());

    struct Case {
        const char* what;
        std::function<void()> action;
    };
    // The lambdas capture the locals by reference and run in the loop below, while those still
    // exist. The numbered-file prefix is given the length 6, five characters and the NUL; without
    // it the string would end at five.
    const Case cases[] = {
        {"attributes", [&] { GetAttr(conNul); }},
        {"set attributes", [&] { SetAttr(conNul, vbReadOnly); }},
        {"listing", [&] { Dir(conNul); }},
        {"length", [&] { FileLen(conNul); }},
        {"date", [&] { FileDateTime(conNul); }},
        {"set date", [&] { setFileDateTime(conNul, Date::fromParts(2001, 1, 1, 0, 0, 0)); }},
        {"copy from", [&] { FileCopy(conNul, dir.str() + "/copia"); }},
        {"copy onto", [&] { FileCopy(otro, conNul); }},
        {"unsynced copy onto", [&] { FileCopyUnsynced(otro, conNul); }},
        {"bytes copied onto", [&] { writeCopyUnsynced(conNul, {"x"}); }},
        {"copy to a new file", [&] { copyToNewFile(otro, conNul); }},
        {"sync", [&] { syncFile(conNul); }},
        {"kill", [&] { Kill(conNul); }},
        {"rename from", [&] { Name(conNul, dir.str() + "/nuevo"); }},
        {"rename onto", [&] { Name(otro, conNul); }},
        {"move onto", [&] { moveFile(otro, conNul); }},
        {"make a folder", [&] { MkDir(carpetaConNul); }},
        {"remove a folder", [&] { RmDir(carpetaConNul); }},
        {"read", [&] { readBytes(conNul); }},
        {"write", [&] { writeBytes(conNul, "nada"); }},
        {"write lines", [&] { writeLines(conNul, {"nada"}); }},
        {"temporary file", [&] { createTempFile("t", ".tmp", carpetaConNul); }},
        {"numbered file",
         [&] { createNumberedFile(dir.str(), std::string("R.MDB\0", 6), 1, "", 1, 9); }},
        {"copy into a folder",
         [&] {
             // The folder is opened by a good path, so the expected error can only come from the
             // path given to the copy.
             FolderHandle carpeta;
             ASSERT_TRUE(carpeta.open(dir.str()));
             carpeta.copyIn(conNul, "copia", false);
         }},
        {"copy out of a folder",
         [&] {
             FolderHandle carpeta;
             ASSERT_TRUE(carpeta.open(dir.str()));
             carpeta.copyOut("otro", conNul);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failureOf(c.action), err::BadFileName);
    }

    EXPECT_FALSE(fileExists(conNul));
    EXPECT_FALSE(folderExists(carpetaConNul));
    EXPECT_FALSE(makeFolders(carpetaConNul));
    EXPECT_FALSE(createExclusive(conNul));
    EXPECT_FALSE(isLocked(conNul));
    FolderHandle carpeta;
    EXPECT_FALSE(carpeta.open(carpetaConNul));
    {
        // A lock that goes with its last holder would take the file before the NUL with it.
        FileLock lock;
        lock.setRemoveWhenLast(true);
        EXPECT_FALSE(lock.tryLock(conNul + ".ldb", true, true));
        EXPECT_EQ(lock.openError(), EINVAL);
    }

    // A program is started with its path and each argument whole or not at all.
    const std::string nul(1, '\0');
    // One object serves the three starts, as start() clears the earlier state first. They put the
    // NUL in the program, an argument and the working folder in turn; error() then speaks of the
    // third.
    Process p;
    EXPECT_FALSE(p.start("/bin/sh" + nul + "x", {"-c", "touch " + dir.str() + "/hecho"}));
    EXPECT_FALSE(p.start("/bin/sh", {"-c", "touch " + dir.str() + "/hecho" + nul + "x"}));
    EXPECT_FALSE(p.start("/bin/sh", {"-c", "touch hecho"}, carpetaConNul));
    EXPECT_FALSE(p.error().empty());

    // The listing shows files made or removed; the contents are compared too because a copy onto
    // R.MDB would leave the names unchanged.
    EXPECT_EQ(entriesOf(dir.str()), antes);
    EXPECT_EQ(readFile(bd), "datos");
    EXPECT_EQ(readFile(otro), "otro");
    EXPECT_FALSE(holdsNul(bd));
}

}  // namespace
}  // namespace korva::platform::fs
