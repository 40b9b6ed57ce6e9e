#include "platform/core/pool.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Blocks for objects of alignment 8 take the sizes between the multiples of 16 with only the
// room they ask for: held together with blocks aligned for any object, none writes over
// another; each is aligned for what it was asked, and a block given back is handed out again
// for its own size and alignment only.
TEST(Pool, BlocksForSmallerAlignmentsAreSizedByEight) {
    struct Pedido {
        size_t size;
        size_t align;
    };
    const Pedido pedidos[] = {{1, 8},  {8, 8},   {9, 8},  {17, 8},  {24, 8},   {24, 16},
                              {40, 8}, {40, 16}, {88, 8}, {136, 8}, {136, 16}, {255, 8}};
    struct Hecho {
        unsigned char* p;
        Pedido pedido;
        unsigned char marca;
    };
    std::vector<Hecho> tomados;
    unsigned char marca = 1;
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        for (const Pedido& pedido : pedidos) {
            auto* p = static_cast<unsigned char*>(take(pedido.size, pedido.align));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % pedido.align, 0u) << pedido.size;
            std::memset(p, marca, pedido.size);
            tomados.push_back({p, pedido, marca});
            marca = static_cast<unsigned char>(marca % 250 + 1);
        }
    }
    for (const Hecho& t : tomados)
        for (size_t i = 0; i < t.pedido.size; ++i) ASSERT_EQ(t.p[i], t.marca) << t.pedido.size;
    for (const Hecho& t : tomados) give(t.p, t.pedido.size, t.pedido.align);

    void* a = take(40, 8);
    give(a, 40, 8);
    void* b = take(48, 8);  // a multiple of 16 more: another block
    void* c = take(40);     // aligned for any object: rounded to 48, another block
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(take(33, 8), a);  // 33 and 40 round alike for alignment 8
    give(a, 40, 8);
    give(c, 48);
    give(b, 48, 8);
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
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(v[static_cast<size_t>(i)], "elemento número " + std::to_string(i));
    v.clear();
    v.shrink_to_fit();
    EXPECT_EQ(Allocator<int>{}, Allocator<double>{});
}

// Enough blocks for many regions of slabs, those made ready ahead among them: each is its own.
std::vector<uint32_t*> tomarMarcados(size_t cuantos) {
    std::vector<uint32_t*> tomados;
    tomados.reserve(cuantos);
    for (size_t i = 0; i < cuantos; ++i) {
        auto* p = static_cast<uint32_t*>(take(256));
        for (size_t k = 0; k < 256 / sizeof(uint32_t); ++k) p[k] = static_cast<uint32_t>(i);
        tomados.push_back(p);
    }
    return tomados;
}

bool marcasIntactas(const std::vector<uint32_t*>& tomados) {
    for (size_t i = 0; i < tomados.size(); ++i)
        for (size_t k = 0; k < 256 / sizeof(uint32_t); ++k)
            if (tomados[i][k] != static_cast<uint32_t>(i)) return false;
    return true;
}

TEST(Pool, BlocksOfManyRegionsAreDisjoint) {
    auto tomados = tomarMarcados(100000);  // about 25 MB
    EXPECT_TRUE(marcasIntactas(tomados));
    for (uint32_t* p : tomados) give(p, 256);
}

// A child made by fork() while the parent's pool is in use carves blocks of its own, however
// many, and is never left waiting for the parent's threads.
TEST(Pool, AChildMadeByForkTakesBlocksOfItsOwn) {
    auto delPadre = tomarMarcados(20000);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        alarm(20);  // a child left waiting is killed, and the parent sees it
        auto suyos = tomarMarcados(40000);
        _exit(marcasIntactas(suyos) && marcasIntactas(delPadre) ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado)) << "the child did not finish";
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    auto mas = tomarMarcados(20000);
    EXPECT_TRUE(marcasIntactas(delPadre));
    EXPECT_TRUE(marcasIntactas(mas));
    for (uint32_t* p : delPadre) give(p, 256);
    for (uint32_t* p : mas) give(p, 256);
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
