#pragma once
// The system's temporary folder and new, uniquely named, empty files in it ("KVO…").
// A file made here is never removed by this class: each caller deletes or keeps its own.
#include <string>

namespace korva {
inline namespace integrity {

class clsFicTemporal {
public:
    // The private temporary folder of the process, with its closing "/"; "" on failure.
    std::string strGetTempPath();
    // The full path of a new empty file (mode 0600) whose name begins with "KVO"; "" when
    // none could be made.
    std::string strCrear();
};

}  // namespace integrity
}  // namespace korva
