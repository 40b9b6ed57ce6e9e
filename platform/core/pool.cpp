#include "platform/core/pool.h"

#include <mutex>
#include <vector>

namespace korva::platform::pool::detail {

static_assert(sizeof(Libre) <= kPaso);

namespace {
// Each slab is about this large, so that a slab is one allocation for many blocks.
constexpr size_t kSlab = 64 * 1024;
}  // namespace

void* tomarDeSlab(Clase& cl, size_t bloque) {
    // The rest of the thread's last slab is taken from the front, so that a slab is only
    // touched as it is used.
    if (cl.siguiente != cl.fin) {
        void* b = cl.siguiente;
        cl.siguiente += bloque;
        return b;
    }
    static std::mutex mutex;
    static auto* slabs = new std::vector<std::unique_ptr<std::byte[]>>();  // never released
    const size_t bloques = kSlab / bloque;
    // Left uninitialised: each block is written when it is first handed out.
    std::unique_ptr<std::byte[]> nuevo(new std::byte[bloque * bloques]);
    std::byte* slab = nuevo.get();
    {
        std::lock_guard<std::mutex> lock(mutex);
        slabs->push_back(std::move(nuevo));
    }
    cl.siguiente = slab + bloque;
    cl.fin = slab + bloque * bloques;
    return slab;
}

}  // namespace korva::platform::pool::detail
