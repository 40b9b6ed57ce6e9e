/*
 * Checks the splitting of text, the key and range tests, a few forwarded functions, the window
 * search and the INI files. The splitting cases sit in a table and are compared through items(),
 * which turns a collection into one line of text. The window test installs its own listers in
 * state shared by the whole program and puts the default back at its end; the INI test works in a
 * temporary folder.
 */
#include "base/General.h"

#include <gtest/gtest.h>

#include "base/WinApiGetWinHandle.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;

// The items of a collection as "key=value" (or "value" for an item without a key).
std::string items(Collection& c) {
    std::string out;
    // Collection positions start at 1, so the last item is at Count().
    for (int32_t i = 1; i <= c.Count(); ++i) {
        if (!out.empty()) out += "|";
        if (!c.Key(i).empty()) out += c.Key(i) + "=";
        out += c.Item(i).toString();
    }
    return out;
}

struct SplitCase {
    const char* text;
    const char* separator;
    bool empties, asKeys;
    bool result;
    const char* items;
    int boxes;  // "Agregar Parte" boxes shown
};

// In "a;b;a" with keys the last a is refused and nothing follows to join it, so it is missing from
// the result; in "a;a;b" the refused a joins b as "ab". The last row adds one empty part, which
// items() renders as "".
const SplitCase kSplitCases[] = {
    {"a; b ;;c", ";", false, false, true, "a|b|c", 0},
    {"a; b ;;c", ";", true, false, true, "a|b||c", 0},
    {"a;b;", ";", true, false, true, "a|b|", 0},
    {"a;b;a", ";", false, true, false, "a=a|b=b", 1},
    {"a;a;b", ";", false, true, false, "a=a|ab=ab", 1},
    {"a;;b", ";", true, true, true, "a=a|b=b", 0},  // no empty part under a key
    {"a\tb", "\t", false, false, true, "a b", 0},   // control characters become blanks
    {"a<>b", "<>", false, false, true, "a<>b", 0},  // only one character can split
    {"x\ny", "x", false, false, true, "y", 0},
    {"", ";", true, false, true, "", 0},
};

TEST(General, SplitsATextIntoACollection) {
    for (const auto& c : kSplitCases) {
        SCOPED_TRACE(std::string("[") + c.text + "] at [" + c.separator + "]");
        auto& sink = testing::sink();
        Collection parts;
        // An item from before the split must be gone afterwards, which shows that the collection
        // is emptied first.
        parts.Add("old", "OLD");
        EXPECT_EQ(General::booDescomponerCadena(c.text, parts, c.separator, c.empties, c.asKeys),
                  c.result);
        EXPECT_EQ(items(parts), c.items);
        // The number is for one row alone, so the list of boxes has to start empty for each row.
        // ASSERT leaves the test at once, and the remaining rows are then not run.
        ASSERT_EQ(static_cast<int>(sink.shown().size()), c.boxes);
        for (const auto& box : sink.shown()) {
            EXPECT_EQ(box.title, "Agregar Parte");
            // The mask keeps the icon part of the style, so the choice of buttons plays no part in
            // the comparison.
            EXPECT_EQ(box.style & 0x70, platform::ui::vbInformation);
        }
    }
}

TEST(General, KeyTest) {
    auto col = Collection::make();
    col->Add("x", "ABC");
    EXPECT_TRUE(General::booExisteClave(col, "abc"));
    EXPECT_FALSE(General::booExisteClave(col, "abd"));
    // Asking for a missing key must not add it.
    EXPECT_EQ(col->Count(), 1);
    EXPECT_TRUE(General::booExisteClave(nullptr, "abc"));
}

TEST(General, Between) {
    EXPECT_TRUE(General::booBetween(5, 5, 5));
    EXPECT_TRUE(General::booBetween(5, 1, 9));
    // Reversed bounds are not swapped: 6 <= 5 already fails.
    EXPECT_FALSE(General::booBetween(5, 6, 4));
    EXPECT_FALSE(General::booBetween(10, 1, 9));
}

TEST(General, ForwardsToTheBasicFunctions) {
    General g;
    EXPECT_TRUE(g.booStrVacio("  "));
    EXPECT_EQ(General::strAddBS("/a"), "/a/");
    EXPECT_EQ(General::strAlinCadenaDer("123", 5, "0"), "00123");
    EXPECT_EQ(General::strSustituirString("a-b", "-", "+"), "a+b");
}

TEST(General, TopWindowOfAProcess) {
    using WinApiGetWinHandle::TopWindow;
    WinApiGetWinHandle::setWindowLister([] {
        // Each entry is handle, parent, process id. For process 200 window 12 is passed over
        // because its parent is 7, and 13 comes before 14.
        return std::vector<TopWindow>{{11, 0, 100}, {12, 7, 200}, {13, 0, 200}, {14, 0, 200}};
    });
    EXPECT_EQ(General::lngGetWinHandle(200), 13);  // the first one without a parent
    EXPECT_TRUE(General::booIsAppRunning(100));
    EXPECT_FALSE(General::booIsAppRunning(300));
    // An exception in the lister must not reach the caller; it ends as handle 0.
    WinApiGetWinHandle::setWindowLister(
        []() -> std::vector<TopWindow> { throw std::runtime_error("no window system"); });
    EXPECT_EQ(General::lngGetWinHandle(100), 0);
    // The lister outlives this test, so the empty function is needed to keep it from later ones.
    WinApiGetWinHandle::setWindowLister({});
    EXPECT_FALSE(General::booIsAppRunning(100));
}

TEST(General, SettingsFiles) {
    testing::TempDir dir;
    const std::string file = dir.str() + "/K.INI";
    EXPECT_EQ(General::INI_strLeerString(file, "S", "A", "def"), "def");  // no file
    EXPECT_NE(General::INI_intEscribirString(file, "S", "A", "1"), 0);
    EXPECT_NE(General::INI_intEscribirString(file, "S", "B", std::string(300, 'x')), 0);
    // An empty value still makes an entry: E is read back below as "" instead of "def", and it is
    // counted among the three names.
    EXPECT_NE(General::INI_intEscribirString(file, "S", "E", ""), 0);
    EXPECT_EQ(General::INI_strLeerString(file, "s", "a", "def"), "1");
    EXPECT_EQ(General::INI_strLeerString(file, "S", "B", ""), std::string(254, 'x'));
    EXPECT_EQ(General::INI_strLeerString(file, "S", "E", "def"), "");
    EXPECT_EQ(General::INI_strLeerString(file, "S", "Z", "def"), "def");

    std::vector<std::string> names;
    EXPECT_EQ(General::INI_intLeerSeccion(file, "S", names), 3);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "E"}));
    EXPECT_EQ(General::INI_intLeerSeccion(file, "missing", names), 0);
    EXPECT_EQ(General::INI_intLeerSeccion(dir.str() + "/none.ini", "S", names), 0);
    EXPECT_EQ(General::INI_intEscribirString(dir.str() + "/no/such/folder/K.INI", "S", "A", "1"),
              0);
}

}  // namespace
}  // namespace korva
