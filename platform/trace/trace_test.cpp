#include "platform/trace/trace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
        setEnabled(true);
    }
    void TearDown() override {
        setEnabled(true);
        restore("XDG_STATE_HOME", m_xdg);
        restore("HOME", m_home);
        restore("KORVA_TRACE", m_env);
    }
    std::string log() const { return korva::testing::readFile(dir.str() + "/korva/trace.log"); }
    std::string older() const { return korva::testing::readFile(dir.str() + "/korva/trace.log.1"); }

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

// KORVA_TRACE decides when it is set, the program's setting when it is not.
TEST_F(TraceTest, OnByDefaultAndOffBySettingOrEnvironment) {
    struct Case {
        const char* env;  // nullptr: not set
        bool setting, on;
    };
    const Case cases[] = {
        {nullptr, true, true}, {nullptr, false, false}, {"", true, true},   {"", false, false},
        {"0", true, false},    {"0", false, false},     {"1", false, true}, {"1", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.env ? c.env : "(unset)") + (c.setting ? " on" : " off"));
        if (c.env)
            setenv("KORVA_TRACE", c.env, 1);
        else
            unsetenv("KORVA_TRACE");
        setEnabled(c.setting);
        EXPECT_EQ(enabled(), c.on);
        const size_t before = log().size();
        write("línea");
        EXPECT_EQ(log().size() > before, c.on);
    }
}

TEST_F(TraceTest, ALineHoldsTheLayerTheFileAndTheLine) {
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
    EXPECT_EQ(olderLogFile(), dir.str() + "/korva/trace.log.1");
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
    // Tax ids written with dots, blanks or hyphens, in capitals or not.
    {"NIF 12.345.678-Z.", "NIF ***."},
    {"NIF 12 345 678 Z, otro", "NIF ***, otro"},
    {"nif 12345678-z", "nif ***"},
    {"NIF 1.234.567-L", "NIF ***"},
    {"NIE X-1234567-L", "NIE ***"},
    {"NIE y 1234567 t", "NIE ***"},
    {"NIE Z.1.234.567.R", "NIE ***"},
    {"CIF B-12.345.674", "CIF ***"},
    {"CIF b 12345674", "CIF ***"},
    {"CIF Q-2826000-H", "CIF ***"},
    // Accounts and IBANs, whole or in groups, in capitals or not.
    {"Cuenta ES91 2100 0418 4502 0005 1332.", "Cuenta ***."},
    {"Cuenta es91 2100 0418 4502 0005 1332 de", "Cuenta *** de"},
    {"IBAN es9121000418450200051332", "IBAN ***"},
    {"IBAN ES91-2100-0418-4502-0005-1332", "IBAN ***"},
    {"IBAN DE89 3704 0044 0532 0130 00", "IBAN ***"},
    {"Cuenta 2100-0418-45-0200051332", "Cuenta ***"},
    {"Cuenta 2100 0418 45 0200051332", "Cuenta ***"},
    {"IBAN ES 79 2100 0813 6101 2345 6789", "IBAN ***"},
    {"iban es-79-2100-0813-6101-2345-6789.", "iban ***."},
    {"IBAN ES79.2100.0813.6101.2345.6789", "IBAN ***"},
    {"Cuenta 2100.0418.45.0200051332", "Cuenta ***"},
    {"IBAN ES 7921000813610123456789", "IBAN ***"},
    {"IBAN ES79/2100/0813/6101/2345/6789", "IBAN ***"},
    // A password's whole value, up to the end of the line or the next field separator.
    {"Contraseña: s3cr3to y más", "Contraseña: ***"},
    {"Contraseña: abre sesamo44", "Contraseña: ***"},
    {"CONTRASEÑA=abre sesamo44\nsigue", "CONTRASEÑA=***\nsigue"},
    {"password=abc123", "password=***"},
    {"PASAHITZA = Gakoa", "PASAHITZA = ***"},
    {"DSN=korva;UID=pepe;PWD=ab cd;APP=x", "DSN=korva;UID=pepe;PWD=***;APP=x"},
    {"?user=pepe&pass=secreto&x=1", "?user=pepe&pass=***&x=1"},
    {"{\"password\": \"abc\"}", "{\"password\": ***"},
    {"clave: uno dos\ttres", "clave: ***\ttres"},
    // A label of several words: the password's name and what it is for.
    {"clave de acceso: Sesamo.15", "clave de acceso: ***"},
    {"Contraseña del usuario = Sesamo.15", "Contraseña del usuario = ***"},
    {"Password for korva: Sesamo.15; sigue", "Password for korva: ***; sigue"},
    {"contraseña del usuario korva: Sesamo.50", "contraseña del usuario korva: ***"},
    // A password named in a sentence, in Spanish, English or Basque.
    {"la contraseña de korva es Sesamo.32", "la contraseña de korva es ***"},
    {"La clave es Sesamo.32; sigue", "La clave es ***; sigue"},
    {"the password for korva is Sesamo.32", "the password for korva is ***"},
    {"korvaren pasahitza Sesamo.32 da", "korvaren pasahitza *** da"},
    {"La contraseña nueva es Sesamo.32", "La contraseña nueva es ***"},
    {"Password for user korva is Sesamo.56", "Password for user korva is ***"},
    {"pasahitza da Sesamo.55", "pasahitza da ***"},
    {"Pasahitza: Sesamo.32", "Pasahitza: ***"},
    {"La contraseña es incorrecta", "La contraseña es incorrecta"},
    {"Pasahitza okerra da", "Pasahitza okerra da"},
    {"La contraseña del usuario korva es incorrecta",
     "La contraseña del usuario korva es incorrecta"},
    {"La contraseña nueva es obligatoria", "La contraseña nueva es obligatoria"},
    {"Pasahitza da beharrezkoa", "Pasahitza da beharrezkoa"},
    // The credentials of an HTTP authorization, whatever their scheme.
    {"Authorization: Basic a29ydmE6U2VzYW1vLjMy", "Authorization: Basic ***"},
    {"authorization: bearer eyJhbGciOiJIUzI1NiJ9.e30.x\r\nHost: a",
     "authorization: bearer ***\r\nHost: a"},
    {"Proxy-Authorization: Basic dTpw", "Proxy-Authorization: Basic ***"},
    // The user and password of an address, whatever its scheme.
    {"Descarga de ftp://anonimo:s3cr3to@ftp.example.invalid/x.ini: 67",
     "Descarga de ftp://ftp.example.invalid/x.ini: 67"},
    {"HTTPS://USUARIO:CLAVE@HOST.EXAMPLE.INVALID/A", "HTTPS://HOST.EXAMPLE.INVALID/A"},
    {"ftp://solo_usuario@host/a", "ftp://host/a"},
    {"ftp://u:p@ss@host/a y http://v:w@otro", "ftp://host/a y http://otro"},
    // and of one written without a scheme.
    {"korva:Sesamo.99@127.0.0.1", "127.0.0.1"},
    {"Conexión (korva:Sesamo.99@127.0.0.1:2121/datos)", "Conexión (127.0.0.1:2121/datos)"},
    {"u:p@ss@host.example.invalid", "host.example.invalid"},
    // What is no tax id, account or password stays as it is.
    {"Clave duplicada en DECLARANTES", "Clave duplicada en DECLARANTES"},
    {"Ejercicio 2008, línea 123, importe 1.234,56", "Ejercicio 2008, línea 123, importe 1.234,56"},
    {"Importe 1.234.567,89 en 2008", "Importe 1.234.567,89 en 2008"},
    {"Teléfono 944 123 456", "Teléfono 944 123 456"},
    {"Subscript out of range", "Subscript out of range"},
    {"http://host.example.invalid/a@b", "http://host.example.invalid/a@b"},
    {"correo pepe@example.invalid", "correo pepe@example.invalid"},
    {"mailto:pepe@example.invalid", "mailto:pepe@example.invalid"},
    {"A las 10:30 escribió pepe@example.invalid", "A las 10:30 escribió pepe@example.invalid"},
    {"Clave de acceso incorrecta", "Clave de acceso incorrecta"},
    {"Modelo 110, periodo 1T, ejercicio 2008", "Modelo 110, periodo 1T, ejercicio 2008"},
    {"Fecha 2008/03/31, carpeta ES/2008/0813", "Fecha 2008/03/31, carpeta ES/2008/0813"},
};

TEST(Trace, TaxIdsAccountsAndPasswordsAreMasked) {
    for (const auto& c : kMaskCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(masked(c.text), c.masked);
    }
}

TEST(Trace, AddressesLoseTheirUserAndPasswordAndNothingElse) {
    EXPECT_EQ(withoutCredentials("No se pudo conectar.\r\n\r\nFTP://U:P@HOST/A.INI"),
              "No se pudo conectar.\r\n\r\nFTP://HOST/A.INI");
    EXPECT_EQ(withoutCredentials("El NIF 12345678Z, contraseña: x"),
              "El NIF 12345678Z, contraseña: x");
}

// Every secret of the table above, written as a line of its own: none reaches the file.
TEST_F(TraceTest, WrittenTextsAreMasked) {
    const std::vector<std::string> secrets = {
        "12345678Z",      "12.345.678-Z",  "12 345 678 Z", "X-1234567-L", "B-12.345.674",
        "2100 0418 4502", "es91",          "0200051332",   "s3cr3to",     "sesamo44",
        "abre",           "abc123",        "Gakoa",        "ab cd",       "secreto",
        "anonimo",        "USUARIO:CLAVE", "solo_usuario", "1332",        "1234567",
        "ES 79",          "6789",          "Sesamo",
    };
    for (const auto& c : kMaskCases) write(c.text);
    const std::string text = log();
    for (const std::string& secret : secrets) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(text.find(secret), std::string::npos);
    }
    EXPECT_NE(text.find("NIF ***"), std::string::npos);
}

// The line that makes the file pass the limit is the last one of the older part; the next
// one starts a new file, and the next older part replaces the one before.
TEST_F(TraceTest, TheLogPastItsLimitBecomesTheOlderPart) {
    const std::string half(kLogLimit / 2, 'a');
    write("primera " + half);
    EXPECT_EQ(older(), "");
    write("segunda " + half);
    EXPECT_FALSE(std::filesystem::exists(logFile()));
    const std::string first = older();
    EXPECT_GT(static_cast<long long>(first.size()), kLogLimit);
    EXPECT_NE(first.find(": primera a"), std::string::npos);
    EXPECT_NE(first.find(": segunda a"), std::string::npos);

    write("tercera");
    EXPECT_NE(log().find(": tercera\n"), std::string::npos);
    EXPECT_EQ(older(), first);
    write("cuarta " + half);
    write("quinta " + half);
    EXPECT_FALSE(std::filesystem::exists(logFile()));
    EXPECT_EQ(older().find(": primera"), std::string::npos);
    EXPECT_NE(older().find(": tercera\n"), std::string::npos);
    EXPECT_NE(older().find(": quinta a"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(olderLogFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Processes that write at once across a renaming lose no line: each one is in the file or in
// the one older part, whole.
TEST_F(TraceTest, WritersInSeveralProcessesShareTheRenaming) {
    constexpr int kWriters = 4, kLines = 40;
    const std::string filler(10000, 'b');  // 4 x 40 lines of 10 kB: one renaming
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0; i < kLines; ++i)
                write("escritor " + std::string(1, char('A' + w)) + " linea " + std::to_string(i) +
                      " " + filler);
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string all = older() + log();
    EXPECT_NE(older(), "");
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kLines; ++i) {
            const std::string line = ": escritor " + std::string(1, char('A' + w)) + " linea " +
                                     std::to_string(i) + " " + filler + "\n";
            EXPECT_NE(all.find(line), std::string::npos) << line.substr(0, 30);
        }
}

}  // namespace
}  // namespace korva::platform::trace
