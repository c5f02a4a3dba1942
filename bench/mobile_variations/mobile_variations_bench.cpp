// The site app's variation list: n statement lines merged with n site records, half of the lines
// joined to their record by its id and a tenth by title. "ratio" is the merge of 1,000 + 1,000 over
// computing each row's key once; "growth" is 10,000 + 10,000 over 1,000 + 1,000 (linear: about 10).
#include "features/mobile/domain/mobile_variations.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::mobile;

namespace {

struct Rows {
    QList<MobileVariationStatus> statement;
    QList<MobileVariationStatus> site;
};

Rows benchRows(int count) {
    Rows rows;
    for (int i = 0; i < count; ++i) {
        MobileVariationStatus site;
        site.statementIndex = -1;
        site.title = QStringLiteral("Site variation %1").arg(i);
        site.reference = QStringLiteral("VO-%1").arg(i);
        site.status = QStringLiteral("Pending");
        site.sourceActionId = QStringLiteral("record-%1").arg(i);
        site.financialStatementId = i % 3 == 0 ? QStringLiteral("main-works") : QString();
        rows.site << site;

        MobileVariationStatus line;
        line.statementIndex = i;
        line.reference = QStringLiteral("VAR-%1").arg(i + 1);
        line.status = QStringLiteral("Approved");
        line.financialStatementId = i % 3 == 0 ? QStringLiteral("main-works") : QString();
        if (i % 2 == 0) {
            // Raised on site and priced: joined by the record's id.
            line.title = QStringLiteral("Priced %1").arg(i);
            line.sourceActionId = site.sourceActionId;
        } else if (i % 10 == 1) {
            // Typed on the desktop with the site's title: joined by title.
            line.title = QStringLiteral(" site VARIATION %1 ").arg(i);
        } else {
            line.title = QStringLiteral("Desktop variation %1").arg(i);
        }
        rows.statement << line;
    }
    return rows;
}

qsizetype keyEveryRow(const Rows& rows) {
    qsizetype sum = 0;
    for (const MobileVariationStatus& row : rows.site) {
        sum += mobileVariationIdentity(row).size();
    }
    for (const MobileVariationStatus& row : rows.statement) {
        sum += mobileVariationIdentity(row).size();
    }
    return sum;
}

template <typename F> double timedMs(F&& work) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void variationMerge(benchmark::State& state) {
    const Rows small = benchRows(1000);
    const Rows large = benchRows(10000);
    double smallMs = 0;
    double largeMs = 0;
    double floorMs = 0;
    for (auto _ : state) {
        smallMs += timedMs([&] {
            benchmark::DoNotOptimize(mergeMobileVariationStatuses(small.statement, small.site).size());
        });
        largeMs += timedMs([&] {
            benchmark::DoNotOptimize(mergeMobileVariationStatuses(large.statement, large.site).size());
        });
        floorMs += timedMs([&] { benchmark::DoNotOptimize(keyEveryRow(small)); });
    }
    const double runs = double(state.iterations());
    state.counters["merge_1000_ms"] = smallMs / runs;
    state.counters["merge_10000_ms"] = largeMs / runs;
    state.counters["floor_ms"] = floorMs / runs;
    state.counters["ratio"] = smallMs / floorMs;
    state.counters["growth"] = largeMs / smallMs;
}
BENCHMARK(variationMerge)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
