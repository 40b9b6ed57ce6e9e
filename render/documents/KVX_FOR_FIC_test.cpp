/*
 * Checks the fixed-width record functions against exact expected lines and the byte-range copy
 * against the source bytes. A table of type, width and value drives the field fitting. The fixture
 * then builds a format with two record kinds, from which lines are generated, recognised and cut
 * back into values. Refusals are checked by the result and also by the information boxes that the
 * scripted sink has collected. The copy test watches block sizes through the global block
 * observer, which it must reset at the end.
 */
#include "render/documents/KVX_FOR_FIC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/text/text.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;

// No record kind is passed, so the field stands alone; fitting a value needs just its type and
// width.
CollectionPtr field(const char* type, int32_t width) {
    return KVX_FOR_FIC::colNuevoCampo("F", type, width, "", false, nullptr);
}

struct ValueCase {
    const char* type;
    int32_t width;
    const char* value;
    const char* expected;
};
// NUM keeps the digits alone and, when too long, the rightmost ones: 1234567 in width 5 gives
// 34567. Text is trimmed first and then keeps its left part. Width 0 neither pads nor cuts, and
// the accented case shows that width counts letters, not bytes.
const ValueCase kValueCases[] = {
    {"NUM", 5, "1.234,5", "12345"}, {"NUM", 5, "-7", "00007"}, {"NUM", 5, "1234567", "34567"},
    {"NUM", 5, "", "00000"},        {"num", 0, "a1b2", "12"},  {"TXT", 3, "  abcd", "abc"},
    {"TXT", 3, "x", "x  "},         {"TXT", 3, "", "   "},     {"TXT", 0, "  Libre  ", "Libre"},
    {"TXT", 4, "ñáéí ó", "ñáéí"},
};

TEST(KVX_FOR_FIC, FieldValuesAreFittedToTheirWidth) {
    testing::sink();
    for (const auto& c : kValueCases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.value);
        EXPECT_EQ(KVX_FOR_FIC::strValorCampo(*field(c.type, c.width), c.value), c.expected);
    }
}

// Kinds added as a layout table gives them: by name; AAA has no identifying field.
class Format : public ::testing::Test {
protected:
    // The positions are calculated last, because they depend on the widths of all the fields added
    // before.
    void SetUp() override {
        box = &testing::sink();
        fmt = KVX_FOR_FIC::colNuevoFormato(" kvo ");
        // The widths 3, 4 and 5 make a 12-character line; the identifying value is given in lower
        // case to show that it is stored in upper case.
        add("CAB", {{"TIPO", "TXT", 3, "cab", true},
                    {"N", "NUM", 4, "", false},
                    {"TXT", "TXT", 5, "", false}});
        // SUB identifies the kind with an empty value, and RESTO has width 0, so it must come last
        // to take whatever follows position 4.
        add("DET", {{"TIPO", "TXT", 3, "DET", true},
                    {"SUB", "TXT", 1, "", true},
                    {"RESTO", "TXT", 0, "", false}});
        KVX_FOR_FIC::ObtenerValoresCalculados(*fmt);
    }
    struct F {
        const char* name;
        const char* type;
        int32_t width;
        const char* value;
        bool ident;
    };
    // The kind joins the format before it has fields; those added afterwards through the same
    // pointer are still seen by the format.
    CollectionPtr add(const char* name, const std::vector<F>& fields) {
        auto reg = KVX_FOR_FIC::colNuevoRegistro(name);
        EXPECT_TRUE(KVX_FOR_FIC::booAgregarRegistro(*fmt, reg));
        for (const auto& f : fields)
            KVX_FOR_FIC::colNuevoCampo(f.name, f.type, f.width, f.value, f.ident, reg);
        return reg;
    }
    CollectionPtr values(std::vector<std::pair<const char*, const char*>> kv) {
        auto c = Collection::make();
        // Add takes the value first and the key second, the reverse of the pairs given here.
        for (auto& [k, v] : kv) c->Add(v, k);
        return c;
    }
    platform::ui::ScriptedSink* box = nullptr;
    CollectionPtr fmt;
};

TEST_F(Format, BuildsRecognisesAndCutsLines) {
    EXPECT_EQ(fmt->Item("FTO_NOM").toString(), "KVO");
    auto cab = KVX_FOR_FIC::colRegistro(*fmt, " cab ");
    ASSERT_TRUE(cab);
    EXPECT_EQ(cab->Item("REG_LONGITUD").toLong(), 12);
    // Keys match in any letter case; the identifying field keeps its own value.
    const std::string line =
        KVX_FOR_FIC::strGenerarRegistro(*cab, *values({{"n", "42"}, {"Txt", "ab"}, {"TIPO", "X"}}));
    // The X given for TIPO is ignored in favour of CAB, 42 is filled to 0042, and ab gets three
    // blanks to reach width 5.
    EXPECT_EQ(line, "CAB0042ab   ");
    std::string kind = "none";
    ASSERT_TRUE(KVX_FOR_FIC::booIdentificarRegistro(*fmt, line, kind));
    EXPECT_EQ(kind, "CAB");
    auto back = KVX_FOR_FIC::colValoresRegistro(line, *cab);
    ASSERT_TRUE(back);
    // Cutting a line keeps the zeros of a number but drops the blanks that filled a text.
    EXPECT_EQ(back->Item("N").toString(), "0042");
    EXPECT_EQ(back->Item("TXT").toString(), "ab");
    // A zero-width field takes the rest of the line; an empty identifying value fits a
    // line that ends there.
    auto det = KVX_FOR_FIC::colRegistro(*fmt, "DET");
    // SUB contributes one blank from its own empty value. No value is given for it, and yet no box
    // appears, as the last check of this test confirms.
    EXPECT_EQ(KVX_FOR_FIC::strGenerarRegistro(*det, *values({{"RESTO", "  todo el resto "}})),
              "DET todo el resto");
    ASSERT_TRUE(KVX_FOR_FIC::booIdentificarRegistro(*fmt, "DET", kind));
    EXPECT_EQ(kind, "DET");
    EXPECT_EQ(KVX_FOR_FIC::colValoresRegistro("DET lo que sigue  ", *det)->Item("RESTO").toString(),
              "lo que sigue");
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(Format, RefusesWhatDoesNotFit) {
    std::string kind = "before";
    // Defined values are upper case and the comparison counts letter case.
    EXPECT_FALSE(KVX_FOR_FIC::booIdentificarRegistro(*fmt, "cab0001x", kind));
    // A failed identification must leave the caller's text as it was.
    EXPECT_EQ(kind, "before");
    EXPECT_FALSE(KVX_FOR_FIC::colRegistro(*fmt, "XYZ"));
    // A second field of the same name is refused; the kind keeps the first one's width.
    auto cab = KVX_FOR_FIC::colRegistro(*fmt, "CAB");
    box->clear();
    // The name n collides with N. The field is also marked as identifying, so the two counts below
    // show that neither collection took it.
    EXPECT_FALSE(KVX_FOR_FIC::colNuevoCampo("n", "TXT", 9, "", true, cab));
    EXPECT_EQ(cab->Item("REG_CPOS").toCollection()->Count(), 3);
    EXPECT_EQ(cab->Item("REG_CPOS_TIPO").toCollection()->Count(), 1);
    ASSERT_FALSE(box->shown().empty());
    EXPECT_EQ(box->shown().back().title, "booAgregarCampo");
    // A missing value is told, and the line keeps its full width.
    box->clear();
    EXPECT_EQ(KVX_FOR_FIC::strGenerarRegistro(*cab, *values({{"N", "1"}})), "CAB0001     ");
    // TIPO and N cause no box of their own; the second of the two boxes names the missing field.
    ASSERT_EQ(box->shown().size(), 2u);
    EXPECT_EQ(box->shown()[1].text, "No se pudo recuperar el valor del campo 'TXT'.");
    // A kind without identifying fields, added first, takes every line.
    auto other = KVX_FOR_FIC::colNuevoFormato("OTRO");
    auto any = KVX_FOR_FIC::colNuevoRegistro("AAA");
    KVX_FOR_FIC::booAgregarRegistro(*other, any);
    KVX_FOR_FIC::colNuevoCampo("X", "TXT", 2, "", false, any);
    KVX_FOR_FIC::ObtenerValoresCalculados(*other);
    EXPECT_TRUE(KVX_FOR_FIC::booIdentificarRegistro(*other, "whatever", kind));
    EXPECT_EQ(kind, "AAA");
    // Names are compared in upper case, so aaa repeats AAA.
    EXPECT_FALSE(KVX_FOR_FIC::booAgregarRegistro(*other, KVX_FOR_FIC::colNuevoRegistro("aaa")));
}

// Global because the observer is a plain function pointer, and a lambda that captures a local
// cannot become one.
std::vector<int64_t> g_blocks;

TEST(KVX_FOR_FIC, CopiesByteRangesInBlocks) {
    testing::sink();
    testing::TempDir dir;
    const std::string bytes = testing::randomBytes(13000, 7);
    const std::string src = dir.write("src.bin", bytes);
    KVX_FOR_FIC::setBlockObserver([](int64_t n) { g_blocks.push_back(n); });
    struct Case {
        int64_t start, length;
        std::vector<int64_t> blocks;
    };
    // 12000 bytes split into 5000, 5000 and 2000. Starting at 3001, 10000 bytes end exactly on the
    // last byte, 13000. A zero or negative length succeeds with an empty file and no blocks.
    const Case cases[] = {{1, 12000, {5000, 5000, 2000}},
                          {3001, 10000, {5000, 5000}},
                          {5, 0, {}},
                          {5, -3, {}},
                          {12999, 2, {2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        g_blocks.clear();
        // Left empty so that a new temporary file is made and its path is written back here.
        std::string dest;
        ASSERT_TRUE(KVX_FOR_FIC::booExtraerCadenadeFichero(src, c.start, c.length, dest, true));
        EXPECT_EQ(platform::text::Left(std::filesystem::path(dest).filename().string(), 3), "KVO");
        // Starts count from 1 and substr from 0; the negative length is raised to 0 before the
        // cast, which would otherwise make it huge.
        EXPECT_EQ(testing::readFile(dest),
                  bytes.substr(static_cast<size_t>(c.start - 1),
                               static_cast<size_t>(std::max<int64_t>(c.length, 0))));
        EXPECT_EQ(g_blocks, c.blocks);
        std::filesystem::remove(dest);
    }
    // Into a text, one character per byte; a range past the end fails.
    std::string text = "old";
    const std::string ascii = dir.write("a.txt", "0123456789");
    // The old content must be replaced, not extended.
    ASSERT_TRUE(KVX_FOR_FIC::booExtraerCadenadeFichero(ascii, 3, 4, text, false));
    EXPECT_EQ(text, "2345");
    // Ten bytes from byte 8 would end at byte 17 of a 10-byte file.
    EXPECT_FALSE(KVX_FOR_FIC::booExtraerCadenadeFichero(ascii, 8, 10, text, false));
    KVX_FOR_FIC::setBlockObserver(nullptr);
}

}  // namespace
}  // namespace korva
