/*
 * Exercises the ZIP class on real archives in temporary folders: packing and unpacking with and
 * without a password, packing bytes from memory, and extractions that must be refused. Entry lists
 * are also read back through platform::zip, so that packing is not judged by the class's own
 * extraction alone. Archives with unusual entry names are built directly with libzip.
 */
#include "bridge/clsCompresorZip.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

#include "platform/zip/zip.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;

// Copies the list into a vector that can be compared in one step; positions run from 1 to Count().
std::vector<std::string> names(const platform::Collection& c) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= c.Count(); ++i) out.push_back(c.Item(i).toString());
    return out;
}

TEST(clsCompresorZip, PacksTheListedFilesAndExtractsThemByName) {
    testing::TempDir dir;
    const std::string a = dir.write("Entrada/MiFichero.Txt", "uno");
    const std::string b = dir.write("otra/carpeta/DATOS.bin", std::string("\0\x01", 2));
    const std::string archive = dir.write("Paquete.zip", "an older file of that name");
    // The second round replaces the archive made by the first. Its target folder differs
    // ("/Salida", then "/Salidaclave"), so no file extracted in the first round can pass for one
    // of the second.
    for (const std::string password : {"", "clave"}) {
        SCOPED_TRACE(password);
        clsCompresorZip zip;
        zip.strPassword = password;
        zip.lngFiles = 7;
        // The blanks around the path stay in the list and are trimmed only when packing, so the
        // file is still found.
        EXPECT_TRUE(zip.AddFile("  " + a + " ").isEmpty());
        zip.AddFile("   ");  // kept in the list, left out of the archive
        zip.AddFile(b);
        EXPECT_EQ(zip.colFiles->Count(), 3);
        ASSERT_TRUE(zip.booComprimir(archive));
        EXPECT_EQ(zip.colFiles->Count(), 0);
        // Nothing left to pack: a failure, and the archive of that name is gone with it.
        const std::string otro = dir.write("Otro.zip", "an older file of that name");
        EXPECT_FALSE(zip.booComprimir(otro));
        EXPECT_FALSE(std::filesystem::exists(otro));
        EXPECT_EQ(platform::zip::entries(archive),
                  (std::vector<std::string>{"MiFichero.Txt", "DATOS.bin"}));

        const std::string target = dir.str() + "/Salida" + password;
        clsCompresorZip unzip;
        unzip.strPassword = password;
        ASSERT_TRUE(unzip.booDescomprimir(archive, target));
        EXPECT_EQ(names(*unzip.colFiles), (std::vector<std::string>{"MiFichero.Txt", "DATOS.bin"}));
        EXPECT_EQ(unzip.strArchivo(1), target + "/MiFichero.Txt");
        EXPECT_EQ(testing::readFile(unzip.strArchivo(1)), "uno");
        EXPECT_EQ(testing::readFile(unzip.strArchivo(2)), std::string("\0\x01", 2));
        // Two entries were extracted, so 0 and -1 lie below the valid range and 3 lies just above
        // it.
        for (int32_t n : {0, -1, 3}) EXPECT_EQ(unzip.strArchivo(n), "") << n;
        EXPECT_EQ(zip.lngFiles, 7);
    }
}

// Bytes in memory are packed with the archive's password, as the file of those bytes.
TEST(clsCompresorZip, PacksBytesAsTheirFile) {
    testing::TempDir dir;
    const std::string archive = dir.write("Sobre.zip", "an older file of that name");
    clsCompresorZip zip;
    zip.strPassword = "clave";
    // The two parts must come out joined, with nothing between them, as the content of a single
    // entry.
    ASSERT_TRUE(zip.booComprimirBytes(archive, "SOBRE_110.tmp", {"<ENVIO>", "</ENVIO>"}, 0, 0644));
    EXPECT_EQ(platform::zip::entries(archive), (std::vector<std::string>{"SOBRE_110.tmp"}));
    clsCompresorZip unzip;
    unzip.strPassword = "clave";
    ASSERT_TRUE(unzip.booDescomprimir(archive, dir.str() + "/Salida"));
    EXPECT_EQ(testing::readFile(unzip.strArchivo(1)), "<ENVIO></ENVIO>");
    // An archive that cannot be written is a failure.
    EXPECT_FALSE(zip.booComprimirBytes(dir.str() + "/falta/Sobre.zip", "a", {"b"}, 0, 0644));
}

TEST(clsCompresorZip, AFailedExtractionForgetsTheLastOne) {
    testing::TempDir dir;
    auto& shown = testing::sink();
    const std::string good = dir.str() + "/good.zip";
    ASSERT_TRUE(platform::zip::create(good, {dir.write("a.txt", "a")}));
    clsCompresorZip zip;
    ASSERT_TRUE(zip.booDescomprimir(good, dir.str() + "/out"));
    ASSERT_NE(zip.strArchivo(1), "");

    // The same object has just extracted a good archive, so its list and folder are filled and the
    // failure has something to clear.
    EXPECT_FALSE(zip.booDescomprimir(dir.write("bad.zip", "not an archive"), dir.str() + "/x"));
    EXPECT_EQ(zip.colFiles->Count(), 0);
    EXPECT_EQ(zip.strArchivo(1), "");

    // An archive whose entry climbs out of the folder is refused and writes nothing.
    const std::string crafted = dir.str() + "/crafted.zip";
    int code = 0;
    zip_t* za = zip_open(crafted.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    // The last argument of zip_source_buffer, 0, keeps libzip from freeing the literal. The data
    // is read when zip_close writes the archive, so a buffer used here must live until then.
    zip_file_add(za, "../fuera.txt", zip_source_buffer(za, "x", 1, 0), 0);
    ASSERT_EQ(zip_close(za), 0);
    // Seen from in/side, the entry "../fuera.txt" would land at in/fuera.txt, which is where the
    // next check looks.
    EXPECT_FALSE(zip.booDescomprimir(crafted, dir.str() + "/in/side"));
    EXPECT_FALSE(fs::exists(dir.str() + "/in/fuera.txt"));
    EXPECT_EQ(zip.colFiles->Count(), 0);

    // An archive without entries extracts nothing and succeeds.
    const std::string empty =
        dir.write("empty.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    // The 4 signature bytes and 18 zeros make the 22-byte end record, which is all that a ZIP
    // archive without entries needs.
    EXPECT_TRUE(zip.booDescomprimir(empty, dir.str() + "/none"));
    EXPECT_EQ(zip.colFiles->Count(), 0);
    EXPECT_TRUE(shown.shown().empty());
}

TEST(clsCompresorZip, AnExtractionKeepsInsideTheFolderAndWithinItsLimit) {
    testing::TempDir dir;
    testing::sink();
    const std::string archive = dir.str() + "/sub.zip";
    int code = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    zip_file_add(za, "sub/evil.txt", zip_source_buffer(za, "evil", 4, 0), 0);
    ASSERT_EQ(zip_close(za), 0);
    // A link "sub" to another folder, already in the destination.
    const std::string target = dir.str() + "/destino";
    fs::create_directories(target);
    fs::create_directories(dir.str() + "/otra");
    fs::create_directory_symlink(dir.str() + "/otra", target + "/sub");
    clsCompresorZip zip;
    // The entry name "sub/evil.txt" stays inside the folder as text; only the link would carry the
    // file into "otra".
    EXPECT_FALSE(zip.booDescomprimir(archive, target));
    EXPECT_FALSE(fs::exists(dir.str() + "/otra/evil.txt"));
    EXPECT_EQ(zip.colFiles->Count(), 0);

    const std::string limpio = dir.str() + "/limpio";
    // The single entry holds 4 bytes, so a limit of 3 refuses the archive before its folder "sub"
    // is made, and a limit of 4 lets it through: the limit itself is still allowed.
    zip.lngLimiteBytes = 3;
    EXPECT_FALSE(zip.booDescomprimir(archive, limpio));
    EXPECT_FALSE(fs::exists(limpio + "/sub"));
    zip.lngLimiteBytes = 4;
    EXPECT_TRUE(zip.booDescomprimir(archive, limpio));
    EXPECT_EQ(testing::readFile(limpio + "/sub/evil.txt"), "evil");
}

}  // namespace
}  // namespace korva
