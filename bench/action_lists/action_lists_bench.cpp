// The cost of turning a list reply of 5,000 records into the shown list, as a multiple of parsing
// the reply's JSON alone ("ratio").
#include "core/json/json.h"
#include "features/actions/data/repository/action_list_order.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::actions;

namespace {

// Sets both the size of the reply and the space reserved for the decoded items, so the two stay in
// step.
constexpr int kRecords = 5000;
// queuedWrites picks row i * 97 for each write, so the last index is 49 * 97 = 4753. With 5,000
// records at most 52 writes fit; a larger count would index past the array.
constexpr int kQueued = 50;

QByteArray replyBytes() {
    Json rows = Json::array();
    const char* statuses[] = {"Open", "Awaiting response", "In review", "Closed", "On hold"};
    for (int i = 0; i < kRecords; ++i) {
        // The fields vary with i so that rows differ: every seventh record has a null due date,
        // and the cost is (i % 3) * 125.5, which cycles through 0, 125.5 and 251.
        rows.push_back(Json{
            {"id", QStringLiteral("record-%1").arg(i).toStdString()},
            {"project_id", "project-1"},
            {"workspace_id", "ws-1"},
            {"reference", QStringLiteral("ACT-%1").arg(i).toStdString()},
            {"title", QStringLiteral("Snag %1: make good plaster around riser door").arg(i).toStdString()},
            {"details", "Found on the walk-round; needs a return visit before handover."},
            {"status", statuses[i % 5]},
            {"due_at", i % 7 == 0 ? Json() : Json(QStringLiteral("2026-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')).toStdString())},
            {"photo_urls", Json::array()},
            {"tags", Json::array({"snag", QStringLiteral("level-%1").arg(i % 12).toStdString()})},
            {"client_journal", Json::array()},
            {"cost_impact", i % 3 * 125.5},
            {"created_at", QStringLiteral("2026-04-01T09:%1:00.000Z").arg(i % 60, 2, 10, QLatin1Char('0')).toStdString()},
            {"updated_at", "2026-04-02T09:00:00.000Z"},
        });
    }
    return json::dump(rows).toUtf8();
}

QList<PendingActionWrite> queuedWrites(const Json& rows) {
    QList<PendingActionWrite> writes;
    for (int i = 0; i < kQueued; ++i) {
        PendingActionWrite write;
        write.type = OfflineActionWriteType::Update;
        // The rows are const here, so each item is made from a row that stays intact. The step of
        // 97 spreads the edits through the list instead of bunching them at its start.
        write.item = ProjectActionItem::fromJson(rows[size_t(i * 97)]);
        // The changed title makes the queued item differ from the reply's record with the same id.
        write.item.title += QStringLiteral(" (edited offline)");
        write.queueId = PendingActionWrite::updateQueueId(write.item.id);
        writes.append(write);
    }
    return writes;
}

void listFiveThousandRecords(benchmark::State& state) {
    const QByteArray bytes = replyBytes();
    const QString text = QString::fromUtf8(bytes);
    // The writes come from a separate parse before the loop, so preparing them adds nothing to the
    // measured times.
    const QList<PendingActionWrite> writes = queuedWrites(json::parse(text));
    // A fixed date keeps anything that depends on today the same from run to run. Due dates run
    // from January to December 2026, so they lie on both sides of it.
    const QDate today(2026, 5, 1);
    using Clock = std::chrono::steady_clock;
    Clock::duration parseTime{};
    Clock::duration listTime{};
    Clock::duration decodeTime{};
    Clock::duration overlayTime{};
    for (auto _ : state) {
        // The bare document is gone before the list path starts, so both parses find the same heap.
        const auto start = Clock::now();
        {
            const Json bare = json::parse(text);
            benchmark::DoNotOptimize(bare.size());
            // The time is taken while the document still exists, so its destruction at the closing
            // brace is not counted as parsing.
            parseTime += Clock::now() - start;
        }
        const auto parsed = Clock::now();
        Json rows = json::parse(text);
        const auto decoding = Clock::now();
        QList<ProjectActionItem> items;
        // Reserving up front keeps repeated growth of the list out of the decode time.
        items.reserve(kRecords);
        // As the repository reads a reply: each record takes its row.
        for (Json& row : rows) {
            items.append(ProjectActionItem::fromJson(std::move(row)));
        }
        const auto overlaying = Clock::now();
        // The items are moved in, so the list must not be read afterwards; only the returned one
        // is used.
        const QList<ProjectActionItem> listed = overlayPendingActionWrites(QStringLiteral("project-1"), std::move(items), writes, today);
        benchmark::DoNotOptimize(listed.size());
        const auto done = Clock::now();
        decodeTime += overlaying - decoding;
        overlayTime += done - overlaying;
        // The list time starts before the second parse and so includes parsing, decoding and
        // overlaying. With 10 ms for the bare parse and 25 ms for the whole path, the ratio is
        // 2.5. The documents and lists of this iteration are released after the last clock reading
        // and are not counted.
        listTime += done - parsed;
    }
    state.counters["parse_ms"] = std::chrono::duration<double, std::milli>(parseTime).count() / double(state.iterations());
    state.counters["list_ms"] = std::chrono::duration<double, std::milli>(listTime).count() / double(state.iterations());
    state.counters["decode_ms"] = std::chrono::duration<double, std::milli>(decodeTime).count() / double(state.iterations());
    state.counters["overlay_ms"] = std::chrono::duration<double, std::milli>(overlayTime).count() / double(state.iterations());
    state.counters["ratio"] = double(listTime.count()) / double(parseTime.count());
}
BENCHMARK(listFiveThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
