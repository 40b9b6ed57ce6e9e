#include "ledger/RecordText.h"

#include "platform/text/text.h"

namespace korva {
inline namespace ledger {

namespace {
size_t sequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}
}  // namespace

RecordText::RecordText(std::string_view text) { assign(text); }

void RecordText::assign(std::string_view text) {
    m_text = text;
    size_t i = platform::text::AsciiRunEnd(text, 0);
    if (i == text.size()) {
        m_offsets.clear();
        m_length = static_cast<int32_t>(text.size());
        return;
    }
    // At most one character per byte: the offsets are written in place, then cut to their count.
    m_offsets.resize(text.size());
    uint32_t* offsets = m_offsets.data();
    size_t n = 0;
    for (; n < i; ++n) offsets[n] = static_cast<uint32_t>(n);
    while (i < text.size()) {
        offsets[n++] = static_cast<uint32_t>(i);
        i += sequenceLength(static_cast<unsigned char>(text[i]));
    }
    m_offsets.resize(n);
    m_length = static_cast<int32_t>(n);
}

}  // namespace ledger
}  // namespace korva
