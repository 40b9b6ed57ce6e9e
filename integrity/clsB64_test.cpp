/*
 * Tests the coder on texts, whole files and alphabets. File output is compared with GNU base64,
 * run as a child process and adapted by small helpers: one turns its line ends into CR LF between
 * lines, another maps the standard alphabet to a different one, so the same reference serves for
 * both. Tests on the fixture use the standard alphabet, while the alphabet tests create their own
 * object and choose. Several inputs are sized to fall on the edges of the coder's lines and
 * blocks, and must change if those sizes do.
 */
#include "integrity/clsB64.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "integrity/integrity_settings.h"
#include "testing/support.h"

extern char** environ;

namespace korva {
namespace {

using korva::testing::readFile;
using korva::testing::TempDir;

// The seed depends on the length alone, so a given size yields the same bytes in every run and a
// failure can be repeated.
std::string randomBytes(size_t n) {
    std::mt19937 gen(static_cast<uint32_t>(n) + 11);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen());
    return s;
}

// GNU base64 over a file: its output, with "-d" the decoded bytes.
std::string gnuBase64(const std::vector<std::string>& options, const std::string& file) {
    // A folder of its own, so the output cannot overwrite anything beside the input.
    TempDir dir;
    std::string out = dir.str() + "/out";
    std::vector<std::string> args = {"base64"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(file);
    std::vector<char*> argv;
    // These pointers lead into args, which must stay unchanged until the process is started.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, "/usr/bin/base64", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // EXPECT, since the function returns a string and ASSERT would need it to return nothing.
    EXPECT_EQ(rc, 0);
    int status = 0;
    // The output file is complete once the child has ended, so the wait must come before readFile.
    waitpid(pid, &status, 0);
    EXPECT_EQ(status, 0);
    return readFile(out);
}

// GNU's lines end with LF, the last one too; ours are separated by CR LF.
std::string withCrLfBetweenLines(std::string gnu) {
    // The final LF goes first, so that just the separators are left to convert: "a\nb\n" becomes
    // "a\r\nb". Empty output stays empty.
    if (!gnu.empty() && gnu.back() == '\n') gnu.pop_back();
    std::string out;
    for (char c : gnu) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Replaces each character of `from` by the one at the same place in `to`, which must be at least
// as long. Anything else, such as "=", CR and LF, stays. Each character is looked up once, so two
// that swap places do not undo each other.
std::string translate(const std::string& s, const std::string& from, const std::string& to) {
    std::string out = s;
    for (auto& c : out) {
        size_t at = from.find(c);
        if (at != std::string::npos) c = to[at];
    }
    return out;
}

std::string lastError(const clsB64& b64) {
    // The collection counts from 1, so the item at Count() is the latest error.
    return b64.colErrores && b64.colErrores->Count() > 0
               ? b64.colErrores->Item(b64.colErrores->Count()).toString()
               : std::string();
}

class clsB64Standard : public ::testing::Test {
protected:
    clsB64Standard() { b64.booInicializarModoStandard(); }
    std::string encode(const std::string& text, bool lines = false) {
        std::string out;
        EXPECT_TRUE(b64.booCodificarCadena(text, out, lines));
        return out;
    }
    std::string decode(const std::string& text) {
        // Starts with a text, so that decoding "" passes only if the call really empties it.
        std::string out = "previous";
        EXPECT_TRUE(b64.booDecodificarCadena(text, out)) << lastError(b64);
        return out;
    }
    clsB64 b64;
    TempDir dir;
};

TEST_F(clsB64Standard, TextsEncodeAndDecodeBack) {
    // The first three cases cover a whole group and both paddings. "año" shows that texts are
    // coded as ANSI: its three bytes 61 F1 6F make one group, while UTF-8 would take four bytes
    // and need padding.
    const std::pair<const char*, const char*> cases[] = {
        {"Man", "TWFu"}, {"Ma", "TWE="}, {"M", "TQ=="}, {"", ""}, {"año", "YfFv"},
    };
    for (const auto& [text, encoded] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(encode(text), encoded);
        EXPECT_EQ(decode(encoded), text);
    }
    // CR LF pairs and "=" are passed over wherever they stand.
    for (const char* variant : {"TW\r\nFu", "T=W=Fu==", "TWFu\r\n", "\r\nT\r\nW=\r\nFu"}) {
        SCOPED_TRACE(variant);
        EXPECT_EQ(decode(variant), "Man");
    }
}

TEST_F(clsB64Standard, LineBreaksComeAfterEvery76Characters) {
    // 57 bytes fill one line exactly, and no break follows it.
    std::string a57 = encode(std::string(57, 'x'), true);
    EXPECT_EQ(a57.size(), 76u);
    EXPECT_EQ(a57.find('\r'), std::string::npos);
    std::string a58 = encode(std::string(58, 'x'), true);
    // 76 characters, CR LF and a last group of four, of which "==" stands at 80.
    ASSERT_EQ(a58.size(), 82u);
    EXPECT_EQ(a58.substr(76, 2), "\r\n");
    EXPECT_EQ(a58.substr(80), "==");
    std::string a114 = encode(std::string(114, 'x'), true);
    ASSERT_EQ(a114.size(), 154u);
    EXPECT_EQ(a114.substr(76, 2), "\r\n");
    // The search starts after the one break, at 76 and 77, and shows that the second full line has
    // none behind it.
    EXPECT_EQ(a114.find('\r', 78), std::string::npos);
    EXPECT_EQ(decode(a114), std::string(114, 'x'));
}

TEST_F(clsB64Standard, ACharacterOutsideTheAlphabetIsAFailure) {
    // A CR or LF on its own is a character like any other outside the alphabet.
    for (const char* bad : {"TW Fu", "TW*u", "TWFu\t", "TWñu", "TW€u", "TW\rFu", "TW\nFu", "TWFu\n",
                            "TWFu\r", "TW\n\rFu", "TW\r\r\nFu"}) {
        SCOPED_TRACE(bad);
        std::string out = "previous";
        EXPECT_FALSE(b64.booDecodificarCadena(bad, out));
        // A failed decoding must leave the caller's text alone.
        EXPECT_EQ(out, "previous");
        // The shorter name matches both sources of the error: booDecodificarCadena for characters
        // with no ANSI code and booDecodificarEnByteArray for those outside the alphabet.
        EXPECT_NE(lastError(b64).find("booDecodificar"), std::string::npos) << lastError(b64);
    }
    std::string out;
    EXPECT_FALSE(b64.booCodificarCadena("ā", out, false));
    EXPECT_EQ(lastError(b64).rfind("booCodificarCadena: ", 0), 0u);
}

TEST_F(clsB64Standard, FilesMatchGnuBase64) {
    // 0 to 3 cover the paddings and 56 to 58 the end of a line. 57 * 4096 + 5 runs five bytes past
    // one encoding block, and 1048577 bytes encode to 1398104 characters, more than one decoding
    // block.
    for (size_t n : {0, 1, 2, 3, 56, 57, 58, 114, 1000, 3000, 3001, 57 * 4096 + 5, 1048576 + 1}) {
        SCOPED_TRACE(n);
        std::string bytes = randomBytes(n);
        std::string source = dir.write("in.bin", bytes);
        std::string lines = dir.str() + "/lines.b64";
        std::string flat = dir.str() + "/flat.b64";
        std::string back = dir.str() + "/back.bin";
        bool breaks = true;
        ASSERT_TRUE(b64.booCodificarFichero(source, lines, breaks)) << lastError(b64);
        EXPECT_EQ(readFile(lines), withCrLfBetweenLines(gnuBase64({"-w", "76"}, source)));
        ASSERT_TRUE(b64.booCodificarFichero(source, flat, false));
        std::string gnuFlat = gnuBase64({"-w", "0"}, source);
        EXPECT_EQ(readFile(flat), gnuFlat);
        size_t length = 4 * ((n + 2) / 3);
        // Two more characters for each line after the first. For 58 bytes length is 80, and 79 /
        // 76 gives one break, 82 in all. The test for zero keeps the unsigned subtraction from
        // wrapping round.
        EXPECT_EQ(readFile(lines).size(), length + (length > 0 ? (length - 1) / 76 * 2 : 0));

        ASSERT_TRUE(b64.booDecodificarFichero(lines, back)) << lastError(b64);
        EXPECT_EQ(readFile(back), bytes);
        // GNU needs -i here to ignore the CR characters.
        EXPECT_EQ(gnuBase64({"-d", "-i"}, lines), bytes);
        // GNU's own output ends its lines with a lone LF, which is no CR LF pair.
        std::string gnu = dir.write("gnu.b64", gnuBase64({"-w", "76"}, source));
        // With n == 0 there is no line and so no LF, and the decoding succeeds. Every other size
        // ends in a lone LF and must fail.
        EXPECT_EQ(b64.booDecodificarFichero(gnu, back), n == 0) << lastError(b64);
    }
}

TEST_F(clsB64Standard, FileFailuresAreRecordedAndLeaveNoTarget) {
    std::string source = dir.write("in.bin", "Man");
    std::string folderTarget = dir.str() + "/folder";
    // A directory with something inside stands where the target should go, and deleting a file
    // does not remove it.
    std::filesystem::create_directories(folderTarget + "/inside");
    std::string missing = dir.str() + "/missing.bin";
    bool breaks = true;
    EXPECT_FALSE(b64.booCodificarFichero(source, folderTarget, breaks));
    EXPECT_EQ(lastError(b64), "booCodificarFichero: No se pudo eliminar: " + folderTarget);
    // Errors add up over calls while the alphabet stays the same, so the new ones are counted from
    // here.
    int before = b64.colErrores->Count();
    EXPECT_FALSE(b64.booDecodificarFichero(missing, folderTarget));
    // Two faults in one call, both recorded: the target that cannot be deleted and then the
    // missing source.
    ASSERT_EQ(b64.colErrores->Count(), before + 2);
    EXPECT_EQ(b64.colErrores->Item(before + 1).toString(),
              "booDecodificarFichero: No se pudo eliminar: " + folderTarget);
    EXPECT_EQ(lastError(b64), "booDecodificarFichero: No se encuentra: " + missing);

    // An encoded file with a stray character: false, and no half-written target.
    std::string bad = dir.write("bad.b64", std::string(8000, 'A') + "*AAA");
    // The old contents must go too, since the target is deleted before decoding starts.
    std::string target = dir.write("out.bin", "old");
    EXPECT_FALSE(b64.booDecodificarFichero(bad, target));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_NE(lastError(b64).find("8001"), std::string::npos) << lastError(b64);

    // Empty files code to empty files.
    std::string empty = dir.write("empty", "");
    EXPECT_TRUE(b64.booCodificarFichero(empty, target, breaks));
    EXPECT_EQ(readFile(target), "");
    EXPECT_TRUE(b64.booDecodificarFichero(empty, target));
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(readFile(target), "");
}

// A file is decoded in blocks: a CR LF pair split between two blocks is passed over; a CR
// that ends a block without its LF, or ends the file, is refused where it stands.
TEST_F(clsB64Standard, ACrLfPairSplitBetweenBlocksIsPassedOverAndALoneCrIsNot) {
    const std::string antes(1048575, 'A');  // the CR is the last character of the first block
    struct Caso {
        const char* nombre;
        std::string contenido;
        int codigo;  // of the character refused, 0 when the file decodes
        int64_t posicion;
    };
    // The third case fills one block exactly, so the CR is refused by the empty read that follows.
    // In the second, the CR is detected in the next block but reported at its own position,
    // 1048576. In the last, no CR is waiting, so the LF itself is refused.
    const Caso casos[] = {
        {"pair across the blocks", antes + "\r\nA", 0, 0},
        {"CR and a letter across the blocks", antes + "\rAA", 13, 1048576},
        {"CR at the end of the first block and of the file", antes + "\r", 13, 1048576},
        {"CR at the end of a short file", "TWFu\r", 13, 5},
        {"LF first in the second block", std::string(1048576, 'A') + "\nAAA", 10, 1048577},
    };
    const std::string target = dir.str() + "/out.bin";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string source = dir.write("in.b64", c.contenido);
        EXPECT_EQ(b64.booDecodificarFichero(source, target), c.codigo == 0) << lastError(b64);
        if (c.codigo == 0) {
            // 1048576 letters "A", each worth zero, make 262144 groups and so 786432 zero bytes.
            EXPECT_EQ(readFile(target), std::string(786432, '\0'));
            continue;
        }
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(lastError(b64), "booDecodificarEnByteArray: El carácter de código " +
                                      std::to_string(c.codigo) + " en la posición " +
                                      std::to_string(c.posicion) + " no pertenece al alfabeto.");
    }
}

TEST(clsB64Alphabets, TheOwnAlphabetIsAPermutationThatRoundTrips) {
    const std::string standard = integrity_settings::kStandardAlphabet;
    const std::string own = integrity_settings::kDefaultOwnAlphabet;
    EXPECT_TRUE(integrity_settings::isPermutationOfStandard(own));
    EXPECT_NE(own, standard);

    TempDir dir;
    std::string bytes = randomBytes(100000);
    std::string source = dir.write("in.bin", bytes);
    // The comparison with kDefaultOwnAlphabet below holds as long as KORVA_B64_ALPHABET does not
    // select another one.
    clsB64 b64;  // the own alphabet is in force at creation
    bool breaks = true;
    ASSERT_TRUE(b64.booCodificarFichero(source, dir.str() + "/own.b64", breaks));
    std::string encoded = readFile(dir.str() + "/own.b64");
    EXPECT_EQ(encoded,
              translate(withCrLfBetweenLines(gnuBase64({"-w", "76"}, source)), standard, own));
    ASSERT_TRUE(b64.booDecodificarFichero(dir.str() + "/own.b64", dir.str() + "/back.bin"));
    EXPECT_EQ(readFile(dir.str() + "/back.bin"), bytes);

    std::string text;
    ASSERT_TRUE(b64.booCodificarCadena("Man", text, false));
    EXPECT_EQ(text, translate("TWFu", standard, own));
    ASSERT_TRUE(b64.booInicializarModoStandard());
    std::string decoded;
    // Both alphabets have the same 64 characters, so decoding with the wrong one succeeds but
    // gives other bytes. A true result does not show that the alphabet was the right one.
    EXPECT_TRUE(b64.booDecodificarCadena(text, decoded));
    EXPECT_NE(decoded, "Man");
    ASSERT_TRUE(b64.booInicializarModoVestrum());
    EXPECT_TRUE(b64.booDecodificarCadena(text, decoded));
    EXPECT_EQ(decoded, "Man");
}

TEST(clsB64Alphabets, ACallersAlphabetNeeds64Characters) {
    clsB64 b64;
    ASSERT_TRUE(b64.booInicializarModoStandard());
    std::string reversed(integrity_settings::kStandardAlphabet);
    std::reverse(reversed.begin(), reversed.end());
    // 63 and 65 characters, one to each side of the length required.
    for (const std::string& wrong : {reversed.substr(1), reversed + "-"}) {
        EXPECT_FALSE(b64.booInicializarModoPersonalizado(wrong));
        EXPECT_EQ(lastError(b64),
                  "booInicializarModoPersonalizado: La tabla debe tener 64 posiciones.");
        std::string out;
        ASSERT_TRUE(b64.booCodificarCadena("Man", out, false));
        EXPECT_EQ(out, "TWFu");  // the standard alphabet stays in force
    }
    // The blanks at both ends are trimmed before counting, so 64 characters remain.
    EXPECT_TRUE(b64.booInicializarModoPersonalizado("  " + reversed + " "));
    EXPECT_EQ(b64.colErrores->Count(), 0);  // a new selection starts a new list
    std::string out;
    ASSERT_TRUE(b64.booCodificarCadena("Man", out, false));
    EXPECT_EQ(out, translate("TWFu", integrity_settings::kStandardAlphabet, reversed));
}

TEST(clsB64Alphabets, AnAlphabetBeyondAsciiEncodesToTextAndRoundTrips) {
    // "ñ" in the place of "A", so three NUL bytes encode to four "ñ".
    std::string table = "ñ" + std::string(integrity_settings::kStandardAlphabet).substr(1);
    // The table has 64 characters but 65 bytes in UTF-8, so it is accepted only if characters are
    // counted.
    clsB64 b64;
    ASSERT_TRUE(b64.booInicializarModoPersonalizado(table));
    std::string out;
    // Built with a length, as a literal would end at its first NUL. Twelve zero bits pick the
    // first character of the table twice.
    ASSERT_TRUE(b64.booCodificarCadena(std::string(3, '\0'), out, false));
    EXPECT_EQ(out, "ññññ");
    const std::string plain = "Año 2009: ñandú";
    ASSERT_TRUE(b64.booCodificarCadena(plain, out, false));
    std::string back;
    ASSERT_TRUE(b64.booDecodificarCadena(out, back));
    EXPECT_EQ(back, plain);
}

TEST(clsB64Alphabets, TheOwnAlphabetComesFromTheSetting) {
    std::string reversed(integrity_settings::kStandardAlphabet);
    std::reverse(reversed.begin(), reversed.end());
    // The first setting is a usable alphabet, the second too short, so the default applies.
    // setting points into reversed, which must stay unchanged while the cases are used.
    const struct {
        const char* setting;
        std::string alphabet;
    } cases[] = {
        {reversed.c_str(), reversed},
        {"ABC", integrity_settings::kDefaultOwnAlphabet},  // passed over
    };
    for (const auto& c : cases) {
        setenv("KORVA_B64_ALPHABET", c.setting, 1);
        // The constructor reads the setting and copies the alphabet into its tables. The variable
        // can therefore be removed at once, and the encoding below still uses what it held.
        clsB64 b64;
        unsetenv("KORVA_B64_ALPHABET");
        std::string out;
        ASSERT_TRUE(b64.booCodificarCadena("Man", out, false));
        EXPECT_EQ(out, translate("TWFu", integrity_settings::kStandardAlphabet, c.alphabet));
    }
}

}  // namespace
}  // namespace korva
