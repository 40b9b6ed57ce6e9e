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
    m_offsets.clear();
    size_t i = platform::text::AsciiRunEnd(text, 0);
    if (i == text.size()) {
        m_length = static_cast<int32_t>(text.size());
        return;
    }
    m_offsets.reserve(text.size());
    for (size_t b = 0; b < i; ++b) m_offsets.push_back(static_cast<uint32_t>(b));
    while (i < text.size()) {
        m_offsets.push_back(static_cast<uint32_t>(i));
        i += sequenceLength(static_cast<unsigned char>(text[i]));
    }
    m_length = static_cast<int32_t>(m_offsets.size());
}

}  // namespace ledger
}  // namespace korva
