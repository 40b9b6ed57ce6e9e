#pragma once
// The two settings of the integrity classes. Both have a fixed default, which every file the
// system has sealed or encoded relies on; an installation may set other values, but then it
// reads only its own files.
//
//   key of the keyed file mark (clsKvoMD5): environment variable KORVA_MARK_KEY, else
//     [Integridad] "ClaveMarca" of KVO.INI in the Windows folder, else kDefaultMarkKey;
//     at most 64 characters;
//   own Base64 alphabet (clsB64): environment variable KORVA_B64_ALPHABET, else
//     [Integridad] "AlfabetoPropio" of KVO.INI, else kDefaultOwnAlphabet; a permutation of
//     the 64 characters of the standard alphabet.
//
// A value that is empty or breaks its rule is passed over.
#include <string>

namespace korva::integrity_settings {

inline constexpr char kDefaultMarkKey[] = "KVO-Marca#Korva/2008-1";
inline constexpr char kDefaultOwnAlphabet[] =
    "QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm5038172964+/";
inline constexpr char kStandardAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

static_assert(sizeof(kDefaultMarkKey) - 1 == 22);
static_assert(sizeof(kDefaultOwnAlphabet) - 1 == 64);

std::string markKey();
std::string ownAlphabet();

// Whether a text is a permutation of the standard alphabet.
bool isPermutationOfStandard(const std::string& alphabet);

}  // namespace korva::integrity_settings
