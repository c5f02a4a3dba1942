// How the planner's work grows from a 200-row to a 2,000-row programme, and what one recorded
// edit costs against one compact encode of the document. Counters:
//   <measure>_200_ms, <measure>_2000_ms   medians over the repetitions of one run
//   <measure>_ratio                        2,000 rows against 200 (close to 10 when linear)
//   edit_over_encode                       one recorded edit / one compact encode at 2,000 rows
//   chain_refit_ratio                      a refit of one chain of linked rows, 2,000 against 200
#include "features/programme/domain/trade_style.h"
#include "features/programme/presentation/programme_planner_page_state.h"
#include "realistic_programme.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::bench;

namespace {

// One unbroken chain of one-day rows, each linked to the row before it, so a delay near the top
// can carry through to the last row. It is the deepest chain this many rows can form.
QString chainProgramme(int rows) {
    ProgrammeStateDocument document;
    document.trades = defaultTradeKey();
    document.nonWorkingPeriods = shutdowns();
    QDate start = kOrigin;
    for (int i = 1; i <= rows; ++i) {
        QList<TaskDependency> links;
        if (i > 1) {
            links.append(TaskDependency{i - 1});
        }
        document.tasks.append(plannerRow(i, i, ItemType::task, start, start, std::nullopt, links));
        start = start.addDays(1);
    }
    // Ids 1 to rows are taken, so the next free one follows them.
    document.nextId = rows + 1;
    return programmeStateText(document);
}

struct Harness {
    explicit Harness(const QString& text)
        : state({QStringLiteral("p-1"), QStringLiteral("Bench"), std::nullopt, std::nullopt}, {}) {
        load(text);
    }
    // Replaces the whole programme in the state. The decoded result is dereferenced at once, so
    // the text has to be a valid programme, such as the generators here produce.
    void load(const QString& text) {
        const auto decoded = decodeProgrammeState(text);
        state.rebuild([&] { state.applyProgrammeState(*decoded); });
    }
    ProgrammePlannerPageState state;
};

// A document with one more shutdown early in the programme, for the refit.
QString withEarlyShutdown(const QString& text) {
    Json document = json::parse(text);
    // 7 and 8 January 2026 are the Wednesday and Thursday of the first week, so rows placed there
    // no longer fit the calendar. In the chain that is row 3 onwards.
    document["nonWorkingPeriods"].push_back(Json{{"startDate", "2026-01-07T00:00:00.000"},
                                                 {"endDate", "2026-01-08T00:00:00.000"},
                                                 {"reason", "Added"}});
    return json::dump(document);
}

// Runs setUp before each repetition but outside the clock. At least one repetition is needed,
// since at() throws on an empty list. For 21 runs the result is the eleventh smallest time; for an
// even count it is the upper of the middle two.
double medianMs(int repetitions, const std::function<void()>& setUp, const std::function<void()>& measured) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        setUp();
        const auto start = Clock::now();
        measured();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

struct Measures {
    double decodeApply = 0;
    double view = 0;
    double edit = 0;
    double refit = 0;
    double encode = 0;
};

// The measures share one harness and run in order, so each starts from what the last one left:
// encode works on the programme as refitted with the added shutdown.
Measures measure(int rows, int repetitions) {
    const QString text = realisticProgramme(rows);
    const QString shutdownAdded = withEarlyShutdown(text);
    Harness harness(text);
    Measures m;
    m.decodeApply = medianMs(
        repetitions, [] {}, [&] { harness.load(text); });
    m.view = medianMs(
        repetitions, [] {},
        [&] {
            benchmark::DoNotOptimize(harness.state.visibleItems().size());
            benchmark::DoNotOptimize(harness.state.statusFigures().planned);
        });
    int step = 0;
    m.edit = medianMs(
        repetitions, [] {},
        [&] {
            // Index 1 is the first ordinary row, as index 0 holds its summary. The item is copied,
            // so it stays valid while the update changes the list.
            const PlannerItem early = harness.state.tasks().at(1);
            // Going a week forward and then a week back makes each repetition a real change, keeps
            // the weekday and stops the row drifting away over the run.
            const int days = (step++ % 2 == 0) ? 7 : -7;
            harness.state.applyTaskUpdate(early.copyWith(
                {.startDate = early.startDate().addDays(days), .endDate = early.endDate().addDays(days)}));
        });
    // The programme is loaded again before each refit, because a second refit of the same state
    // would find its dates already fitted to the calendar.
    m.refit = medianMs(
        repetitions, [&] { harness.load(shutdownAdded); },
        [&] { harness.state.recordChange([&] { harness.state.normaliseProgrammeToWorkingCalendar(); }); });
    m.encode = medianMs(
        repetitions, [] {}, [&] { benchmark::DoNotOptimize(harness.state.programmeStateText().size()); });
    return m;
}

double chainRefitMs(int rows, int repetitions) {
    const QString text = withEarlyShutdown(chainProgramme(rows));
    Harness harness(text);
    return medianMs(
        repetitions, [&] { harness.load(text); },
        [&] { harness.state.recordChange([&] { harness.state.normaliseProgrammeToWorkingCalendar(); }); });
}

void plannerAtTwoSizes(benchmark::State& state) {
    for (auto _ : state) {
        const Measures small = measure(200, 21);
        const Measures large = measure(2000, 7);
        const double chainSmall = chainRefitMs(200, 5);
        // A single repetition, so this median is simply that one run.
        const double chainLarge = chainRefitMs(2000, 1);
        const auto report = [&](const char* name, double a, double b) {
            state.counters[std::string(name) + "_200_ms"] = a;
            state.counters[std::string(name) + "_2000_ms"] = b;
            // 2 ms at 200 rows and 20 ms at 2,000 give 10, which is linear growth; quadratic work
            // would come near 100.
            state.counters[std::string(name) + "_ratio"] = b / a;
        };
        report("decode_apply", small.decodeApply, large.decodeApply);
        report("view", small.view, large.view);
        report("edit", small.edit, large.edit);
        report("refit", small.refit, large.refit);
        report("encode", small.encode, large.encode);
        report("chain_refit", chainSmall, chainLarge);
        state.counters["edit_over_encode"] = large.edit / large.encode;
    }
}

} // namespace

// One iteration is enough because measure repeats its work inside; a further one would only
// overwrite the counters.
BENCHMARK(plannerAtTwoSizes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
