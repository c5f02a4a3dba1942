// What the site records page works out once per new list or state change, for 5,000 records
// (six tab counts, the metrics, the selected section's filter and its day groups), as a multiple
// of decoding the same reply into records ("ratio").
#include "core/json/json.h"
#include "features/actions/domain/project_action_item.h"
#include "features/actions/domain/record_day_groups.h"
#include "features/actions/domain/record_sections.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::actions;

namespace {

// The reply holds this many rows and the decode reserves this many records, so one constant keeps
// the two in step.
constexpr int kPageRecords = 5000;

// Serialises the rows to text rather than handing over a Json tree, so the timed decode has to
// parse as well as convert, as with a real reply.
QString pageBenchReply() {
    Json rows = Json::array();
    const char* categories[] = {"Action", "RFI", "Site note", "Daily site diary", "H&S", "Variation", "Snag", "Photo evidence"};
    const char* statuses[] = {"Open", "Closed", "In review", "Complete"};
    for (int i = 0; i < kPageRecords; ++i) {
        // The day cycles through 28, so every month gets valid dates, and the width of 2 pads with
        // zeros: i = 31 gives month 08, day 04. Months and days repeat together after 84 rows.
        // Every fifth row has a null due date, 1,000 in all, and every third has one photo.
        rows.push_back(Json{
            {"id", QStringLiteral("record-%1").arg(i).toStdString()},
            {"project_id", "project-1"},
            {"reference", QStringLiteral("ACT-%1").arg(i).toStdString()},
            {"title", QStringLiteral("Record %1: confirm ceiling detail to corridor").arg(i).toStdString()},
            {"category", categories[i % 8]},
            {"status", statuses[i % 4]},
            {"due_at", i % 5 == 0 ? Json() : Json(QStringLiteral("2026-%1-%2T09:00:00Z").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')).toStdString())},
            {"raised_at", QStringLiteral("2026-%1-%2T08:00:00Z").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')).toStdString()},
            {"photo_urls", i % 3 == 0 ? Json::array({"storage://photos/p.jpg"}) : Json::array()},
            {"tags", Json::array()},
            {"client_journal", Json::array()},
            {"created_at", "2026-04-01T09:00:00.000Z"},
            {"updated_at", "2026-04-02T09:00:00.000Z"},
        });
    }
    return json::dump(rows);
}

// Each iteration is split by three clock readings: start to decoded is the decode, decoded to done
// is the page work on the records just decoded.
void pageWorkForFiveThousandRecords(benchmark::State& state) {
    const QString text = pageBenchReply();
    const QDate today(2026, 5, 1);
    const QList<RecordSection> tabs = siteNotesRecordSections();
    const RecordSection& rfis = recordSectionForLabel(QStringLiteral("RFIs"));
    using Clock = std::chrono::steady_clock;
    // The braces zero the durations, which a plain declaration would leave unset before the
    // additions below.
    Clock::duration decodeTime{};
    Clock::duration pageTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        QList<ProjectActionItem> items;
        {
            // The inner block destroys the parsed tree before the next clock reading, so freeing
            // it counts as decoding and not as page work.
            const Json rows = json::parse(text);
            items.reserve(kPageRecords);
            for (const Json& row : rows) {
                items.append(ProjectActionItem::fromJson(row));
            }
        }
        const auto decoded = Clock::now();
        int counted = 0;
        // Every tab scans the whole list, so this step costs the number of tabs times 5,000
        // matches.
        for (const RecordSection& tab : tabs) {
            for (const ProjectActionItem& item : items) {
                counted += tab.matches(item) ? 1 : 0;
            }
        }
        const ActionMetrics metrics = ActionMetrics::fromItems(itemsForSection(items, siteNotesRegister()), today);
        const QList<ProjectActionItem> filtered = filteredItems(items, rfis, QStringLiteral("Open"), QStringLiteral("All"), today);
        const auto groups = recordDateGroups(filtered);
        // The sum means nothing in itself; it gives the optimiser a use of each result, so the
        // work is not dropped.
        benchmark::DoNotOptimize(counted + metrics.open + int(groups.size()));
        // Read while the lists and groups are still alive, so releasing them falls in neither
        // time.
        const auto done = Clock::now();
        decodeTime += decoded - start;
        pageTime += done - decoded;
    }
    state.counters["decode_ms"] = std::chrono::duration<double, std::milli>(decodeTime).count() / double(state.iterations());
    state.counters["page_ms"] = std::chrono::duration<double, std::milli>(pageTime).count() / double(state.iterations());
    // Both totals are ticks of one clock over the same iterations, so units and run count cancel:
    // 20 ms of page work against 40 ms of decoding gives 0.5.
    state.counters["ratio"] = double(pageTime.count()) / double(decodeTime.count());
}
BENCHMARK(pageWorkForFiveThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
