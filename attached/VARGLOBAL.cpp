/*
 * Builds the slots, all null, on a thread's first call here.
 */
#include "attached/VARGLOBAL.h"

namespace korva {

VARGLOBAL& adjuntos() {
    thread_local VARGLOBAL slots;
    return slots;
}

}  // namespace korva
