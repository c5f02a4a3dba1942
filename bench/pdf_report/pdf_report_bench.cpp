// Build time and memory of the sample report at 30, 300 and 3,000 table rows. items_per_second
// (rows per second) stays about level when the cost grows linearly with the rows.
#include "core/pdf/sample_report.h" // tests/core/pdf

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// C++ heap in use and its high-water mark, so each size reports the peak its own build reached.
std::atomic<long long> g_inUse{0};
std::atomic<long long> g_peak{0};

void noteAllocation(long long bytes) {
    const long long now = g_inUse.fetch_add(bytes) + bytes;
    long long peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size + sizeof(std::max_align_t));
    if (!block) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    noteAllocation(static_cast<long long>(size));
    return static_cast<char*>(block) + sizeof(std::max_align_t);
}

void operator delete(void* pointer) noexcept {
    if (!pointer) {
        return;
    }
    void* block = static_cast<char*>(pointer) - sizeof(std::max_align_t);
    g_inUse.fetch_sub(static_cast<long long>(*static_cast<std::size_t*>(block)));
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}

static void BM_SampleReport(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    long long bytes = 0;
    long long peak = 0;
    for (auto _ : state) {
        const long long before = g_inUse.load();
        g_peak.store(before);
        const QByteArray pdf = corvane::testing::buildSampleReport(rows);
        peak = std::max(peak, g_peak.load() - before);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["pdf_kB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["heap_peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.counters["process_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
// Two seconds per size so the largest runs several times past its first (cache-filling) build.
BENCHMARK(BM_SampleReport)->Arg(30)->Arg(300)->Arg(3000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
