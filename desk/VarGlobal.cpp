#include "desk/VarGlobal.h"

namespace korva::inline desk {

VarGlobal& globals() {
    static VarGlobal slots;
    return slots;
}

}  // namespace korva
