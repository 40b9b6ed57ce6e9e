#pragma once
// Fixed facts of the PDF417 symbology used by the encoder: the codeword patterns of the
// three clusters and the start and stop patterns.
#include <cstdint>

namespace korva::platform::barcode::detail {

// Pattern of codeword v in cluster c (c = row mod 3): 0x10000 | kCodewordPatterns[c][v].
extern const uint16_t kCodewordPatterns[3][929];

inline uint32_t codewordPattern(int cluster, int value) {
    return 0x10000u | kCodewordPatterns[cluster][value];
}

constexpr uint32_t kStartPattern = 0x1fea8;  // 17 modules: 81111113
constexpr uint32_t kStopPattern = 0x3fa29;   // 18 modules: 711311121

}  // namespace korva::platform::barcode::detail
