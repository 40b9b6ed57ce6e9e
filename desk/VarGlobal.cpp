#include "desk/VarGlobal.h"

namespace korva {

VarGlobal& globals() {
    static VarGlobal slots;
    return slots;
}

}  // namespace korva
