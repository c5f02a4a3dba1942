// The cost of turning a large stored document (about 5 MB of site-record-like objects) into
// records with the shared lenient readers.
#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

namespace {

using namespace corvane;

// A record holds a Location only when both coordinates were read, so the zero defaults never stand
// for a missing coordinate.
struct Location {
    double latitude = 0;
    double longitude = 0;
};

// An optional field stays empty when its reader yields nothing, so a cost of 0 and no cost remain
// different. Status and closed have no such state: they fall back to "open" and false.
struct SiteRecordLike {
    QString id;
    QString projectId;
    QString title;
    std::optional<QString> description;
    QString status;
    std::optional<qint64> priority;
    std::optional<double> cost;
    bool closed = false;
    QStringList tags;
    QStringList assigneeIds;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    std::optional<Location> location;
};

// Reads each field by its own key through a reader for the kind wanted. The generated documents
// hold priority and cost sometimes as numbers and sometimes as text, so both forms pass through
// here.
SiteRecordLike recordFromJson(const Json& value) {
    SiteRecordLike record;
    record.id = json::textOr(json::member(value, "id"));
    record.projectId = json::textOr(json::member(value, "project_id"));
    record.title = json::textOr(json::member(value, "title"));
    record.description = json::trimmedText(json::member(value, "description"));
    record.status = json::textOr(json::member(value, "status"), QStringLiteral("open"));
    record.priority = json::wholeNumber(json::member(value, "priority"));
    record.cost = json::decimal(json::member(value, "cost"));
    // The reader's result is optional; a record without a usable flag counts as not closed.
    record.closed = json::boolean(json::member(value, "is_closed")).value_or(false);
    record.tags = json::textList(json::member(value, "tags"));
    record.assigneeIds = json::textList(json::member(value, "assignee_ids"));
    // The text is taken out first because parse needs a real string; without one, createdAt stays
    // empty.
    if (auto text = json::text(json::member(value, "created_at"))) {
        record.createdAt = DateTime::parse(*text);
    }
    if (auto text = json::text(json::member(value, "updated_at"))) {
        record.updatedAt = DateTime::parse(*text);
    }
    const Json location = json::object(json::member(value, "location"));
    auto latitude = json::decimal(json::member(location, "lat"));
    auto longitude = json::decimal(json::member(location, "lng"));
    // The test is for presence, not value: a latitude of 0 still counts, while one coordinate
    // without the other leaves the location empty.
    if (latitude && longitude) {
        record.location = Location{*latitude, *longitude};
    }
    return record;
}

// Varied shapes, as stored documents have them: numbers as text, missing fields, nulls.
QByteArray generateDocument(std::size_t targetBytes) {
    Json records = Json::array();
    // Running size of the records so far. It only decides when the loop stops.
    std::size_t approximate = 0;
    // The loop ends on size, not on a count, so the last record may take the list past the target.
    // A target of 0 gives an empty list.
    for (int index = 0; approximate < targetBytes; ++index) {
        Json record = Json::object();
        // The index is padded to 12 digits, so ids are distinct and equally long: index 42 ends in
        // 000000000042.
        record["id"] = QStringLiteral("3f6c1e2a-0000-4000-8000-%1").arg(index, 12, 10, QLatin1Char('0')).toStdString();
        record["project_id"] = "project-" + std::to_string(index % 40);
        record["title"] = "Snag " + std::to_string(index) + ": sealant missing around the level 2 window frame";
        // Records 0, 3, 6 and so on have a null description; the others carry spaces at both ends,
        // which gives trimmedText something to remove.
        record["description"] = index % 3 == 0 ? Json(nullptr)
                                               : Json("  Found during the walk-round; photos attached, contractor informed. ");
        record["status"] = index % 5 == 0 ? "closed" : "open";
        // Even indexes store a number and odd ones text: index 2 gives 2, index 3 gives "3".
        record["priority"] = index % 2 == 0 ? Json(index % 4) : Json(std::to_string(index % 4));
        // Every seventh cost is text: index 7 gives "7.50", while index 8 gives the number 133.75.
        record["cost"] = index % 7 == 0 ? Json(std::to_string(index) + ".50") : Json(125.75 + index);
        // Uses the same condition as status, so the flag and the status text agree in every
        // record.
        record["is_closed"] = index % 5 == 0;
        record["tags"] = Json::array({"external", "glazing", index % 2 ? "level 2" : "level 3"});
        record["assignee_ids"] = Json::array({"user-" + std::to_string(index % 13), "user-" + std::to_string(index % 7)});
        record["created_at"] = "2026-05-01T10:00:00.123456+00:00";
        record["updated_at"] = index % 4 == 0 ? "2026-05-02T08:30:00Z" : "2026-05-03T14:15:16.250+00:00";
        record["location"] = Json{{"lat", 51.5 + index * 1e-6}, {"lng", -0.12 - index * 1e-6}};
        // The record must be measured before it is moved into the list. The extra 1 stands for the
        // comma between records; the outer object is not counted, hence an approximate size.
        approximate += json::dumpBytes(record).size() + 1;
        records.push_back(std::move(record));
    }
    return json::dumpBytes(Json{{"records", std::move(records)}});
}

void decodeSiteRecordDocument(benchmark::State& state) {
    // Built once outside the timed loop, so generating the document is not part of the result.
    const QByteArray document = generateDocument(5 * 1024 * 1024);
    std::size_t decoded = 0;
    for (auto _ : state) {
        // The parsed tree is kept in a local for the whole pass, because list below may refer into
        // it.
        const Json root = json::parse(document);
        // A new vector for each pass, so its allocation and the release of the records are timed
        // as well.
        std::vector<SiteRecordLike> records;
        const Json& list = json::member(root, "records");
        records.reserve(list.size());
        for (const Json& item : list) {
            records.push_back(recordFromJson(item));
        }
        decoded = records.size();
        benchmark::DoNotOptimize(records.data());
    }
    // The total over all iterations, from which the library works out bytes per second.
    state.SetBytesProcessed(qint64(state.iterations()) * document.size());
    // Every pass decodes the same document, so the count from the last pass holds for all.
    state.counters["records"] = double(decoded);
}
BENCHMARK(decodeSiteRecordDocument)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
