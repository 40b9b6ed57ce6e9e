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
// A block of a size that is a multiple of 16 is aligned for any object; a block of an odd
// multiple of 8 only for objects of alignment 8 at most, which is what a size class of its own
// saves them: one size class per multiple of 8.
inline constexpr size_t kPaso = 8;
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
// The size of the blocks that serve `size` bytes aligned to `align`: a multiple of 16 for an
// alignment above 8, so that every block of the class is aligned as its first.
constexpr size_t bloque(size_t size, size_t align) {
    const size_t paso = align > kPaso ? alignof(std::max_align_t) : kPaso;
    return size == 0 ? paso : (size + paso - 1) / paso * paso;
}
constexpr size_t clase(size_t bloque) { return bloque / kPaso - 1; }
// A block of a class whose given-back blocks are all handed out: from the slab, or a new one.
void* tomarDeSlab(Clase& cl, size_t bloque);
}  // namespace detail

// A block of at least `size` bytes, aligned for any object, or with `align` given, for objects
// of that alignment (which a size that is not a multiple of 16 may take with less room).
// Blocks come from slabs that stay for the life of the process; a block given back is handed
// out again by the thread that gave it back. Taking and giving back are a few instructions,
// inline: loaders do them millions of times.
inline void* take(size_t size, size_t align = alignof(std::max_align_t)) {
    if (size > kMaximo) return ::operator new(size);
    const size_t bloque = detail::bloque(size, align);
    detail::Clase& cl = detail::t_clases[detail::clase(bloque)];
    if (detail::Libre* b = cl.libres) {
        cl.libres = b->next;
        // The blocks given back lie wherever their objects were: the next one is fetched now,
        // so that taking it does not wait for memory (nor the one after it, whose place it
        // holds).
        if (cl.libres) __builtin_prefetch(cl.libres, 1);
        return b;
    }
    return detail::tomarDeSlab(cl, bloque);
}
// Gives back a block taken with the same size and alignment.
inline void give(void* p, size_t size, size_t align = alignof(std::max_align_t)) noexcept {
    if (!p) return;
    if (size > kMaximo) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<detail::Libre*>(p);
    detail::Clase& cl = detail::t_clases[detail::clase(detail::bloque(size, align))];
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
        if (enBloque(n)) return static_cast<T*>(take(n * sizeof(T), alignof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept {
        if (enBloque(n)) {
            give(p, n * sizeof(T), alignof(T));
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
