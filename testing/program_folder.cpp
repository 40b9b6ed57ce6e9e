/*
 * Stages a read-only program folder and separate users, and checks with them that a setting is
 * kept per user. The program folder is one value for the whole process: the constructor replaces
 * it and the destructor puts the earlier one back, so these objects must be nested, not
 * overlapped. The check saves as one user, then another, and compares what the program reads with
 * what the file holds.
 */
#include "testing/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/folders.h"
#include "platform/ini/ini.h"

namespace korva::testing {

namespace fs = std::filesystem;

ReadOnlyProgramFolder::ReadOnlyProgramFolder(const std::map<std::string, std::string>& files)
    : m_folder(m_dir.str() + "/programa"), m_before(platform::fs::programFolder()) {
    fs::create_directories(m_folder);
    for (const auto& [name, bytes] : files) m_dir.write("programa/" + name, bytes);
    for (const auto& e : fs::directory_iterator(m_folder))
        fs::permissions(e.path(),
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Comes after the files are written, since without write permission on the folder none could
    // be created.
    fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    platform::fs::setProgramFolder(m_folder);
}

ReadOnlyProgramFolder::~ReadOnlyProgramFolder() {
    platform::fs::setProgramFolder(m_before);
    // With an error code a failure does not throw out of the destructor. Members are destroyed
    // after this body, so m_dir still exists here.
    std::error_code ec;
    // Writable again, so that the folder can be removed.
    fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add, ec);
}

std::map<std::string, std::string> ReadOnlyProgramFolder::contents() const {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::directory_iterator(m_folder))
        r[e.path().filename().string()] =
            e.is_regular_file() ? readFile(e.path().string()) : "<folder>";
    return r;
}

void UserAccount::run(const std::function<void()>& fn) const {
    ScopedEnv config("XDG_CONFIG_HOME", m_home.str() + "/config");
    fn();
}

void expectKeptPerUser(const PerUserSetting& s) {
    SCOPED_TRACE(s.file);
    ReadOnlyProgramFolder program;
    const auto installed = program.contents();
    UserAccount a, b;
    auto stored = [&](const UserAccount& u) {
        return platform::ini::readString(u.settingsFolder() + "/" + s.file, s.section, s.key,
                                         "<none>");
    };
    a.run([&] {
        EXPECT_EQ(s.load(), s.unset);
        s.save(s.first);
        EXPECT_EQ(s.load(), s.first);
    });
    EXPECT_EQ(stored(a), s.first);
    b.run([&] {
        EXPECT_EQ(s.load(), s.unset) << "another user's value";
        s.save(s.second);
        EXPECT_EQ(s.load(), s.second);
    });
    EXPECT_EQ(stored(b), s.second);
    // Back to the first user: a value shared between both would now read as s.second.
    a.run([&] { EXPECT_EQ(s.load(), s.first); });
    EXPECT_EQ(program.contents(), installed);
}

}  // namespace korva::testing
