// Drawing records created from an import on the local backend, numbered past every reference
// already shown.
#include "features/mobile/data/mobile_drawing_import.h"

#include "backend/support/backend_fixture.h"
#include "core/async/completion.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/mobile/domain/mobile_drawings.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// Imports picked image files as drawing records and checks the reference each new record gets,
// first on the numbering function alone and then through the whole import. The backend tests sign
// a client in as the owner of a new project and install it globally until TearDown. Each one
// queues an answer on the fake file dialog, starts the import coroutine, and waits for its
// completion to settle. The results are then checked against what the repository reads back, so a
// record that was returned but not stored is caught.
actions::ProjectActionItem recordWithReference(const char* reference) {
    actions::ProjectActionItem item;
    item.reference = QString::fromUtf8(reference);
    return item;
}

// A really encoded picture, the same pixels on each call. The stored photo is later compared with
// a second call's bytes, so the content here must stay fixed.
QByteArray pngBytes() {
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name whose extension could supply it.
    image.save(&buffer, "PNG");
    return bytes;
}

class MobileDrawingRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closed before the platform is initialised and again in TearDown, so preferences opened
        // by one test are not carried into the next.
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        m_owner = m_fixture.createUser(QStringLiteral("drawing-site"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_project.id = m_fixture.createProject(m_workspace, QStringLiteral("Harbour Yard"));
        m_project.workspaceId = m_workspace;
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        // The token has to be set before the move below, which leaves this pointer null.
        corvane::testing::callAs(*client, m_owner.token);
        backend::setSupabase(std::move(client));
        m_screen->resize(420, 700);
        m_screen->show();
    }
    void TearDown() override {
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }
    // Reads the project's records back through the repository, not from what the import returned.
    QList<actions::ProjectActionItem> stored() {
        auto repository = m_container.read(actions::projectActionItemsRepositoryProvider);
        return async::runToCompletion(repository->listForProject(m_project.id), 30s);
    }
    QString snackText() const {
        // The search starts at the window, not at the screen's own children. With no bar present
        // the result is an empty string, so a comparison fails instead of dereferencing null.
        auto* label = m_screen->window()->findChild<QLabel*>(QStringLiteral("snackBarText"));
        return label ? label->text() : QString();
    }

    // Members are destroyed in reverse order: the widget goes before the container and the backend
    // fixture, and the temporary app data goes last.
    corvane::testing::TempAppData m_appData;
    corvane::testing::InstalledDialogs m_uninstall;
    std::shared_ptr<corvane::testing::FakeFileOpenDialog> m_files = corvane::testing::FakeFileOpenDialog::install();
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    projects::Project m_project;
    ProviderContainer m_container;
    std::unique_ptr<QWidget> m_screen = std::make_unique<QWidget>();
};

TEST(MobileDrawingRecord, numbersPastEveryReferenceOfItsPrefixShown) {
    // The variant picks the prefix, and references with other prefixes do not count. SNG-004 and
    // ACT-009 therefore leave a snag drawing at DRG-001, while SSD-001 and SSD-002 take a survey
    // drawing to SSD-003 whatever the DRG numbers are.
    const struct {
        QList<const char*> references;
        MobileDrawingVariant variant;
        const char* next;
    } cases[] = {
        {{}, MobileDrawingVariant::Snag, "DRG-001"},
        {{"DRG-001", "DRG-002"}, MobileDrawingVariant::Snag, "DRG-003"},
        // DRG-002 was deleted: counting alone would hand out DRG-003 a second time.
        {{"DRG-001", "DRG-003"}, MobileDrawingVariant::Snag, "DRG-004"},
        {{"SSD-001", "SNG-004", "ACT-009"}, MobileDrawingVariant::Snag, "DRG-001"},
        {{"DRG-001", "SSD-001", "SSD-002"}, MobileDrawingVariant::SiteSurvey, "SSD-003"},
    };
    projects::Project project;
    project.id = QStringLiteral("p1");
    const DateTime now = DateTime::parse(QStringLiteral("2026-03-02T09:30:00")).value();
    for (const auto& c : cases) {
        QList<actions::ProjectActionItem> records;
        for (const char* reference : c.references) {
            records.append(recordWithReference(reference));
        }
        const actions::ProjectActionItem record =
            mobileDrawingRecord(c.variant, project, PickedDrawing{QStringLiteral("Ground"), QStringLiteral("data:x")},
                                records, now);
        EXPECT_EQ(record.reference.value_or(QString()), QString::fromUtf8(c.next));
    }
}

TEST_F(MobileDrawingRecordsTest, eachPickedPageBecomesAStoredDrawingNumberedInTurn) {
    // These two exist only in memory and are never inserted, which is why two rows, not four, are
    // expected in the store further down. The highest is 3, so the import must give DRG-004.
    QList<actions::ProjectActionItem> known{recordWithReference("DRG-001"), recordWithReference("DRG-003")};
    m_files->answer({OpenedFile{QStringLiteral("Ground floor.png"), QString(), pngBytes()}});
    Completion<QList<actions::ProjectActionItem>> created;
    detail::settleFrom(addMobileSnagDrawing(m_screen.get(), &m_container, m_project, known), created);
    ASSERT_TRUE(waitFor([&] { return created.isSettled(); }, 30000));
    ASSERT_EQ(created.get().size(), 1);
    EXPECT_EQ(snackText(), QStringLiteral("1 drawing(s) added."));

    m_files->answer({OpenedFile{QStringLiteral("Survey base.png"), QString(), pngBytes()}});
    Completion<QList<actions::ProjectActionItem>> survey;
    // The known records are now just the DRG-004 created above. None carries the SSD prefix, so
    // the survey series starts at SSD-001.
    detail::settleFrom(addMobileSiteSurveyDrawing(m_screen.get(), &m_container, m_project, created.get()), survey);
    ASSERT_TRUE(waitFor([&] { return survey.isSettled(); }, 30000));
    ASSERT_EQ(survey.get().size(), 1);

    const QList<actions::ProjectActionItem> rows = stored();
    ASSERT_EQ(rows.size(), 2);
    // Returns an empty item when the id is not stored, so the expectations below fail on their
    // values. Both returns must have the same type because the lambda's return type is deduced.
    const auto find = [&](const QString& id) {
        for (const auto& row : rows) {
            if (row.id == id) {
                return row;
            }
        }
        return actions::ProjectActionItem{};
    };
    const actions::ProjectActionItem drawing = find(created.get().front().id);
    EXPECT_TRUE(drawing.id.startsWith(QStringLiteral("mobile-project-drawing-")));
    EXPECT_EQ(drawing.reference.value_or(QString()), QStringLiteral("DRG-004"));
    // The title is the picked file's name without its extension.
    EXPECT_EQ(drawing.title, QStringLiteral("Ground floor"));
    EXPECT_EQ(drawing.category, QStringLiteral("Project drawing"));
    EXPECT_EQ(drawing.status, QStringLiteral("Closed"));
    EXPECT_EQ(drawing.tags.mid(0, 3), (QStringList{"mobile", "project-drawing", "snag-drawing"})) << "the store adds its own";
    EXPECT_EQ(drawing.photoUrls,
              QStringList{QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngBytes().toBase64())});
    const actions::ProjectActionItem baseline = find(survey.get().front().id);
    EXPECT_TRUE(baseline.id.startsWith(QStringLiteral("mobile-site-survey-drawing-")));
    EXPECT_EQ(baseline.reference.value_or(QString()), QStringLiteral("SSD-001"));
    EXPECT_EQ(baseline.category, QStringLiteral("Site survey drawing"));
    EXPECT_EQ(baseline.source, QStringLiteral("Mobile site survey drawings"));
}

TEST_F(MobileDrawingRecordsTest, aCancelledImportStoresNothing) {
    // An empty answer plays the cancelled dialog. The import must still settle, with an empty
    // list, or the wait below runs out.
    m_files->answer({});
    Completion<QList<actions::ProjectActionItem>> created;
    detail::settleFrom(addMobileSnagDrawing(m_screen.get(), &m_container, m_project, {}), created);
    ASSERT_TRUE(waitFor([&] { return created.isSettled(); }, 30000));
    EXPECT_TRUE(created.get().isEmpty());
    EXPECT_TRUE(stored().isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace

} // namespace corvane::mobile
