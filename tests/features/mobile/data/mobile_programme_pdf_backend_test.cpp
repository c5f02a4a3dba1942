// The site app's programme rows and its programme document on the local backend: rows read from
// the stored programme, the live programme printed, a visit's frozen programme printed with the
// progress entered on site, and a visit without one printing nothing.
#include "features/mobile/data/mobile_programme_snapshots.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/pdf/pdf_output.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/storage/app_preferences.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/programme/title_defaults/programme_defaults_storage.h"
#include "features/reports/domain/mobile_programme_snapshot_readers.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;

// Reads a project's programme as site rows and as printable tasks, then prints it and checks the
// PDF, the preview request and the register entry. Two sources feed the printer: the live
// programme in the database, and the tasks frozen in a visit report's journal. The tests give the
// two different contents, or leave one out, to show which was used. A fixed clock and time zone
// decide the planned progress and the reference date. Each coroutine is run to completion before
// its result is checked.
template <typename T> T runTask(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), 60s);
}

// Builds a client whose requests carry this user's token. It is installed globally in SetUp, after
// the user exists, and removed in TearDown.
std::unique_ptr<backend::SupabaseClient> programmeClientFor(const TestUser& user) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    auto client = std::make_unique<backend::SupabaseClient>(options);
    const QString token = QString::fromLatin1(user.token);
    client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
    return client;
}

// Keeps each preview request and answers true at once, so printing never waits for a person. The
// tests read the page format as well as the bytes from what it kept.
class RecordingPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(request);
        co_return true;
    }
    std::vector<PdfReviewRequest> shown;
};

// One section, two tasks and a milestone, which gives three site rows but four printed tasks.
// Progress is a number on t1 and the string "35" on t2, so both forms have to be read. t2 also
// names t1 as its predecessor.
const Json kProgramme = Json::parse(R"({
  "version": 1,
  "workingWeekDays": 5,
  "tasks": [
    {"id": "s1", "type": "section", "name": "Substructure", "order": 0},
    {"id": "t1", "type": "task", "name": "Excavate foundations", "sectionId": "s1", "order": 1, "actual": 100,
     "startDate": "2026-02-23T00:00:00.000", "endDate": "2026-02-27T00:00:00.000", "trade": "Groundworks", "color": 7048447},
    {"id": "t2", "type": "task", "name": "Pour ground slab", "sectionId": "s1", "order": 2, "actual": "35",
     "startDate": "2026-03-02T00:00:00.000", "endDate": "2026-03-06T00:00:00.000", "trade": "Groundworks",
     "dependencies": [{"predecessorId": "t1", "type": "finish_start", "lagDays": 0}]},
    {"id": "m1", "type": "milestone", "name": "Slab complete", "sectionId": "s1", "order": 3,
     "startDate": "2026-03-06T00:00:00.000", "endDate": "2026-03-06T00:00:00.000"}
  ]
})");

class MobileProgrammePdfBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAppPreferencesForTesting();
        runTask(initialiseAppPlatform());
        programme::resetProgrammeDefaultsRefreshesForTesting();
        // Registers the readers globally for the printing code. TearDown replaces them with an
        // empty set, so they do not stay in place for later tests.
        reports::registerMobileProgrammeSnapshotReaders();
        m_owner = m_fixture.createUser(QStringLiteral("programme-owner"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_projectId = m_fixture.createProject(m_workspace, QStringLiteral("Elm Court Phase 2"),
                                              Json{{"client_name", "Harbour Homes"}});
        backend::setSupabase(programmeClientFor(m_owner));
        m_project.id = m_projectId;
        m_project.projectName = QStringLiteral("Elm Court Phase 2");
        m_project.workspaceId = m_workspace;
        m_project.clientName = QStringLiteral("Harbour Homes");
    }
    void TearDown() override {
        registerMobileProgrammeSnapshotReaders({});
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // Writes the document straight into the table, without going through the app's own saving
    // code. The values are bound as parameters and cast to uuid and jsonb by the statement. It is
    // a plain insert, and each test here calls it once.
    void storeProgramme(const Json& document) const {
        m_fixture.sql(
            QStringLiteral(
                "INSERT INTO public.programme_states (project_id, state_json) VALUES ($1::uuid, $2::jsonb) "
                "RETURNING project_id"),
            {m_projectId, json::dump(document)});
    }

    QList<issued_documents::ReportExportLogEntry> issued() {
        return runTask(issued_documents::loadReportExportLog(m_projectId));
    }

    // Checks the PDF's structure, then returns its text with whitespace collapsed, so that wrapped
    // or column-aligned text can be searched by phrase. A failed structure check is recorded
    // without stopping the test, and the text is still returned.
    static QString textOf(const QByteArray& bytes) {
        int exitCode = -1;
        const QString check = corvane::testing::popplerOutput(QStringLiteral("qpdf"),
                                                              {QStringLiteral("--check")}, bytes, &exitCode);
        EXPECT_EQ(exitCode, 0) << check.toStdString();
        return corvane::testing::popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout")},
                                               bytes)
            .simplified();
    }

    // A visit report held only in memory, never inserted. Its journal is empty, so it has no
    // frozen programme until a test adds one.
    actions::ProjectActionItem visitReport(const char* title) const {
        actions::ProjectActionItem report;
        report.id = QStringLiteral("visit-1");
        report.projectId = m_projectId;
        report.category = QStringLiteral("Site meeting report");
        report.tags = {QStringLiteral("mobile"), QStringLiteral("site-report")};
        report.title = QString::fromLatin1(title);
        report.raisedAt = DateTime::parse(QStringLiteral("2026-03-04T09:00:00")).value();
        report.createdAt = report.raisedAt;
        return report;
    }

    corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::TempAppData m_appData;
    // A Wednesday. The planned progress and the live programme's reference date both follow from
    // it, so moving it changes the expected values below.
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-03-04T16:00:00")).value()};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_projectId;
    projects::Project m_project;
    std::shared_ptr<RecordingPreview> m_preview = std::make_shared<RecordingPreview>();
    PdfOutputPreviewScope m_previewScope{m_preview};
};

TEST_F(MobileProgrammePdfBackendTest, theSiteRowsComeFromTheStoredProgramme) {
    // With nothing stored, both loaders give an empty list, not an error.
    EXPECT_TRUE(runTask(loadMobileProgrammeTasks(m_projectId)).isEmpty()) << "no programme yet";
    EXPECT_TRUE(runTask(loadMobileProgrammePdfTasks(m_project)).isEmpty());

    storeProgramme(kProgramme);
    const QList<MobileProgrammeTask> rows = runTask(loadMobileProgrammeTasks(m_projectId));
    // The section is not a row of its own here; its name is carried on the rows beneath it.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].name, u"Excavate foundations");
    EXPECT_EQ(rows[1].actual, 35);
    // The task runs from Monday 2 to Friday 6 March, five working days. Wednesday is the third,
    // and 3 of 5 is 60 percent.
    EXPECT_EQ(rows[1].planned, 60) << "as of Wednesday (the clock)";
    EXPECT_EQ(rows[1].predecessorIds, QStringList{QStringLiteral("t1")});
    EXPECT_EQ(rows[2].sectionName, u"Substructure");
    EXPECT_TRUE(rows[2].isMilestone());
    // The section holds a finished task, but t2 is at 35, so it does not start collapsed.
    EXPECT_EQ(mobileProgrammeSectionStartsCollapsed(rows), QSet<QString>{}) << "under way, not complete";

    const QList<programme::ProgrammeTask> live = runTask(loadMobileProgrammePdfTasks(m_project));
    ASSERT_EQ(live.size(), 4) << "the section prints too";
    EXPECT_EQ(live[0].id, u"s1");
    // With the last argument false and no visit given, the stored programme is not used, and the
    // result is empty although one exists.
    const QList<programme::ProgrammeTask> noFallback =
        runTask(loadMobileProgrammePdfTasks(m_project, std::nullopt, std::nullopt, false));
    EXPECT_TRUE(noFallback.isEmpty());
}

TEST_F(MobileProgrammePdfBackendTest, theLiveProgrammePrintsAndIsRegisteredWithTodayAsReference) {
    storeProgramme(kProgramme);
    QWidget screen;
    const std::optional<QByteArray> bytes = runTask(printMobileProgrammeReport(&screen, m_project));
    ASSERT_TRUE(bytes);
    const QString text = textOf(*bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Programme of Works"))) << text.toStdString();
    // The separator is part of the search text, so the word "Week" elsewhere on the page would not
    // matter.
    EXPECT_FALSE(text.contains(QStringLiteral("| Week"))) << "no visit, no week";
    for (const char* name : {"Substructure", "Excavate foundations", "Pour ground slab", "Slab complete"}) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("35%"))) << text.toStdString();

    ASSERT_EQ(m_preview->shown.size(), 1u);
    EXPECT_EQ(m_preview->shown.front().bytes, *bytes);
    // The built-in defaults: A3 turned landscape.
    const pdf::PageFormat a3 = reports::programmePageFormat(reports::ProgrammePageSize::a3);
    // Width and height are swapped against the A3 format, which is how the landscape turn shows.
    EXPECT_DOUBLE_EQ(m_preview->shown.front().format.width, a3.height);
    EXPECT_DOUBLE_EQ(m_preview->shown.front().format.height, a3.width);
    const QList<issued_documents::ReportExportLogEntry> entries = issued();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.front().fileName(), QStringLiteral("elm-court-phase-2-programme.pdf"));
    EXPECT_EQ(entries.front().reportType(), QStringLiteral("Adjusted Programme"));
    // With no visit to refer to, the reference is the clock's date, 4 March 2026, written day
    // first.
    EXPECT_EQ(entries.front().reference(), QStringLiteral("04/03/2026"));
    EXPECT_EQ(entries.front().issuedTo(), QStringLiteral("Harbour Homes"));
}

TEST_F(MobileProgrammePdfBackendTest, aVisitPrintsItsFrozenProgrammeWithTheSitesProgress) {
    // The programme has moved on since the visit; the visit prints what it froze.
    storeProgramme(Json{{"tasks", Json::array({Json{{"id", "later"}, {"name", "Roof trusses"}}})}});
    // Built from the sample programme, while the database holds only "Roof trusses". If that name
    // appears in the PDF, the live programme was printed.
    const QList<programme::ProgrammeTask> frozen =
        mobileProgrammePdfTasksFromStateJson(m_project, json::dump(kProgramme), m_clock.now());
    actions::ProjectActionItem report = visitReport("Week 7 - Progress meeting");
    // The journal entry carries the frozen tasks and the week number 7, which the printed heading
    // is expected to show.
    report.clientJournal = {
        programmeSnapshotJournalEntry(m_clock.now(), report.id, frozen, report.raisedAt, 7)};

    // The company's defaults choose the page: " a4 " and "Portrait ".
    m_fixture.insert(QStringLiteral("workspace_branding"),
                     Json{{"workspace_id", m_workspace.toStdString()},
                          {"settings", Json{{"pageSize", " a4 "}, {"orientation", "Portrait "}}}});
    MobileProgrammePrint print;
    print.report = report;
    // Keyed by task id. The frozen 35 for t2 gives way to 55, so the page must show 55% and no
    // 35%.
    print.actualByTaskId = {{QStringLiteral("t2"), 55}};
    QWidget screen;
    const std::optional<QByteArray> bytes = runTask(printMobileProgrammeReport(&screen, m_project, print));
    ASSERT_TRUE(bytes);
    const QString text = textOf(*bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Programme of Works | Week 7"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pour ground slab")));
    EXPECT_TRUE(text.contains(QStringLiteral("55%"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("35%")));
    EXPECT_FALSE(text.contains(QStringLiteral("Roof trusses")));
    ASSERT_EQ(issued().size(), 1);
    EXPECT_EQ(issued().front().reportType(), QStringLiteral("Adjusted Programme"));
    ASSERT_EQ(m_preview->shown.size(), 1u);
    const pdf::PageFormat a4 = reports::programmePageFormat(reports::ProgrammePageSize::a4);
    // Portrait, so the A4 sides are compared without the swap used for landscape.
    EXPECT_DOUBLE_EQ(m_preview->shown.front().format.width, a4.width);
    EXPECT_DOUBLE_EQ(m_preview->shown.front().format.height, a4.height);

    // Without the preview the bytes come back and nothing more is shown or registered.
    print.preview = false;
    // The same print value is used again, so only the preview setting differs from the first run.
    EXPECT_TRUE(runTask(printMobileProgrammeReport(&screen, m_project, print)).has_value());
    EXPECT_EQ(m_preview->shown.size(), 1u);
    EXPECT_EQ(issued().size(), 1);
}

TEST_F(MobileProgrammePdfBackendTest, aVisitWithoutAFrozenProgrammePrintsNothingAndSaysSo) {
    // A live programme does exist here. Printing nothing therefore shows that a visit does not
    // fall back to it.
    storeProgramme(kProgramme);
    QWidget screen;
    screen.resize(390, 844);
    screen.show();
    MobileProgrammePrint print;
    print.report = visitReport("Week 9 - Progress meeting");
    // No value at all, which is different from an empty document.
    EXPECT_EQ(runTask(printMobileProgrammeReport(&screen, m_project, print)), std::nullopt);
    // Polled, because the message may appear after the print call has returned. All bars are
    // searched, since the screen may hold more than one.
    const bool said = corvane::testing::waitFor([&] {
        for (QLabel* bar : screen.findChildren<QLabel*>(QStringLiteral("snackBarText"))) {
            if (bar->text() == QStringLiteral("No saved programme snapshot exists for this visit yet.")) {
                return true;
            }
        }
        return false;
    });
    EXPECT_TRUE(said);
    // The request stops before the preview and the register, so neither has an entry.
    EXPECT_TRUE(m_preview->shown.empty());
    EXPECT_TRUE(issued().isEmpty());

    // The screen gone meanwhile: still nothing printed, and nothing shown over it.
    EXPECT_EQ(runTask(printMobileProgrammeReport(nullptr, m_project, print)), std::nullopt);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
