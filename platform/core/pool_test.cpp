#include "platform/core/pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace korva::platform::pool {
namespace {

struct Tomado {
    unsigned char* p;
    size_t size;
    unsigned char marca;
};

// Fills every block held at once with its own mark and checks that no other block wrote
// over it: blocks of sizes on both sides of each rounding step must not overlap.
TEST(Pool, BlocksHeldTogetherAreDisjointAndAligned) {
    const size_t tamanos[] = {1, 8, 15, 16, 17, 31, 32, 33, 100, 255, 256, 257, 1000};
    std::vector<Tomado> tomados;
    unsigned char marca = 1;
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        for (size_t size : tamanos) {
            auto* p = static_cast<unsigned char*>(take(size));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
            std::memset(p, marca, size);
            tomados.push_back({p, size, marca});
            marca = static_cast<unsigned char>(marca % 250 + 1);
        }
    }
    for (const Tomado& t : tomados)
        for (size_t i = 0; i < t.size; ++i) ASSERT_EQ(t.p[i], t.marca) << t.size;
    for (const Tomado& t : tomados) give(t.p, t.size);
}

TEST(Pool, AGivenBackBlockIsHandedOutAgainForItsSizeOnly) {
    void* a = take(40);
    give(a, 40);
    void* b = take(24);  // another size: another block
    EXPECT_NE(a, b);
    EXPECT_EQ(take(48), a);  // 40 and 48 round alike
    give(a, 48);
    give(b, 24);
    give(nullptr, 24);  // nothing to give back
}

// Many blocks given back (more than any first room for them) come back last first, each
// once, and blocks are carved anew once they are all handed out again.
TEST(Pool, ManyBlocksGivenBackComeBackLastFirst) {
    constexpr int kBloques = 5000;
    std::vector<void*> tomados;
    for (int i = 0; i < kBloques; ++i) tomados.push_back(take(200));
    for (void* p : tomados) give(p, 200);
    for (int i = kBloques - 1; i >= 0; --i)
        ASSERT_EQ(take(200), tomados[static_cast<size_t>(i)]) << i;
    void* nuevo = take(200);
    for (void* p : tomados) EXPECT_NE(nuevo, p);
    give(nuevo, 200);
    for (void* p : tomados) give(p, 200);
}

// Two threads carving and reusing blocks at once: every block a thread holds is its own.
TEST(Pool, ThreadsTakeDisjointBlocks) {
    constexpr int kBloques = 20000;
    std::vector<std::vector<unsigned char*>> porHilo(2);
    auto trabajar = [&](int hilo) {
        auto& mios = porHilo[static_cast<size_t>(hilo)];
        for (int i = 0; i < kBloques; ++i) {
            auto* p = static_cast<unsigned char*>(take(64));
            std::memset(p, hilo + 1, 64);
            mios.push_back(p);
        }
    };
    std::thread uno(trabajar, 0), dos(trabajar, 1);
    uno.join();
    dos.join();
    for (int hilo = 0; hilo < 2; ++hilo)
        for (unsigned char* p : porHilo[static_cast<size_t>(hilo)])
            for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], hilo + 1);
    // Blocks taken on another thread are given back here and handed out here.
    for (auto& mios : porHilo)
        for (unsigned char* p : mios) give(p, 64);
    void* otra = take(64);
    EXPECT_EQ(otra, porHilo[1].back());
    give(otra, 64);
}

// A vector that grows from blocks of the pool into the heap keeps its elements, and each
// storage goes back where it came from (a wrong size class would show in the checks above).
TEST(Pool, AllocatorGrowsAVectorPastTheBlocks) {
    std::vector<std::string, Allocator<std::string>> v;
    for (int i = 0; i < 200; ++i) v.push_back("elemento número " + std::to_string(i));
    for (int i = 0; i < 200; ++i) ASSERT_EQ(v[static_cast<size_t>(i)], "elemento número " + std::to_string(i));
    v.clear();
    v.shrink_to_fit();
    EXPECT_EQ(Allocator<int>{}, Allocator<double>{});
}

struct Contado {
    explicit Contado(int* vivos, std::string texto) : m_vivos(vivos), m_texto(std::move(texto)) {
        ++*m_vivos;
    }
    ~Contado() { --*m_vivos; }
    int* m_vivos;
    std::string m_texto;
};

TEST(Pool, MakeSharedDestroysItsObjectWithTheLastOwner) {
    int vivos = 0;
    std::weak_ptr<Contado> testigo;
    {
        auto p = makeShared<Contado>(&vivos, "un texto que no cabe en la cadena corta");
        auto q = p;
        testigo = p;
        EXPECT_EQ(vivos, 1);
        p.reset();
        EXPECT_EQ(q->m_texto, "un texto que no cabe en la cadena corta");
    }
    EXPECT_EQ(vivos, 0);
    EXPECT_TRUE(testigo.expired());
    testigo.reset();  // the block goes back with the last weak owner
}

}  // namespace
}  // namespace korva::platform::pool
