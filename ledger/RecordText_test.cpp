#include "ledger/RecordText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/text.h"

namespace korva {
namespace {

// Every piece of a text as characters 1-based, as the record engine asks for them.
std::vector<std::string> trozos(const RecordText& r) {
    std::vector<std::string> out;
    out.push_back(std::to_string(r.length()));
    for (int64_t start = 0; start <= r.length() + 1; ++start)
        for (int64_t count = 0; count <= 3; ++count) out.emplace_back(r.mid(start, count));
    return out;
}

// One object reading one text after another reads each as a new object does: an ASCII text
// after one with accents must not keep the accented text's character offsets, nor a short
// accented text the longer one's.
TEST(RecordText, AReusedObjectReadsEachTextAsANewOne) {
    const std::vector<std::string> textos = {
        "1A10000000Nombre número 1",  // accented
        "2B10000001Nombre 2",         // ASCII after accented
        "ñ",                          // accented, shorter
        "",                           // empty
        "añoÑ€x",                     // two- and three-byte characters
        "plain",
    };
    RecordText reusado(textos[0]);
    for (const std::string& t : textos) {
        reusado.assign(t);
        const RecordText nuevo(t);
        EXPECT_EQ(reusado.text(), t);
        EXPECT_EQ(trozos(reusado), trozos(nuevo)) << t;
    }
    EXPECT_EQ(RecordText("añoÑ€x").mid(3, 3), "oÑ€");
    EXPECT_EQ(RecordText("añoÑ€x").length(), 6);
}

// Pieces are cut by characters wherever the first character that is not ASCII stands,
// within or after long ASCII runs, as the character-aware Mid cuts them.
TEST(RecordText, CutsByCharactersAfterLongAsciiRuns) {
    for (size_t before : {size_t(0), size_t(7), size_t(8), size_t(9), size_t(16), size_t(23)}) {
        const std::string t = std::string(before, 'a') + "ñ€" + std::string(9, 'z') + "ó";
        SCOPED_TRACE(t);
        const RecordText r(t);
        EXPECT_EQ(r.length(), static_cast<int32_t>(before + 12));
        for (int32_t start = 1; start <= r.length() + 1; ++start)
            for (int32_t count : {1, 2, 9})
                EXPECT_EQ(r.mid(start, count), platform::text::Mid(t, start, count));
    }
}

}  // namespace
}  // namespace korva
