#include "platform/trace/trace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "testing/support.h"

namespace korva::platform::trace {
namespace {

// Points the state folder at a folder of the test and restores the environment after it.
class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved("XDG_STATE_HOME", m_xdg);
        saved("HOME", m_home);
        saved("KORVA_TRACE", m_env);
        setenv("XDG_STATE_HOME", dir.str().c_str(), 1);
        unsetenv("KORVA_TRACE");
        setEnabled(false);
    }
    void TearDown() override {
        setEnabled(false);
        restore("XDG_STATE_HOME", m_xdg);
        restore("HOME", m_home);
        restore("KORVA_TRACE", m_env);
    }
    std::string log() const { return korva::testing::readFile(dir.str() + "/korva/trace.log"); }

    korva::testing::TempDir dir;

private:
    static void saved(const char* name, std::optional<std::string>& slot) {
        const char* v = std::getenv(name);
        if (v) slot = v;
    }
    static void restore(const char* name, const std::optional<std::string>& slot) {
        if (slot)
            setenv(name, slot->c_str(), 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> m_xdg, m_home, m_env;
};

TEST_F(TraceTest, OffByDefaultAndOnBySettingOrEnvironment) {
    write("nada");
    EXPECT_FALSE(enabled());
    EXPECT_EQ(log(), "");
    setenv("KORVA_TRACE", "0", 1);
    EXPECT_FALSE(enabled());
    setenv("KORVA_TRACE", "1", 1);
    EXPECT_TRUE(enabled());
    unsetenv("KORVA_TRACE");
    setEnabled(true);
    EXPECT_TRUE(enabled());
}

TEST_F(TraceTest, ALineHoldsTheLayerTheFileAndTheLine) {
    setEnabled(true);
    const int line = __LINE__ + 1;
    write("primera\nsegunda");
    write("otra");
    const std::string text = log();
    EXPECT_NE(text.find(" korva.platform platform/trace/trace_test.cpp:" + std::to_string(line) +
                        ": primera segunda\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(": otra\n"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(logFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(TraceTest, TheStateFolderFallsBackToTheHomeFolder) {
    EXPECT_EQ(logFile(), dir.str() + "/korva/trace.log");
    setenv("HOME", "/home/usuario", 1);
    for (const char* xdg : {"", "relativa"}) {
        setenv("XDG_STATE_HOME", xdg, 1);
        EXPECT_EQ(logFile(), "/home/usuario/.local/state/korva/trace.log");
    }
}

TEST(Trace, LayersComeFromTheSourceTree) {
    EXPECT_EQ(layerOf(__FILE__), "platform");
    EXPECT_EQ(sourceName(__FILE__), "platform/trace/trace_test.cpp");
    EXPECT_EQ(layerOf("../desk/list/ctrlLista.cpp"), "desk");
    EXPECT_EQ(sourceName("../desk/list/ctrlLista.cpp"), "desk/list/ctrlLista.cpp");
    EXPECT_EQ(layerOf("/otra/parte/desk/x.cpp"), "desk");
}

struct MaskCase {
    const char* text;
    const char* masked;
};
const MaskCase kMaskCases[] = {
    {"El NIF 12345678Z no es válido", "El NIF *** no es válido"},
    {"NIE X1234567L, CIF B12345674", "NIE ***, CIF ***"},
    {"WHERE NIF = '00000001R'", "WHERE NIF = '***'"},
    {"Cuenta ES91 2100 0418 4502 0005 1332.", "Cuenta ***."},
    {"Cuenta 2100-0418-45-0200051332", "Cuenta ***"},
    {"Contraseña: s3cr3to y más", "Contraseña: *** y más"},
    {"password=abc123", "password=***"},
    {"PASAHITZA = Gakoa", "PASAHITZA = ***"},
    // What is no tax id, account or password stays as it is.
    {"Clave duplicada en DECLARANTES", "Clave duplicada en DECLARANTES"},
    {"Ejercicio 2008, línea 123, importe 1.234,56", "Ejercicio 2008, línea 123, importe 1.234,56"},
    {"Subscript out of range", "Subscript out of range"},
};

TEST(Trace, TaxIdsAccountsAndPasswordsAreMasked) {
    for (const auto& c : kMaskCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(masked(c.text), c.masked);
    }
}

TEST_F(TraceTest, WrittenTextsAreMasked) {
    setEnabled(true);
    write("NIF 12345678Z");
    EXPECT_EQ(log().find("12345678Z"), std::string::npos);
    EXPECT_NE(log().find("NIF ***"), std::string::npos);
}

}  // namespace
}  // namespace korva::platform::trace
