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

// A block of at least `size` bytes, aligned for any object. Blocks come from slabs that stay
// for the life of the process; a block given back is handed out again by the thread that gave
// it back.
void* take(size_t size);
// Gives back a block taken with the same size.
void give(void* p, size_t size) noexcept;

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
