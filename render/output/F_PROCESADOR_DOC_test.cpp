/*
 * Runs the print file writer against real files in a temporary folder and checks the written text
 * line by line. A fixed clock and a fake print processor make the document record predictable, and
 * a scripted sink collects the message boxes. Besides the normal run of pages and pictures, the
 * tests provoke failures: a missing folder, a device that refuses writes and a file that may not
 * grow. The last test covers the functions that make and delete temporary folders, above all how
 * they treat links.
 */
#include "render/output/F_PROCESADOR_DOC.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/core/date.h"
#include "platform/fs/files.h"
#include "render/output/FakePrintProcessor_testing.h"
#include "testing/support.h"

namespace korva {
namespace {

using korva::testing::readFile;
using korva::testing::TempDir;
namespace sfs = std::filesystem;

// Each test gets a new writer, so page and picture numbers start again from the beginning.
class F_PROCESADOR_DOCTest : public ::testing::Test {
protected:
    void SetUp() override {
        boxes = &korva::testing::sink();
        // Day, month, hour, minute and second all differ, so a swapped part in FECHA or HORA would
        // show.
        platform::setClock([] { return platform::Date::fromParts(2026, 3, 4, 5, 6, 7); });
        pi.strGrupo = "G1";
        pi.strIDContenido = "C7";
    }
    // Takes the fixed clock away so that later tests do not inherit it.
    void TearDown() override { platform::setClock({}); }

    // The record types of the written file, one per line.
    std::vector<std::string> types() {
        std::vector<std::string> out;
        // The type is the text before the first colon: "CAM: PX='300'" gives "CAM". A line without
        // a colon is kept whole.
        for (const auto& line : platform::fs::readLines(writer.strFicheroDOC()))
            out.push_back(line.substr(0, line.find(':')));
        return out;
    }
    std::vector<std::string> lines() { return platform::fs::readLines(writer.strFicheroDOC()); }

    TempDir dir;
    output_testing::FakePrintProcessor pi;
    F_PROCESADOR_DOC writer;
    platform::ui::ScriptedSink* boxes = nullptr;
};

TEST_F(F_PROCESADOR_DOCTest, TwoPagesOfThreeValues) {
    ASSERT_TRUE(writer.booIniciarDOC(dir.str(), "I", "REF-1", 1, &pi));
    EXPECT_EQ(writer.strFicheroDOC(), dir.str() + "/APP.TXT");
    for (int page = 1; page <= 2; ++page) {
        ASSERT_TRUE(writer.booCargarPreimpreso("/fondos/P" + std::to_string(page) + ".svg",
                                               std::to_string(page), "Hoja", "1", ""));
        for (int v = 1; v <= 3; ++v)
            ASSERT_TRUE(
                writer.booImprimirValor(100 * v, 200, "V" + std::to_string(v), "TXT", false));
        // After the second round both pages are written and a third is open but empty.
        writer.NuevaPagina();
    }
    writer.NuevaPagina();  // nothing printed since the last one: no empty page
    writer.FinDocumento();
    EXPECT_EQ(types(), (std::vector<std::string>{"DOC", "PAG", "CAM", "CAM", "CAM", "PAG", "CAM",
                                                 "CAM", "CAM"}));
    const auto l = lines();
    // The attributes do not follow the order in which the writer sets them: VERSION_LIBRERIA is
    // set first and comes third.
    EXPECT_EQ(l[0],
              "DOC: CODIGO_APLICACION='APP' VERSION_APLICACION='V0100' VERSION_LIBRERIA='1.0.0' "
              "TIPO_EJEMPLAR='I' REFERENCIA='REF-1' FECHA='04/03/2026' HORA='05:06:07'");
    // The writer never sets NUM_CAMPOS; it is filled in when the page is written, here with the
    // three values. GRUPO and ID_CONTENIDO come from the processor.
    EXPECT_EQ(l[5],
              "PAG: COD_PAGINA='P2' PREIMPRESO_WMF='/fondos/P2.svg' NUM_CAMPOS='3' NUM_HOJA='2' "
              "DESCRIPCION='Hoja' GRUPO='G1' ID_CONTENIDO='C7' ORIENTACION='1' ESPECIAL=''");
    EXPECT_EQ(l[8], "CAM: PX='300' PY='200' VALOR='V3' TIPO='TXT'");
    // Counts pages started, not written: the start gives 1, the two used pages lead to 2 and 3,
    // and the extra call adds none.
    EXPECT_EQ(writer.lngPaginas(), 3);
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(F_PROCESADOR_DOCTest, PagesWithOnlyABackgroundOrOnlyValues) {
    ASSERT_TRUE(writer.booIniciarDOC(dir.str(), "A", "R", 1, &pi));
    writer.booCargarPreimpreso("P1.svg", "1", "", "1", "");
    writer.NuevaPagina();
    writer.booImprimirValor(1, 2, "x", "TXT", true);
    writer.FinDocumento();
    const auto l = lines();
    ASSERT_EQ(l.size(), 4u);
    // Loading a background is enough for a page to be written, even with no fields.
    EXPECT_NE(l[1].find("NUM_CAMPOS='0'"), std::string::npos);
    // Nothing carries over from the page before. GRUPO and ID_CONTENIDO are empty too, because
    // only booCargarPreimpreso copies them from the processor.
    EXPECT_EQ(l[2],
              "PAG: COD_PAGINA='' PREIMPRESO_WMF='' NUM_CAMPOS='1' NUM_HOJA='' DESCRIPCION='' "
              "GRUPO='' ID_CONTENIDO='' ORIENTACION='' ESPECIAL=''");
}

TEST_F(F_PROCESADOR_DOCTest, PicturesAreCopiedBesideThePrintFile) {
    TempDir source;
    const std::string a = source.write("a.bmp", "A"), b = source.write("b.png", "B");
    ASSERT_TRUE(writer.booIniciarDOC(dir.str(), "I", "R", 1, &pi));
    EXPECT_TRUE(writer.booImprimirValor(1, 1, a, "BMP", false));
    // The failed copy uses up number 2 and adds no field, which is why the next picture is
    // T0000003.
    EXPECT_FALSE(writer.booImprimirValor(1, 1, source.str() + "/missing.bmp", "BMP", false));
    ASSERT_EQ(boxes->shown().size(), 1u);  // the copy's own message
    EXPECT_TRUE(writer.booImprimirValor(1, 1, b, "BMP", false));
    EXPECT_TRUE(writer.booImprimirValor(1, 1, a, "bmp", false));  // not a picture for the writer
    writer.FinDocumento();
    const auto l = lines();
    // One document record, one page record and the three accepted values.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[2], "CAM: PX='1' PY='1' VALOR='" + dir.str() + "/T0000001.bmp' TIPO='BMP'");
    EXPECT_EQ(l[3], "CAM: PX='1' PY='1' VALOR='" + dir.str() + "/T0000003.png' TIPO='BMP'");
    EXPECT_EQ(l[4], "CAM: PX='1' PY='1' VALOR='" + a + "' TIPO='bmp'");
    EXPECT_EQ(readFile(dir.str() + "/T0000003.png"), "B");

    writer.Cerrar();
    EXPECT_FALSE(sfs::exists(dir.path()));
}

TEST_F(F_PROCESADOR_DOCTest, AMissingFolderStartsNothing) {
    EXPECT_FALSE(writer.booIniciarDOC(dir.str() + "/no", "I", "R", 1, &pi));
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, "No se encuentra la carpeta '" + dir.str() + "/no'.");
    // Style 0 is the plain OK box without an icon, unlike the boxes about a missing page.
    EXPECT_EQ(boxes->shown()[0].style, 0);
    EXPECT_FALSE(sfs::exists(dir.str() + "/no"));

    // Without a started document there is no page to write to.
    EXPECT_FALSE(writer.booImprimirValor(1, 1, "x", "TXT", false));
    EXPECT_FALSE(writer.booCargarPreimpreso("P", "1", "", "1", ""));
    EXPECT_FALSE(writer.booGuardarPagina());
    // One box for the folder and one for each of the three calls. booGuardarPagina complains only
    // because the two calls before it marked a page as used; otherwise it would return true in
    // silence.
    ASSERT_EQ(boxes->shown().size(), 4u);
    EXPECT_EQ(boxes->shown()[1].title, "booImprimirValor");
    EXPECT_EQ(boxes->shown()[2].text, "Error de Paginación");
    EXPECT_EQ(boxes->shown()[3].title, "booGuardarPagina");
}

TEST_F(F_PROCESADOR_DOCTest, AFailedPageWriteIsReported) {
    // /dev/full is a Linux device that can be opened but answers every write with "no space left".
    if (!sfs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    const std::string full = dir.str() + "/full";
    sfs::create_directory(full);
    // The link has the name the writer will choose for its print file, so the document record goes
    // to the device and the start fails. The folder is already stored by then, so Cerrar can still
    // delete it.
    sfs::create_symlink("/dev/full", full + "/APP.TXT");
    EXPECT_FALSE(writer.booIniciarDOC(full, "I", "R", 1, &pi));
    // The folder's link is removed as a link; what it points at is left alone.
    writer.Cerrar();
    EXPECT_FALSE(sfs::exists(full));
    EXPECT_TRUE(sfs::exists("/dev/full"));
}

TEST_F(F_PROCESADOR_DOCTest, APageThatDoesNotReachTheFileIsReported) {
    ASSERT_TRUE(writer.booIniciarDOC(dir.str(), "I", "R", 1, &pi));
    ASSERT_TRUE(writer.booImprimirValor(1, 1, "primera", "TXT", false));
    // Puts the first page into the file before its size is taken as the limit.
    EXPECT_TRUE(writer.NuevaPagina());
    // The file may not grow any further (a full disk).
    const auto size = sfs::file_size(writer.strFicheroDOC());
    struct sigaction ignore {
    }, previous{};
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error that the writer can report.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered: a process without privileges may raise it again up to the
    // hard one.
    small.rlim_cur = size;
    setrlimit(RLIMIT_FSIZE, &small);
    writer.booImprimirValor(1, 1, "segunda", "TXT", false);
    // The results are kept and checked later, because the limit holds for every file the process
    // writes, including any test output sent to a file.
    const bool page = writer.NuevaPagina();
    writer.booImprimirValor(1, 1, "tercera", "TXT", false);
    const bool end = writer.FinDocumento();
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(page);
    EXPECT_FALSE(end);
    ASSERT_FALSE(boxes->shown().empty());
    EXPECT_EQ(boxes->shown()[0].title, "booGenerarRegistro");
    // Not even part of the second or third page was added.
    EXPECT_EQ(sfs::file_size(writer.strFicheroDOC()), size);
}

TEST(TemporaryFolders, PrivateCreationAndRemovalThatNeverFollowsLinks) {
    TempDir dir;
    const std::string a = makePrivateFolder(dir.str(), "KVO");
    const std::string b = makePrivateFolder(dir.str(), "KVO");
    ASSERT_FALSE(a.empty());
    // The same parent and prefix still give two different folders.
    ASSERT_NE(a, b);
    struct stat st {};
    ASSERT_EQ(stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A parent that does not exist gives "" and is not created.
    EXPECT_EQ(makePrivateFolder(dir.str() + "/missing", "KVO"), "");

    TempDir outside;
    const std::string kept = outside.write("keep.txt", "keep");
    outside.write("sub/also.txt", "also");
    // The helper takes a path relative to its own folder, so only the last part of the new
    // folder's name is passed.
    dir.write(sfs::path(a).filename().string() + "/T0000001.bmp", "x");
    dir.write(sfs::path(a).filename().string() + "/.hidden", "x");
    // One link to a file and one to a folder: both must go while their targets stay, or the folder
    // would not end up empty and could not be removed.
    sfs::create_symlink(kept, a + "/link-to-file");
    sfs::create_symlink(outside.path() / "sub", a + "/link-to-folder");
    removeTemporaryFolder(a);
    EXPECT_FALSE(sfs::exists(a));
    EXPECT_EQ(readFile(kept), "keep");
    EXPECT_TRUE(sfs::exists(outside.path() / "sub/also.txt"));

    // A folder that is itself a link is not emptied through it.
    sfs::create_directory_symlink(outside.path(), dir.path() / "swapped");
    // The path is a link and not a folder, so the call returns before it looks at any entry.
    removeTemporaryFolder(dir.str() + "/swapped");
    EXPECT_EQ(readFile(kept), "keep");
}

}  // namespace
}  // namespace korva
