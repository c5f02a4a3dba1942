// The cost of the dashboard's projects copy: encoding the list to its text and decoding it back,
// for 20 and for 200 projects. "per_project_us" should stay about flat from 20 to 200 (linear
// cost), and "decode_vs_parse" is the decode's multiple of a bare JSON parse of the same text.
#include "features/dashboard/domain/dashboard_cache_json.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::dashboard;

namespace {

// Values depend only on the index, so every run encodes the same list. The id's last group is
// padded to twelve digits, so index 7 ends in 000000000007 and ids stay equally long at both
// sizes. Client names repeat after 150 projects, which only the larger list reaches.
QList<projects::Project> benchProjects(int count) {
    QList<projects::Project> list;
    for (int i = 0; i < count; ++i) {
        projects::Project project;
        project.id = QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
        project.workspaceId = QStringLiteral("ws-1");
        project.projectName = QStringLiteral("Project %1, Mill Lane phase %2").arg(i).arg(i % 9);
        project.jobNumber = QStringLiteral("J-%1").arg(i);
        project.clientName = QStringLiteral("Client %1 Homes").arg(i % 150);
        project.siteAddress = QStringLiteral("Plot 4, Mill Lane");
        project.projectStartDate = DateTime::parse(QStringLiteral("2026-04-01"));
        project.createdAt = DateTime::parse(QStringLiteral("2026-04-01T09:00:00.123456+00:00"));
        project.projectManagerName = QStringLiteral("Pat Manager");
        list.append(project);
    }
    return list;
}

void projectsCopy(benchmark::State& state) {
    const int count = int(state.range(0));
    const QList<projects::Project> list = benchProjects(count);
    // Made once outside the loop, so the decode and the bare parse read the same string on each
    // pass.
    const QString text = projectsCacheText(list);
    using Clock = std::chrono::steady_clock;
    Clock::duration encodeTime{};
    Clock::duration decodeTime{};
    Clock::duration parseTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const QString written = projectsCacheText(list);
        benchmark::DoNotOptimize(written.size());
        const auto encoded = Clock::now();
        const std::optional<QList<projects::Project>> read = projectsFromCacheText(text);
        benchmark::DoNotOptimize(read->size());
        // Each time point closes one step and opens the next. The lists, the text and the parsed
        // value are freed at the end of the loop body, after the last time point, so their release
        // is in no total.
        const auto decoded = Clock::now();
        const Json bare = json::parse(text);
        benchmark::DoNotOptimize(bare.size());
        const auto parsed = Clock::now();
        encodeTime += encoded - start;
        decodeTime += decoded - encoded;
        parseTime += parsed - decoded;
    }
    const double iterations = double(state.iterations());
    const double encodeUs = std::chrono::duration<double, std::micro>(encodeTime).count() / iterations;
    const double decodeUs = std::chrono::duration<double, std::micro>(decodeTime).count() / iterations;
    state.counters["encode_us"] = encodeUs;
    state.counters["decode_us"] = decodeUs;
    // With 300 us to encode and 500 us to decode 20 projects, this gives 40 us per project.
    state.counters["per_project_us"] = (encodeUs + decodeUs) / count;
    // Both totals use the same clock's ticks, so the units cancel.
    state.counters["decode_vs_parse"] = double(decodeTime.count()) / double(parseTime.count());
}
BENCHMARK(projectsCopy)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Written out instead of BENCHMARK_MAIN so that a QCoreApplication exists while the benchmarks
    // run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
