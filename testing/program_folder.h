#pragma once
// An installed program folder for tests: a fresh folder made the program folder while the
// object lives, and read-only, as `cmake --install` leaves it. Whoever runs the tests as root
// may still write into it, so `contents()` is how a test tells that nothing was written.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "testing/support.h"

namespace korva::testing {

class ReadOnlyProgramFolder {
public:
    // `files`: name -> bytes of what the installation provides.
    explicit ReadOnlyProgramFolder(const std::map<std::string, std::string>& files = {});
    ~ReadOnlyProgramFolder();
    ReadOnlyProgramFolder(const ReadOnlyProgramFolder&) = delete;
    ReadOnlyProgramFolder& operator=(const ReadOnlyProgramFolder&) = delete;

    const std::string& str() const { return m_folder; }
    // Every entry of the folder, by name, with its bytes ("<folder>" for a folder).
    std::map<std::string, std::string> contents() const;

private:
    TempDir m_dir;
    std::string m_folder;
    std::string m_before;
};

// One user of the program, with a home of his own: while `run` runs, his configuration
// folder ($XDG_CONFIG_HOME) is the one the program uses.
class UserAccount {
public:
    UserAccount() = default;
    UserAccount(const UserAccount&) = delete;
    UserAccount& operator=(const UserAccount&) = delete;
    void run(const std::function<void()>& fn) const;
    // The folder the program keeps this user's settings files in.
    std::string settingsFolder() const { return m_home.str() + "/config/korva"; }

private:
    TempDir m_home;
};

// One setting of a settings file the program writes for each user.
struct PerUserSetting {
    std::string file;     // the settings file's name
    std::string section;  // where it stands in the file
    std::string key;
    std::function<void(const std::string&)> save;  // as the program saves it
    std::function<std::string()> load;             // as the program reads it back
    std::string first, second;                     // what two users save
    std::string unset;                             // what a user who saved nothing reads
};

// With a read-only program folder: what a user saves is written into his own settings
// folder (the file, section and key named) and read back from there, another user keeps
// a value of his own, and the program folder stays exactly as installed.
void expectKeptPerUser(const PerUserSetting& setting);

// The fixture of such tests: a Qt application, and a failure for every message box shown.
class PerUserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureQtApp();
        box = &sink();
    }
    void TearDown() override {
        for (const auto& b : box->shown()) ADD_FAILURE() << b.title << ": " << b.text;
    }
    platform::ui::ScriptedSink* box = nullptr;
};

}  // namespace korva::testing
