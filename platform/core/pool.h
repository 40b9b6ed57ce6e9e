#pragma once
// Small blocks of a few fixed sizes, kept for reuse by the thread that gives them back: the
// records of a loader (a collection and its entries, a record object and its values) come and
// go by the hundred thousand, and the general heap spends more time taking them back and
// handing out the memory again than the loader spends on them.
#include <cstddef>
#include <memory>
#include <new>

namespace korva::platform::pool {

// The largest block the pool hands out; anything larger goes to the heap.
inline constexpr size_t kMaximo = 256;

namespace detail {
// Sizes are rounded up to a multiple of the alignment: one size class per multiple.
inline constexpr size_t kPaso = alignof(std::max_align_t);
inline constexpr size_t kClases = kMaximo / kPaso;
struct Libre {
    Libre* next;
};
// Per class, on each thread: the blocks given back there, and the part of the thread's last
// slab of that class not handed out yet.
struct Clase {
    Libre* libres = nullptr;
    std::byte* siguiente = nullptr;
    std::byte* fin = nullptr;
};
inline thread_local Clase t_clases[kClases];
constexpr size_t clase(size_t size) { return size == 0 ? 0 : (size - 1) / kPaso; }
// A block of a class whose given-back blocks are all handed out: from the slab, or a new one.
void* tomarDeSlab(Clase& cl, size_t bloque);
}  // namespace detail

// A block of at least `size` bytes, aligned for any object. Blocks come from slabs that stay
// for the life of the process; a block given back is handed out again by the thread that gave
// it back. Taking and giving back are a few instructions, inline: loaders do them millions
// of times.
inline void* take(size_t size) {
    if (size > kMaximo) return ::operator new(size);
    detail::Clase& cl = detail::t_clases[detail::clase(size)];
    if (detail::Libre* b = cl.libres) {
        cl.libres = b->next;
        // The blocks given back lie wherever their objects were: the next one is fetched now,
        // so that taking it does not wait for memory (nor the one after it, whose place it
        // holds).
        if (cl.libres) __builtin_prefetch(cl.libres, 1);
        return b;
    }
    return detail::tomarDeSlab(cl, (detail::clase(size) + 1) * detail::kPaso);
}
// Gives back a block taken with the same size.
inline void give(void* p, size_t size) noexcept {
    if (!p) return;
    if (size > kMaximo) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<detail::Libre*>(p);
    detail::Clase& cl = detail::t_clases[detail::clase(size)];
    b->next = cl.libres;
    cl.libres = b;
}

// An allocator over the pool for what fits in its blocks (a shared object with its control
// block, the first few slots of a vector); anything larger goes to the heap.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    static_assert(alignof(T) <= alignof(std::max_align_t));

    T* allocate(size_t n) {
        if (enBloque(n)) return static_cast<T*>(take(n * sizeof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept {
        if (enBloque(n)) {
            give(p, n * sizeof(T));
            return;
        }
        ::operator delete(p);
    }
    static bool enBloque(size_t n) { return n > 0 && n <= kMaximo / sizeof(T); }

    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
    template <class U>
    bool operator!=(const Allocator<U>&) const noexcept {
        return false;
    }
};

// A shared object whose control block and object are one block of the pool.
template <class T, class... Args>
std::shared_ptr<T> makeShared(Args&&... args) {
    return std::allocate_shared<T>(Allocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace korva::platform::pool
