/*
 * Seals real files in temporary folders and compares the marks with digests computed independently
 * through OpenSSL, so the engine is not judged by its own output. Most cases share a fixture that
 * seals in place; those about temporary copies switch the flag on themselves. Message boxes are
 * read back from a test sink. The last case builds new objects under changing environment
 * variables and an INI file, to show which key setting wins.
 */
#include "integrity/clsKvoMD5.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "integrity/clsFicTemporal.h"
#include "integrity/clsMD5.h"
#include "integrity/integrity_settings.h"
#include "testing/support.h"

namespace korva {
namespace {

using korva::testing::readFile;
using korva::testing::TempDir;

const char* const kMismatch = "La clave del fichero no coincide con su contenido.";

// The reference digest: each byte gives two upper-case digits, high half first, so 0x9C becomes
// "9C". The result can be compared with strMD5() as it stands.
std::string standardMd5(std::string_view bytes) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_md5(), nullptr);
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned i = 0; i < n; ++i) {
        out += hex[d[i] >> 4];
        out += hex[d[i] & 15];
    }
    return out;
}

std::string content(size_t n) {
    // Seeded with the size, so the same size gives the same bytes on every call; a test can call
    // content(200) twice and rely on equal contents.
    std::mt19937 gen(static_cast<uint32_t>(n));
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen());
    return s;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again, not left behind as an empty one.
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Just the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

class clsKvoMD5Test : public ::testing::Test {
protected:
    clsKvoMD5Test() { kvo.booUtilizarTemporal = false; }
    TempDir dir;
    clsKvoMD5 kvo;
};

TEST_F(clsKvoMD5Test, ASealIsTheKeyedDigestAndChecksBack) {
    const std::string body = content(1000);
    std::string file = dir.write("doc.kvo", body);
    ASSERT_TRUE(kvo.booCodificarFichero(file));
    std::string sealed = readFile(file);
    ASSERT_EQ(sealed.size(), body.size() + 35);
    EXPECT_EQ(sealed.substr(0, body.size()), body);
    std::string key = std::string(integrity_settings::kDefaultMarkKey);
    // The expected key block is built by hand: the key, then blanks up to 64. A key longer than 64
    // would make the unsigned subtraction wrap round.
    std::string expected = standardMd5(key + std::string(64 - key.size(), ' ') + body);
    EXPECT_EQ(sealed.substr(body.size()), "Z" + expected + "\r\n");
    EXPECT_EQ(kvo.strMD5(), expected);
    EXPECT_EQ(kvo.strFicheroCodificado(), file);

    EXPECT_TRUE(kvo.booDecodificarFichero(file));
    EXPECT_EQ(kvo.intError(), 0);
    EXPECT_EQ(kvo.strMarcaFichero(), expected);
    EXPECT_EQ(kvo.strError(), "");
    EXPECT_EQ(readFile(file), sealed);

    // Sealed again, the second mark covers the first, and the check still passes.
    ASSERT_TRUE(kvo.booCodificarFichero(file));
    EXPECT_TRUE(kvo.booDecodificarFichero(file));
    // Two marks of 35 bytes: 1000 + 70 = 1070. The second check leaves out the last 35 and digests
    // the other 1035, the first mark among them.
    EXPECT_EQ(readFile(file).size(), body.size() + 70);
}

TEST_F(clsKvoMD5Test, AnyChangedByteOrAnotherKeyIsCaught) {
    const std::string body = content(100);
    std::string original = dir.write("original.kvo", body);
    ASSERT_TRUE(kvo.booCodificarFichero(original));
    const std::string sealed = readFile(original);
    // 0, 50 and 99 are the first, a middle and the last byte of the content; 101 and 120 are the
    // first and twentieth digits of the mark, whose "Z" stands at 100. So both sides of the
    // comparison get changed.
    for (size_t at : {size_t(0), size_t(50), size_t(99), size_t(101), size_t(120)}) {
        SCOPED_TRACE(at);
        std::string changed = sealed;
        // Flipping a bit always gives a different byte, whatever the random content holds there.
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        std::string file = dir.write("changed.kvo", changed);
        EXPECT_FALSE(kvo.booDecodificarFichero(file));
        EXPECT_EQ(kvo.intError(), -2);
        EXPECT_TRUE(kvo.booClaveIncorrecta());
        EXPECT_EQ(kvo.strError(), kMismatch);
    }
    clsKvoMD5 other;
    other.strClave("otra clave");
    // The file is intact here; the digest differs because another key block goes in front.
    EXPECT_FALSE(other.booDecodificarFichero(original));
    EXPECT_TRUE(other.booClaveIncorrecta());

    auto& sink = korva::testing::sink();
    other.MsgBoxError();
    ASSERT_EQ(sink.shown().size(), 1u);
    EXPECT_EQ(sink.shown()[0].text, kMismatch);
    EXPECT_EQ(sink.shown()[0].title, "MD5");
}

TEST_F(clsKvoMD5Test, BytesTheDigestLeavesOutMayChangeUnnoticed) {
    // A content of whole blocks: its last block is counted but not digested.
    std::string file = dir.write("whole.kvo", content(128));
    ASSERT_TRUE(kvo.booCodificarFichero(file));
    std::string sealed = readFile(file);
    // Of the 128 bytes, number 100 lies in the second and last block (64 to 127), while number 10,
    // changed below, lies in the first and is digested.
    sealed[100] = static_cast<char>(sealed[100] ^ 0x40);
    EXPECT_TRUE(kvo.booDecodificarFichero(dir.write("whole.kvo", sealed)));
    sealed[10] = static_cast<char>(sealed[10] ^ 0x40);
    EXPECT_FALSE(kvo.booDecodificarFichero(dir.write("whole.kvo", sealed)));
}

TEST_F(clsKvoMD5Test, ATemporaryCopyIsSealedAndDestroyedOnRequest) {
    kvo.booUtilizarTemporal = true;
    const std::string body = content(300);
    std::string file = dir.write("doc.kvo", body);
    ASSERT_TRUE(kvo.booCodificarFichero(file));
    EXPECT_EQ(readFile(file), body);
    std::string copy = kvo.strFicheroCodificado();
    EXPECT_EQ(copy.rfind(clsFicTemporal().strGetTempPath() + "KVO", 0), 0u) << copy;
    EXPECT_EQ(readFile(copy), body + "Z" + kvo.strMD5() + "\r\n");
    // Checking the copy first also shows that a check does not forget which file is to be
    // destroyed.
    EXPECT_TRUE(kvo.booDecodificarFichero(copy));

    auto& sink = korva::testing::sink();
    kvo.DestruirFicheroTemporal();
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_TRUE(sink.shown().empty());
    kvo.DestruirFicheroTemporal();  // nothing left to delete: the failure is shown
    EXPECT_EQ(sink.shown().size(), 1u);

    // A file sealed in place is never deleted.
    kvo.booUtilizarTemporal = false;
    ASSERT_TRUE(kvo.booCodificarFichero(file));
    kvo.DestruirFicheroTemporal();
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(clsKvoMD5Test, TheDigestAloneIsTheSealsDigestAndTouchesNothing) {
    // Sizes around the digest's block edges, where the digested length is not the size.
    for (size_t size : {size_t(0), size_t(1), size_t(63), size_t(64), size_t(128), size_t(1000)}) {
        SCOPED_TRACE(size);
        const std::string body = content(size);
        // Written afresh in each round, because the sealing below appends its mark to this very
        // file.
        std::string file = dir.write("doc.kvo", body);
        ASSERT_TRUE(kvo.booCalcularMD5(file));
        // A copy is needed: strMD5() returns a reference to the member that the sealing
        // overwrites, and a reference would end up compared with itself.
        const std::string digest = kvo.strMD5();
        EXPECT_EQ(readFile(file), body);
        ASSERT_TRUE(kvo.booCodificarFichero(file));
        EXPECT_EQ(kvo.strMD5(), digest);
    }
    // Even with the temporary copy asked for, no copy is made.
    const std::string temporales = clsFicTemporal().strGetTempPath();
    auto ficheros = [&] {
        // Counts the folder's entries; a default-built directory_iterator serves as the end.
        return std::distance(std::filesystem::directory_iterator(temporales),
                             std::filesystem::directory_iterator());
    };
    const auto antes = ficheros();
    kvo.booUtilizarTemporal = true;
    ASSERT_TRUE(kvo.booCalcularMD5(dir.write("other.kvo", content(10))));
    EXPECT_EQ(ficheros(), antes);
    // The loop above left the path of a sealed file here; computing a digest clears it.
    EXPECT_EQ(kvo.strFicheroCodificado(), "");

    EXPECT_FALSE(kvo.booCalcularMD5(dir.str() + "/missing.kvo"));
    EXPECT_EQ(kvo.intError(), 53);
}

// A digest of content the caller holds is the file's digest, and the file must still be
// there to be read.
TEST_F(clsKvoMD5Test, TheDigestOfHeldContentIsTheFilesDigest) {
    // 56 bytes are the first size at which MD5's padding no longer fits the same block: 56 + 1 + 8
    // = 65, one more than 64. The key block in front does not shift this.
    for (size_t size : {size_t(0), size_t(56), size_t(64), size_t(1000)}) {
        SCOPED_TRACE(size);
        const std::string body = content(size);
        const std::string file = dir.write("held.kvo", body);
        ASSERT_TRUE(kvo.booCalcularMD5(file));
        const std::string digest = kvo.strMD5();
        ASSERT_TRUE(kvo.booCalcularMD5(file, body));
        EXPECT_EQ(kvo.strMD5(), digest);
        EXPECT_EQ(kvo.intError(), 0);
    }
    // The content is at hand, yet the missing file is refused before anything is digested.
    EXPECT_FALSE(kvo.booCalcularMD5(dir.str() + "/missing.kvo", "abc"));
    EXPECT_EQ(kvo.intError(), 53);
}

TEST_F(clsKvoMD5Test, KeysUpTo64CharactersAreTaken) {
    std::string file = dir.write("doc.kvo", content(200));
    auto& sink = korva::testing::sink();
    kvo.strClave(std::string(64, 'k'));
    EXPECT_TRUE(sink.shown().empty());
    ASSERT_TRUE(kvo.booCodificarFichero(file));
    // A key of exactly 64 characters gets no padding, so the reference puts it straight before the
    // content.
    EXPECT_EQ(kvo.strMD5(), standardMd5(std::string(64, 'k') + content(200)));

    kvo.strClave(std::string(65, 'x'));
    ASSERT_EQ(sink.shown().size(), 1u);
    EXPECT_EQ(sink.shown()[0].text,
              "La longitud de la clave no puede ser superior a 64 caracteres.");
    EXPECT_EQ(sink.shown()[0].title, "KVO");
    EXPECT_TRUE(kvo.booDecodificarFichero(file));  // the 64-character key is still in force

    // An empty key: the digest of the content alone.
    kvo.strClave("");
    std::string plain = dir.write("plain.kvo", "abc");
    ASSERT_TRUE(kvo.booCodificarFichero(plain));
    // The well-known MD5 of "abc", which shows that no block of blanks stands in for the empty
    // key.
    EXPECT_EQ(kvo.strMD5(), "900150983CD24FB0D6963F7D28E17F72");
}

TEST_F(clsKvoMD5Test, UnreadableOrShortFilesFailWithTheirFileError) {
    std::string missing = dir.str() + "/missing.kvo";
    EXPECT_FALSE(kvo.booCodificarFichero(missing));
    EXPECT_EQ(kvo.intError(), 53);
    EXPECT_FALSE(kvo.strError().empty());
    EXPECT_EQ(kvo.strFicheroCodificado(), "");
    EXPECT_FALSE(kvo.booDecodificarFichero(missing));
    EXPECT_EQ(kvo.intError(), 53);

    // One byte less than a mark's 35, so there is no mark to compare: this must come out as a file
    // failure, not as a wrong key.
    EXPECT_FALSE(kvo.booDecodificarFichero(dir.write("short.kvo", std::string(34, 'Z'))));
    EXPECT_GT(kvo.intError(), 0);
    EXPECT_FALSE(kvo.booClaveIncorrecta());

    // A file without a mark is a mismatch.
    EXPECT_FALSE(kvo.booDecodificarFichero(dir.write("nomark.kvo", content(500))));
    EXPECT_TRUE(kvo.booClaveIncorrecta());
}

TEST(clsKvoMD5Settings, TheKeyComesFromTheSettingWithTheBuiltInDefault) {
    TempDir dir;
    TempDir windows;
    // Points the settings at a new, empty folder, so the first sealing finds no KVO.INI there and
    // falls back on the default.
    ScopedEnv windir("KORVA_WINDIR", windows.str());
    std::string body = content(90);
    auto keyedDigest = [&](const std::string& key) {
        return standardMd5(key + std::string(64 - key.size(), ' ') + body);
    };
    std::string file = dir.write("doc.kvo", body);
    // Each sealing needs a new object, because the key is read from the settings in the
    // constructor. The lambda returns the digest as a copy, which outlives the local object.
    auto sealWithNewInstance = [&] {
        clsKvoMD5 kvo;
        kvo.booUtilizarTemporal = true;
        EXPECT_TRUE(kvo.booCodificarFichero(file));
        kvo.DestruirFicheroTemporal();
        return kvo.strMD5();
    };
    EXPECT_EQ(sealWithNewInstance(), keyedDigest(integrity_settings::kDefaultMarkKey));
    {
        // The inner block closes the stream, so the text is written out before the next object
        // reads its key.
        std::ofstream ini(windows.str() + "/KVO.INI");
        ini << "[Integridad]\r\nClaveMarca=Clave del fichero INI\r\n";
    }
    EXPECT_EQ(sealWithNewInstance(), keyedDigest("Clave del fichero INI"));
    {
        // With both settings present the environment wins over the INI file; the variable is gone
        // again at the end of the block.
        ScopedEnv key("KORVA_MARK_KEY", "Clave del entorno");
        EXPECT_EQ(sealWithNewInstance(), keyedDigest("Clave del entorno"));
    }
    {
        ScopedEnv key("KORVA_MARK_KEY", std::string(65, 'x'));  // passed over
        // A key one character too long does not lead to the default: the next source, the INI
        // file, is used.
        EXPECT_EQ(sealWithNewInstance(), keyedDigest("Clave del fichero INI"));
    }
}

}  // namespace
}  // namespace korva
