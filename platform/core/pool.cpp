#include "platform/core/pool.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace korva::platform::pool {

namespace {
// Sizes are rounded up to a multiple of the alignment: one free list per multiple.
constexpr size_t kPaso = alignof(std::max_align_t);
constexpr size_t kClases = kMaximo / kPaso;
// Each slab is about this large, so that a slab is one allocation for many blocks.
constexpr size_t kSlab = 64 * 1024;

struct Libre {
    Libre* next;
};
static_assert(sizeof(Libre) <= kPaso);

// Per class: the blocks given back on this thread, and the part of this thread's last slab
// not handed out yet (taken from the front, so a slab is only touched as it is used).
struct Clase {
    Libre* libres = nullptr;
    std::byte* siguiente = nullptr;
    std::byte* fin = nullptr;
};
thread_local Clase t_clases[kClases];

size_t clase(size_t size) { return size == 0 ? 0 : (size - 1) / kPaso; }

void* deSlabNuevo(Clase& cl, size_t bloque) {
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
}  // namespace

void* take(size_t size) {
    if (size > kMaximo) return ::operator new(size);
    const size_t c = clase(size);
    Clase& cl = t_clases[c];
    if (Libre* b = cl.libres) {
        cl.libres = b->next;
        // The blocks given back lie wherever their objects were: the next one is fetched now,
        // so that taking it does not wait for memory (nor the one after it, whose place it
        // holds).
        if (cl.libres) __builtin_prefetch(cl.libres, 1);
        return b;
    }
    const size_t bloque = (c + 1) * kPaso;
    if (cl.siguiente != cl.fin) {
        void* b = cl.siguiente;
        cl.siguiente += bloque;
        return b;
    }
    return deSlabNuevo(cl, bloque);
}

void give(void* p, size_t size) noexcept {
    if (!p) return;
    if (size > kMaximo) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<Libre*>(p);
    Clase& cl = t_clases[clase(size)];
    b->next = cl.libres;
    cl.libres = b;
}

}  // namespace korva::platform::pool
