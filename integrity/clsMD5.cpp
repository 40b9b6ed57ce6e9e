/*
 * Computes MD5 digests of files, byte ranges and texts over one running state: the words in
 * m_state, the byte count in m_count and the waiting bytes in m_buffer. MD5Init resets the words
 * and the count, full blocks go through transformBlocks to transform, MD5Final closes what waits
 * in the buffer, and GetValues prints the words. Texts go through MD5Update, while the file and
 * memory digests call transformBlocks themselves and hold their last block back for MD5Final, so a
 * text and a file with the same bytes can differ. The position in the buffer comes from m_count,
 * so the two must change together.
 */
#include "integrity/clsMD5.h"

#include <fcntl.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "integrity/IControlProceso.h"
#include "integrity/file_io.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace integrity {

namespace {

constexpr uint32_t kInitialState[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
constexpr size_t kChunkBlocks = 16384;  // 1 MiB read at a time

// Reads four bytes as a little-endian word, so 01 23 45 67 loads as 0x67452301 on either kind of
// machine. The memcpy allows a block pointer that is not aligned for uint32_t.
inline uint32_t load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v;
}

// The four steps of RFC 1321, each written so that the terms that do not depend on the
// previous step's result can be computed ahead of it.
inline void stepF(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t xt, int s) {
    // Takes the bit of c where b has a 1 and that of d where b has a 0. The word passed as b is
    // the one the step before has just written, so c ^ d is the part that can go ahead.
    a = std::rotl(a + xt + (d ^ (b & (c ^ d))), s) + b;
}
inline void stepG(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t xt, int s) {
    // The two terms share no set bit, as one needs d's bit clear and the other needs it set, so +
    // gives the same as | here.
    a = std::rotl(a + xt + (c & ~d) + (b & d), s) + b;
}
inline void stepH(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t xt, int s) {
    a = std::rotl(a + xt + ((c ^ d) ^ b), s) + b;
}
inline void stepI(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t xt, int s) {
    a = std::rotl(a + xt + (c ^ (b | ~d)), s) + b;
}

// Folds one 64-byte block into state. The rounds work on copies that are added to the old words at
// the end, so the blocks must come in stream order.
void transform(uint32_t state[4], const uint8_t* block) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = load32(block + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

    // The words are rewritten in the order a, d, c, b, and each line passes the word just written
    // as its b, so no two lines can change places. This round takes x in order; the next ones
    // stride through it modulo 16: by 5 from 1, by 3 from 5, by 7 from 0.
    stepF(a, b, c, d, x[0] + 0xd76aa478, 7);
    stepF(d, a, b, c, x[1] + 0xe8c7b756, 12);
    stepF(c, d, a, b, x[2] + 0x242070db, 17);
    stepF(b, c, d, a, x[3] + 0xc1bdceee, 22);
    stepF(a, b, c, d, x[4] + 0xf57c0faf, 7);
    stepF(d, a, b, c, x[5] + 0x4787c62a, 12);
    stepF(c, d, a, b, x[6] + 0xa8304613, 17);
    stepF(b, c, d, a, x[7] + 0xfd469501, 22);
    stepF(a, b, c, d, x[8] + 0x698098d8, 7);
    stepF(d, a, b, c, x[9] + 0x8b44f7af, 12);
    stepF(c, d, a, b, x[10] + 0xffff5bb1, 17);
    stepF(b, c, d, a, x[11] + 0x895cd7be, 22);
    stepF(a, b, c, d, x[12] + 0x6b901122, 7);
    stepF(d, a, b, c, x[13] + 0xfd987193, 12);
    stepF(c, d, a, b, x[14] + 0xa679438e, 17);
    stepF(b, c, d, a, x[15] + 0x49b40821, 22);

    stepG(a, b, c, d, x[1] + 0xf61e2562, 5);
    stepG(d, a, b, c, x[6] + 0xc040b340, 9);
    stepG(c, d, a, b, x[11] + 0x265e5a51, 14);
    stepG(b, c, d, a, x[0] + 0xe9b6c7aa, 20);
    stepG(a, b, c, d, x[5] + 0xd62f105d, 5);
    stepG(d, a, b, c, x[10] + 0x02441453, 9);
    stepG(c, d, a, b, x[15] + 0xd8a1e681, 14);
    stepG(b, c, d, a, x[4] + 0xe7d3fbc8, 20);
    stepG(a, b, c, d, x[9] + 0x21e1cde6, 5);
    stepG(d, a, b, c, x[14] + 0xc33707d6, 9);
    stepG(c, d, a, b, x[3] + 0xf4d50d87, 14);
    stepG(b, c, d, a, x[8] + 0x455a14ed, 20);
    stepG(a, b, c, d, x[13] + 0xa9e3e905, 5);
    stepG(d, a, b, c, x[2] + 0xfcefa3f8, 9);
    stepG(c, d, a, b, x[7] + 0x676f02d9, 14);
    stepG(b, c, d, a, x[12] + 0x8d2a4c8a, 20);

    stepH(a, b, c, d, x[5] + 0xfffa3942, 4);
    stepH(d, a, b, c, x[8] + 0x8771f681, 11);
    stepH(c, d, a, b, x[11] + 0x6d9d6122, 16);
    stepH(b, c, d, a, x[14] + 0xfde5380c, 23);
    stepH(a, b, c, d, x[1] + 0xa4beea44, 4);
    stepH(d, a, b, c, x[4] + 0x4bdecfa9, 11);
    stepH(c, d, a, b, x[7] + 0xf6bb4b60, 16);
    stepH(b, c, d, a, x[10] + 0xbebfbc70, 23);
    stepH(a, b, c, d, x[13] + 0x289b7ec6, 4);
    stepH(d, a, b, c, x[0] + 0xeaa127fa, 11);
    stepH(c, d, a, b, x[3] + 0xd4ef3085, 16);
    stepH(b, c, d, a, x[6] + 0x04881d05, 23);
    stepH(a, b, c, d, x[9] + 0xd9d4d039, 4);
    stepH(d, a, b, c, x[12] + 0xe6db99e5, 11);
    stepH(c, d, a, b, x[15] + 0x1fa27cf8, 16);
    stepH(b, c, d, a, x[2] + 0xc4ac5665, 23);

    stepI(a, b, c, d, x[0] + 0xf4292244, 6);
    stepI(d, a, b, c, x[7] + 0x432aff97, 10);
    stepI(c, d, a, b, x[14] + 0xab9423a7, 15);
    stepI(b, c, d, a, x[5] + 0xfc93a039, 21);
    stepI(a, b, c, d, x[12] + 0x655b59c3, 6);
    stepI(d, a, b, c, x[3] + 0x8f0ccc92, 10);
    stepI(c, d, a, b, x[10] + 0xffeff47d, 15);
    stepI(b, c, d, a, x[1] + 0x85845dd1, 21);
    stepI(a, b, c, d, x[8] + 0x6fa87e4f, 6);
    stepI(d, a, b, c, x[15] + 0xfe2ce6e0, 10);
    stepI(c, d, a, b, x[6] + 0xa3014314, 15);
    stepI(b, c, d, a, x[13] + 0x4e0811a1, 21);
    stepI(a, b, c, d, x[4] + 0xf7537e82, 6);
    stepI(d, a, b, c, x[11] + 0xbd3af235, 10);
    stepI(c, d, a, b, x[2] + 0x2ad7d2bb, 15);
    stepI(b, c, d, a, x[9] + 0xeb86d391, 21);

    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// Tells the progress object the share of blocks reached, "##0.00" and "%", with the
// Spanish decimal comma; only when the text changes, so a large file makes at most 10,001
// calls.
class ProgressReport {
public:
    ProgressReport(IControlProceso* target, int64_t blocks) : m_target(target), m_blocks(blocks) {}
    explicit operator bool() const { return m_target != nullptr; }

    void before(int64_t block) {
        if (!m_target) return;
        // The share in hundredths of a percent, in whole numbers: block 1 of 3 gives (20000 + 3) /
        // 6 = 3333, shown as 33,33%. m_blocks must be above 0 here, and the file digest calls this
        // with at least one block.
        int64_t hundredths = (20000 * block + m_blocks) / (2 * m_blocks);  // half rounds up
        if (hundredths == m_shown) return;
        // Stored before the call, so a target that throws is not told the same text again.
        m_shown = hundredths;
        std::string cents = std::to_string(hundredths % 100);
        std::string text =
            std::to_string(hundredths / 100) + "," + (cents.size() < 2 ? "0" : "") + cents + "%";
        platform::Collection progress;
        progress.Add(text);
        try {
            m_target->ControlProceso(progress);
        } catch (...) {
            // The progress object's failures are not the digest's.
            platform::swallowed();
        }
    }

private:
    IControlProceso* m_target;
    int64_t m_blocks;
    // No share gives -1, so the first call is reported even when it rounds to 0,00%.
    int64_t m_shown = -1;
};

// Low byte first: 3 bytes are 24 bits, written as 0x18 and seven zeros.
void putBitCount(uint8_t* at, int64_t bytes) {
    uint64_t bits = static_cast<uint64_t>(bytes) * 8;
    for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Prints each word from its low byte up, so 0x67452301 comes out as 01234567.
std::string hexOfState(const uint32_t state[4]) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(32);
    for (int w = 0; w < 4; ++w) {
        for (int i = 0; i < 4; ++i) {
            uint8_t b = static_cast<uint8_t>(state[w] >> (8 * i));
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

// The key block: each character's ANSI code (the low 8 bits of its code point where it has
// none), blanks up to 64; a longer key gives its first 64 characters.
void keyBlock(const std::string& key, uint8_t block[64]) {
    std::memset(block, ' ', 64);
    // Decoding first makes the limit of 64 count characters, not encoded bytes.
    std::u32string chars = platform::text::ToU32(key);
    for (size_t i = 0; i < chars.size() && i < 64; ++i) {
        bool lost = false;
        std::string ansi =
            platform::text::toAnsi(platform::text::FromCodePoint(chars[i]), '?', &lost);
        // When lost is set the '?' is passed over: ā, U+0101, gives 0x01.
        block[i] = lost || ansi.size() != 1 ? static_cast<uint8_t>(chars[i] & 0xFF)
                                            : static_cast<uint8_t>(ansi[0]);
    }
}

}  // namespace

std::string clsMD5::RegisterA() const { return std::to_string(static_cast<int32_t>(m_state[0])); }
std::string clsMD5::RegisterB() const { return std::to_string(static_cast<int32_t>(m_state[1])); }
std::string clsMD5::RegisterC() const { return std::to_string(static_cast<int32_t>(m_state[2])); }
std::string clsMD5::RegisterD() const { return std::to_string(static_cast<int32_t>(m_state[3])); }

void clsMD5::setError(int32_t number, const std::string& description) {
    m_intError = static_cast<int16_t>(number);
    m_strError = description;
}

std::string clsMD5::DigestFileToHexStr(const std::string& FileName, int32_t p_lngLongitudMarca,
                                       const std::optional<std::string>& p_strClave,
                                       IControlProceso* p_objControlProceso) {
    m_intError = 0;
    m_strError.clear();
    m_strMarcaFichero.clear();
    // A request made before the call is dropped here; it has to come while the digest runs.
    booSolicitudCancelacion = false;
    bool cancelled = false;
    // A stop asked for by the caller, once the user confirms it.
    auto stopConfirmed = [&] {
        // Answering no clears the request, so the question returns only if the flag is set again.
        // Answering yes leaves it set for the caller to see.
        if (!booSolicitudCancelacion) return false;
        if (platform::ui::MsgBox(strMensajeSolicitudCancelacion,
                                 platform::ui::vbYesNo | platform::ui::vbQuestion) ==
            platform::ui::vbYes)
            return true;
        booSolicitudCancelacion = false;
        return false;
    };
    try {
        const int64_t markLength = p_lngLongitudMarca;
        // Lengths 1 and 2 are refused because markLength - 3 below would fall under zero; 64 is
        // the size of the mark buffer.
        if (markLength != 0 && (markLength < 3 || markLength > 64))
            platform::raise(platform::err::InvalidProcedureCall);
        file_io::File file;
        file.open(FileName, O_RDONLY);
        MD5Init();
        if (p_strClave) {
            // m_buffer is scratch space here: the key fills a whole block that is transformed at
            // once, so no bytes are left waiting, but its 64 bytes stay in the final bit count.
            keyBlock(*p_strClave, m_buffer);
            m_count += 64;
            transformBlocks(m_buffer, 1);
        }
        const int64_t range = file.size() - markLength;
        if (range < 0) file_io::raiseBadRecord();
        const int64_t blocks = range / 64 + (range % 64 > 0 ? 1 : 0);
        ProgressReport progress(p_objControlProceso, blocks);

        // Every block but the last goes straight to the transform.
        std::vector<uint8_t> chunk(kChunkBlocks * 64);
        // The signed types matter: with 0 blocks, blocks - 1 is -1 and the loop is skipped. A
        // range of 1 to 64 bytes skips it too and goes to the last-block step.
        for (int64_t done = 0; done < blocks - 1 && !cancelled;) {
            size_t n = static_cast<size_t>(std::min<int64_t>(kChunkBlocks, blocks - 1 - done));
            // The size was taken beforehand, so a short read means counted bytes are missing; it
            // ends the digest instead of hashing stale bytes in chunk.
            if (file.read(chunk.data(), n * 64) < n * 64) file_io::raisePastEnd();
            // Without a progress object the chunk goes in one call and a stop is looked for once
            // per chunk, not once per block.
            if (!progress) {
                transformBlocks(chunk.data(), n);
                m_count += static_cast<int64_t>(n) * 64;
                done += static_cast<int64_t>(n);
                cancelled = stopConfirmed();
                continue;
            }
            for (size_t k = 0; k < n && !cancelled; ++k) {
                // Raising done first makes the share include the block about to be transformed, so
                // the first of 4 says 25,00%. The same increment moves the outer loop on.
                progress.before(++done);
                transformBlocks(chunk.data() + 64 * k, 1);
                m_count += 64;
                cancelled = stopConfirmed();
            }
        }
        // The last block goes to the finishing step, which starts at (byte count mod 64): a
        // full last block is counted but its bytes do not enter the digest.
        if (!cancelled && blocks > 0) {
            progress.before(blocks);
            const size_t last = range % 64 > 0 ? static_cast<size_t>(range % 64) : 64;
            if (file.read(m_buffer, last) < last) file_io::raisePastEnd();
            // Raising the count is what makes MD5Final see the bytes read. After a full block the
            // remainder is 0, so the padding starts at position 0 and covers the whole buffer.
            m_count += static_cast<int64_t>(last);
            MD5Final();
            // A stop asked for during the 100,00% report still counts: the mark is then not read
            // and the result is empty.
            cancelled = stopConfirmed();
        }
        if (!cancelled && blocks == 0) MD5Final();
        if (!cancelled && markLength > 0) {
            char mark[64];
            // Up to 64 bytes are asked for but markLength are enough, since the mark ends the
            // file. A mark of 35 is kept as the 32 characters from position 1.
            if (file.readAt(mark, 64, range) < static_cast<size_t>(markLength))
                file_io::raisePastEnd();
            m_strMarcaFichero =
                platform::text::fromAnsi(std::string_view(mark + 1, markLength - 3));
        }
    } catch (const platform::RuntimeError& e) {
        setError(e.number(), e.description());
    } catch (const std::exception& e) {
        setError(platform::err::InvalidProcedureCall, e.what());
    }
    // m_state may hold a half-done digest at this point, so it is not printed.
    if (cancelled || m_intError != 0) return {};
    return GetValues();
}

// Repeats the file digest's steps over memory. A change to one must be made in the other, or a
// file and its content would no longer give the same digest.
std::string clsMD5::DigestBytesToHexStr(std::string_view bytes,
                                        const std::optional<std::string>& p_strClave) {
    m_intError = 0;
    m_strError.clear();
    m_strMarcaFichero.clear();
    MD5Init();
    if (p_strClave) {
        keyBlock(*p_strClave, m_buffer);
        m_count += 64;
        transformBlocks(m_buffer, 1);
    }
    // The blocks as the file digest takes them: all but the last straight to the transform,
    // the last (whole or not) to the finishing step.
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t blocks = bytes.size() / 64 + (bytes.size() % 64 > 0 ? 1 : 0);
    if (blocks > 0) {
        // blocks is unsigned, so blocks - 1 would wrap at 0 without the test above. For 128 bytes
        // this transforms one block and leaves 64 for the buffer.
        transformBlocks(data, blocks - 1);
        m_count += static_cast<int64_t>(blocks - 1) * 64;
        const size_t last = bytes.size() - (blocks - 1) * 64;
        std::memcpy(m_buffer, data + (blocks - 1) * 64, last);
        m_count += static_cast<int64_t>(last);
    }
    MD5Final();
    return GetValues();
}

// Goes through MD5Update, which transforms full blocks as they come, so the bytes of a
// 64-character text do enter its digest, unlike those of a 64-byte file.
std::string clsMD5::DigestStrToHexStr(const std::string& SourceString) {
    bool lost = false;
    std::string bytes = platform::text::toAnsi(SourceString, '?', &lost);
    if (lost) return {};
    MD5Init();
    MD5Update(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    MD5Final();
    return GetValues();
}

std::string clsMD5::GetValues() const { return hexOfState(m_state); }

void clsMD5::MD5Init() {
    std::copy(std::begin(kInitialState), std::end(kInitialState), m_state);
    m_count = 0;
}

// The finishing step. With r = byte count mod 64 bytes waiting in the buffer:
//   r <= 55:               0x80, zeros to position 55, the bit count; one transform;
//   r == 56:               the bit count in positions 56..63 and no padding byte;
//   r >= 57, count < 64:   0x80 and zeros, a transform, then 56 zeros and the bit count;
//   r >= 57, count >= 64:  the bit count overwrites positions 56..63 of the waiting bytes.
// Rows two and four differ from RFC 1321; the digests the system keeps rely on them.
void clsMD5::MD5Final() {
    const size_t r = static_cast<size_t>(m_count % 64);
    if (r <= 55) {
        // For abc, r is 3: 0x80 goes to position 3 and zeros to 4 through 55. At r = 55 the run of
        // zeros is empty.
        m_buffer[r] = 0x80;
        std::memset(m_buffer + r + 1, 0, 55 - r);
    } else if (r > 56 && m_count < 64) {
        m_buffer[r] = 0x80;
        std::memset(m_buffer + r + 1, 0, 63 - r);
        transformBlocks(m_buffer, 1);
        std::memset(m_buffer, 0, 56);
    }
    // The state is changed in place and not reset, so another digest needs MD5Init first.
    putBitCount(m_buffer + 56, m_count);
    transformBlocks(m_buffer, 1);
}

void clsMD5::MD5Update(int64_t InputLen, const std::vector<uint8_t>& InputBuffer) {
    if (InputLen < 0) {
        m_count = std::max<int64_t>(0, m_count + InputLen);
        return;
    }
    MD5Update(InputBuffer.data(),
              std::min<size_t>(static_cast<size_t>(InputLen), InputBuffer.size()));
}

void clsMD5::MD5Update(const uint8_t* data, size_t length) {
    // The position must be read before the count is raised. With 60 bytes waiting and 10 arriving,
    // 4 complete the block, it is transformed, and the other 6 go to the start of the buffer.
    size_t pos = static_cast<size_t>(m_count % 64);
    m_count += static_cast<int64_t>(length);
    if (pos > 0) {
        size_t fill = std::min(64 - pos, length);
        std::memcpy(m_buffer + pos, data, fill);
        data += fill;
        length -= fill;
        if (pos + fill < 64) return;
        transformBlocks(m_buffer, 1);
    }
    transformBlocks(data, length / 64);
    std::memcpy(m_buffer, data + (length / 64) * 64, length % 64);
}

int32_t clsMD5::LongLeftRotate(int32_t& value, int32_t& bits) {
    // The remainder keeps the sign of bits, so -35 becomes -3, and a negative result leaves value
    // as it was.
    bits %= 32;
    if (bits > 0) value = static_cast<int32_t>(std::rotl(static_cast<uint32_t>(value), bits));
    return value;
}

// Leaves m_count alone, so callers add the bytes themselves. A count of 0 does nothing, which the
// callers rely on for short input.
void clsMD5::transformBlocks(const uint8_t* blocks, size_t count) {
    for (size_t i = 0; i < count; ++i) transform(m_state, blocks + 64 * i);
}

}  // namespace integrity
}  // namespace korva
