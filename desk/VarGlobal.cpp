#include "desk/VarGlobal.h"

namespace korva {
inline namespace desk {

VarGlobal& globals() {
    static VarGlobal slots;
    return slots;
}

}  // namespace desk
}  // namespace korva
