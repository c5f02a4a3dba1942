// The photo log document of a visit's photos on the local backend: built, previewed and entered
// in the register once; refused, with nothing shown or registered, while a photo is still a
// stored reference.
#include "features/mobile/data/mobile_photo_log_pdf.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/input/photos/preparation/test_pictures.h"
#include "core/pdf/pdf_output.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/programme/title_defaults/programme_defaults_storage.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;

// Builds the photo log PDF from project records and checks its three results: the returned bytes,
// the preview request and the project's register of issued documents. Rows are inserted through
// the fixture, parsed into items, turned into entries and handed to the builder. A recording host
// takes the place of the real preview, so what was shown can be compared with what was returned.
// Coroutines are run to completion within 60 seconds each, and the PDF is read with the external
// tools qpdf and pdftotext.
template<typename T>
T runTask(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), 60s);
}

// Makes a client that acts as the given user. The token is copied out first, so the client does
// not depend on the user object staying alive.
std::unique_ptr<backend::SupabaseClient> photoLogClientFor(const TestUser& user) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    auto client = std::make_unique<backend::SupabaseClient>(options);
    const QString token = QString::fromLatin1(user.token);
    // The captured token lives in the closure, not in the coroutine's frame, so the closure must
    // outlive any call still running.
    client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
    return client;
}

// Reports itself mounted, keeps each request and answers true at once, so a build that waits for
// the preview finishes without anyone closing it.
class RecordingPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(request);
        co_return true;
    }
    std::vector<PdfReviewRequest> shown;
};

class MobilePhotoLogPdfBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAppPreferencesForTesting();
        runTask(initialiseAppPlatform());
        // This state lives outside the fixture, so it is reset before each test.
        programme::resetProgrammeDefaultsRefreshesForTesting();
        m_owner = m_fixture.createUser(QStringLiteral("photo-owner"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        // The client name goes into the database row here and into the in-memory project below. It
        // is the name expected as the recipient in the register.
        m_projectId = m_fixture.createProject(m_workspace, QStringLiteral("Elm Court Phase 2"),
                                              Json{{"client_name", "Harbour Homes"}});
        backend::setSupabase(photoLogClientFor(m_owner));
        m_project.id = m_projectId;
        m_project.projectName = QStringLiteral("Elm Court Phase 2");
        m_project.workspaceId = m_workspace;
        m_project.clientName = QStringLiteral("Harbour Homes");
    }
    void TearDown() override {
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // Stamps the fixture's project and workspace on the row, inserts it and parses what the insert
    // returns. The callers give no id, so the item's id comes from the stored row.
    actions::ProjectActionItem stored(Json row) {
        row["project_id"] = m_projectId.toStdString();
        row["workspace_id"] = m_workspace.toStdString();
        return actions::ProjectActionItem::fromJson(m_fixture.insert(QStringLiteral("project_action_items"), row));
    }

    QList<issued_documents::ReportExportLogEntry> issued() {
        return runTask(issued_documents::loadReportExportLog(m_projectId));
    }

    // Declared before the clock, so the zone is already set when the clock's time, written without
    // an offset, is parsed. In early March London is on UTC, so 09:00Z is also 09:00 on site and
    // the printed date stays 05/03/2025.
    corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::TempAppData m_appData;
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2025-03-05T16:00:00")).value()};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_projectId;
    projects::Project m_project;
    std::shared_ptr<RecordingPreview> m_preview = std::make_shared<RecordingPreview>();
    // Takes the host declared just above, so these two members must keep their order.
    PdfOutputPreviewScope m_previewScope{m_preview};
};

TEST_F(MobilePhotoLogPdfBackendTest, aVisitsPhotoLogIsPreviewedAndRegisteredOnce) {
    const QString photo = corvane::testing::dataUrl(corvane::testing::markedJpeg(640, 480), "jpeg");
    const actions::ProjectActionItem visit = stored(Json{{"category", "Site meeting report"},
                                                         {"title", "Week 12 - Progress meeting"},
                                                         {"tags", Json::array({"mobile", "site-report"})},
                                                         {"raised_at", "2025-03-05T09:00:00Z"},
                                                         {"created_at", "2025-03-05T09:00:00Z"},
                                                         {"photo_urls", Json::array({photo.toStdString()})}});
    // The tag with the visit's id ties this photo to the visit, so the visit has to be stored
    // first.
    const actions::ProjectActionItem shot = stored(Json{{"category", "Photo evidence"},
                                                        {"title", "Blockwork"},
                                                        {"tags", Json::array({"mobile", "photo-log", "site-report:" + visit.id.toStdString()})},
                                                        {"raised_at", "2025-03-05T10:00:00Z"},
                                                        {"created_at", "2025-03-05T10:00:00Z"},
                                                        {"photo_urls", Json::array({photo.toStdString()})}});
    // The photo record appears twice among the entries: it is documented once.
    const QList<MobilePhotoLogEntry> entries = photoLogEntries({visit, shot, shot});

    const QByteArray bytes = runTask(buildSharedMobilePhotoLogPdf(m_project, entries, visit));

    // Starts at a failing value, so the check cannot pass unless the tool's exit code is really
    // written.
    int exitCode = -1;
    const QString check = corvane::testing::popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, bytes, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    // Line breaks and runs of spaces are collapsed, so a phrase that wraps on the page still
    // matches.
    const QString text = corvane::testing::popplerOutput(QStringLiteral("pdftotext"), {}, bytes).simplified();
    // "Week 12" comes from the visit's title, "Week 12 - Progress meeting", and the date from when
    // it was raised.
    EXPECT_TRUE(text.contains(QStringLiteral("Week 12 - Site meeting notes - 05/03/2025"))) << text.toStdString();
    // One photo from the visit and one from the photo record. Both hold the same picture, so equal
    // image data alone does not merge them.
    EXPECT_TRUE(text.contains(QStringLiteral("2 photos"))) << text.toStdString();

    ASSERT_EQ(m_preview->shown.size(), 1u);
    EXPECT_EQ(m_preview->shown.front().bytes, bytes);
    const QList<issued_documents::ReportExportLogEntry> entriesIssued = issued();
    ASSERT_EQ(entriesIssued.size(), 1);
    // The project name, lower-cased and hyphenated, followed by the document's kind.
    EXPECT_EQ(entriesIssued.front().fileName(), QStringLiteral("elm-court-phase-2-photo-log.pdf"));
    EXPECT_EQ(entriesIssued.front().reportType(), QStringLiteral("Photo Log"));
    EXPECT_EQ(entriesIssued.front().issuedTo(), QStringLiteral("Harbour Homes"));

    // Without the download nothing more is shown or registered.
    const QByteArray again = runTask(buildSharedMobilePhotoLogPdf(m_project, entries, std::nullopt, false));
    // The bytes are still returned when no preview is asked for.
    EXPECT_TRUE(again.startsWith("%PDF"));
    const QString unlabelled = corvane::testing::popplerOutput(QStringLiteral("pdftotext"), {}, again).simplified();
    EXPECT_TRUE(unlabelled.contains(QStringLiteral("Week 12 - Site meeting notes"))) << "the visit report among the records still labels it";
    EXPECT_EQ(m_preview->shown.size(), 1u);
    EXPECT_EQ(issued().size(), 1);
}

TEST_F(MobilePhotoLogPdfBackendTest, aPhotoStillInStorageIsRefusedWithTheBuildersMessage) {
    const actions::ProjectActionItem shot =
        stored(Json{{"category", "Photo evidence"},
                    {"title", "Roof"},
                    {"tags", Json::array({"mobile", "photo-log"})},
                    {"photo_urls", Json::array({"storage://project-media/" + m_projectId.toStdString() + "/roof.jpg"})}});
    try {
        // An exception thrown inside the coroutine comes out of runTask, so it can be caught here
        // by type. The failure on the next line is reached only if the build succeeds.
        runTask(buildSharedMobilePhotoLogPdf(m_project, photoLogEntries({shot}), std::nullopt));
        FAIL() << "a stored photo was documented";
    } catch (const actions::ActionStateError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("Some photos are still loading. Retry photos before exporting this report."));
    }
    // The refusal must come before either side effect: no preview request and no register entry.
    EXPECT_TRUE(m_preview->shown.empty());
    EXPECT_TRUE(issued().isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
