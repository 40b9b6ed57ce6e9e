#pragma once
// For tests only: an FTP server on 127.0.0.1 over a temporary folder, a local folder for
// the downloads, the scripted message sink and a fixed clock for the dated error lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/date.h"
#include "platform/net/servers_testing.h"
#include "testing/support.h"

namespace korva::ftp_testing {

using platform::net::testing::LocalServer;

inline constexpr const char* kUser = "korva";
inline constexpr const char* kPassword = "clave con blancos";
inline constexpr const char* kLinePrefix = "2008-03-04,05:06:07 => ";

class FtpFixture : public ::testing::Test {
protected:
    FtpFixture() : server(platform::net::testing::kFtpServer, {root.str(), kUser, kPassword}) {
        korva::testing::ensureQtApp();
        korva::testing::sink();
        platform::setClock([] { return platform::Date::fromParts(2008, 3, 4, 5, 6, 7); });
    }
    ~FtpFixture() override { platform::setClock({}); }

    std::string at(const std::string& relative) const { return local.str() + "/" + relative; }

    korva::testing::TempDir root;   // the server's files
    korva::testing::TempDir local;  // where they go
    LocalServer server;
};

// An address where nothing listens: a transfer that connects would fail.
inline constexpr const char* kNobodyListens = "127.0.0.1:1";

// The transfer window while it is shown, or nullptr.
inline QWidget* transferWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "F_FTP" && w->isVisible()) return w;
    return nullptr;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

inline std::vector<std::string> texts(const platform::CollectionPtr& c) {
    std::vector<std::string> out;
    if (c)
        for (auto& v : *c) out.push_back(v.toString());
    return out;
}

}  // namespace korva::ftp_testing
