/*
 * Turns bytes into Base64 and back through lookup tables that one private routine fills from the
 * chosen alphabet. Texts pass through the ANSI code page and reach the byte-level coder or decoder
 * in a single call; files reach the same two routines block by block through a shared loop.
 * Between blocks the encoder carries just a first-line flag, while the decoder carries the open
 * group, a pending CR and its position. Failures collect in colErrores, and a successful choice of
 * alphabet starts that list again, so it must be read before switching.
 */
#include "integrity/clsB64.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "integrity/file_io.h"
#include "integrity/integrity_settings.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"

namespace korva {
inline namespace integrity {

namespace {

// The three marks have both top bits set, while alphabet values run from 0 to 63. One test against
// 0xC0 therefore tells them apart.
constexpr uint8_t kInvalid = 0xFF;
constexpr uint8_t kPassedOver = 0xFE;      // "=": dropped wherever it stands
constexpr uint8_t kCarriageReturn = 0xFD;  // CR: dropped with the LF that must follow it
constexpr size_t kLineBytes = 57;          // one line of 76 characters
// A multiple of 57, and so of 3: each full block ends on a whole line and a whole group. A size
// without that property would put "=" and short lines in the middle of the file.
constexpr size_t kEncodeChunk = kLineBytes * 4096;
// Free of any multiple, since DecodeState carries a group or a CR LF pair over the edge of a
// block.
constexpr size_t kDecodeChunk = 1 << 20;

// An upper bound with or without line breaks: 78 counts the 76 characters of a line and its CR LF,
// and the added line covers a partial one. For 57 bytes it gives 160, of which 76 are used.
size_t encodedBound(size_t n) { return (n / kLineBytes + 1) * 78 + 4; }

}  // namespace

clsB64::clsB64() { booInicializarModoVestrum(); }

void clsB64::AgregarError(const std::string& operation, const std::string& text) {
    if (!colErrores) colErrores = platform::Collection::make();
    colErrores->Add(operation + ": " + text);
}

// Copies 64 bytes without checking the length, so callers must pass at least that many.
bool clsB64::booInicializar(std::string_view alphabet) {
    colErrores = platform::Collection::make();
    std::memcpy(m_chars, alphabet.data(), 64);
    // Index i is 12 bits of input. The first two characters of "Man" come from 0x4D6: the high six
    // bits are 19 and the low six 22, "T" and "W" in the standard alphabet.
    for (int i = 0; i < 4096; ++i) {
        m_pairs[i][0] = m_chars[i >> 6];
        m_pairs[i][1] = m_chars[i & 63];
    }
    // The order counts: everything starts invalid, then the alphabet gets its values, and the
    // marks come last so that CR, LF and "=" keep their meaning whatever the alphabet holds.
    std::memset(m_values, kInvalid, sizeof m_values);
    for (int i = 0; i < 64; ++i)
        m_values[static_cast<uint8_t>(m_chars[i])] = static_cast<uint8_t>(i);
    m_values[uint8_t('\r')] = kCarriageReturn;
    m_values[uint8_t('\n')] = kInvalid;
    m_values[uint8_t('=')] = kPassedOver;
    return true;
}

bool clsB64::booInicializarModoVestrum() {
    return booInicializar(platform::text::toAnsi(integrity_settings::ownAlphabet()));
}

bool clsB64::booInicializarModoStandard() {
    return booInicializar(integrity_settings::kStandardAlphabet);
}

bool clsB64::booInicializarModoPersonalizado(std::string p_strTabla) {
    std::string table = platform::text::Trim(p_strTabla);
    // Len counts characters, not bytes, so an "ñ" counts once. The conversion below then gives one
    // byte for each, the 64 that booInicializar copies.
    if (platform::text::Len(table) != 64) {
        AgregarError("booInicializarModoPersonalizado", "La tabla debe tener 64 posiciones.");
        return false;
    }
    bool lost = false;
    std::string ansi = platform::text::toAnsi(table, '?', &lost);
    // Refused before any table is touched, so the previous alphabet and its error list stay.
    if (lost) {
        AgregarError("booInicializarModoPersonalizado",
                     "La tabla tiene caracteres sin código en la página de códigos ANSI.");
        return false;
    }
    return booInicializar(ansi);
}

bool clsB64::booCodificarByteArray(std::string_view bytes, std::string& encoded, bool lineBreaks,
                                   bool& firstLine) {
    const size_t start = encoded.size();
    encoded.resize(start + encodedBound(bytes.size()));
    // Taken after the resize, which may move the string's storage.
    char* o = encoded.data() + start;
    auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
        // Without line breaks the whole input is a single pass of the loop.
        size_t take = lineBreaks ? std::min(left, kLineBytes) : left;
        // The break goes before a line and not after it, so the output never ends in CR LF. 58
        // bytes give 76 + 2 + 4 = 82 characters.
        if (lineBreaks && !firstLine) {
            *o++ = '\r';
            *o++ = '\n';
        }
        firstLine = false;
        size_t groups = take / 3;
        for (size_t i = 0; i < groups; ++i, in += 3, o += 4) {
            uint32_t w = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
            std::memcpy(o, m_pairs[w >> 12], 2);
            std::memcpy(o + 2, m_pairs[w & 0xFFF], 2);
        }
        // One byte over: "M" is 0x4D, which gives 19 and 16, hence "TQ==".
        if (take % 3 == 1) {
            o[0] = m_chars[in[0] >> 2];
            o[1] = m_chars[(in[0] & 3) << 4];
            o[2] = o[3] = '=';
            o += 4;
        } else if (take % 3 == 2) {
            // Two bytes over: "Ma" gives 19, 22 and 4, hence "TWE=".
            o[0] = m_chars[in[0] >> 2];
            o[1] = m_chars[(in[0] & 3) << 4 | in[1] >> 4];
            o[2] = m_chars[(in[1] & 15) << 2];
            o[3] = '=';
            o += 4;
        }
        in += take % 3;
        left -= take;
    }
    // Cuts the string from the upper bound down to what was written.
    encoded.resize(static_cast<size_t>(o - encoded.data()));
    return true;
}

bool clsB64::booDecodificarEnByteArray(std::string_view encoded, std::string& bytes,
                                       DecodeState& state, bool last) {
    const size_t start = bytes.size();
    // Room for the whole groups of this block and for up to three characters carried from the one
    // before. With 3 carried and 5 new there are 8 characters, 6 bytes, against 9 reserved.
    bytes.resize(start + encoded.size() / 4 * 3 + 6);
    auto* o = reinterpret_cast<uint8_t*>(bytes.data() + start);
    auto* begin = reinterpret_cast<const uint8_t*>(encoded.data());
    const uint8_t* p = begin;
    const uint8_t* end = begin + encoded.size();
    const uint8_t* v = m_values;
    // Drops what this call appended and answers false. Positions count from 1 over the whole text,
    // not within the block.
    auto refuse = [&](int64_t position, uint8_t character) {
        AgregarError("booDecodificarEnByteArray",
                     "El carácter de código " + std::to_string(character) + " en la posición " +
                         std::to_string(position) + " no pertenece al alfabeto.");
        bytes.resize(start);
        return false;
    };
    // A CR that ended the previous block takes its LF from this one.
    if (state.carriageReturn) {
        if (p < end && *p == '\n') {
            state.carriageReturn = false;
            ++p;
        } else if (p < end || last) {
            // The CR was the last character counted, so state.position is its own position. An
            // empty block that is not the last leaves it waiting.
            return refuse(state.position, '\r');
        }
    }
    while (p < end) {
        if (state.count == 0) {
            // Whole groups of four alphabet characters at a time.
            while (end - p >= 4) {
                uint32_t a = v[p[0]], b = v[p[1]], c = v[p[2]], d = v[p[3]];
                // A mark among the four leaves the fast loop with p unmoved, and the code below
                // takes the characters one by one until the group closes.
                if ((a | b | c | d) & 0xC0) break;
                uint32_t w = a << 18 | b << 12 | c << 6 | d;
                o[0] = static_cast<uint8_t>(w >> 16);
                o[1] = static_cast<uint8_t>(w >> 8);
                o[2] = static_cast<uint8_t>(w);
                o += 3;
                p += 4;
            }
            // The fast loop may have used up the block, and the next line reads *p.
            if (p == end) break;
        }
        uint8_t x = v[*p];
        const int64_t position = state.position + (p - begin) + 1;
        if (x == kInvalid) return refuse(position, *p);
        if (x == kCarriageReturn) {
            if (p + 1 < end && p[1] == '\n') {
                p += 2;
                continue;
            }
            // A CR followed by something else, or closing the text, is refused. At the end of a
            // block that is not the last, its LF may still come.
            if (p + 1 < end || last) return refuse(position, '\r');
            state.carriageReturn = true;
            ++p;
            continue;
        }
        ++p;
        // "=" leaves the open group as it is, so "T=W=Fu==" still decodes to "Man".
        if (x == kPassedOver) continue;
        state.bits = state.bits << 6 | x;
        if (++state.count == 4) {
            o[0] = static_cast<uint8_t>(state.bits >> 16);
            o[1] = static_cast<uint8_t>(state.bits >> 8);
            o[2] = static_cast<uint8_t>(state.bits);
            o += 3;
            state.bits = 0;
            state.count = 0;
        }
    }
    // Added after the loop, because positions inside it are counted from the start of this block.
    state.position += static_cast<int64_t>(encoded.size());
    // A last group of two characters gives one byte, of three two bytes; one is ignored.
    if (last && state.count >= 2)
        *o++ = static_cast<uint8_t>(state.bits >> (state.count == 2 ? 4 : 10));
    // Three characters hold 18 bits, the last two unused. For "TWE" bits is 79236: shifted by 10
    // it gives 77, "M", and by 2, cut to a byte, 97, "a".
    if (last && state.count == 3) *o++ = static_cast<uint8_t>(state.bits >> 2);
    bytes.resize(static_cast<size_t>(reinterpret_cast<char*>(o) - bytes.data()));
    return true;
}

bool clsB64::booCodificarCadena(const std::string& p_strCadena, std::string& p_strCodificada,
                                bool p_booSaltosLinea) {
    // Input and output must be different strings, as the output is emptied before the input is
    // read. A failure leaves it empty.
    p_strCodificada.clear();
    bool lost = false;
    std::string bytes = platform::text::toAnsi(p_strCadena, '?', &lost);
    if (lost) {
        AgregarError("booCodificarCadena",
                     "El texto tiene caracteres sin código en la página de códigos ANSI.");
        return false;
    }
    std::string encoded;
    bool firstLine = true;
    if (!booCodificarByteArray(bytes, encoded, p_booSaltosLinea, firstLine)) return false;
    // The alphabet is held in the ANSI code page, as the decoder reads it back.
    p_strCodificada = platform::text::fromAnsi(encoded);
    return true;
}

bool clsB64::booDecodificarCadena(const std::string& p_strCodificada, std::string& p_strCadena) {
    bool lost = false;
    std::string ansi = platform::text::toAnsi(p_strCodificada, '\x7f', &lost);
    if (lost) {
        AgregarError("booDecodificarCadena",
                     "El texto codificado tiene caracteres que no pertenecen al alfabeto.");
        return false;
    }
    std::string bytes;
    DecodeState state;
    if (!booDecodificarEnByteArray(ansi, bytes, state, true)) return false;
    // Assigned on success alone; after a failure the caller's text is unchanged.
    p_strCadena = platform::text::fromAnsi(bytes);
    return true;
}

bool clsB64::booExisteFichero(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// An empty path or a missing file counts as deleted; a file that resists is made writable
// and deleted once more.
bool clsB64::booEliminarFichero(const std::string& path) {
    if (path.empty() || !file_io::exists(path)) return true;
    if (::unlink(path.c_str()) != 0) {
        ::chmod(path.c_str(), 0644);
        ::unlink(path.c_str());
    }
    // Judged by what is left on disk, not by the results of the calls above. A directory stays in
    // place and gives false.
    return !file_io::exists(path);
}

bool clsB64::booPrepararFicheros(const std::string& operation, const std::string& source,
                                 const std::string& target) {
    // Both checks run even if the first fails, so one call can record two errors. The target goes
    // first: a missing source still costs the old target.
    bool ok = true;
    if (!booEliminarFichero(target)) {
        AgregarError(operation, "No se pudo eliminar: " + target);
        ok = false;
    }
    if (!booExisteFichero(source)) {
        AgregarError(operation, "No se encuentra: " + source);
        ok = false;
    }
    return ok;
}

bool clsB64::booGrabarCadenaB64(file_io::File& target, std::string_view encoded) {
    try {
        target.writeAll(encoded.data(), encoded.size());
        return true;
    } catch (const platform::RuntimeError& e) {
        AgregarError("booGrabarCadenaB64", e.description());
        return false;
    }
}

// Reads the source block by block, hands each to `step` (which appends what goes out and
// answers false on failure) and writes the result; a failed run leaves no target.
template <class Step>
bool clsB64::booTransformarFichero(const std::string& operation, const std::string& source,
                                   const std::string& target, size_t chunk, Step step) {
    if (!booPrepararFicheros(operation, source, target)) return false;
    bool ok = true;
    try {
        file_io::File in;
        file_io::File out;
        in.open(source, O_RDONLY);
        // O_EXCL makes the opening fail if something has appeared at the target since it was
        // deleted.
        out.open(target, O_WRONLY | O_CREAT | O_EXCL, 0666);
        std::vector<uint8_t> buffer(chunk);
        std::string produced;
        for (bool last = false; ok && !last;) {
            size_t n = in.read(buffer.data(), chunk);
            // A short read means the end of the file. When the size is an exact multiple of the
            // chunk, one more read gives zero bytes, and that empty block closes the text; the
            // decoder needs it to refuse a CR still waiting.
            last = n < chunk;
            // The steps append, so without this each block would be written again with the next.
            produced.clear();
            ok =
                step(std::string_view(reinterpret_cast<char*>(buffer.data()), n), produced, last) &&
                booGrabarCadenaB64(out, produced);
        }
    } catch (const platform::RuntimeError& e) {
        AgregarError(operation, e.description());
        ok = false;
    }
    if (!ok) booEliminarFichero(target);
    return ok;
}

bool clsB64::booCodificarFichero(const std::string& p_strOrigen, const std::string& p_strDestino,
                                 bool p_booSaltosLinea) {
    // Lives outside the loop, so CR LF also goes between the last line of one block and the first
    // of the next. The step ignores its last argument because padding depends just on a block's
    // length.
    bool firstLine = true;
    return booTransformarFichero("booCodificarFichero", p_strOrigen, p_strDestino, kEncodeChunk,
                                 [&](std::string_view block, std::string& out, bool) {
                                     return booCodificarByteArray(block, out, p_booSaltosLinea,
                                                                  firstLine);
                                 });
}

bool clsB64::booDecodificarFichero(const std::string& p_strOrigen,
                                   const std::string& p_strDestino) {
    // One state for the whole file: it joins groups and CR LF pairs that two blocks share.
    DecodeState state;
    return booTransformarFichero("booDecodificarFichero", p_strOrigen, p_strDestino, kDecodeChunk,
                                 [&](std::string_view block, std::string& out, bool last) {
                                     return booDecodificarEnByteArray(block, out, state, last);
                                 });
}

}  // namespace integrity
}  // namespace korva
