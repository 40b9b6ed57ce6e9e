/*
 * Runs clsPDF from source file to bitmaps and back, and compares what comes out with what went in.
 * The fixture points KORVA_WINDIR at a temporary settings folder and looks at message boxes
 * through a scripted sink. generate() drives one run, readBack() undoes it from the bitmaps, and
 * listings of the temporary folder taken before and after show whether files were left. The last
 * tests compare records with literal text and feed altered ones to booExtraerRC.
 */
#include "bridge/clsPDF.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "platform/barcode/pdf417_reader_testing.h"
#include "platform/dcl/dcl.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/text/codepage.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;

// These names are fixed and the trace is opened for appending, so a file left by one test would
// mix with the output of the next. The fixture removes them before and after each test.
const std::string kPrivateFiles[] = {"Kvo.log", "KVOPDF_SIN_RC.TXT", "KVOPDF_CON_RC.TXT"};

std::string privateFile(const std::string& name) { return platform::fs::tempFolder() + "/" + name; }

// A sorted set makes two listings comparable whatever order the directory is read in.
std::set<std::string> privateFolder() {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(platform::fs::tempFolder()))
        names.insert(e.path().filename().string());
    return names;
}

// The data file of a return: fixed-width lines in the ANSI code page.
std::string returnData(int lines, uint32_t stream) {
    // The standard fixes the sequence of mt19937, so the same stream number gives the same data on
    // each run.
    std::mt19937 rng(stream);
    std::string s;
    for (int i = 0; i < lines; ++i) {
        std::string amount = std::to_string(rng() % 1000000000);
        std::string line = "R" + std::to_string(10 + i % 11) + "A\xf1o 2008 DECLARANTE ";
        // The amount is below 1,000,000,000 and has at most nine digits, so the zero padding
        // cannot go negative. With the line end each line takes 62 bytes, and 30 lines make 1,860.
        line += std::string(15 - amount.size(), '0') + amount + "  ";
        line.resize(60, ' ');
        s += line + "\r\n";
    }
    return s;
}

// Keeps the settings folder, the work folder and the message sink of one test, and puts the
// environment back afterwards.
class clsPDFTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("KORVA_WINDIR");
        // The value is copied because the pointer from getenv may stop being valid once setenv
        // changes the variable. An absent variable is kept apart from an empty one, so that
        // TearDown can unset it again.
        m_oldWindir = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("KORVA_WINDIR", m_windir.str().c_str(), 1);
        m_sink = &testing::sink();
        testing::ensureQtApp();
        removePrivateFiles();
    }
    void TearDown() override {
        removePrivateFiles();
        if (m_oldWindir)
            setenv("KORVA_WINDIR", m_oldWindir->c_str(), 1);
        else
            unsetenv("KORVA_WINDIR");
    }
    static void removePrivateFiles() {
        // The error code overload keeps a missing file, the usual case, from throwing.
        std::error_code ec;
        for (const std::string& name : kPrivateFiles) fs::remove(privateFile(name), ec);
    }

    // booGenerar reads the settings on each run, so a test can change one between two generations
    // of the same object. An ASSERT needs a function returning void, and on failure it leaves only
    // this helper.
    void setting(const std::string& key, const std::string& value) {
        ASSERT_TRUE(platform::ini::writeString(m_windir.str() + "/KVO.INI", "PDF", key, value));
    }
    std::string write(const std::string& name, const std::string& bytes) {
        return m_work.write(name, bytes);
    }
    // The barcode's bytes: every block read back with ZXing, in order, checking the Macro
    // PDF417 fields, then expanded.
    std::string readBack(const clsPDF& pdf) {
        std::string joined, fileId;
        for (int16_t i = 1; i <= pdf.intNum_Bloques(); ++i) {
            SCOPED_TRACE(i);
            auto read = testing::readPdf417File(pdf.strNF_Bloque(i).toString());
            EXPECT_TRUE(read.valid);
            EXPECT_EQ(read.index, i - 1);
            EXPECT_EQ(read.last, i == pdf.intNum_Bloques());
            if (i == 1) fileId = read.fileId;
            EXPECT_EQ(read.fileId, fileId);
            joined += read.bytes;
        }
        EXPECT_FALSE(fileId.empty());
        return platform::dcl::explode(joined).value_or("(damaged)");
    }
    // A generation as the print program runs it: one block at most, format 38.
    bool generate(clsPDF& pdf, const std::string& source, int16_t maxBlocks = 1) {
        pdf.intNum_Maximo_Bloques(maxBlocks);
        pdf.intFormato(38);
        pdf.strNF_Origen(source);
        bool withRecord = false;
        bool ok = pdf.booGenerar(withRecord);
        EXPECT_TRUE(withRecord);
        return ok;
    }
    // Leaves out the titles; a test that cares about one reads it from the sink.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& s : m_sink->shown()) out.push_back(s.text);
        return out;
    }

    testing::TempDir m_windir, m_work;
    platform::ui::ScriptedSink* m_sink = nullptr;
    std::optional<std::string> m_oldWindir;
};

TEST_F(clsPDFTest, RecordCompressSymbolDecodeExplodeGivesTheRecordAndTheData) {
    struct Case {
        const char* setting;  // "TipoRC", nullptr: absent
        const char* type;
    };
    // The case without a setting must come first, since the settings file lasts for the whole test
    // and later rounds would find the key written. "a0" shows that case does not matter.
    for (const Case& c : {Case{nullptr, "A1"}, Case{"a0", "A0"}, Case{" A1 ", "A1"}}) {
        SCOPED_TRACE(c.type);
        if (c.setting) setting("TipoRC", c.setting);
        const std::string data = returnData(30, 1);
        const std::string source = write("datos.txt", data);
        // Taken before the object exists, so that its temporary files do not count as already
        // there.
        const auto before = privateFolder();
        std::string bitmap;
        {
            clsPDF pdf;
            ASSERT_TRUE(generate(pdf, source));
            EXPECT_TRUE(pdf.booGenerado());
            EXPECT_EQ(pdf.intNum_Bloques(), 1);
            EXPECT_EQ(pdf.intError(), 0);
            EXPECT_EQ(pdf.intContador(), 0);
            bitmap = pdf.strNF_Bloque(1).toString();
            EXPECT_EQ(fs::path(bitmap).parent_path(), platform::fs::tempFolder());
            const std::string withRecord = readBack(pdf);
            // The 1,860 bytes of data come back as 1,960, with the record in the first 100.
            ASSERT_EQ(withRecord.size(), data.size() + 100);
            EXPECT_EQ(withRecord.substr(9, 2), c.type);
            EXPECT_EQ(withRecord.substr(0, 100), pdf.strRegistroControl(c.type, source));
            EXPECT_EQ(withRecord.substr(100), data);

            // The reader's side: the record checks out against the data behind it.
            std::string dataFile, code = "x";
            EXPECT_TRUE(pdf.booExtraerRC(write("leido.txt", withRecord), dataFile, code));
            EXPECT_EQ(code, "");
            EXPECT_EQ(testing::readFile(dataFile), data);
            // The extracted file is not deleted by the object; left in place, it would break the
            // folder comparison below.
            fs::remove(dataFile);
        }
        EXPECT_FALSE(fs::exists(bitmap));
        EXPECT_EQ(privateFolder(), before);  // nothing left behind
    }
    EXPECT_TRUE(m_sink->shown().empty());
}

TEST_F(clsPDFTest, EveryPayloadUpToTheLargestFitsOneBlockAndBeyondItIsError30) {
    // Incompressible data: the barcode grows with it. The largest that fits one block:
    auto fits = [&](size_t n) {
        clsPDF pdf;
        return generate(pdf, write("d", korva::testing::randomBytes(n, 7)));
    };
    // Bisection that takes 1 as fitting and 3000 as too large. Each round moves lo up to a size
    // that fits or hi down to one that does not, and when they are neighbours lo is the largest
    // that fits. About a dozen generations are enough for the range.
    size_t lo = 1, hi = 3000;
    while (hi - lo > 1) (fits((lo + hi) / 2) ? lo : hi) = (lo + hi) / 2;
    EXPECT_GT(lo, 500u);  // random bytes grow under ASCII coding: about 930 compressed

    // The smallest size is tried here for real, which confirms the lower bound that the search
    // took for granted.
    for (size_t n : {size_t(1), size_t(200), lo / 2, lo}) {
        SCOPED_TRACE(n);
        const std::string data = korva::testing::randomBytes(n, 7);
        clsPDF pdf;
        ASSERT_TRUE(generate(pdf, write("d", data)));
        ASSERT_EQ(pdf.intNum_Bloques(), 1);
        EXPECT_EQ(readBack(pdf).substr(100), data);
    }

    // 400 bytes more than one block can take. The counting pass finds two blocks against a limit
    // of one, so the run ends before a block is recorded.
    const std::string data = korva::testing::randomBytes(lo + 400, 7);
    const auto before = privateFolder();
    clsPDF pdf;
    EXPECT_FALSE(generate(pdf, write("d", data)));
    EXPECT_EQ(pdf.intError(), 30);
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
    EXPECT_TRUE(pdf.strNF_Bloque(1).isEmpty());
    EXPECT_EQ(privateFolder(), before);  // no bitmap, and the compressed data went

    // The same object with room for more blocks: the error code is cleared for the run.
    ASSERT_TRUE(generate(pdf, write("d", data), 3));
    EXPECT_EQ(pdf.intError(), 0);
    EXPECT_EQ(pdf.intNum_Bloques(), 2);
    EXPECT_EQ(readBack(pdf).substr(100), data);
    // With two blocks, 0 and 3 are the nearest indexes outside the range.
    for (int16_t i : {int16_t(0), int16_t(3)}) EXPECT_TRUE(pdf.strNF_Bloque(i).isEmpty());
}

TEST_F(clsPDFTest, BlockFilesGoWithBorrarAndWithTheObject) {
    const std::string source = write("datos.txt", returnData(5, 2));
    std::string kept, deleted;
    {
        clsPDF pdf;
        // The destructor still calls Borrar, but the bitmap stays on disk, so the test has to
        // remove it itself.
        pdf.booBorrarBMPsCreados = false;
        ASSERT_TRUE(generate(pdf, source));
        kept = pdf.strNF_Bloque(1).toString();
    }
    EXPECT_TRUE(fs::exists(kept));
    fs::remove(kept);

    clsPDF pdf;
    ASSERT_TRUE(generate(pdf, source));
    deleted = pdf.strNF_Bloque(1).toString();
    pdf.Borrar();
    EXPECT_FALSE(fs::exists(deleted));
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
    EXPECT_FALSE(pdf.booGenerado());
    // Borrar does not disarm the object: the source is still set and the next generation can
    // follow.
    EXPECT_TRUE(pdf.booIniciado());
    // A new source after a generation deletes its files too.
    ASSERT_TRUE(generate(pdf, source));
    deleted = pdf.strNF_Bloque(1).toString();
    pdf.strNF_Origen(source);
    EXPECT_FALSE(fs::exists(deleted));
}

TEST_F(clsPDFTest, WithoutASourceNothingHappens) {
    // Tracing is switched on so that the missing log means something: the run returns before its
    // first line is traced.
    setting("Debug", "S");
    clsPDF pdf;
    pdf.strNF_Origen("   ");
    EXPECT_FALSE(pdf.booIniciado());
    bool withRecord = false;
    EXPECT_FALSE(pdf.booGenerar(withRecord));
    EXPECT_TRUE(withRecord);
    EXPECT_FALSE(fs::exists(privateFile("Kvo.log")));

    pdf.strNF_Origen(write("datos.txt", "x"));
    // An empty name does not undo the armed state left by the source before it.
    pdf.strNF_Origen("");
    EXPECT_TRUE(pdf.booIniciado());
}

TEST_F(clsPDFTest, FailsWithoutItsControlRecordOrWithARefusedFormat) {
    // The source went away after it was set: no record, no barcode.
    const std::string gone = write("gone.txt", "data");
    clsPDF pdf;
    pdf.strNF_Origen(gone);
    // Setting the source does not look for the file, so its absence shows only when the record is
    // built.
    fs::remove(gone);
    bool withRecord = false;
    EXPECT_FALSE(pdf.booGenerar(withRecord));
    EXPECT_EQ(pdf.intError(), 50);
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"No se encuentra el archivo '" + gone + "'.",
                                        "No se pudo generar el registro de control del PDF"}));
    EXPECT_EQ(m_sink->shown()[0].title, "strRegistroControl");

    // A data file of 1,000,000,000 bytes or more cannot get a record (ten digits).
    m_sink->clear();
    // With A0 only the size is needed; A1 would read the whole gigabyte to count characters. The
    // data area then has 2 + 10 = 12 characters instead of 11 and is rejected.
    setting("TipoRC", "A0");
    const std::string huge = m_work.str() + "/huge.txt";
    { std::ofstream(huge) << ""; }
    // Sets the size without the test having to write the bytes itself.
    fs::resize_file(huge, 1000000000);
    pdf.strNF_Origen(huge);
    EXPECT_FALSE(pdf.booGenerar(withRecord));
    EXPECT_EQ(pdf.intError(), 50);
    EXPECT_EQ(texts().at(0),
              "Error de longitud en el área de datos al generar el registro de control.");
    fs::remove(huge);

    // A format code the encoder refuses.
    pdf.intFormato(2);
    pdf.strNF_Origen(write("datos.txt", returnData(3, 3)));
    EXPECT_FALSE(pdf.booGenerar(withRecord));
    EXPECT_EQ(pdf.intError(), 20);
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
}

TEST_F(clsPDFTest, TraceAndCopiesGoToThePrivateFolder) {
    // The lower case "s" checks that the switch is read without regard to case.
    setting("Debug", "s");
    setting("CopiaRC", "S");
    const std::string data = returnData(4, 4);
    clsPDF pdf;
    ASSERT_TRUE(generate(pdf, write("datos.txt", data)));
    // The log is in the ANSI code page, so it is converted before being compared with the accented
    // literals.
    const std::string log = platform::text::fromAnsi(testing::readFile(privateFile("Kvo.log")));
    for (const char* line :
         {"Proceso de codificación iniciado a las ", "  Tipo de RC: A1\r\n",
          "  RC agregado correctamente.\r\n", "    Diferencia:                    100 bytes.\r\n",
          "  Fichero comprimido correctamente.\r\n", "  Funcion Codificación: Ok\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(testing::readFile(privateFile("KVOPDF_SIN_RC.TXT")), data);
    EXPECT_EQ(testing::readFile(privateFile("KVOPDF_CON_RC.TXT")).substr(100), data);
    // Nothing is written to the Windows folder but its settings file.
    std::vector<std::string> windir;
    for (const auto& e : fs::directory_iterator(m_windir.path()))
        windir.push_back(e.path().filename().string());
    EXPECT_EQ(windir, std::vector<std::string>{"KVO.INI"});
}

TEST_F(clsPDFTest, ControlRecordCountsVowelsDigitsAndBlanks) {
    // A capital A, an n with tilde, a small o, a blank, a year and a line end.
    const std::string file = write("uno.txt", "A\xf1o 2008\r\n");
    clsPDF pdf;
    EXPECT_EQ(pdf.strRegistroControl("A1", file),
              "KVOTERNIQA1000000010000000002000000004000000001" + std::string(50, ' ') + "KVO");
    EXPECT_EQ(pdf.strRegistroControl("A0", file),
              "KVOTERNIQA0000000010" + std::string(77, ' ') + "KVO");
    EXPECT_TRUE(m_sink->shown().empty());

    // An unknown type still gets 11 characters of data, but its expected length stays 0, so both
    // messages appear.
    EXPECT_EQ(pdf.strRegistroControl("B7", file), "");
    EXPECT_EQ(texts(),
              (std::vector<std::string>{
                  "Error de longitud en el área de datos al generar el registro de control.",
                  "No se pudo generar el registro de control del PDF"}));
}

TEST_F(clsPDFTest, ExtractingTheRecordChecksItAgainstTheData) {
    // No source is set here: building and checking records does not depend on one.
    clsPDF pdf;
    const std::string data = "DECLARANTE 12345678Z\r\nAño 2008 \r\n";
    const std::string dataFile = write("data.txt", data);
    const std::string a1 = pdf.strRegistroControl("A1", dataFile);
    const std::string a0 = pdf.strRegistroControl("A0", dataFile);
    std::string changed = data;
    // The length stays equal and one vowel is lost, so A1 reports "V" while A0, which has no
    // counts, accepts the data.
    changed[1] = 'X';  // the E of DECLARANTE becomes a consonant
    std::string letterInLength = a1;
    // Position 15 lies inside the length field, which covers positions 11 to 19.
    letterInLength[15] = 'A';
    std::string otherType = a1;
    otherType.replace(9, 2, "ZZ");

    struct Case {
        const char* what;
        std::string content;
        bool ok;
        const char* code;
        std::string data;  // what the data file holds afterwards
    };
    // The 120 characters without a marker go through the second extraction that restores the first
    // 100 bytes. The nine-character file holds the marker, yet it is too short to be examined as a
    // record.
    const std::vector<Case> cases = {
        {"A1 intact", a1 + data, true, "", data},
        {"A0 intact", a0 + data, true, "", data},
        {"empty file", "", true, "", ""},
        {"no marker", std::string(120, 'x'), true, "", std::string(120, 'x')},
        {"short file", "KVOTERNIQ", true, "", "KVOTERNIQ"},
        {"A1, vowel changed", a1 + changed, false, "V", changed},
        {"A0, vowel changed", a0 + changed, true, "", changed},
        {"letter in length", letterInLength + data, false, "F", data},
        {"unknown type", otherType + data, false, "F", data},
        {"byte cut", a1 + data.substr(0, data.size() - 1), false, "L",
         data.substr(0, data.size() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out, code = "?";
        EXPECT_EQ(pdf.booExtraerRC(write("in.txt", c.content), out, code), c.ok);
        EXPECT_EQ(code, c.code);
        // Also holds for the failing cases: the data part is written before the record is checked.
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(fs::path(out).filename().string().substr(0, 3), "LPD");
        EXPECT_EQ(testing::readFile(out), c.data);
        fs::remove(out);
    }
    m_sink->clear();
    std::string out, code;
    const std::string missing = m_work.str() + "/missing.txt";
    // For a missing file no temporary name is reserved, so there is nothing to remove afterwards.
    EXPECT_FALSE(pdf.booExtraerRC(missing, out, code));
    EXPECT_EQ(code, "-");
    EXPECT_EQ(texts(), std::vector<std::string>{"No se encontró el fichero para extraer el RC: '" +
                                                missing + "'."});
}

}  // namespace
}  // namespace korva
