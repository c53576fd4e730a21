// Throughput of toviCore's AES-128 (ECB, CBC encrypt) and MD5 over 1 MiB,
// beside OpenSSL's in the same run, and the ratio of the two.
//
// OpenSSL is measured without AES-NI (toviCore's cipher is portable C), by
// masking the AES-NI and PCLMULQDQ bits through OPENSSL_ia32cap. libcrypto
// reads that variable once when it is loaded, so when it is not set the
// program sets it and executes itself again. A value set beforehand is kept,
// so another OpenSSL code path can be measured on purpose.
//
// Exit status 0; a missed goal shows as MISSED in the summary lines.

#include <benchmark/benchmark.h>

#include "CToviAes.h"
#include "CToviMd5.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

// 1 MiB is 1048576 bytes, or 65536 whole 16-byte AES blocks. That is why OpenSSL can run with
// padding off and needs no final call.
constexpr int kSize = 1 << 20;
constexpr const char* kNoAesNi = "~0x200000200000000";

// Both sides read this one buffer. It is built on the first call and reused by every benchmark
// afterwards, so all six runs work on identical bytes.
const std::vector<unsigned char>& Input()
{
    static const std::vector<unsigned char> data = []
    {
        std::vector<unsigned char> d(kSize);
        // The fixed seed gives the same input in every run. Each gen() yields 32 bits, of which
        // the cast keeps the low 8.
        std::mt19937 gen(2024);
        for (auto& c : d)
            c = static_cast<unsigned char>(gen());
        return d;
    }();
    return data;
}

// The same key and vector are given to both implementations, so each side sets up the same cipher
// state.
const unsigned char kKey[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                                0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
const unsigned char kIv[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The mode is passed straight to Init. main registers 1u for the ECB run and 2u for the CBC run.
// If Init fails, the run is skipped with an error, which the reporter then ignores.
void OursAes(benchmark::State& state, unsigned mode)
{
    CToviAes aes;
    if (aes.Init(128, mode, kKey, kIv) != toviSuccess)
    {
        state.SkipWithError("CToviAes::Init failed");
        return;
    }
    // The output is allocated once, outside the timed loop, so allocation is not measured.
    std::vector<unsigned char> out(kSize);
    for (auto _ : state)
    {
        aes.Encrypt(kSize, Input().data(), out.data());
        // DoNotOptimize and ClobberMemory make the stores into out count as used, so the
        // encryption cannot be dropped.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // The bytes set here become the bytes_per_second counter that RecordingReporter reads.
    state.SetBytesProcessed(state.iterations() * int64_t(kSize));
}

void OpenSslAes(benchmark::State& state, const EVP_CIPHER* cipher)
{
    // One context is created and keyed once. Each iteration then only resets the vector by passing
    // a null cipher and key.
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (EVP_EncryptInit_ex(ctx, cipher, nullptr, kKey, kIv) != 1)
    {
        EVP_CIPHER_CTX_free(ctx);
        state.SkipWithError("EVP_EncryptInit_ex failed");
        return;
    }
    // With padding off and an input that is a whole number of blocks, EncryptUpdate writes all
    // 1048576 bytes and nothing is held back for a final call.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    std::vector<unsigned char> out(kSize);
    for (auto _ : state)
    {
        // Restart the chain from the vector, as CToviAes does on every call.
        EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, kIv);
        int n = 0;
        EVP_EncryptUpdate(ctx, out.data(), &n, Input().data(), kSize);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * int64_t(kSize));
}

void OursMd5(benchmark::State& state)
{
    CToviMd5 md5;
    char digest[16];
    for (auto _ : state)
    {
        // ReInit resets the running state, so each iteration hashes the full 1 MiB from scratch.
        md5.ReInit();
        md5.AddData(kSize, reinterpret_cast<const char*>(Input().data()));
        md5.GetDigest(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kSize));
}

void OpenSslMd5(benchmark::State& state)
{
    // The digest is fetched once, outside the loop, so the lookup is not timed. The context is
    // reused on each pass.
    EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    for (auto _ : state)
    {
        EVP_DigestInit_ex(ctx, md, nullptr);
        EVP_DigestUpdate(ctx, Input().data(), kSize);
        EVP_DigestFinal_ex(ctx, digest, &n);
        benchmark::DoNotOptimize(digest);
    }
    EVP_MD_CTX_free(ctx);
    EVP_MD_free(md);
    state.SetBytesProcessed(state.iterations() * int64_t(kSize));
}

// Console output as usual, plus the throughput of each benchmark kept for the
// summary (the mean when repetitions are asked for).
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    // The default console options are used when stdout is a terminal; otherwise the tabular layout
    // is used.
    RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    // Runs of one repetition and aggregate rows both arrive here. Errored runs and runs without
    // the counter are skipped.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.error_occurred)
                continue;
            const auto it = run.counters.find("bytes_per_second");
            if (it == run.counters.end())
                continue;
            const std::string name = run.run_name.function_name;
            // An aggregate row stores only its mean. Plain runs are summed and counted so that a
            // mean can be derived when no aggregate exists.
            if (run.run_type == Run::RT_Aggregate)
            {
                if (run.aggregate_name == "mean")
                    m_Means[name] = it->second.value;
            }
            else
            {
                m_Sums[name] += it->second.value;
                m_Counts[name] += 1;
            }
        }
    }

    // The stored mean is preferred. Otherwise the result is sum divided by count: two runs of 100
    // and 120 MB/s give 110. An unknown name yields 0, which main treats as filtered out.
    double Throughput(const std::string& name) const
    {
        if (auto it = m_Means.find(name); it != m_Means.end())
            return it->second;
        auto it = m_Sums.find(name);
        // at() finds the name, because the sum and the count are always added together.
        return it == m_Sums.end() ? 0.0 : it->second / m_Counts.at(name);
    }

private:
    std::map<std::string, double> m_Means, m_Sums;
    std::map<std::string, int> m_Counts;
};

struct Primitive
{
    const char* label;
    const char* ours;
    const char* openssl;
    // The goal is the least acceptable ratio of toviCore's throughput to OpenSSL's.
    double goal;
};

const Primitive kPrimitives[] = {
    {"AES-128-ECB encrypt", "AES128_ECB/toviCore", "AES128_ECB/OpenSSL", 0.5},
    {"AES-128-CBC encrypt", "AES128_CBC/toviCore", "AES128_CBC/OpenSSL", 0.5},
    {"MD5", "MD5/toviCore", "MD5/OpenSSL", 0.8},
};

} // namespace

int main(int argc, char** argv)
{
    // The process re-executes only when the variable is unset. The new process sees it set, so it
    // does not loop. If execv returns, the benchmark continues in this process unmasked.
    if (!std::getenv("OPENSSL_ia32cap"))
    {
        setenv("OPENSSL_ia32cap", kNoAesNi, 1);
        execv("/proc/self/exe", argv);
        std::perror("bench_crypto: re-executing with OPENSSL_ia32cap failed; OpenSSL may use AES-NI");
    }

    // These names must match kPrimitives exactly, or the summary finds no throughput for them.
    benchmark::RegisterBenchmark("AES128_ECB/toviCore", OursAes, 1u)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("AES128_ECB/OpenSSL", OpenSslAes, EVP_aes_128_ecb())
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("AES128_CBC/toviCore", OursAes, 2u)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("AES128_CBC/OpenSSL", OpenSslAes, EVP_aes_128_cbc())
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("MD5/toviCore", OursMd5)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("MD5/OpenSSL", OpenSslMd5)->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    std::printf("%s, OPENSSL_ia32cap=%s\n", OpenSSL_version(OPENSSL_VERSION), std::getenv("OPENSSL_ia32cap"));
#if defined(__x86_64__) || defined(__i386__)
    // The note is printed only when the value is exactly the mask this program sets, not a value
    // the user supplied.
    if (std::string(std::getenv("OPENSSL_ia32cap") ? std::getenv("OPENSSL_ia32cap") : "") == kNoAesNi)
        std::printf("AES-NI masked: OpenSSL's x86-64 AES runs %s\n",
                    __builtin_cpu_supports("ssse3") ? "vpaes (SSSE3 vector permutation)" : "the table code");
#endif
    std::fflush(stdout);

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool allMet = true, compared = false;
    std::printf("\n");
    for (const Primitive& p : kPrimitives)
    {
        // Throughput is in bytes per second, divided here into MiB/s. For example, 40 against 100
        // gives a ratio of 0.40, which misses a goal of 0.5.
        const double ours = reporter.Throughput(p.ours), theirs = reporter.Throughput(p.openssl);
        if (ours <= 0 || theirs <= 0)
            continue; // filtered out
        compared = true;
        const double ratio = ours / theirs;
        const bool met = ratio >= p.goal;
        allMet = allMet && met;
        std::printf("%-20s toviCore %8.1f MiB/s  OpenSSL %8.1f MiB/s  ratio %.2f  goal >= %.1f  %s\n",
                    p.label, ours / (1 << 20), theirs / (1 << 20), ratio, p.goal, met ? "met" : "MISSED");
    }
    // The verdict appears only if some pair was compared. The exit status stays 0 either way.
    if (compared)
        std::printf("%s\n", allMet ? "All goals met." : "Some goal MISSED.");
    return 0;
}
