// Building the section report of 50 and 500 site records and the site survey report of 20 and 200
// survey records against their floors: the bare engine laying out the same texts as plain text on
// the same pages. Every size is built once before the timing, so every picture comes from the
// preparation cache and no timed build is the first of its size in the process. "ratio" and
// "survey_ratio" are each report's summed time over its floor's; "growth" and "survey_growth" are
// the larger report over the smaller one, about 10 when the build grows linearly.
#include "core/async/run_to_completion.h"
#include "core/pdf/pdf.h"
#include "features/actions/domain/project_action_item.h"
#include "features/actions/presentation/pdf/action_register_pdf.h"

#include <QBuffer>
#include <QDate>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::actions;

namespace {

using BenchClock = std::chrono::steady_clock;

// A prefix, a number and a suffix as the JSON text of a field (GCC 12 warns falsely on "..." +
// std::to_string in optimised builds).
std::string sectionBenchText(const char* prefix, int number, const char* suffix = "") {
    return QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(number).arg(QLatin1String(suffix)).toStdString();
}

const QDate kSectionBenchToday(2026, 5, 10);

QString sectionBenchPicture(int width, int height, quint32 seed) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = ((x / 32 + y / 32) % 2 ? 0xFF3060C0u : 0xFFE0E0E0u) ^ (random.generate() & 0x070707u);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

projects::Project sectionBenchProject() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Riverside Depot");
    project.jobNumber = QStringLiteral("J-100");
    project.clientName = QStringLiteral("Harbour Estates");
    project.siteAddress = QStringLiteral("4 River Road, Leeds");
    return project;
}

// Records of ten kinds over 25 days, a photo on every third.
QList<ProjectActionItem> registerRecords(int count) {
    static const std::string photo = sectionBenchPicture(640, 480, 2).toStdString();
    const char* categories[] = {"RFI", "Client decision", "Delay risk", "Variation", "Site note"};
    QList<ProjectActionItem> records;
    for (int index = 0; index < count; ++index) {
        const int day = 1 + index % 25;
        Json fields{{"id", sectionBenchText("r", index)},
                    {"project_id", "p1"},
                    {"reference", sectionBenchText("ACT-", index + 1)},
                    {"title", sectionBenchText("Record ", index, ": make good the works around the riser")},
                    {"details", "Agreed on site with the trades; to be closed before the next visit."},
                    {"category", categories[index % 5]},
                    {"owner_name", "Dana"},
                    {"status", index % 4 == 0 ? "Closed" : "Open"},
                    {"raised_at", QDate(2026, 4, day).toString(Qt::ISODate).toStdString() + "T09:00:00"},
                    {"due_at", QDate(2026, 5, day).toString(Qt::ISODate).toStdString()}};
        if (index % 3 == 0) {
            fields["photo_urls"] = Json::array({photo});
        }
        records << ProjectActionItem::fromJson(fields);
    }
    return records;
}

struct SurveyBenchRecords {
    QList<ProjectActionItem> drawings;
    QList<ProjectActionItem> records;
};

// Survey records in reports of ten on two drawings, each with a photo, a plan crop and a place.
SurveyBenchRecords surveyRecords(int count) {
    static const std::string photo = sectionBenchPicture(1600, 1200, 3).toStdString();
    static const std::string crop = sectionBenchPicture(900, 600, 4).toStdString();
    static const std::string plan = sectionBenchPicture(2400, 1200, 5).toStdString();
    SurveyBenchRecords out;
    for (int drawing = 1; drawing <= 2; ++drawing) {
        out.drawings << ProjectActionItem::fromJson(Json{{"id", sectionBenchText("d", drawing)},
                                                         {"project_id", "p1"},
                                                         {"reference", sectionBenchText("SSD-00", drawing)},
                                                         {"title", sectionBenchText("Level ", drawing, " plan")},
                                                         {"category", "Site survey drawing"},
                                                         {"photo_urls", Json::array({plan})}});
    }
    for (int index = 0; index < count; ++index) {
        Json meta{{"type", "site-survey-meta"},
                  {"report_title", sectionBenchText("Survey ", index / 10)},
                  {"report_date", QDate(2026, 4, 1).addDays(index / 10).toString(Qt::ISODate).toStdString()},
                  {"dimensions", "1200 x 600 opening, 2 no."},
                  {"location_x", 0.1 + 0.08 * (index % 10)},
                  {"location_y", 0.5},
                  {"plan_image", crop},
                  {"plan_marker_x", 0.5},
                  {"plan_marker_y", 0.5}};
        out.records << ProjectActionItem::fromJson(Json{{"id", sectionBenchText("s", index)},
                                                        {"project_id", "p1"},
                                                        {"reference", sectionBenchText("SS-", index + 1)},
                                                        {"title", sectionBenchText("Survey point ", index)},
                                                        {"details", "Existing services to be traced and capped."},
                                                        {"category", "Site survey"},
                                                        {"tags", Json::array({"site-survey"})},
                                                        {"linked_commercial_reference", index % 2 ? "SSD-001" : "SSD-002"},
                                                        {"linked_programme_activity", "Core A"},
                                                        {"raised_at", "2026-04-01T09:00:00"},
                                                        {"photo_urls", Json::array({photo})},
                                                        {"client_journal", Json::array({meta})}});
    }
    return out;
}

// The report's record texts as plain text, one paragraph each, on the same pages.
QByteArray sectionFloorDocument(const QList<ProjectActionItem>& records) {
    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().landscape().withMargins(22);
    for (const ProjectActionItem& record : records) {
        section.body.push_back(pdf::text(record.displayReference() + QStringLiteral(" ") + record.title, pdf::TextStyle{.size = 11}));
        section.body.push_back(pdf::text(record.details.value_or(QString()), pdf::TextStyle{.size = 8}));
        section.body.push_back(pdf::text(record.category + QStringLiteral(" | ") + record.status + QStringLiteral(" | ") +
                                             record.linkedProgrammeActivity.value_or(QString()),
                                         pdf::TextStyle{.size = 8}));
    }
    pdf::Document document(QStringLiteral("Floor"));
    document.addSection(std::move(section));
    return document.build();
}

template <typename Build> double sectionMilliseconds(Build build) {
    const auto started = BenchClock::now();
    const QByteArray bytes = build();
    benchmark::DoNotOptimize(bytes.constData());
    return std::chrono::duration<double, std::milli>(BenchClock::now() - started).count();
}

QByteArray sectionReport(const QList<ProjectActionItem>& context, const QList<ProjectActionItem>& records, const QString& title) {
    return async::runToCompletion(buildActionRegisterPdf({}, context, records, sectionBenchProject(), title, false, kSectionBenchToday));
}

void BM_SectionReportPdf(benchmark::State& state) {
    const QList<ProjectActionItem> registers[] = {registerRecords(50), registerRecords(500)};
    const SurveyBenchRecords surveys[] = {surveyRecords(20), surveyRecords(200)};
    // Fills the preparation cache, loads the fonts and grows the heap for every size, so each
    // timed build finds what the one before it left, the larger as much as the smaller.
    for (int size = 0; size < 2; ++size) {
        sectionReport({}, registers[size], QStringLiteral("Actions Register"));
        sectionReport(surveys[size].drawings, surveys[size].records, QStringLiteral("Site Survey Report"));
    }
    double report[2] = {};
    double reportFloor[2] = {};
    double survey[2] = {};
    double surveyFloor[2] = {};
    for (auto _ : state) {
        for (int size = 0; size < 2; ++size) {
            report[size] += sectionMilliseconds([&] { return sectionReport({}, registers[size], QStringLiteral("Actions Register")); });
            reportFloor[size] += sectionMilliseconds([&] { return sectionFloorDocument(registers[size]); });
            survey[size] += sectionMilliseconds(
                [&] { return sectionReport(surveys[size].drawings, surveys[size].records, QStringLiteral("Site Survey Report")); });
            surveyFloor[size] += sectionMilliseconds([&] { return sectionFloorDocument(surveys[size].records); });
        }
    }
    const double runs = double(state.iterations());
    state.counters["register_50_ms"] = report[0] / runs;
    state.counters["register_500_ms"] = report[1] / runs;
    state.counters["survey_20_ms"] = survey[0] / runs;
    state.counters["survey_200_ms"] = survey[1] / runs;
    state.counters["floor_50_ms"] = reportFloor[0] / runs;
    state.counters["floor_500_ms"] = reportFloor[1] / runs;
    state.counters["survey_floor_200_ms"] = surveyFloor[1] / runs;
    state.counters["ratio"] = (report[0] + report[1]) / (reportFloor[0] + reportFloor[1]);
    state.counters["survey_ratio"] = (survey[0] + survey[1]) / (surveyFloor[0] + surveyFloor[1]);
    state.counters["growth"] = report[1] / report[0];
    state.counters["survey_growth"] = survey[1] / survey[0];
}
BENCHMARK(BM_SectionReportPdf)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
