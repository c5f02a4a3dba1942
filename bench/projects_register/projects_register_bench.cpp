// The cost of turning a register reply of 2,000 projects into the shown register (decode, this
// device's stored details, start-date alignment, sort), as a multiple of parsing the reply's
// JSON alone ("ratio").
#include "core/async/run_to_completion.h"
#include "core/json/json.h"
#include "core/storage/app_preferences.h"
#include "features/projects/data/project_detail_overrides.h"
#include "features/projects/data/projects_repository.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::projects;

namespace {

// Shared by replyBytes and storeDeviceDetails, which indexes the parsed rows up to this count.
constexpr int kProjects = 2000;

// Gives the date as ISO text, such as 2026-04-01, in the std::string form that Json takes.
std::string day(const QDate& date) { return date.toString(Qt::ISODate).toStdString(); }

// Builds the reply as UTF-8 JSON text. The moduli below differ from column to column, so nulls,
// text and numbers mix in many combinations instead of repeating one row shape.
QByteArray replyBytes() {
    // Dates hang on the current day, so the mix of past and future starts is the same whenever the
    // bench runs.
    const QDate today = QDate::currentDate();
    // Seven spellings taken in turn, with mixed case, a hyphen, an underscore and an empty text
    // among them, so the status decoding meets more than one form.
    const char* statuses[] = {"Planned", "Active", "Defects Period", "On-Hold", "Completed", "", "pre_start"};
    Json rows = Json::array();
    for (int i = 0; i < kProjects; ++i) {
        Json row = Json::object();
        // The index fills the last twelve digits, padded with zeros: project 7 ends in
        // 000000000007. Ids are thus unique, which the device copies need since they are stored by
        // id.
        row["id"] = QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')).toStdString();
        row["workspace_id"] = "ws-1";
        row["project_name"] = QStringLiteral("Project %1, Mill Lane phase %2").arg(i).arg(i % 9).toStdString();
        row["job_number"] = QStringLiteral("J-%1").arg(i).toStdString();
        // Every eleventh client name is null, starting with project 0.
        row["client_name"] = i % 11 == 0 ? Json() : Json(QStringLiteral("Client %1 Homes").arg(i % 150).toStdString());
        row["client_contact_name"] = "Pat Contact";
        row["client_phone"] = "0100 200 300";
        row["client_email"] = "pat@example.test";
        row["client_address"] = "1 High Street";
        row["site_address"] = "Plot 4, Mill Lane";
        // Starts run from 30 days before today to 29 days after it, and the cycle repeats every 60
        // projects.
        row["project_start_date"] = day(today.addDays(i % 60 - 30));
        row["proposed_handover_date"] = day(today.addDays(200 + i % 90));
        row["forecast_handover_date"] = Json();
        // Only projects whose index leaves 2 when divided by 5 have a defects start, set 20 days
        // back; the others send null.
        row["defects_start_date"] = i % 5 == 2 ? Json(day(today.addDays(-20))) : Json();
        row["defects_end_date"] = Json();
        row["defects_inspection_date"] = Json();
        row["defects_liability_months"] = 12;
        row["handover_status"] = "on_track";
        row["delay_notes"] = Json();
        row["status"] = statuses[i % 7];
        // The minute cycles from 00 to 59, and the time carries microseconds and a numeric offset,
        // a longer form than the plain dates above.
        row["created_at"] = QStringLiteral("2026-04-01T09:%1:00.123456+00:00").arg(i % 60, 2, 10, QLatin1Char('0')).toStdString();
        row["created_by"] = "user-1";
        // A quarter of the values arrive as text with a pound sign and thousands separators, the
        // rest as numbers, so both ways of reading an amount are part of the measured cost.
        row["contract_value"] = i % 4 == 0 ? Json("£1,250,000.50") : Json(1250000.5 + i);
        row["original_tender_sum"] = 1200000;
        row["purchase_order_value"] = Json();
        row["letter_of_intent_value"] = Json();
        row["purchase_order_reference"] = "PO-1";
        row["current_valuation"] = 250000.25;
        // The same mix for percentages: every third is text with a percent sign.
        row["retention_percentage"] = i % 3 == 0 ? Json("5%") : Json(3);
        row["certified_percentage"] = 20;
        for (const char* column : {"project_manager_name", "project_manager_phone", "project_manager_email", "site_manager_name",
                                   "site_manager_phone", "site_manager_email", "quantity_surveyor_name",
                                   "quantity_surveyor_phone", "quantity_surveyor_email"}) {
            row[column] = "TBC";
        }
        // Every fortieth project is archived, which makes 50 of the 2,000.
        row["archived_at"] = i % 40 == 0 ? Json("2026-02-01T00:00:00Z") : Json();
        row["archived_by"] = Json();
        // Every twenty-fifth project, 80 in all, has the tender visibility.
        row["project_visibility"] = i % 25 == 0 ? "tender_workspace" : "delivery";
        row["status_changed_at"] = i % 2 == 0 ? Json() : Json(day(today.addDays(-40)) + "T08:00:00Z");
        row["procurement_route"] = "traditional";
        row["contractor_design"] = false;
        row["design_stage"] = Json();
        row["design_approach"] = Json();
        rows.push_back(row);
    }
    return json::dump(rows).toUtf8();
}

// A quarter of the projects carry a device copy from a minimal write (applied), another quarter
// one from a full write (read and passed over).
void storeDeviceDetails(const Json& rows) {
    // Steps over the even indexes only, so 1,000 projects get a device copy. Those divisible by 4
    // (0, 4, 8, ...) are marked Minimal, the others (2, 6, 10, ...) Full.
    for (int i = 0; i < kProjects; i += 2) {
        // Just three details are set, each unlike the reply's value, so a copy that is applied
        // really changes the project.
        ProjectStoredDetails details;
        details.clientName = QStringLiteral("Device client %1").arg(i);
        details.contractValue = ProjectNumber(qint64(990000 + i));
        details.projectStartDate = DateTime::fromDate(QDate::currentDate().addDays(-5));
        // The id is read back from the parsed reply, so the copy is stored under exactly the id
        // the register will look for.
        const QString id = QString::fromStdString(rows[size_t(i)]["id"].get<std::string>());
        const ProjectWriteColumns written = i % 4 == 0 ? ProjectWriteColumns::Minimal : ProjectWriteColumns::Full;
        // Each save is finished before the next starts, so all the copies are in place when the
        // timed loop begins.
        async::runToCompletion(saveStoredProjectDetails(id, details, written), std::chrono::seconds(30));
    }
}

void listTwoThousandProjects(benchmark::State& state) {
    const QByteArray bytes = replyBytes();
    const QString text = QString::fromUtf8(bytes);
    // Has to run before the loop: readRegisterRows is given only the rows, so it must find the
    // device details already stored.
    storeDeviceDetails(json::parse(text));
    using Clock = std::chrono::steady_clock;
    Clock::duration parseTime{};
    Clock::duration listTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            // The baseline. Its time is added before the block ends, and the next clock reading
            // comes after it, so freeing this tree counts in neither span.
            const Json bare = json::parse(text);
            benchmark::DoNotOptimize(bare.size());
            parseTime += Clock::now() - start;
        }
        const auto parsed = Clock::now();
        // The list time includes its own parse of the same text, so a ratio of 3 would mean that
        // the work after parsing costs twice the parse itself.
        const Json rows = json::parse(text);
        const RegisterRead read = readRegisterRows(rows);
        benchmark::DoNotOptimize(read.projects.size());
        // Added while the rows and the result are still alive, so their release is left out here
        // as well.
        listTime += Clock::now() - parsed;
    }
    state.counters["parse_ms"] = std::chrono::duration<double, std::milli>(parseTime).count() / double(state.iterations());
    state.counters["list_ms"] = std::chrono::duration<double, std::milli>(listTime).count() / double(state.iterations());
    // Both totals come from the same passes, so the iteration count cancels out.
    state.counters["ratio"] = double(listTime.count()) / double(parseTime.count());
}
BENCHMARK(listTwoThousandProjects)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    // The device copies go into a scratch preferences store, never the user's own.
    QTemporaryDir scratch;
    // The paths are set before the application object and before any preference is read, so the
    // store cannot open elsewhere first. The folder is declared first and therefore removed last,
    // after the application is gone.
    qputenv("HOME", scratch.path().toUtf8());
    qputenv("XDG_DATA_HOME", (scratch.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (scratch.path() + QStringLiteral("/config")).toUtf8());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
