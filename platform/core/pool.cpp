#include "platform/core/pool.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace korva::platform::pool::detail {

static_assert(sizeof(Libre) <= kPaso);

namespace {
// Each slab is about this large, so that a slab is one allocation for many blocks.
constexpr size_t kSlab = 64 * 1024;
// Slabs are cut from regions of this size, which are never given back. Small, so that the
// region made ready ahead of need (each of its pages written) holds little that the process
// may never use.
constexpr size_t kRegion = 256 * 1024;

// A new region of private memory; null when the system has none to map.
std::byte* mapearRegion() {
    void* p = mmap(nullptr, kRegion, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<std::byte*>(p);
}

// The slabs, cut in turn from regions of which one is made ready ahead of need by a thread
// of its own: a loader that fills slabs by the hundred would otherwise stop at the first write
// to every page of them while the system finds the page. The thread writes to each page of the
// next region while the current one is being used; when it has not finished, the region is
// mapped on the spot and its pages found as they are written. The thread starts with the
// second region: a program that needs no more than one (a small command) has its pages found
// as it writes them, and neither a thread nor a region made ready for nothing. A child made by
// fork() has no such thread and maps its regions itself.
class Slabs {
public:
    static Slabs& instancia() {
        static auto* s = new Slabs();  // never released: its thread lives as long
        return *s;
    }

    // A new slab of kSlab bytes: the next one of the current region, or the first of another.
    std::byte* nuevo() {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_siguiente == m_fin) {
            std::byte* region = m_lista;
            m_lista = nullptr;
            if (m_conHilo && m_booPrimeraHecha) {
                if (!m_booHiloEnMarcha) {
                    std::thread([this] { preparar(); }).detach();
                    m_booHiloEnMarcha = true;
                }
                m_pedida = true;
                m_aviso.notify_one();
            }
            m_booPrimeraHecha = true;
            if (!region) region = mapearRegion();
            if (!region) throw std::bad_alloc();
            m_siguiente = region;
            m_fin = region + kRegion;
        }
        std::byte* slab = m_siguiente;
        m_siguiente += kSlab;
        return slab;
    }

private:
    Slabs() {
        // The lock is held across fork(), so that the child never finds it taken by a thread
        // it does not have.
        pthread_atfork([] { instancia().m_mutex.lock(); }, [] { instancia().m_mutex.unlock(); },
                       [] {
                           Slabs& s = instancia();
                           s.m_conHilo = false;
                           s.m_pedida = false;
                           s.m_mutex.unlock();
                       });
    }

    void preparar() {
        const auto pagina = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_aviso.wait(lock, [this] { return m_pedida && !m_lista; });
                m_pedida = false;
            }
            std::byte* region = mapearRegion();
            if (!region) continue;
            for (size_t i = 0; i < kRegion; i += pagina)
                reinterpret_cast<volatile unsigned char*>(region)[i] = 0;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lista = region;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_aviso;
    std::byte* m_siguiente = nullptr;  // the current region's part not cut into slabs yet
    std::byte* m_fin = nullptr;
    std::byte* m_lista = nullptr;    // the region made ready, not handed out yet
    bool m_pedida = false;           // a region was handed out since the thread last made one
    bool m_conHilo = true;           // false in a child made by fork()
    bool m_booPrimeraHecha = false;  // the first region was handed out
    bool m_booHiloEnMarcha = false;  // the thread that makes regions ready was started
};
}  // namespace

void* tomarDeSlab(Clase& cl, size_t bloque) {
    // The rest of the thread's last slab is taken from the front, so that a slab is only
    // touched as it is used.
    if (cl.siguiente != cl.fin) {
        void* b = cl.siguiente;
        cl.siguiente += bloque;
        return b;
    }
    // Left uninitialised: each block is written when it is first handed out.
    std::byte* slab = Slabs::instancia().nuevo();
    cl.siguiente = slab + bloque;
    cl.fin = slab + bloque * (kSlab / bloque);
    return slab;
}

}  // namespace korva::platform::pool::detail
