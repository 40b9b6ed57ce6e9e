/*
 * Checks clsMD5 against three sources: digests written out as text, OpenSSL's MD5 where the
 * finishing rules give the same result, and clsMD5 itself along another path, such as memory
 * against file or pieces against one stream. streamAgreesWithStandard and fileAgreesWithStandard
 * decide by length when OpenSSL can be the judge. Files are made in a TempDir, Recorder stands in
 * for the progress object, and the ui sink supplies the answer to the stop question. Several tests
 * reuse one clsMD5 object, so they also rely on a new digest starting from a fresh state.
 */
#include "integrity/clsMD5.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <functional>
#include <random>

#include "integrity/IControlProceso.h"
#include "testing/support.h"

namespace korva {
namespace {

using korva::testing::TempDir;
namespace ui = platform::ui;

// Upper case, so that the result compares directly with GetValues.
std::string hexUpper(const unsigned char* d, size_t n) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += hex[d[i] >> 4];
        out += hex[d[i] & 15];
    }
    return out;
}

// The RFC 1321 digest of the bytes, from OpenSSL.
std::string standardMd5(std::string_view bytes) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_md5(), nullptr);
    return hexUpper(d, n);
}

// The basic order of calls: reset, take in, finish, read. The reset lets the same object be used
// again and again.
std::string streamDigest(clsMD5& md5, std::string_view bytes) {
    md5.MD5Init();
    md5.MD5Update(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    md5.MD5Final();
    return md5.GetValues();
}

// Where the finishing rules give the RFC 1321 digest: a stream whose waiting bytes are at
// most 55, or 57 to 63 in a stream shorter than 64 bytes; a file range besides must not end
// with a full block.
bool streamAgreesWithStandard(size_t n) { return n % 64 <= 55 || (n % 64 > 56 && n < 64); }
// A length of 64 passes the stream test with remainder 0 but fails here, because a file's full
// last block is only counted. A length of 120 fails both, as its remainder is 56.
bool fileAgreesWithStandard(size_t n) {
    return n == 0 || (n % 64 != 0 && streamAgreesWithStandard(n));
}

struct Recorder : IControlProceso {
    std::vector<std::string> texts;
    std::function<void(size_t)> onCall;
    void ControlProceso(platform::Collection& p_colProgreso) override {
        EXPECT_EQ(p_colProgreso.Count(), 1);
        texts.push_back(p_colProgreso.Item(1).toString());
        // Runs after the text is stored, so the number passed is that of the current call,
        // starting at 1. A test can use it to act at a chosen block.
        if (onCall) onCall(texts.size());
    }
};

TEST(clsMD5, TextsGiveTheRfc1321Digests) {
    // The lengths reach different branches of MD5Final: the 62-character text needs a second
    // padding block, and the 80-character one has a full block transformed first and 16 bytes
    // waiting.
    const std::pair<const char*, const char*> cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    clsMD5 md5;
    for (const auto& [text, digest] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(md5.DigestStrToHexStr(text), digest);
    }
    // A character is its ANSI byte; one without an ANSI code gives no digest.
    EXPECT_EQ(md5.DigestStrToHexStr("año €"), standardMd5("a\xf1o \x80"));
    // The lost character makes the method return before MD5Init, so the empty text comes from that
    // early return and not from a digest.
    EXPECT_EQ(md5.DigestStrToHexStr("ā"), "");
}

TEST(clsMD5, TheOwnFinishingRulesGiveTheStoredDigests) {
    clsMD5 md5;
    EXPECT_EQ(md5.DigestStrToHexStr(std::string(55, 'a')), standardMd5(std::string(55, 'a')));
    EXPECT_EQ(md5.DigestStrToHexStr(std::string(57, 'a')), standardMd5(std::string(57, 'a')));
    // With 56 bytes the bit count follows the text directly, without a 0x80 byte, so the expected
    // digest is written out instead of taken from OpenSSL.
    EXPECT_EQ(md5.DigestStrToHexStr(std::string(56, 'a')), "959729528C4D3149AAED8B0ACA8859BB");
    // 121 bytes are one full block and 57 waiting, so the bit count overwrites the waiting byte at
    // position 56.
    EXPECT_EQ(md5.DigestStrToHexStr(std::string(121, 'a')), "5F2AA09B083787F31CFC627C7902789C");

    TempDir dir;
    // Two contents drawn from different streams must give one digest: the single full block adds
    // its length to the count, but its bytes are overwritten by the padding.
    for (uint32_t stream : {1u, 2u}) {
        std::string file = dir.write("b64.bin", korva::testing::randomBytes(64, stream));
        EXPECT_EQ(md5.DigestFileToHexStr(file, 0), "E03F5782CD04D3C197C9945FCD973CE3");
    }
}

TEST(clsMD5, RandomInputsAgreeWithOpenSslWhereTheRulesAgree) {
    TempDir dir;
    clsMD5 md5;
    std::mt19937 gen(7);
    std::vector<size_t> lengths;
    // Lengths up to 200 cover each remainder from 0 to 63, both below one block and above it.
    for (size_t n = 0; n <= 200; ++n) lengths.push_back(n);
    // The large lengths pass the 1 MiB read size. 1048576 + 13 makes 16385 blocks, so exactly one
    // full chunk is read before the last block of 13 bytes. 4095 and 3 * 1048576 + 63 leave 63
    // bytes waiting, so they are checked for chunking and not against OpenSSL.
    for (size_t n : {4095, 65537, 1048576 + 13, 3 * 1048576 + 63}) lengths.push_back(n);
    for (size_t n : lengths) {
        SCOPED_TRACE(n);
        std::string bytes = korva::testing::randomBytes(n, static_cast<uint32_t>(n));
        std::string whole = streamDigest(md5, bytes);
        if (streamAgreesWithStandard(n)) {
            EXPECT_EQ(whole, standardMd5(bytes));
        }
        if (fileAgreesWithStandard(n)) {
            EXPECT_EQ(md5.DigestFileToHexStr(dir.write("r.bin", bytes), 0), standardMd5(bytes));
        }
        // Taking the bytes in chunks of any size changes nothing.
        md5.MD5Init();
        for (size_t at = 0; at < n;) {
            // Pieces run from 0 to 149 bytes, so some are empty, some stay inside a block and some
            // cross two block edges. The fixed seed keeps the sequence the same on each run.
            size_t chunk = std::min<size_t>(n - at, gen() % 150);
            md5.MD5Update(reinterpret_cast<const uint8_t*>(bytes.data() + at), chunk);
            at += chunk;
        }
        md5.MD5Final();
        EXPECT_EQ(md5.GetValues(), whole);
    }
}

TEST(clsMD5, LengthsBeyondTwoToThe28thBytesAreCountedIn64Bits) {
    std::vector<uint8_t> zeros(1 << 20, 0);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    clsMD5 md5;
    md5.MD5Init();
    // 256 rounds of 1 MiB are 2^28 bytes, or 2^31 bits, one more than a signed 32-bit number can
    // hold. The 5 bytes added afterwards keep the remainder at 5, where OpenSSL's digest applies.
    for (int i = 0; i < 256; ++i) {
        md5.MD5Update(static_cast<int64_t>(zeros.size()), zeros);
        EVP_DigestUpdate(ctx, zeros.data(), zeros.size());
    }
    md5.MD5Update(5, zeros);
    EVP_DigestUpdate(ctx, zeros.data(), 5);
    md5.MD5Final();
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_DigestFinal_ex(ctx, d, &n);
    EVP_MD_CTX_free(ctx);
    EXPECT_EQ(md5.GetValues(), hexUpper(d, n));
}

TEST(clsMD5, AKeyBlockAndAMarkFrameTheContent) {
    TempDir dir;
    clsMD5 md5;
    // One character, 32 digits and two line-end characters make 35. The range before the mark is
    // then just abc, and the mark comes back as the 32 digits.
    const std::string mark = "Z0123456789ABCDEF0123456789ABCDEF\r\n";
    std::string file = dir.write("abc.kvo", "abc" + mark);
    EXPECT_EQ(md5.DigestFileToHexStr(file, 35), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(md5.strMarcaFichero(), "0123456789ABCDEF0123456789ABCDEF");

    // The key block: the key's characters, blanks up to 64; a longer key gives 64.
    std::string content = korva::testing::randomBytes(1000, 3);
    file = dir.write("c.bin", content);
    const std::pair<std::string, std::string> keys[] = {
        {"clave", "clave" + std::string(59, ' ')},
        {"", std::string(64, ' ')},
        {std::string(70, 'k'), std::string(64, 'k')},
    };
    // The key block goes before the content, so OpenSSL gets the two joined: 64 + 1000 bytes leave
    // 40 waiting, a length where the rules agree. The empty key is still a key and puts 64 blanks
    // in front.
    for (const auto& [key, block] : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(md5.DigestFileToHexStr(file, 0, key), standardMd5(block + content));
    }
    // A range equal to the mark: the key block alone.
    file = dir.write("solo.kvo", mark);
    // The range is 0 bytes, so no content block is read and MD5Final closes the state right after
    // the key block.
    EXPECT_EQ(md5.DigestFileToHexStr(file, 35, std::string("k")),
              standardMd5("k" + std::string(63, ' ')));
    EXPECT_EQ(md5.strMarcaFichero(), "0123456789ABCDEF0123456789ABCDEF");
}

// The digest of bytes held in memory is the digest of a file holding them, around the block
// edges where the finishing rules differ, with and without a key block.
TEST(clsMD5, BytesInMemoryDigestAsTheFileHoldingThem) {
    TempDir dir;
    clsMD5 fichero, memoria;
    const std::optional<std::string> keys[] = {std::nullopt, std::string(), std::string("clave")};
    // The sizes sit on both sides of remainders 0, 55, 56 and 63, with one block or several. Many
    // of them do not give the standard digest, so the file digest is the reference.
    for (size_t size : {0u, 1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 127u, 128u, 1000u, 70000u}) {
        const std::string content = korva::testing::randomBytes(size, static_cast<uint32_t>(size));
        const std::string file = dir.write("m.bin", content);
        for (const auto& key : keys) {
            SCOPED_TRACE(std::to_string(size) + (key ? " key '" + *key + "'" : " no key"));
            const std::string esperado = fichero.DigestFileToHexStr(file, 0, key);
            // A failed file digest is empty, so this stops the test before two empty results could
            // pass as equal.
            ASSERT_EQ(esperado.size(), 32u);
            EXPECT_EQ(memoria.DigestBytesToHexStr(content, key), esperado);
            EXPECT_TRUE(memoria.booProcesoOK());
        }
    }
}

TEST(clsMD5, AFailedFileDigestGivesNoDigest) {
    TempDir dir;
    std::string small = dir.write("small.bin", "0123456789");
    // The mark lengths 2, 65 and -1 are refused before the file is opened, which gives 5. With a
    // mark of 35 the 10-byte file opens, but its range is -25, which gives 63.
    const struct {
        std::string file;
        int32_t mark;
        int16_t error;
    } cases[] = {
        {dir.str() + "/missing.bin", 0, 53},
        {dir.str(), 0, 75},  // a folder
        {small, 35, 63},     // shorter than its mark
        {small, 2, 5},
        {small, 65, 5},
        {small, -1, 5},
    };
    clsMD5 md5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " " + std::to_string(c.mark));
        EXPECT_EQ(md5.DigestFileToHexStr(c.file, c.mark, std::string("clave")), "");
        EXPECT_FALSE(md5.booProcesoOK());
        EXPECT_EQ(md5.intError(), c.error);
        EXPECT_FALSE(md5.strError().empty());
    }
    // The next digest starts clean.
    EXPECT_EQ(md5.DigestFileToHexStr(small, 0), standardMd5("0123456789"));
    EXPECT_TRUE(md5.booProcesoOK());
    EXPECT_EQ(md5.strError(), "");
}

TEST(clsMD5, ProgressIsToldBeforeEveryBlockOfAShortRange) {
    TempDir dir;
    clsMD5 md5;
    Recorder progress;
    std::string content = korva::testing::randomBytes(200, 4);
    std::string digest =
        md5.DigestFileToHexStr(dir.write("p.bin", content), 0, std::nullopt, &progress);
    // 200 bytes make 4 blocks, the last of 8 bytes. Block 1 gives (20000 + 4) / 8 = 2500
    // hundredths, so the first text is already 25,00% and not zero.
    EXPECT_EQ(progress.texts, (std::vector<std::string>{"25,00%", "50,00%", "75,00%", "100,00%"}));
    EXPECT_EQ(digest, standardMd5(content));

    progress.texts.clear();
    // The file is nothing but its mark, so there are 0 blocks and no report is made.
    md5.DigestFileToHexStr(dir.write("m.kvo", std::string(35, 'Z')), 35, std::nullopt, &progress);
    EXPECT_TRUE(progress.texts.empty());
}

TEST(clsMD5, ProgressOfALargeFileIsToldWhenItsTextChanges) {
    TempDir dir;
    clsMD5 md5;
    Recorder progress;
    std::string content = korva::testing::randomBytes(3 * 1048576 + 5, 5);  // 49,153 blocks
    std::string digest =
        md5.DigestFileToHexStr(dir.write("l.bin", content), 0, std::nullopt, &progress);
    EXPECT_EQ(digest, standardMd5(content));
    // One block is about 0.2 hundredths of a percent, so no value from 0 to 10000 is skipped and a
    // text's index equals its hundredths. Block 1 rounds down to 0.
    ASSERT_EQ(progress.texts.size(), 10001u);
    EXPECT_EQ(progress.texts.front(), "0,00%");
    EXPECT_EQ(progress.texts[5000], "50,00%");
    EXPECT_EQ(progress.texts.back(), "100,00%");
}

TEST(clsMD5, AStopIsAskedAndOnlyAConfirmedStopCancels) {
    TempDir dir;
    std::string content = korva::testing::randomBytes(640, 6);
    std::string file = dir.write("s.kvo", content + std::string(35, 'Z'));
    for (int answer : {ui::vbYes, ui::vbNo}) {
        SCOPED_TRACE(answer);
        auto& sink = korva::testing::sink();
        sink.answer(answer);
        clsMD5 md5;
        md5.strMensajeSolicitudCancelacion = "¿Desea cancelar?";
        Recorder progress;
        progress.onCall = [&](size_t call) {
            // Asks for the stop during the second report. That block is still transformed and the
            // question comes after it, so a yes leaves 2 texts, while a no goes on to all 10
            // blocks.
            if (call == 2) md5.booSolicitudCancelacion = true;
        };
        std::string digest = md5.DigestFileToHexStr(file, 35, std::nullopt, &progress);
        ASSERT_EQ(sink.shown().size(), 1u);
        EXPECT_EQ(sink.shown()[0].text, "¿Desea cancelar?");
        EXPECT_EQ(sink.shown()[0].style, ui::vbYesNo | ui::vbQuestion);
        EXPECT_TRUE(md5.booProcesoOK());
        if (answer == ui::vbYes) {
            EXPECT_EQ(digest, "");
            EXPECT_TRUE(md5.booSolicitudCancelacion);
            EXPECT_EQ(progress.texts.size(), 2u);
            EXPECT_EQ(md5.strMarcaFichero(), "");
        } else {
            EXPECT_FALSE(md5.booSolicitudCancelacion);
            EXPECT_EQ(progress.texts.size(), 10u);
            EXPECT_EQ(md5.strMarcaFichero(), std::string(32, 'Z'));
            // 640 bytes end with a full block, so OpenSSL's digest would not match. An undisturbed
            // run by a new object shows that a refused stop changes nothing.
            EXPECT_EQ(digest, clsMD5().DigestFileToHexStr(file, 35));
        }
    }
}

TEST(clsMD5, RegistersRotationAndTheGivenLength) {
    clsMD5 md5;
    md5.MD5Init();
    EXPECT_EQ(md5.RegisterA(), "1732584193");
    EXPECT_EQ(md5.RegisterB(), "-271733879");
    EXPECT_EQ(md5.RegisterC(), "-1732584194");
    EXPECT_EQ(md5.RegisterD(), "271733878");
    // The words right after the reset, each printed from its low byte: 0x67452301 gives the
    // leading 01234567.
    EXPECT_EQ(md5.GetValues(), "0123456789ABCDEFFEDCBA9876543210");

    const struct {
        int32_t value, bits, rotated, bitsAfter;
    } rotations[] = {
        {1, 1, 2, 1},   {static_cast<int32_t>(0x80000001u), 4, 0x18, 4},
        {5, 33, 10, 1}, {5, 32, 5, 0},
        {5, -3, 5, -3}, {5, -35, 5, -3},
    };
    // Both arguments are changed by the call, so they are copied first and checked afterwards. 33
    // becomes 1 and turns 5 into 10; -35 becomes -3 and leaves 5 alone.
    for (const auto& r : rotations) {
        int32_t value = r.value, bits = r.bits;
        EXPECT_EQ(md5.LongLeftRotate(value, bits), r.rotated);
        EXPECT_EQ(value, r.rotated);
        EXPECT_EQ(bits, r.bitsAfter);
    }

    // Only the first InputLen bytes are taken in, never more than the buffer holds.
    std::vector<uint8_t> abcd = {'a', 'b', 'c', 'd'};
    md5.MD5Init();
    md5.MD5Update(3, abcd);
    md5.MD5Final();
    EXPECT_EQ(md5.GetValues(), "900150983CD24FB0D6963F7D28E17F72");
    md5.MD5Init();
    // 400 is cut to the 4 bytes the vector holds, and the byte count rises by 4 as well, or the
    // digest would not be that of abcd.
    md5.MD5Update(400, abcd);
    md5.MD5Final();
    EXPECT_EQ(md5.GetValues(), standardMd5("abcd"));
}

}  // namespace
}  // namespace korva
