/*
 * Turns bytes into PDF417 symbols, and symbols into 1-bit bitmaps. encode checks the options, cuts
 * the data into segments when macro is on, and passes each piece to buildSymbol, which compacts
 * it, picks a shape, pads it, adds error correction and has layout draw the modules. Greedy
 * splitting and building both rely on planFor, so the predicted lengths must agree with the
 * codewords really produced. Data that does not fit comes back as an empty optional and leaves
 * encode as an empty vector, not as a partial set.
 */
#include "platform/barcode/pdf417.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <optional>

#include "platform/barcode/pdf417_tables.h"

namespace korva::platform::barcode {

namespace {

constexpr int32_t kModulus = 929;
constexpr int32_t kMinLevel = 2;
constexpr int32_t kMaxLevel = 8;

// Each level doubles the one before: level 2 has 8 codewords, level 5 has 64 and level 8 has 512.
int32_t ecCodewords(int32_t level) { return 2 << level; }

// Coefficients of the generator polynomial (x - 3)(x - 3^2)...(x - 3^k), highest degree
// first, for every level.
const std::vector<int32_t>& generator(int32_t level) {
    // Built once, on first use, and constant afterwards, so the returned reference stays valid.
    // The level must lie in 0..8, as it is not checked here.
    static const std::array<std::vector<int32_t>, kMaxLevel + 1> table = [] {
        std::array<std::vector<int32_t>, kMaxLevel + 1> t;
        for (int32_t l = 0; l <= kMaxLevel; ++l) {
            std::vector<int32_t> g{1};
            int32_t root = 1;
            for (int32_t i = 1; i <= ecCodewords(l); ++i) {
                root = root * 3 % kModulus;
                std::vector<int32_t> next(g.size() + 1, 0);
                for (size_t j = 0; j < g.size(); ++j) {
                    next[j] = (next[j] + g[j]) % kModulus;
                    // One step multiplies g by (x - root). The modulus is added before subtracting
                    // so that no coefficient turns negative. Level 0 gives (x - 3)(x - 9) = x^2 -
                    // 12x + 27, stored as 1, 917, 27.
                    next[j + 1] = (next[j + 1] + kModulus - g[j] * root % kModulus) % kModulus;
                }
                g = std::move(next);
            }
            t[l] = std::move(g);
        }
        return t;
    }();
    return table[level];
}

struct Dimensions {
    int32_t rows = 0;
    int32_t columns = 0;
};

// Rows and columns that hold `total` codewords, honouring the fixed ones.
std::optional<Dimensions> dimensionsFor(int32_t total, int32_t rows, int32_t columns) {
    // Rounding up to full rows can pass the symbol limit even when the total does not: 925
    // codewords in 30 columns need 31 rows, which is 930 cells, and are refused.
    auto fitsIn = [total](int32_t r, int32_t c) {
        return r >= kMinRows && r <= kMaxRows && c >= kMinColumns && c <= kMaxColumns &&
               r * c >= total && r * c <= kMaxSymbolCodewords;
    };
    auto rowsFor = [total](int32_t c) { return std::max(kMinRows, (total + c - 1) / c); };
    if (rows > 0 && columns > 0) {
        if (fitsIn(rows, columns)) return Dimensions{rows, columns};
        return std::nullopt;
    }
    if (rows > 0) {
        int32_t c = std::max(kMinColumns, (total + rows - 1) / rows);
        if (fitsIn(rows, c)) return Dimensions{rows, c};
        return std::nullopt;
    }
    if (columns > 0) {
        if (fitsIn(rowsFor(columns), columns)) return Dimensions{rowsFor(columns), columns};
        return std::nullopt;
    }
    // Free choice: the shape nearest to twice as wide as high (rows are three modules high).
    std::optional<Dimensions> best;
    double bestScore = 0;
    for (int32_t c = kMinColumns; c <= kMaxColumns; ++c) {
        int32_t r = rowsFor(c);
        if (!fitsIn(r, c)) continue;
        // Width over height in modules, as a distance from 2. For 40 codewords, 2 columns by 20
        // rows give 103 / 60 = 1.72 and win over 3 columns by 14 rows at 120 / 42 = 2.86. On a tie
        // the narrower shape stays.
        double score = std::abs(double(17 * c + 69) / (3.0 * r) - 2.0);
        if (!best || score < bestScore) {
            best = Dimensions{r, c};
            bestScore = score;
        }
    }
    return best;
}

struct Plan {
    Dimensions size;
    int32_t level = 0;
};

// The level and shape for `dataCodewords` (length descriptor, data and control block).
std::optional<Plan> planFor(int32_t dataCodewords, const EncodeOptions& options) {
    // The level follows from the codewords before padding; the pads added later do not raise it.
    int32_t level = errorCorrectionLevel(dataCodewords, options.eccPercent);
    auto size = dimensionsFor(dataCodewords + ecCodewords(level), options.rows, options.columns);
    if (!size) return std::nullopt;
    return Plan{*size, level};
}

int32_t compactedLength(size_t bytes) {
    if (bytes == 0) return 0;
    // Must equal the size of what byteCompaction returns: one latch, five codewords per six bytes
    // and one per leftover byte. 800 bytes give 1 + 665 + 2 = 668.
    return static_cast<int32_t>(1 + 5 * (bytes / 6) + bytes % 6);
}

int32_t macroLength(const std::vector<int32_t>& fileId, bool last) {
    // Must equal the size of macroControlBlock: the marker, two index codewords, the file id and,
    // in the last segment, the terminator.
    return 3 + static_cast<int32_t>(fileId.size()) + (last ? 1 : 0);
}

std::optional<Symbol> buildSymbol(std::string_view bytes, const MacroSegment* segment,
                                  const EncodeOptions& options) {
    std::vector<int32_t> codewords{0};  // the length descriptor, filled in below
    std::vector<int32_t> data = byteCompaction(bytes);
    codewords.insert(codewords.end(), data.begin(), data.end());
    std::vector<int32_t> control;
    if (segment) control = macroControlBlock(*segment);
    int32_t used = static_cast<int32_t>(codewords.size() + control.size());
    auto plan = planFor(used, options);
    if (!plan) return std::nullopt;
    // All cells not taken by error correction. planFor only returns shapes that hold the total, so
    // capacity - used is never negative. Ten bytes in a macro symbol of 38 rows with a
    // two-codeword file id use 17 codewords; one column leaves 38 - 8 = 30, so 13 pads follow.
    int32_t capacity = plan->size.rows * plan->size.columns - ecCodewords(plan->level);
    codewords.insert(codewords.end(), capacity - used, kTextLatch);  // pads before the block
    codewords.insert(codewords.end(), control.begin(), control.end());
    // The descriptor counts itself, the data, the pads and the control block. It must be set
    // before the error correction is computed, which covers it too.
    codewords[0] = capacity;
    std::vector<int32_t> ec = errorCorrection(codewords, plan->level);
    codewords.insert(codewords.end(), ec.begin(), ec.end());
    return layout(std::move(codewords), plan->size.rows, plan->size.columns, plan->level);
}

bool validOptions(const EncodeOptions& o) {
    auto inRange = [](int32_t v, int32_t lo, int32_t hi) { return v == 0 || (v >= lo && v <= hi); };
    if (!inRange(o.rows, kMinRows, kMaxRows) || !inRange(o.columns, kMinColumns, kMaxColumns))
        return false;
    if (o.eccPercent < 0 || o.eccPercent > 100) return false;
    // Indexes start at 0, so the highest count is one more than the highest index.
    if (o.blockCount == 0 || o.blockCount < -1 || o.blockCount > kMaxSegmentIndex + 1) return false;
    for (int32_t cw : o.fileId)
        if (cw < 0 || cw >= kTextLatch) return false;
    return true;
}

// Segments (offset, length) of the data, each as long as still fits one symbol.
std::optional<std::vector<std::pair<size_t, size_t>>> splitGreedy(
    size_t size, const std::vector<int32_t>& fileId, const EncodeOptions& options) {
    auto fits = [&](size_t bytes, bool last) {
        return planFor(1 + compactedLength(bytes) + macroLength(fileId, last), options).has_value();
    };
    std::vector<std::pair<size_t, size_t>> segments;
    size_t offset = 0;
    for (;;) {
        // At this point the highest index is already used, and one more segment could not be
        // numbered.
        if (segments.size() > size_t(kMaxSegmentIndex)) return std::nullopt;
        size_t remaining = size - offset;
        // The whole rest is tried first as the last segment, which carries one more codeword.
        // Empty data ends here with a single segment of length 0.
        if (fits(remaining, true)) {
            segments.emplace_back(offset, remaining);
            return segments;
        }
        // If not even one byte fits, no cut would move the offset forward and the loop would not
        // end.
        if (!fits(1, false)) return std::nullopt;
        size_t lo = 1, hi = remaining;  // fits(lo) holds, fits(hi) does not
        // Bisection works because the codeword count never falls as bytes are added. The upper end
        // is never taken, so when more than one byte remains, at least one is left for the closing
        // segment. With 38 rows, 10 % and a two-codeword file id, 932 bytes is the most for a
        // segment that is not the last, so 2000 bytes become 932, 932 and 136.
        while (hi - lo > 1) {
            size_t mid = lo + (hi - lo) / 2;
            (fits(mid, false) ? lo : hi) = mid;
        }
        segments.emplace_back(offset, lo);
        offset += lo;
    }
}

// The first size % count segments get one byte more: 2000 bytes in 3 parts are 667, 667 and 666.
// The count must be at least 1.
std::vector<std::pair<size_t, size_t>> splitEvenly(size_t size, int32_t count) {
    std::vector<std::pair<size_t, size_t>> segments;
    size_t offset = 0;
    for (int32_t i = 0; i < count; ++i) {
        size_t length = size / count + (size_t(i) < size % count ? 1 : 0);
        segments.emplace_back(offset, length);
        offset += length;
    }
    return segments;
}

// Writes the highest bit first, as the leftmost module, and moves the caller's pointer on so that
// calls can be chained.
void putPattern(uint8_t*& out, uint32_t pattern, int32_t length) {
    for (int32_t bit = length - 1; bit >= 0; --bit) *out++ = (pattern >> bit) & 1;
}

// BMP fields are little-endian; writing byte by byte keeps that independent of the host.
void put16(std::string& s, uint32_t v) {
    s.push_back(char(v & 0xff));
    s.push_back(char((v >> 8) & 0xff));
}
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xffff);
    put16(s, v >> 16);
}

}  // namespace

std::vector<int32_t> byteCompaction(std::string_view data) {
    std::vector<int32_t> out;
    if (data.empty()) return out;
    out.reserve(compactedLength(data.size()));
    // The latch tells the reader whether single bytes may follow the groups of six, so it has to
    // match the length exactly.
    out.push_back(data.size() % 6 == 0 ? kByteLatchSix : kByteLatch);
    size_t i = 0;
    for (; i + 6 <= data.size(); i += 6) {
        // Six bytes form a 48-bit number, which fits five base-900 digits because 256^6 is below
        // 900^5. The digits come out lowest first, hence the loop from 4 down. A value of 1024
        // gives 0, 0, 0, 1, 124.
        uint64_t value = 0;
        for (size_t j = 0; j < 6; ++j) value = (value << 8) | uint8_t(data[i + j]);
        int32_t group[5];
        for (int32_t j = 4; j >= 0; --j) {
            group[j] = static_cast<int32_t>(value % 900);
            value /= 900;
        }
        out.insert(out.end(), group, group + 5);
    }
    for (; i < data.size(); ++i) out.push_back(uint8_t(data[i]));
    return out;
}

std::vector<int32_t> macroControlBlock(const MacroSegment& segment) {
    // The segment index travels as the five digits after a leading 1, in base 900.
    int32_t index = 100000 + segment.index;
    // Index 0 becomes 111, 100 and the highest index, 99998, becomes 222, 198.
    std::vector<int32_t> out{kMacroBegin, index / 900, index % 900};
    out.insert(out.end(), segment.fileId.begin(), segment.fileId.end());
    if (segment.last) out.push_back(kMacroTerminator);
    return out;
}

std::vector<int32_t> fileIdFor(std::string_view data) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : data) h = (h ^ uint8_t(c)) * 16777619u;
    // Both parts stay below 900, the range validOptions demands of a given id. The same data
    // yields the same id again.
    return {static_cast<int32_t>(h % 900), static_cast<int32_t>(h / 900 % 900)};
}

int32_t errorCorrectionLevel(int32_t dataCodewords, int32_t eccPercent) {
    // Rounds up in 64 bits: 700 codewords at 10 % want 70, which level 5 with 64 misses and level
    // 6 with 128 meets. The cap at level 8 shortens no symbol that encode makes: wanting over 512
    // takes over 512 data codewords, and the sum then passes 928.
    int64_t wanted = (int64_t(dataCodewords) * eccPercent + 99) / 100;
    int32_t level = kMinLevel;
    while (level < kMaxLevel && ecCodewords(level) < wanted) ++level;
    return level;
}

std::vector<int32_t> errorCorrection(const std::vector<int32_t>& data, int32_t level) {
    const std::vector<int32_t>& g = generator(level);
    const size_t k = g.size() - 1;
    std::vector<uint32_t> negated(k + 1);
    for (size_t j = 0; j <= k; ++j) negated[j] = uint32_t((kModulus - g[j]) % kModulus);
    // The remainder of the division, highest degree first. Its terms are reduced only when
    // they reach the top: each gathers at most k products below 929 * 929 on its way.
    std::vector<uint32_t> r(k, 0);
    for (int32_t d : data) {
        const uint32_t f = (uint32_t(d) + r[0]) % kModulus;
        // Shifts the remainder up one place and subtracts f times the generator by adding the
        // negated coefficients. Ascending order matters, since r[j + 1] must be read before it is
        // overwritten. With k at most 512, the sums stay below 2^32.
        for (size_t j = 0; j + 1 < k; ++j) r[j] = r[j + 1] + f * negated[j + 1];
        r[k - 1] = f * negated[k];
    }
    std::vector<int32_t> ec(k);
    // The remainder is negated so that data and error correction together divide evenly by the
    // generator.
    for (size_t j = 0; j < k; ++j) ec[j] = int32_t((kModulus - r[j] % kModulus) % kModulus);
    return ec;
}

Symbol layout(std::vector<int32_t> codewords, int32_t rows, int32_t columns, int32_t level) {
    Symbol s;
    s.rows = rows;
    s.columns = columns;
    s.ecLevel = level;
    s.codewords = std::move(codewords);
    // width() reads the columns, so they must be set before this.
    const int32_t width = s.width();
    s.modules.assign(size_t(rows) * width, 0);
    // The three indicators rotate through the row clusters, so three neighbouring rows carry the
    // full shape on either side. For 38 rows, 22 columns and level 6 they are 12, 19 and 21.
    const int32_t rowsIndicator = (rows - 1) / 3;
    const int32_t levelIndicator = level * 3 + (rows - 1) % 3;
    const int32_t columnsIndicator = columns - 1;
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t cluster = r % 3;
        // Adds the number of the row triple to the indicators. In row 37 of that symbol the base
        // is 360, giving 379 on the left and 372 on the right. The sum is at most 870 + 29 = 899,
        // a valid codeword.
        const int32_t base = 30 * (r / 3);
        int32_t left = 0, right = 0;
        switch (cluster) {
            case 0:
                left = rowsIndicator;
                right = columnsIndicator;
                break;
            case 1:
                left = levelIndicator;
                right = rowsIndicator;
                break;
            default:
                left = columnsIndicator;
                right = levelIndicator;
                break;
        }
        uint8_t* out = &s.modules[size_t(r) * width];
        putPattern(out, detail::kStartPattern, 17);
        putPattern(out, detail::codewordPattern(cluster, base + left), 17);
        for (int32_t c = 0; c < columns; ++c)
            putPattern(out, detail::codewordPattern(cluster, s.codewords[r * columns + c]), 17);
        putPattern(out, detail::codewordPattern(cluster, base + right), 17);
        putPattern(out, detail::kStopPattern, 18);
    }
    return s;
}

std::vector<Symbol> encode(std::string_view data, const EncodeOptions& options) {
    if (!validOptions(options)) return {};
    if (!options.macro) {
        auto s = buildSymbol(data, nullptr, options);
        if (!s) return {};
        return {std::move(*s)};
    }
    // Derived from the whole data, not from a segment, because the symbols of one file must share
    // the id.
    const std::vector<int32_t> fileId = options.fileId.empty() ? fileIdFor(data) : options.fileId;
    std::vector<std::pair<size_t, size_t>> segments;
    if (options.blockCount > 0) {
        // Refuses a split that would leave empty segments; a single block may still be empty.
        if (data.size() < size_t(options.blockCount) && options.blockCount > 1) return {};
        segments = splitEvenly(data.size(), options.blockCount);
    } else {
        auto split = splitGreedy(data.size(), fileId, options);
        if (!split) return {};
        segments = std::move(*split);
    }
    std::vector<Symbol> symbols;
    symbols.reserve(segments.size());
    for (size_t i = 0; i < segments.size(); ++i) {
        MacroSegment segment{static_cast<int32_t>(i), fileId, i + 1 == segments.size()};
        // Segments of a fixed count have not been tested for size yet, so one that is too long
        // shows up here and discards the symbols already built.
        auto s = buildSymbol(data.substr(segments[i].first, segments[i].second), &segment, options);
        if (!s) return {};
        symbols.push_back(std::move(*s));
    }
    return symbols;
}

std::string bmpImage(const Symbol& symbol, const ImageOptions& options) {
    const int32_t mw = std::max(1, options.moduleWidth);
    const int32_t rowPixels = std::max(1, options.rowHeight) * mw;
    const int32_t quiet = std::max(0, options.quietZone) * mw;
    const int32_t widthPx = symbol.width() * mw + 2 * quiet;
    const int32_t heightPx = symbol.rows * rowPixels + 2 * quiet;
    // BMP rows are padded to four bytes. With default options, 22 columns by 38 rows are 894 by
    // 236 pixels; the stride is 112, the pixel data 26432 bytes and the file 26494.
    const int32_t stride = (widthPx + 31) / 32 * 4;
    const uint32_t headers = 14 + 40 + 8;
    const uint32_t imageSize = uint32_t(stride) * heightPx;

    std::string out;
    out.reserve(headers + imageSize);
    out += "BM";
    put32(out, headers + imageSize);
    put32(out, 0);
    put32(out, headers);
    put32(out, 40);  // BITMAPINFOHEADER
    put32(out, uint32_t(widthPx));
    put32(out, uint32_t(heightPx));  // positive: rows stored bottom-up
    put16(out, 1);
    put16(out, 1);  // bits per pixel
    put32(out, 0);  // no compression
    put32(out, imageSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, 2);
    put32(out, 2);
    put32(out, 0x00000000);  // palette: 0 black
    put32(out, 0x00ffffff);  //          1 white

    // Starting from set bits makes the quiet zone and the row padding white; only bars clear bits.
    const std::string white(size_t(stride), char(0xff));
    std::vector<std::string> lines(symbol.rows, white);
    for (int32_t r = 0; r < symbol.rows; ++r) {
        std::string& line = lines[r];
        for (int32_t x = 0; x < symbol.width(); ++x) {
            if (!symbol.bar(r, x)) continue;
            for (int32_t p = 0; p < mw; ++p) {
                int32_t px = quiet + x * mw + p;
                // The leftmost pixel is the highest bit: pixel 10 clears 0x20 in byte 1.
                line[px >> 3] = char(uint8_t(line[px >> 3]) & ~(0x80u >> (px & 7)));
            }
        }
    }
    for (int32_t y = heightPx - 1; y >= 0; --y) {  // bottom row first
        int32_t inSymbol = y - quiet;
        // Tested before dividing, since a small negative offset would round to row 0 and draw bars
        // in the quiet zone.
        if (inSymbol < 0 || inSymbol >= symbol.rows * rowPixels)
            out += white;
        else
            out += lines[inSymbol / rowPixels];
    }
    return out;
}

bool writeBmp(const Symbol& symbol, const std::string& path, const ImageOptions& options) {
    // The file is written over where it stands and then cut to the image's length, rather
    // than cut to nothing first: the name is most often a working file taken empty just
    // before, and a file cut back to nothing is written out to the disk at its closing by
    // some file systems.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const std::string bytes = bmpImage(symbol, options);
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        // A write may take only part of the bytes, so the loop resumes after those done and
        // retries when a signal interrupts it. A result of zero counts as failure, which keeps the
        // loop from spinning.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            ok = false;
    }
    struct stat st {};
    if (ok && ::fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(bytes.size()))
        ok = ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    // Closed after a failure too, so the descriptor is not leaked, and an error reported only at
    // closing makes the result false. A failed write can leave a partial file behind.
    if (::close(fd) != 0) ok = false;
    return ok;
}

}  // namespace korva::platform::barcode
