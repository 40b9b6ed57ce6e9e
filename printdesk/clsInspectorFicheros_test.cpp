// The data-file inspector on small files of record lines, and the threshold check on files
// around its limit.
#include "printdesk/clsInspectorFicheros.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/support.h"

namespace korva::printdesk {
namespace {

// Checks the inspector through real files written to a temporary folder, since the scan takes only
// a path. A table of small files covers the prefix rules, and separate tests cover what survives a
// missing file, what Clear drops and where the threshold lies. Nearly every check looks at the
// counter beside the returned value, because the counter shows at which line the scan stopped.
struct ScanCase {
    const char* name;
    const char* content;
    const char* expectedFirst;
    bool ignoreBlank;
    std::vector<const char*> ignorable;
    std::vector<const char*> excluding;
    int32_t limit;
    bool ok;
    int32_t counted;
};

// The last two values are the scan's result and its counter, which is also given for refused
// files: a wrong first record is counted before it is refused (1), while an excluding line is not,
// so "1A", "2B", "0C" leaves 2.
const ScanCase kScans[] = {
    {"plain records", "1A\r\n2B\r\n2C\r\n", "1", false, {}, {}, 0, true, 3},
    {"LF line ends", "1A\n2B\n", "1", false, {}, {}, 0, true, 2},
    {"leading blanks are trimmed", "   1A\r\n2B\r\n", "1", false, {}, {}, 0, true, 2},
    {"first record of another type", "2A\r\n1B\r\n", "1", false, {}, {}, 0, false, 1},
    {"counted blank line first", "\r\n1A\r\n", "1", false, {}, {}, 0, false, 1},
    {"blank lines skipped", "\r\n  \r\n1A\r\n\r\n2B\r\n", "1", true, {}, {}, 0, true, 2},
    {"blank lines counted", "1A\r\n\r\n2B\r\n", "1", false, {}, {}, 0, true, 3},
    {"excluding line stops the scan",
     "1A\r\n2B\r\n0C\r\n2D\r\n",
     "1",
     false,
     {},
     {"0"},
     0,
     false,
     2},
    {"ignorable lines do not count",
     "6X\r\n1A\r\n8Y\r\n2B\r\n",
     "1",
     false,
     {"6", "8"},
     {},
     0,
     true,
     2},
    {"a two-letter type needs both letters",
     "1A\r\n12B\r\n1\r\n",
     "",
     false,
     {"12"},
     {},
     0,
     true,
     2},
    {"types are matched after upper-casing the line",
     "r1x\r\nR2y\r\n",
     "R1",
     false,
     {"r2"},
     {},
     0,
     true,
     1},
    {"lower-case expected type never matches", "R1\r\n", "r1", false, {}, {}, 0, false, 1},
    {"limit stops after the counted records",
     "1\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n",
     "1",
     false,
     {},
     {},
     3,
     true,
     3},
    {"no expected type", "9Z\r\n", "", false, {}, {}, 0, true, 1},
    {"empty file", "", "1", false, {}, {}, 0, true, 0},
};

TEST(clsInspectorFicheros, ScansByRecordType) {
    korva::testing::TempDir dir;
    auto& sink = korva::testing::sink();
    for (const auto& c : kScans) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.write("data.txt", c.content);
        // A new inspector for each case keeps the types added for one from reaching the next.
        clsInspectorFicheros inspector;
        inspector.strPrimerRegistroEsperado = c.expectedFirst;
        inspector.booIgnorarRegistrosEnBlanco = c.ignoreBlank;
        for (const char* t : c.ignorable) inspector.AgregarTipoRegistroIgnorable(t);
        for (const char* t : c.excluding) inspector.AgregarTipoRegistroExcluyente(t);
        // The scan has to come before the counter check, which reads what this call left behind.
        EXPECT_EQ(inspector.booProcesarFichero(file, c.limit), c.ok);
        EXPECT_EQ(inspector.lngRegistrosProcesados(), c.counted);
    }
    // Refused files are an ordinary result here and must not bring up a message.
    EXPECT_TRUE(sink.shown().empty());
}

TEST(clsInspectorFicheros, MissingFileKeepsTheCounterAndShowsNothing) {
    korva::testing::TempDir dir;
    auto& sink = korva::testing::sink();
    clsInspectorFicheros inspector;
    ASSERT_TRUE(inspector.booProcesarFichero(dir.write("a.txt", "1\r\n2\r\n")));
    // The count of 2 from the first file must outlast this call, which returns before it touches
    // the counter.
    EXPECT_FALSE(inspector.booProcesarFichero(dir.str() + "/missing.txt"));
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 2);
    EXPECT_FALSE(inspector.booCalculoGeneral_MarcaH(dir.str() + "/missing.txt"));
    EXPECT_TRUE(sink.shown().empty());
}

TEST(clsInspectorFicheros, ClearForgetsTypesAndSettings) {
    korva::testing::TempDir dir;
    clsInspectorFicheros inspector;
    inspector.strPrimerRegistroEsperado = "9";
    inspector.booIgnorarRegistrosEnBlanco = true;
    // Both spellings normalise to "X", so the second call finds the type already held.
    inspector.AgregarTipoRegistroExcluyente(" x ");
    inspector.AgregarTipoRegistroExcluyente("X");
    inspector.Clear();
    EXPECT_EQ(inspector.strPrimerRegistroEsperado, "");
    EXPECT_FALSE(inspector.booIgnorarRegistrosEnBlanco);
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 0);
    // This file passes with 2 records only if everything was forgotten: the old excluding type "X"
    // would refuse the first line, the old expected type "9" would too, and the old blank-line
    // setting would leave the count at 1.
    EXPECT_TRUE(inspector.booProcesarFichero(dir.write("a.txt", "X1\r\n\r\n")));
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 2);
}

// A data file of a "0"-free header "1", `records - 1` detail records "2", with ignorable
// "6" and "8" lines and blank lines between them; `tail` is appended after the records.
std::string generalFile(const korva::testing::TempDir& dir, int32_t records,
                        const std::string& tail = {}) {
    const std::string path = dir.str() + "/general.txt";
    // Opening truncates, so each call replaces the file of the call before; the stream closes on
    // return, which puts the whole content in place before the inspector opens it.
    std::ofstream out(path, std::ios::binary);
    out << "1HEADER\r\n";
    // Starts at 2 because the header is already record 1.
    for (int32_t i = 2; i <= records; ++i) {
        out << "2DETAIL " << i << "\r\n";
        // With 50000 records this adds 50 groups of three lines, none of which may count; counting
        // even one would push the file over the threshold.
        if (i % 1000 == 0) out << "6IGNORED\r\n8IGNORED\r\n\r\n";
    }
    out << tail;
    return path;
}

TEST(clsInspectorFicheros, GeneralCheckAroundItsThreshold) {
    korva::testing::TempDir dir;
    clsInspectorFicheros inspector;
    // Exactly 50000 records is not more than 50000, so the answer is false although the file is
    // well formed and read to its end.
    EXPECT_FALSE(inspector.booCalculoGeneral_MarcaH(generalFile(dir, 50000)));
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 50000);
    // The same path is written again with one more record, and the same inspector is reused, so
    // the check must also clear its earlier state.
    EXPECT_TRUE(inspector.booCalculoGeneral_MarcaH(generalFile(dir, 50001)));
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 50001);
    // The scan stops at the first record past the threshold: a refusing line after it is
    // never read.
    EXPECT_TRUE(inspector.booCalculoGeneral_MarcaH(generalFile(dir, 50002, "0BAD\r\n")));
    EXPECT_EQ(inspector.lngRegistrosProcesados(), 50001);
    // The settings of the check stay in the inspector.
    EXPECT_EQ(inspector.strPrimerRegistroEsperado, "1");
    EXPECT_TRUE(inspector.booIgnorarRegistrosEnBlanco);
}

TEST(clsInspectorFicheros, GeneralCheckWithAThresholdOfItsOwn) {
    korva::testing::TempDir dir;
    // With threshold 2, three records pass, while two records followed by "6", "8" and a blank
    // line still count 2 and fail. The "0" line refuses the third file before its later records
    // are reached, and the last file has more records than its threshold of 1 but starts with the
    // wrong type.
    struct Case {
        const char* content;
        int32_t threshold;
        bool ok;
    } cases[] = {
        {"1\r\n2\r\n2\r\n", 2, true},
        {"1\r\n2\r\n6\r\n8\r\n\r\n", 2, false},
        {"1\r\n0\r\n2\r\n2\r\n", 2, false},
        {"2\r\n2\r\n2\r\n", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        clsInspectorFicheros inspector;
        EXPECT_EQ(inspector.booCalculoGeneral_MarcaH(dir.write("f.txt", c.content), c.threshold),
                  c.ok);
    }
}

}  // namespace
}  // namespace korva::printdesk
