// MD5 of a 64 MiB file: the system's own digest against OpenSSL's, in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <vector>

#include "integrity/bench_file.h"
#include "integrity/clsMD5.h"

namespace {

const korva::bench::ScratchFile& input() {
    // Made on the first call and kept, so both benchmarks read the same file.
    static korva::bench::ScratchFile file("md5_bench.bin", korva::bench::kBenchBytes);
    return file;
}

void BM_clsMD5_DigestFile(benchmark::State& state) {
    korva::clsMD5 md5;
    for (auto _ : state) {
        std::string digest = md5.DigestFileToHexStr(input().path(), 0);
        // Keeps the optimizer from dropping a digest that nothing else uses.
        benchmark::DoNotOptimize(digest);
    }
    // Iterations times file size lets the library report throughput as well as time.
    state.SetBytesProcessed(state.iterations() * int64_t(korva::bench::kBenchBytes));
}

void BM_OpenSSL_MD5_File(benchmark::State& state) {
    // Allocated once outside the loop, so its cost is not measured. At 1 MiB a piece, a 64 MiB
    // file needs at least 64 reads with data and one more that returns 0.
    std::vector<unsigned char> buffer(1 << 20);
    for (auto _ : state) {
        int fd = open(input().path().c_str(), O_RDONLY);
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
        ssize_t n;
        while ((n = read(fd, buffer.data(), buffer.size())) > 0)
            EVP_DigestUpdate(ctx, buffer.data(), size_t(n));
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(ctx, digest, &length);
        EVP_MD_CTX_free(ctx);
        close(fd);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(korva::bench::kBenchBytes));
}

}  // namespace

// Wall-clock time is used so that waiting for file reads counts, which CPU time would leave out.
BENCHMARK(BM_clsMD5_DigestFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenSSL_MD5_File)->Unit(benchmark::kMillisecond)->UseRealTime();
