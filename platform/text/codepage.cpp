#include "platform/text/codepage.h"

#include <iconv.h>

#include <array>
#include <mutex>
#include <unordered_map>

#include "platform/text/text.h"

namespace korva::platform::text {

namespace {
// A single-byte code page, its 256 codes decoded once through iconv.
struct CodePage {
    std::array<char32_t, 256> decode{};
    std::unordered_map<char32_t, unsigned char> encode;
    // Each byte as UTF-8, and whether every ASCII byte stands for itself (so that runs of
    // them are copied as they are).
    struct Utf8 {
        unsigned char length = 0;
        char bytes[4] = {};
    };
    std::array<Utf8, 256> asUtf8{};
    bool asciiAsItIs = true;

    explicit CodePage(const char* name) {
        iconv_t cd = iconv_open("UTF-32LE", name);
        for (int b = 0; b < 256; ++b) {
            char32_t cp = 0xFFFD;
            if (cd != reinterpret_cast<iconv_t>(-1)) {
                char in = static_cast<char>(b);
                char out[8] = {};
                char* pin = &in;
                char* pout = out;
                size_t inLeft = 1, outLeft = sizeof out;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &pin, &inLeft, &pout, &outLeft) != static_cast<size_t>(-1) &&
                    outLeft == 4) {
                    cp = static_cast<unsigned char>(out[0]) |
                         (static_cast<unsigned char>(out[1]) << 8) |
                         (static_cast<unsigned char>(out[2]) << 16) |
                         (static_cast<char32_t>(static_cast<unsigned char>(out[3])) << 24);
                }
            } else if (b < 128) {
                cp = static_cast<char32_t>(b);
            }
            // Codes the code page leaves undefined stand for the control character of the
            // same number, as Windows reads them, so that every byte comes back unchanged.
            if (cp == 0xFFFD) cp = static_cast<char32_t>(b);
            decode[b] = cp;
            encode.emplace(cp, static_cast<unsigned char>(b));
            const std::string encoded = FromCodePoint(cp);
            asUtf8[b].length = static_cast<unsigned char>(encoded.size());
            encoded.copy(asUtf8[b].bytes, sizeof asUtf8[b].bytes);
            if (b < 0x80 && cp != static_cast<char32_t>(b)) asciiAsItIs = false;
        }
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }

    bool plain(unsigned char c) const { return c < 0x80 && decode[c] == c; }

    // Where the run of plain bytes that starts at `i` ends.
    size_t plainRun(std::string_view s, size_t i) const {
        if (asciiAsItIs) return AsciiRunEnd(s, i);
        while (i < s.size() && plain(static_cast<unsigned char>(s[i]))) ++i;
        return i;
    }

    std::string from(std::string_view bytes) const {
        std::string out;
        out.reserve(bytes.size());
        from(bytes, out);
        return out;
    }

    void from(std::string_view bytes, std::string& out) const {
        out.clear();
        size_t i = 0;
        while (i < bytes.size()) {
            const size_t end = plainRun(bytes, i);
            out.append(bytes.data() + i, end - i);
            if (end == bytes.size()) break;
            const Utf8& u = asUtf8[static_cast<unsigned char>(bytes[end])];
            out.append(u.bytes, u.length);
            i = end + 1;
        }
    }

    std::string to(std::string_view utf8, char replacement, bool* lost) const {
        std::string out;
        out.reserve(utf8.size());
        appendTo(utf8, out, replacement, lost);
        return out;
    }

    void appendTo(std::string_view utf8, std::string& out, char replacement, bool* lost) const {
        size_t i = 0;
        while (i < utf8.size()) {
            if (plain(static_cast<unsigned char>(utf8[i]))) {
                const size_t end = plainRun(utf8, i);
                out.append(utf8.substr(i, end - i));
                i = end;
                continue;
            }
            // A run of other characters up to the next plain one: no UTF-8 sequence holds an
            // ASCII byte, so the run decodes as it does within the whole text.
            size_t end = i + 1;
            while (end < utf8.size() && !plain(static_cast<unsigned char>(utf8[end]))) ++end;
            for (char32_t cp : ToU32(utf8.substr(i, end - i))) {
                auto it = cp < 0x80 && decode[cp] == cp ? encode.end() : encode.find(cp);
                if (cp < 0x80 && decode[cp] == cp) {
                    out += static_cast<char>(cp);
                } else if (it != encode.end()) {
                    out += static_cast<char>(it->second);
                } else {
                    out += replacement;
                    if (lost) *lost = true;
                }
            }
            i = end;
        }
    }
};

const CodePage& ansi() {
    static const CodePage cp("WINDOWS-1252");
    return cp;
}
const CodePage& oem() {
    static const CodePage cp("CP850");
    return cp;
}
}  // namespace

std::string toAnsi(std::string_view utf8, char replacement, bool* lost) {
    return ansi().to(utf8, replacement, lost);
}
void appendAnsi(std::string_view utf8, std::string& out, char replacement, bool* lost) {
    ansi().appendTo(utf8, out, replacement, lost);
}
std::string fromAnsi(std::string_view bytes) { return ansi().from(bytes); }
void fromAnsi(std::string_view bytes, std::string& out) { ansi().from(bytes, out); }
std::string toOem(std::string_view utf8, char replacement, bool* lost) {
    return oem().to(utf8, replacement, lost);
}
std::string fromOem(std::string_view bytes) { return oem().from(bytes); }
void fromOem(std::string_view bytes, std::string& out) { oem().from(bytes, out); }

}  // namespace korva::platform::text
