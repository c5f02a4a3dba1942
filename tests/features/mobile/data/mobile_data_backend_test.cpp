// The site app's document road, renumbering and report defaults on the local backend.
#include "features/mobile/data/mobile_pdf_preview.h"
#include "features/mobile/data/mobile_record_renumbering.h"
#include "features/mobile/data/mobile_report_defaults.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/pdf/pdf_output.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/offline_action_queue.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/mobile/domain/mobile_capture_record.h"
#include "features/mobile/domain/mobile_daily_diary.h"
#include "features/mobile/domain/mobile_photo_log_capture.h"
#include "features/mobile/domain/mobile_snags.h"
#include "features/programme/title_defaults/programme_defaults_storage.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QUuid>

#include <functional>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;

// Runs the mobile data functions against the local backend, with the time zone, clock and app data
// folder pinned so that dates and stored rows can be predicted. The tests block on each coroutine
// through run, plant rows through the fixture, and check the outcome by SQL or through the app's
// own loaders. The code under test reaches the backend as the test user, either through the client
// a test passes in or through the app-wide one. That client and the preferences are shared by the
// whole process, so SetUp renews them and TearDown closes them.
template<typename T>
T run(QCoro::Task<T> task) {
    // Hands back the task's result or lets its exception through, which the EXPECT_THROW cases
    // rely on; 30 s is the limit for a task that does not end.
    return async::runToCompletion(std::move(task), 30s);
}

// Makes a client that acts as the given user without a sign-in step: the anon key comes from the
// test environment and the access token from the user the fixture created.
std::unique_ptr<backend::SupabaseClient> clientFor(const TestUser& user) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    auto client = std::make_unique<backend::SupabaseClient>(options);
    // Copied out and captured by value, because the callback stays in the client after this
    // function and its locals are gone.
    const QString token = QString::fromLatin1(user.token);
    client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
    return client;
}

// Keeps what it was shown and answers "printed" so the answer can be seen to be ignored.
class AnsweringPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        // Recorded before the answer, so a test can compare the exact bytes; a document refused
        // earlier leaves the list empty.
        shown.push_back(request.bytes);
        co_return true;
    }
    std::vector<QByteArray> shown;
};

// A header and an end marker with no objects between them. That is enough for the preview to
// accept it, while "not a pdf" in the failure test is turned away with InvalidPdfError.
const QByteArray kPdf = QByteArrayLiteral("%PDF-1.7\n% site notes\n%%EOF\n");

class MobileDataBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences left open by an earlier test are closed before the platform is initialised
        // again, so that this test starts on its own temporary app data.
        closeAppPreferencesForTesting();
        run(initialiseAppPlatform());
        programme::resetProgrammeDefaultsRefreshesForTesting();
        m_owner = m_fixture.createUser(QStringLiteral("site-owner"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_projectId = m_fixture.createProject(m_workspace, QStringLiteral("Elm Court"),
                                              Json{{"client_name", "Harbour Homes"}});
        // Two clients for one user: m_client is passed by hand to the code that takes a client,
        // and the second is given away to the app-wide slot for calls such as previewMobilePdf,
        // which take none.
        m_client = clientFor(m_owner);
        backend::setSupabase(clientFor(m_owner));
        // Repeats the stored row by hand, so these values must stay in step with the createProject
        // call above; the preview test expects Harbour Homes as issuedTo.
        m_project.id = m_projectId;
        m_project.projectName = QStringLiteral("Elm Court");
        m_project.workspaceId = m_workspace;
        m_project.clientName = QStringLiteral("Harbour Homes");
    }
    void TearDown() override {
        // Empties the app-wide slot while the fixture still exists, so the next test does not
        // start with this user's client.
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // Reads the log back from the backend on each call, so a test sees what was stored and not
    // what the preview returned.
    QList<issued_documents::ReportExportLogEntry> issued() {
        return run(issued_documents::loadReportExportLog(m_projectId));
    }

    // Members are built in this order and destroyed in reverse: zone, app data and clock are in
    // place before the fixture and outlast it.
    corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::TempAppData m_appData;
    // Stands at 10:00 on 3 April 2025 and is not advanced by any test here, which makes the
    // expected date 03/04/2025.
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2025-04-03T10:00:00")).value()};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_projectId;
    std::unique_ptr<backend::SupabaseClient> m_client;
    projects::Project m_project;
    std::shared_ptr<AnsweringPreview> m_preview = std::make_shared<AnsweringPreview>();
    // Declared after m_preview because it is built from it, and so it ends first, while the host
    // still exists.
    PdfOutputPreviewScope m_previewScope{m_preview};
};

TEST_F(MobileDataBackendTest, aPreviewEntersOneIssuedDocumentUnderTodaysDate) {
    const QString fileName = QStringLiteral("elm-court-site-notes.pdf");
    // Three spaces count as no reference, so the day from the fake clock takes its place:
    // 2025-04-03 is entered day first, as 03/04/2025.
    run(previewMobilePdf(kPdf, fileName, m_project, QStringLiteral("Site Notes"), {.reference = QStringLiteral("   ")}));

    // ASSERT, not EXPECT, because front() on an empty vector is undefined; the same goes for the
    // entries below.
    ASSERT_EQ(m_preview->shown.size(), 1u);
    EXPECT_EQ(m_preview->shown.front(), kPdf);
    const QList<issued_documents::ReportExportLogEntry> entries = issued();
    ASSERT_EQ(entries.size(), 1);
    const issued_documents::ReportExportLogEntry& entry = entries.front();
    EXPECT_EQ(entry.reference(), QStringLiteral("03/04/2025"));
    EXPECT_EQ(entry.reportType(), QStringLiteral("Site Notes"));
    // No separate title was passed, so the report type stands in both fields.
    EXPECT_EQ(entry.title(), QStringLiteral("Site Notes"));
    EXPECT_EQ(entry.fileName(), fileName);
    EXPECT_EQ(entry.issuedTo(), QStringLiteral("Harbour Homes"));
    EXPECT_EQ(entry.workspaceId(), m_workspace);

    // A given reference is kept, trimmed; a second preview is a second revision.
    run(previewMobilePdf(kPdf, fileName, m_project, QStringLiteral("Site Notes"), {.reference = QStringLiteral(" SN-004 ")}));
    const QList<issued_documents::ReportExportLogEntry> again = issued();
    ASSERT_EQ(again.size(), 2);
    // Gathered before checking, so the test does not depend on the order in which the log lists
    // its entries.
    QStringList references;
    for (const auto& each : again) {
        references << each.reference();
    }
    EXPECT_TRUE(references.contains(QStringLiteral("SN-004")));
}

TEST_F(MobileDataBackendTest, aFailedPreviewRegistersNothing) {
    EXPECT_THROW(run(previewMobilePdf(QByteArrayLiteral("not a pdf"), QStringLiteral("x.pdf"), m_project,
                                      QStringLiteral("Site Notes"))),
                 InvalidPdfError);
    // Both ends stay empty: the bytes are refused before the host is shown anything and before an
    // entry is made.
    EXPECT_TRUE(m_preview->shown.empty());
    EXPECT_TRUE(issued().isEmpty());
}

TEST_F(MobileDataBackendTest, renumberingStoresOnlyChangedRecordsAndStopsAtARefusal) {
    // Kept by the test so that its pending count can be read at the end: a refused write has to
    // surface as an exception and not wait here for another attempt.
    actions::OfflineActionQueue queue;
    run(queue.initialise());
    actions::ProjectActionItemsRepository repository(*m_client, queue, {});
    // Writes the row directly and parses what the backend returns, so the item carries the stored
    // id. The creation time is given explicitly and does not depend on when the test runs.
    auto insert = [&](const char* reference, const char* created) {
        return actions::ProjectActionItem::fromJson(m_fixture.insert(
            QStringLiteral("project_action_items"), Json{{"project_id", m_projectId.toStdString()},
                                                         {"category", "Site survey"},
                                                         {"title", reference},
                                                         {"reference", reference},
                                                         {"created_at", created}}));
    };
    // Asks the database, because the item in hand still holds the reference it was inserted with.
    auto referenceOf = [&](const actions::ProjectActionItem& item) {
        return m_fixture.sqlValue(QStringLiteral("SELECT reference FROM project_action_items WHERE id = $1"), {item.id});
    };
    // An unchanged timestamp shows that a row was not written at all, which an unchanged reference
    // alone could not tell.
    auto updatedAtOf = [&](const actions::ProjectActionItem& item) {
        return m_fixture.sqlValue(QStringLiteral("SELECT updated_at::text FROM project_action_items WHERE id = $1"), {item.id});
    };

    // SS-004 was created first, SS-002 later: the later one becomes SS-001, the first SS-002.
    const actions::ProjectActionItem older = insert("SS-004", "2025-04-01T09:00:00Z");
    const actions::ProjectActionItem newer = insert("SS-002", "2025-04-02T09:00:00Z");
    // Creation time alone does not decide the number: here the newer row gets SS-001, while in the
    // next call the older one keeps it. In both calls SS-001 goes to the last item of the list,
    // which also holds the lowest number so far.
    run(renumberMobileActionItems(&repository, {older, newer}));
    EXPECT_EQ(referenceOf(newer), QStringLiteral("SS-001"));
    EXPECT_EQ(referenceOf(older), QStringLiteral("SS-002"));

    // The two rows above stay in the table as SS-001 and SS-002. Numbers are counted within the
    // list passed in, so a second SS-001 here is no obstacle.
    const actions::ProjectActionItem right = insert("SS-001", "2025-04-01T08:00:00Z");
    const actions::ProjectActionItem gap = insert("SS-005", "2025-04-01T09:00:00Z");
    // Both timestamps are taken before the call, as the comparison needs the state from before it.
    const QString rightBefore = updatedAtOf(right);
    const QString gapBefore = updatedAtOf(gap);
    run(renumberMobileActionItems(&repository, {gap, right}));
    EXPECT_EQ(referenceOf(gap), QStringLiteral("SS-002"));
    EXPECT_NE(updatedAtOf(gap), gapBefore);
    EXPECT_EQ(updatedAtOf(right), rightBefore) << "a record already right is not written";

    // The backend refuses the first write: nothing after it is written.
    const QString marker = QStringLiteral("refuse_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    const actions::ProjectActionItem a = insert("SS-009", "2025-04-01T09:00:00Z");
    const actions::ProjectActionItem b = insert("SS-008", "2025-04-01T10:00:00Z");
    // The trigger raises for b alone, the record written first. An update of a would still go
    // through, so a keeping SS-009 shows that the run stopped and not that a was refused as well.
    // The random part of the name keeps it from clashing with another run's function, and Id128
    // gives plain hex digits that fit an unquoted SQL name.
    m_fixture.execute(QStringLiteral("CREATE FUNCTION public.%1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                     "IF NEW.id = '%2' THEN RAISE EXCEPTION 'refused for the test'; END IF; "
                                     "RETURN NEW; END $$; "
                                     "CREATE TRIGGER %1 BEFORE UPDATE ON public.project_action_items "
                                     "FOR EACH ROW EXECUTE FUNCTION public.%1();")
                          .arg(marker, b.id));
    // Without the refusal b would become SS-001 and a SS-002, so both checks below would notice a
    // write. EXPECT lets the test go on to the clean-up.
    EXPECT_ANY_THROW(run(renumberMobileActionItems(&repository, {a, b})));
    // The trigger goes first, because the function cannot be dropped while a trigger still uses
    // it.
    m_fixture.execute(QStringLiteral("DROP TRIGGER %1 ON public.project_action_items; DROP FUNCTION public.%1();").arg(marker));
    EXPECT_EQ(referenceOf(b), QStringLiteral("SS-008"));
    EXPECT_EQ(referenceOf(a), QStringLiteral("SS-009"));
    EXPECT_EQ(queue.pendingCount(), 0) << "a refusal is not queued";
}

// The clock stands still here, as it does between two quick saves on a device: each save is a
// record of its own, not taken for a retry of the one before.
TEST_F(MobileDataBackendTest, twoRecordsMadeAtTheSameMomentAreTwoRecords) {
    actions::OfflineActionQueue queue;
    run(queue.initialise());
    actions::ProjectActionItemsRepository repository(*m_client, queue, {});
    // Ties a builder to the category its rows are looked up by and the prefix their ids must
    // carry. The builder takes the time as an argument, so two calls can be given the same
    // instant.
    struct Case {
        const char* category;
        const char* idPrefix;
        std::function<actions::ProjectActionItem(const DateTime&)> build;
    };
    MobileSnagEntry snag;
    snag.title = QStringLiteral("Skirting chipped");
    snag.listTitle = QStringLiteral("Handover snag list");
    snag.listType = QStringLiteral("Handover");
    snag.listDate = QDate(2025, 4, 3);
    snag.photos = {QStringLiteral("data:image/jpeg;base64,AAAA")};
    MobileCaptureEntry rfi;
    rfi.category = QStringLiteral("RFI");
    rfi.title = QStringLiteral("Lintel size");
    // The builders capture the snag, the RFI entry and the fixture by reference, which holds
    // because they are called within this same test body.
    const QList<Case> cases{
        {"Snag", "mobile-snag-",
         [&](const DateTime& now) { return buildMobileSnagRecord(m_project, {}, std::nullopt, snag, std::nullopt, std::nullopt, now); }},
        {"Daily site diary", "mobile-daily-diary-",
         [&](const DateTime& now) {
             const MobileDailyDiaryReportPreset preset{QStringLiteral("Daily Site Diary"), QDate(2025, 4, 3)};
             return buildMobileDailyDiaryRecord(m_project, {}, preset, std::nullopt,
                                                mobileDailyDiaryAnswers({QStringLiteral("Roof felted")}), {}, now);
         }},
        {"RFI", "mobile-",
         [&](const DateTime& now) { return buildMobileCaptureRecord(m_project, rfi, {}, QStringLiteral("visit-1"), std::nullopt, now); }},
        {"Photo evidence", "mobile-photo-log-",
         [&](const DateTime& now) {
             return buildMobilePhotoLogRecord(m_project, {}, QStringLiteral("Week 1"), QStringLiteral("data:image/jpeg;base64,AAAA"), {},
                                              0, 1, now, QStringLiteral("visit-1"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        // Read once and given to both builds. With every other input equal too, the ids have to
        // differ by something other than the time or the content.
        const DateTime now = Clock::instance().now();
        const actions::ProjectActionItem first = c.build(now);
        const actions::ProjectActionItem second = c.build(now);
        run(repository.createWithoutResponse(first));
        run(repository.createWithoutResponse(second));
        // All four cases write to the same project, so the category picks out the rows of this
        // one. Two rows mean that neither create was swallowed as a repeat of the other.
        const Json saved = m_fixture.sql(QStringLiteral("SELECT id FROM project_action_items WHERE project_id = $1::uuid "
                                                        "AND category = $2 ORDER BY id"),
                                         {m_projectId, QString::fromLatin1(c.category)});
        ASSERT_EQ(saved.size(), 2u);
        for (const Json& row : saved) {
            EXPECT_TRUE(QString::fromStdString(row["id"].get<std::string>()).startsWith(QString::fromLatin1(c.idPrefix)));
        }
        EXPECT_NE(saved[0]["id"], saved[1]["id"]);
    }
    // Nothing was set aside for later, so the rows came from direct writes.
    EXPECT_EQ(queue.pendingCount(), 0);
}

TEST_F(MobileDataBackendTest, reportDefaultsFallBackToTheBuiltInOnes) {
    // A default-constructed value serves as the yardstick, so the test holds no built-in company
    // name of its own.
    const programme::ProgrammeTitleDefaults builtIn;
    // None stored.
    EXPECT_EQ(run(loadMobileReportDefaults(m_client.get(), m_workspace)).companyName, builtIn.companyName);

    // A blank device copy and nothing in the backend.
    programme::resetProgrammeDefaultsRefreshesForTesting();
    // Written under the key the loader reads, past the app's own saving code, to plant content
    // which that code might not produce.
    run(writeAppSetting(programme::programmeDefaultsLocalKey(m_workspace), QStringLiteral("   ")));
    EXPECT_EQ(run(loadMobileReportDefaults(m_client.get(), m_workspace)).companyName, builtIn.companyName);

    // Not an object.
    programme::resetProgrammeDefaultsRefreshesForTesting();
    // Valid JSON of the wrong kind: an array has no companyName to offer, and the loader must
    // settle for the built-in value instead of throwing.
    run(writeAppSetting(programme::programmeDefaultsLocalKey(m_workspace), QStringLiteral("[1, 2]")));
    EXPECT_EQ(run(loadMobileReportDefaults(m_client.get(), m_workspace)).companyName, builtIn.companyName);
    // Gives a background refresh up to 5 s to end, so that it does not overlap with the reset and
    // the new row of the next step.
    corvane::testing::waitFor([] { return !programme::hasRunningProgrammeDefaultsRefresh(); }, 5000);

    // Stored for the workspace.
    programme::resetProgrammeDefaultsRefreshesForTesting();
    // Overwrites the array from the step before, so that Elm Build can come from the backend row
    // inserted next and not from the device copy.
    run(writeAppSetting(programme::programmeDefaultsLocalKey(m_workspace), QString()));
    m_fixture.insert(QStringLiteral("workspace_branding"),
                     Json{{"workspace_id", m_workspace.toStdString()}, {"settings", Json{{"companyName", "Elm Build"}}}});
    EXPECT_EQ(run(loadMobileReportDefaults(m_client.get(), m_workspace)).companyName, QStringLiteral("Elm Build"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
