// The site notes list: the overview's figures and each card's counts (notes recorded at the visit,
// matters carried into it) for 50 and for 200 visit reports over 5,000 site records. "ratio" is
// the 200-report work over one pass that tests each record's tags; "growth" is 200 reports over 50
// (every report looks at every open matter: about 4 above the fixed part read once).
#include "features/mobile/domain/site_visit_reports.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::mobile;

namespace {

const DateTime kFirstDay = DateTime::parse(QStringLiteral("2025-01-06T00:00:00")).value();

DateTime onDay(int day, int hour) { return kFirstDay.addSeconds(qint64(day) * 86400 + hour * 3600); }

QList<actions::ProjectActionItem> benchReports(int count) {
    QList<actions::ProjectActionItem> reports;
    for (int i = 0; i < count; ++i) {
        actions::ProjectActionItem report;
        report.id = QStringLiteral("report-%1").arg(i);
        report.category = QStringLiteral("Site meeting report");
        report.tags = {QStringLiteral("mobile"), QStringLiteral("site-report")};
        report.raisedAt = onDay(i * 2, 9);
        report.createdAt = report.raisedAt;
        reports << report;
    }
    return reports;
}

// A project's records: notes, actions, RFIs and photos over the reports' days; half tagged to a
// report, a quarter of the matters settled.
QList<actions::ProjectActionItem> benchRecords(int count, int reportCount) {
    static const QStringList categories{"Site note", "Action", "RFI", "Photo evidence", "Variation", "H&S"};
    QList<actions::ProjectActionItem> records;
    for (int i = 0; i < count; ++i) {
        actions::ProjectActionItem record;
        record.id = QStringLiteral("record-%1").arg(i);
        record.category = categories[i % categories.size()];
        record.tags = {QStringLiteral("mobile")};
        if (i % 2 == 0) {
            record.tags << QStringLiteral("site-report:report-%1").arg(i % reportCount);
        }
        if (record.category == u"Photo evidence") {
            record.photoUrls = {QStringLiteral("data:image/jpeg;base64,AAAA")};
        }
        record.status = i % 4 == 0 ? QStringLiteral("Closed") : QStringLiteral("Open");
        record.raisedAt = onDay(i % (reportCount * 2), 10);
        record.createdAt = record.raisedAt;
        record.updatedAt = record.raisedAt.addSeconds(3600);
        records << record;
    }
    return records;
}

qint64 testEveryTag(const QList<actions::ProjectActionItem>& records) {
    qint64 sum = 0;
    for (const actions::ProjectActionItem& record : records) {
        for (const QString& tag : record.tags) {
            sum += tag.startsWith(u"site-report:") ? 1 : 0;
        }
    }
    return sum;
}

template<typename F>
double timedMs(F&& work) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void siteReportList(benchmark::State& state) {
    const QList<actions::ProjectActionItem> few = benchReports(50);
    const QList<actions::ProjectActionItem> many = benchReports(200);
    const QList<actions::ProjectActionItem> fewRecords = benchRecords(5000, 50) + few;
    const QList<actions::ProjectActionItem> manyRecords = benchRecords(5000, 200) + many;
    double fewMs = 0;
    double manyMs = 0;
    double floorMs = 0;
    for (auto _ : state) {
        fewMs += timedMs([&] { benchmark::DoNotOptimize(mobileSiteReportsOverview(few, fewRecords).carriedSum); });
        manyMs += timedMs([&] { benchmark::DoNotOptimize(mobileSiteReportsOverview(many, manyRecords).carriedSum); });
        floorMs += timedMs([&] { benchmark::DoNotOptimize(testEveryTag(manyRecords)); });
    }
    const double runs = double(state.iterations());
    state.counters["list_50_ms"] = fewMs / runs;
    state.counters["list_200_ms"] = manyMs / runs;
    state.counters["floor_ms"] = floorMs / runs;
    state.counters["growth"] = manyMs / fewMs;
    state.counters["ratio"] = manyMs / floorMs;
}
BENCHMARK(siteReportList)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
