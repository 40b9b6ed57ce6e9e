/*
 * Tests the container class together with the brace-record helpers that its header lines are made
 * of. Files are added through one object and read back through another, so the directory has to
 * come from the container file itself and not from memory. Each fixture test works in its own
 * temporary folder and looks at the message sink to tell a silent refusal from one that shows a
 * message. The refusal tests also check what must stay untouched: files outside the target folder
 * and the bytes of the container.
 */
#include "ledger/clsFicheroMultiple.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ledger/B_FICHEROS_ESPECIALES.h"
#include "testing/support.h"

namespace korva {
namespace {

using korva::testing::readFile;
using korva::testing::TempDir;
using platform::Collection;

// The pattern repeats only every 251 bytes, because 251 is prime and shares no factor with 31, and
// different salts differ at every index. Content read from a wrong offset or from the neighbouring
// entry therefore shows up in a comparison.
std::string bytes(size_t n, int salt) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 31 + static_cast<size_t>(salt)) % 251);
    return s;
}

// The length counts the record and its line end but not its own nine digits and the blank. A
// record of 18 bytes gives "000000020" and a line of 9 + 1 + 18 + 2 = 30 bytes.
std::string headerLine(const std::string& record) {
    std::string length = std::to_string(record.size() + 2);
    return std::string(9 - length.size(), '0') + length + " " + record + "\r\n";
}

TEST(B_FICHEROS_ESPECIALES, ComposesAndSplitsHeaderRecords) {
    Collection values;
    values.Add("5");
    values.Add(" x ");
    values.Add("");
    EXPECT_EQ(B_FICHEROS_ESPECIALES::ComponerRegistro(values), "{5},{x},{}");
    Collection none;
    EXPECT_EQ(B_FICHEROS_ESPECIALES::ComponerRegistro(none), "");

    // Text outside braces is skipped, values are trimmed and a value without its closing brace is
    // dropped, so "{a} , { b },{c" leaves only a and b.
    const std::pair<const char*, const char*> kCases[] = {
        {"{a} , { b },{c", "a|b"}, {"{a}{b}", "a"}, {"x{1},{2}", "1|2"}, {"", ""}};
    for (const auto& [record, expected] : kCases) {
        SCOPED_TRACE(record);
        Collection parts;
        // An item put in beforehand shows that splitting empties the collection, even for an empty
        // record.
        parts.Add("viejo");
        EXPECT_TRUE(B_FICHEROS_ESPECIALES::DescomponerRegistro(record, parts));
        std::string joined;
        for (auto& p : parts) {
            if (!joined.empty()) joined += '|';
            joined += p.toString();
        }
        EXPECT_EQ(joined, expected);
    }
}

class Container : public ::testing::Test {
protected:
    void SetUp() override { sink = &korva::testing::sink(); }
    platform::ui::ScriptedSink* sink = nullptr;
    TempDir dir;
};

TEST_F(Container, AddsListsReopensAndExtractsFiles) {
    const std::string first = bytes(12345, 1);
    const std::string second = bytes(10000, 2);
    const std::string a = dir.write("origen/datos.txt", first);
    const std::string b = dir.write("origen/b.bin", second);
    const std::string c = dir.write("origen/vacio", "");
    const std::string path = dir.str() + "/caja.kvo";

    clsFicheroMultiple box;
    ASSERT_TRUE(box.booCrear(path));
    // The blanks around the path must be trimmed before the file is looked for.
    ASSERT_TRUE(box.booAgregarFichero(" " + a + " ", "Datos del año"));
    // The record has 35 bytes, since the ñ is stored as the single byte F1, so the length reads 37
    // and the whole header takes 47.
    EXPECT_EQ(readFile(path).substr(0, 47), "000000037 {12345},{datos.txt},{Datos del a\xF1o}\r\n");
    EXPECT_EQ(box.lngItemTamaño(1), 12345);
    // Positions count from 1: the content starts right behind the 47 header bytes.
    EXPECT_EQ(box.lngItemPosicion(1), 48);
    ASSERT_TRUE(box.booAgregarFichero(b, ""));
    ASSERT_TRUE(box.booAgregarFichero(c, "nada"));
    EXPECT_EQ(box.lngItemPosicion(2),
              48 + 12345 + static_cast<int32_t>(headerLine("{10000},{b.bin},{}").size()));
    EXPECT_EQ(readFile(path).size(), 47 + 12345 + headerLine("{10000},{b.bin},{}").size() + 10000 +
                                         headerLine("{0},{vacio},{nada}").size());

    clsFicheroMultiple again;
    ASSERT_TRUE(again.booAbrir(path));
    ASSERT_EQ(again.lngItemNumero(), 3);
    EXPECT_EQ(again.strItemNombre(1), "datos.txt");
    EXPECT_EQ(again.strItemDescripcion(1), "Datos del año");
    EXPECT_EQ(again.strItemNombre(4), "");
    EXPECT_EQ(again.lngItemTamaño(0), 0);

    std::string folder = dir.str() + "/destino";
    std::filesystem::create_directory(folder);
    // Entry 0 extracts everything under the stored names, so the new name given here must have no
    // effect.
    ASSERT_TRUE(again.booExtraerFichero(0, folder, "ignorado"));
    EXPECT_EQ(readFile(folder + "/datos.txt"), first);
    EXPECT_EQ(readFile(folder + "/b.bin"), second);
    EXPECT_TRUE(std::filesystem::exists(folder + "/vacio"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/ignorado"));

    // An empty folder means the container's own, and the folder used comes back with a slash at
    // its end.
    std::string own;
    ASSERT_TRUE(again.booExtraerFichero(2, own, "copia.bin"));
    EXPECT_EQ(own, dir.str() + "/");
    EXPECT_EQ(readFile(dir.str() + "/copia.bin"), second);
    EXPECT_TRUE(sink->shown().empty());

    again.Cerrar();
    EXPECT_EQ(again.strNombre(), "");
    EXPECT_EQ(again.lngItemNumero(), 0);
}

TEST_F(Container, RefusesContainersItCannotTrust) {
    struct Case {
        const char* name;
        std::string content;
        bool opens;
        bool message;
    };
    // An empty file is a valid container with no entries. Eight bytes cannot hold even the
    // nine-digit length, and that case alone is refused without a message.
    const Case kCases[] = {
        {"empty", "", true, false},
        {"too short", "12345678", false, false},
        {"path as a name", headerLine("{3},{../fuera.txt},{}") + "abc", false, true},
        {"folder in a name", headerLine("{3},{sub/x.txt},{}") + "abc", false, true},
        {"backslash in a name", headerLine("{3},{sub\\x.txt},{}") + "abc", false, true},
        {"dot dot", headerLine("{3},{..},{}") + "abc", false, true},
        {"size beyond the end", headerLine("{300},{x.txt},{}") + "abc", false, true},
        {"size not a number", headerLine("{-3},{x.txt},{}") + "abc", false, true},
        {"two values", headerLine("{3},{x.txt}") + "abc", false, true},
        {"bad header length", "00000x037 {3},{x.txt},{}\r\nabc", false, true},
        {"header beyond the end", "000009999 {3},{x.txt},{}\r\nabc", false, true},
        {"sound", headerLine("{3},{x.txt},{}") + "abc", true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        sink->clear();
        const std::string path = dir.write("c.kvo", c.content);
        clsFicheroMultiple box;
        EXPECT_EQ(box.booAbrir(path), c.opens);
        // The name doubles as the sign of an open container, so a refused one must leave it empty.
        EXPECT_EQ(box.strNombre().empty(), !c.opens);
        EXPECT_EQ(!sink->shown().empty(), c.message);
        if (c.message) {
            EXPECT_EQ(sink->shown()[0].title, "Cargar");
        }
    }
}

TEST_F(Container, WritesOnlyInsideItsFolder) {
    const std::string path = dir.str() + "/caja.kvo";
    clsFicheroMultiple box;
    ASSERT_TRUE(box.booCrear(path));
    ASSERT_TRUE(box.booAgregarFichero(dir.write("x.txt", "secreto"), ""));
    const std::string folder = dir.str() + "/dentro";
    std::filesystem::create_directory(folder);

    for (const char* name : {"../fuera.txt", "sub/fuera.txt", ".."}) {
        SCOPED_TRACE(name);
        sink->clear();
        std::string target = folder;
        EXPECT_FALSE(box.booExtraerFichero(1, target, name));
        ASSERT_EQ(sink->shown().size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.str() + "/fuera.txt"));

    const std::string outside = dir.write("fuera/objetivo.txt", "intacto");
    // The link sits inside the permitted folder under the entry's own name; following it would
    // overwrite a file elsewhere.
    ASSERT_EQ(::symlink(outside.c_str(), (folder + "/x.txt").c_str()), 0);
    std::string target = folder;
    EXPECT_FALSE(box.booExtraerFichero(1, target, ""));
    EXPECT_EQ(readFile(outside), "intacto");

    // The container has one entry, so 2 lies outside the directory.
    std::string bad = folder;
    EXPECT_FALSE(box.booExtraerFichero(2, bad, ""));
}

TEST_F(Container, RefusesFilesItCannotAdd) {
    clsFicheroMultiple box;
    const std::string file = dir.write("a.txt", "abc");
    EXPECT_FALSE(box.booAgregarFichero(file, ""));
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_EQ(sink->shown()[0].title, "Agregar Archivo: '" + file + "'.");

    const std::string path = dir.str() + "/caja.kvo";
    ASSERT_TRUE(box.booCrear(path));
    EXPECT_FALSE(box.booAgregarFichero(dir.str() + "/no.txt", ""));
    // A closing brace in the description would end the value early when the header is split again.
    EXPECT_FALSE(box.booAgregarFichero(file, "con } llave"));
    // The ł has no single-byte form in the encoding that stores ñ as F1.
    EXPECT_FALSE(box.booAgregarFichero(file, "łódź"));
    // Every refusal has to come before the first write, or a header without content would remain.
    EXPECT_EQ(readFile(path), "");
    EXPECT_EQ(box.lngItemNumero(), 0);
}

}  // namespace
}  // namespace korva
