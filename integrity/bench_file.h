#pragma once
// For the benchmarks only: a file of random bytes in the private temporary folder, made once
// per program and removed at its end.
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/fs/folders.h"

namespace korva::bench {

class ScratchFile {
public:
    ScratchFile(const std::string& name, size_t size)
        : m_path(platform::fs::tempFolder() + "/" + name) {
        std::mt19937_64 gen(2008);
        std::vector<uint64_t> block(1 << 17);
        std::FILE* f = std::fopen(m_path.c_str(), "wb");
        for (size_t written = 0; written < size; written += block.size() * 8) {
            for (auto& w : block) w = gen();
            std::fwrite(block.data(), 8, block.size(), f);
        }
        std::fclose(f);
    }
    ~ScratchFile() { ::unlink(m_path.c_str()); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

constexpr size_t kBenchBytes = 64u << 20;

}  // namespace korva::bench
