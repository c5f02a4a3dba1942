// The initial site survey on the local backend, reached as a user reaches it (project, hub,
// "Initial Site Survey"): reports started, items saved with a photo and a plan place, listed by
// plan, edited, deleted with the report renumbered, whole reports deleted and issued as a PDF;
// saves with the service unreachable are queued and deletes there fail in place.
#include "features/mobile/presentation/survey/mobile_site_survey_editor.h"
#include "features/mobile/presentation/survey/mobile_site_survey_screen.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/backend/supabase_provider.h"
#include "core/pdf/pdf_output.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/mobile/domain/site_capture_meta.h"
#include "features/mobile/presentation/hub/mobile_project_hub.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_app_page.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "features/mobile/presentation/markup/mobile_photo_markup_sheet.h"
#include "support/fake_clock.h"
#include "support/issued_documents.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include "core/platform/image_picker/image_picker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <deque>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::saveScreenshot;
using corvane::testing::saveScreenshotOver;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// Paints a solid-colour image and encodes it in memory. QBuffer writes straight into `bytes`, so
// the array is complete once save returns. A format name Qt cannot write leaves the result empty.
QByteArray pictureBytes(const QColor& colour, QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

std::string dataUrl(const QColor& colour, QSize size) {
    return "data:image/png;base64," + pictureBytes(colour, size, "PNG").toBase64().toStdString();
}

// The photo library handing back one scripted photo per single pick.
class SurveyPhotoPicker final : public ImagePicker {
public:
    // Used up from the front, one entry per pick. A test must push its photo before it taps the
    // photo tile; with nothing left, the pick returns no image, as if the user had backed out.
    std::deque<PickedImage> picks;
    bool supportsCamera() const override { return false; }
    QCoro::Task<std::optional<PickedImage>> pickImage(ImageSource, std::optional<int>) override {
        if (picks.empty()) {
            co_return std::nullopt;
        }
        // Copied before the pop, because front() is a reference into the deque and pop_front would
        // leave it dangling.
        PickedImage next = picks.front();
        picks.pop_front();
        co_return next;
    }
    QCoro::Task<std::vector<PickedImage>> pickMultiImage() override { co_return {}; }
};

// Stands in for the PDF preview: it reports itself as mounted, accepts each review at once and
// keeps the request, so a test can read the finished document's bytes and count how often a
// preview was asked for.
class RecordingSurveyPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(request);
        co_return true;
    }
    std::vector<PdfReviewRequest> shown;
};

// Two routes lead to the same backend. The app under test goes through m_client and m_container as
// the workspace owner, while m_fixture seeds and reads rows directly. Checking stored rows through
// the fixture shows what really reached the database and not just what the widgets say.
class MobileSiteSurveyScreenTest : public ::testing::Test {
protected:
    // The members are built before this runs, so the temporary app data and the fake clock are
    // already in place when the preferences are closed and the platform is initialised again.
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        // Screen registrations are shared by the whole process and outlive a test, so they are
        // cleared before the two screens needed here are registered, and cleared again in
        // TearDown.
        clearMobileScreenRegistrations();
        MobileProjectHub::registerAsSiteProjectHub();
        MobileSiteSurveyScreen::registerAsSiteSurveyScreen();
        m_owner = m_fixture.createUser(QStringLiteral("site-survey"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        // The names are not just decoration: the site manager set here is expected later as
        // owner_name of a saved item, and the project name as the start of the issued PDF's file
        // name.
        m_project = m_fixture.createProject(m_workspace, QStringLiteral("Mill Lane"),
                                            Json{{"status", "Active"},
                                                 {"site_manager_name", "Sam Site"},
                                                 {"client_name", "Harbour Homes"},
                                                 {"project_manager_name", "Pat Manager"}});
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner,
                                               {m_workspace, QStringLiteral("Acme"), {}, {}});
        m_network->setKinds({ConnectionKind::Wifi});
        // Overridden before the offline queue is first read from the container, so that anything
        // asking for connectivity from then on gets the fake.
        m_container.overrideWithValue(actions::connectivityProvider,
                                      std::shared_ptr<Connectivity>(m_network));
        m_queue = m_container.read(actions::offlineActionQueueProvider);
        async::runToCompletion(m_queue->initialise(), 30s);
        ImagePicker::install(m_photos);
    }
    // The widgets go first, while the container and client they were given still exist. Flushing
    // the deferred deletes finishes that before the members are destroyed. The offline test leaves
    // m_host null, which delete accepts.
    void TearDown() override {
        delete m_host;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (m_usesGlobalClient) {
            backend::setSupabase(nullptr);
        }
        ImagePicker::install(nullptr);
        clearMobileScreenRegistrations();
        // Runs for each test, even one that stopped on a failed assertion between refuse() and
        // allow(), so no trigger stays behind on the shared table. The trigger is dropped before
        // the function because it depends on it; IF EXISTS makes this a no-op where nothing was
        // refused.
        m_fixture.execute(
            QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items; DROP FUNCTION IF EXISTS %1();")
                .arg(refusal()));
        closeAppPreferencesForTesting();
    }

    // The site app at `size`, the project chosen and "Initial Site Survey" opened from its hub.
    void openSurvey(QSize size) {
        // Replacing the former host lets a test call this several times, at another size or after
        // changing rows. Any widget pointer kept from before the call is dangling afterwards and
        // has to be looked up again.
        delete m_host;
        m_host = new QWidget();
        m_host->resize(size);
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new MobileSiteAppPage(
            m_container, m_project, [](const QString&) {}, m_host));
        m_host->show();
        // A failed ASSERT ends only this helper and not the calling test, which carries on and
        // then fails at its own next lookup.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
        QAbstractButton* card = nullptr;
        ASSERT_TRUE(waitFor(
            [&] {
                // The hub names its cards differently in the phone and the tablet layout, so both
                // names are tried and the same helper serves 390x844 and 1280x800.
                card = find<QAbstractButton>(QStringLiteral("mobile-workflow-Initial Site Survey"));
                card = card ? card
                            : find<QAbstractButton>(QStringLiteral("tablet-workflow-Initial Site Survey"));
                return card != nullptr;
            },
            20000));
        // Only the nearest scroll area around the card is moved, and pending events are handled
        // before the click so that it lands on the settled layout.
        for (QWidget* up = card->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(card);
                QCoreApplication::processEvents();
                break;
            }
        }
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        QCoreApplication::processEvents();
        ASSERT_TRUE(waitFor(
            [&] { return find(QStringLiteral("survey-list")) || find(QStringLiteral("survey-report")); },
            20000));
    }
    // Finds the drop-down by its type below the named plan section. The result is null while that
    // section is not shown. Callers ask again after adding a plan instead of keeping the old
    // pointer.
    QComboBox* planSelect() const {
        QWidget* plan = find(QStringLiteral("survey-plan-content"));
        return plan ? plan->findChild<QComboBox*>() : nullptr;
    }
    // Empty both when no message is shown and when the message has no text, so a caller waits for
    // a non-empty result.
    QString saveError() const {
        auto* message = find<MobileInlineSaveMessage>(QStringLiteral("mobileInlineSaveMessage"));
        return message ? message->messageLabel()->text() : QString();
    }
    // Looks through the children of every top-level window, not only m_host, because sheets and
    // dialogs open as windows of their own. The first visible match wins and hidden ones are
    // skipped. The window itself is not among its children, so a top-level widget is not found by
    // its own name.
    template <typename T = QWidget> T* find(const QString& name) const {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (T* found : window->findChildren<T*>(name)) {
                if (found->isVisible()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // Keeps the order in which Qt returns the children. Tests rely on that order when they take
    // the first or second report card by index.
    QList<QWidget*> shownAll(const QString& name) const {
        QList<QWidget*> all;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (QWidget* found : window->findChildren<QWidget*>(name)) {
                if (found->isVisible()) {
                    all << found;
                }
            }
        }
        return all;
    }
    // Scrolls it into view clear of the floating bar, as a user would, then taps it.
    void tap(QWidget* widget, std::optional<QPoint> at = std::nullopt) {
        // Lets callers pass a lookup result straight in: a widget that was not found becomes a
        // test failure here instead of a crash.
        ASSERT_NE(widget, nullptr);
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(widget, 20, 170);
                QCoreApplication::processEvents();
                break;
            }
        }
        // The point is in the widget's own coordinates and defaults to its centre. Callers tapping
        // a card pass a point near its top edge, such as (200, 20), to open the card itself and
        // not a control inside it.
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.value_or(widget->rect().center()));
        QCoreApplication::processEvents();
    }
    // Scrolls the sheet or page until it is in view.
    void reveal(const QString& name) {
        // Unlike click() this does not wait, so the widget must already be on screen. With no
        // scroll area around it, nothing moves and nothing fails.
        QWidget* widget = find(name);
        ASSERT_NE(widget, nullptr) << name.toStdString();
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(widget, 10, 10);
                QCoreApplication::processEvents();
                return;
            }
        }
    }
    // Waits for the widget to appear before tapping it, so it can follow directly on a step that
    // opens a sheet or a question, as with the delete button and its confirmation.
    void click(const QString& name) {
        QWidget* widget = nullptr;
        ASSERT_TRUE(waitFor([&] { return (widget = find(name)) != nullptr; })) << name.toStdString();
        tap(widget);
    }
    void type(const QString& field, const QString& text) {
        auto* box = find<MobileTextField>(field);
        ASSERT_NE(box, nullptr) << field.toStdString();
        // A one-line field has a line edit, a multi-line field only a text edit. Selecting
        // everything first makes the typed keys replace the old content: typing a report name
        // replaces the suggested "Site Survey" and is not added to it.
        if (box->lineEdit()) {
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), text);
        } else {
            box->textEdit()->selectAll();
            QTest::keyClicks(box->textEdit(), text);
        }
    }
    // Reads a label below one given card, visible or not, whereas shownText() searches all windows
    // for a visible one. A missing card or label gives an empty string, so the comparison fails
    // with a readable message.
    QString labelText(QWidget* in, const QString& name) const {
        auto* label = in ? in->findChild<QLabel*>(name) : nullptr;
        return label ? label->text() : QString();
    }
    QString shownText(const QString& name) const {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QString();
    }
    // Polls for up to eight seconds because the message may come late. The last other text seen is
    // kept, so a failure reports what was shown instead. The expectation is made in here as well,
    // which gives that detail even though callers also check the result.
    bool snackBarShows(const QString& text) const {
        QString seen;
        const bool shown = waitFor(
            [&] {
                for (QWidget* window : QApplication::topLevelWidgets()) {
                    for (QLabel* bar : window->findChildren<QLabel*>(QStringLiteral("snackBarText"))) {
                        if (bar->isVisible()) {
                            seen = bar->text();
                        }
                        if (bar->isVisible() && bar->text() == text) {
                            return true;
                        }
                    }
                }
                return false;
            },
            8000);
        EXPECT_TRUE(shown) << "shown instead: " << seen.toStdString();
        return shown;
    }
    // Takes the row by value and sets the project and workspace ids over anything the caller gave.
    // The row goes straight into the table past the app, so it has to be inserted before the
    // screen loads its items, or the provider has to be invalidated afterwards.
    Json insertRecord(Json row) {
        row["project_id"] = m_project.toStdString();
        row["workspace_id"] = m_workspace.toStdString();
        return m_fixture.insert(QStringLiteral("project_action_items"), row);
    }
    // A survey item of the report `title` on 3 May 2025.
    Json insertItem(const char* reference, const char* title, const char* created, Json meta = Json::object(),
                    Json extra = Json::object()) {
        meta["type"] = "site-survey-meta";
        // Title and date are filled in only where the test gave none, so items left to the
        // defaults all land in one report, "Ground Floor" of 3 May 2025, and a test can place an
        // item in another report by naming it.
        if (!meta.contains("report_title")) {
            meta["report_title"] = "Ground Floor";
        }
        if (!meta.contains("report_date")) {
            meta["report_date"] = "2025-05-03";
        }
        Json row{{"category", "Site survey"},
                 {"title", title},
                 {"reference", reference},
                 {"status", "Closed"},
                 {"tags", Json::array({"mobile", "site-survey"})},
                 {"raised_at", created},
                 {"created_at", created},
                 {"photo_urls", Json::array({dataUrl(Qt::darkCyan, {640, 480})})},
                 {"client_journal", Json::array({meta})}};
        // Applied last, so `extra` replaces whole columns of the row, for example photo_urls with
        // an empty list. `meta`, in contrast, goes inside the client_journal entry.
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            row[it.key()] = it.value();
        }
        return insertRecord(row);
    }
    // Drawings live in the same table as the survey items and differ by category and tag. The
    // returned row carries the id that an item stores as its drawing_id.
    Json insertDrawing(const char* reference, const char* title) {
        return insertRecord(
            Json{{"category", "Site survey drawing"},
                 {"title", title},
                 {"reference", reference},
                 {"status", "Closed"},
                 {"tags", Json::array({"mobile", "site-survey-drawing"})},
                 {"photo_urls", Json::array({dataUrl(QColor(0xE5, 0xE7, 0xEB), {800, 500})})}});
    }
    // The project id is bound as a parameter, while `where` is pasted into the statement and must
    // be a complete SQL condition written by the test. Limiting to the project keeps rows of other
    // tests out, and the order by reference makes indexes into the result stable.
    Json rows(const QString& where) const {
        return m_fixture.sql(
            QStringLiteral("SELECT * FROM project_action_items WHERE project_id = $1::uuid AND ") + where +
                QStringLiteral(" ORDER BY reference"),
            {m_project});
    }
    // Joins reference and title, as in "SS-002=Three", so that a comparison shows both which rows
    // are left and which number each one now has.
    QStringList references(const QString& where) const {
        QStringList out;
        for (const Json& row : rows(where)) {
            out << QString::fromStdString(row.value("reference", "")) + QLatin1Char('=') +
                       QString::fromStdString(row.value("title", ""));
        }
        return out;
    }
    // The trigger refuses this test's project alone: the table is shared with the tests beside it.
    QString refusal() const {
        // The hyphens of the project id go because an unquoted SQL name cannot contain them. The
        // prefix has 19 characters and the bare id 32, so the name is 51 long and stays below
        // PostgreSQL's limit of 63 without being cut.
        return QStringLiteral("test_refuse_survey_") + QString(m_project).remove(QLatin1Char('-'));
    }
    // `when` is the event to block, such as UPDATE. For a DELETE the trigger has no NEW row, so it
    // reads the project from OLD and returns OLD; returning a null row from a BEFORE trigger would
    // silently skip the delete for other projects. Dropping the trigger first makes repeated calls
    // possible.
    void refuse(const QString& when) {
        m_fixture.execute(
            QStringLiteral(
                "CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                "IF (CASE WHEN TG_OP = 'DELETE' THEN OLD.project_id ELSE NEW.project_id END)::text = '%2' "
                "THEN RAISE EXCEPTION 'refused by test'; END IF; "
                "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$;"
                "DROP TRIGGER IF EXISTS %1 ON project_action_items;"
                "CREATE TRIGGER %1 BEFORE %3 ON project_action_items FOR EACH ROW EXECUTE FUNCTION %1();")
                .arg(refusal(), m_project, when));
    }
    // Removes only the trigger. The function does nothing without it and stays until TearDown.
    void allow() {
        m_fixture.execute(
            QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items;").arg(refusal()));
    }
    void shoot(const QString& name) {
        // Closed sheets may still be waiting for their deferred delete. Flushing them first keeps
        // them from being picked as the open sheet below, and handling events lets the layout
        // settle before the picture is taken.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QWidget* sheet = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"mobileBottomSheet" && window->isVisible()) {
                sheet = window;
            }
        }
        // A sheet is a window of its own, so a picture of m_host alone would not show it; the two
        // are combined into one.
        if (sheet) {
            saveScreenshotOver(m_host, sheet, name);
        } else {
            saveScreenshot(m_host, name);
        }
    }
    // The index counts cards in the order of the list. Reports load asynchronously, so this waits
    // until there are more cards than the index: openReport(1) needs at least two.
    void openReport(int index) {
        QList<QWidget*> cards;
        ASSERT_TRUE(waitFor(
            [&] { return (cards = shownAll(QStringLiteral("survey-report-card"))).size() > index; }, 20000));
        tap(cards.at(index), QPoint(20, 20));
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-report")) != nullptr; }));
    }
    // Finds an item by its shown title, the first one if titles repeat. The result is null when no
    // such card is visible, so it also serves as a condition to wait on.
    QWidget* itemCard(const QString& title) const {
        for (QWidget* card : shownAll(QStringLiteral("survey-item-card"))) {
            if (labelText(card, QStringLiteral("survey-item-title")) == title) {
                return card;
            }
        }
        return nullptr;
    }
    // Needed where code takes no client: loadReportExportLog, for example, is given only a project
    // id. The token is copied into the source, which therefore does not depend on m_owner, and the
    // client is handed over to the global holder.
    void useGlobalClient() {
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto global = std::make_unique<backend::SupabaseClient>(options);
        const QString token = QString::fromLatin1(m_owner.token);
        global->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
        backend::setSupabase(std::move(global));
        // Tells TearDown to clear the global client, so that it does not leak into the next test.
        m_usesGlobalClient = true;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    corvane::testing::TempAppData m_appData;
    // Starts at the real time and is moved by hand. Tests set it to the present again just before
    // they start a report or save a new item.
    corvane::testing::FakeClock m_clock{DateTime::fromQDateTime(QDateTime::currentDateTime())};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_project;
    // Declared before the container that is set up with it, so the container is destroyed first
    // and never holds a client that is gone.
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    std::shared_ptr<actions::OfflineActionQueue> m_queue;
    // Answers file choosers without showing one. A test has to queue its answer before the click
    // that opens the chooser.
    std::shared_ptr<corvane::testing::FakeFileOpenDialog> m_files =
        corvane::testing::FakeFileOpenDialog::install();
    std::shared_ptr<SurveyPhotoPicker> m_photos = std::make_shared<SurveyPhotoPicker>();
    // Owned by the test and deleted by hand, so it must be either valid or null whenever
    // openSurvey() or TearDown runs.
    QWidget* m_host = nullptr;
    bool m_usesGlobalClient = false;
};

TEST_F(MobileSiteSurveyScreenTest, aReportIsStartedAndItsFirstItemSavedWithAPhotoAndAPlanPlace) {
    // A project drawing with an image counts among the selectable plans.
    insertRecord(Json{{"category", "Project drawing"},
                      {"title", "Site plan"},
                      {"reference", "DRG-001"},
                      {"tags", Json::array({"mobile", "project-drawing"})},
                      {"photo_urls", Json::array({dataUrl(Qt::lightGray, {600, 400})})}});
    insertDrawing("SSD-001",
                  "Ground floor plan with a long title that does not fit on one line of the drop-down");
    // The phone size comes last on purpose of the steps below: openSurvey() leaves its last page
    // open, and the rest of the test carries on at 390x844.
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        openSurvey(size);
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-empty")) != nullptr; }, 20000));
        EXPECT_EQ(shownText(QStringLiteral("survey-reports-total")), QStringLiteral("0 total"));
        // Two, because the project drawing is counted together with the survey drawing.
        EXPECT_EQ(shownText(QStringLiteral("survey-drawing-count")), QStringLiteral("2 attached"));
        shoot(QStringLiteral("mobile-survey-list-empty-%1x%2").arg(size.width()).arg(size.height()));
    }

    m_clock.setNow(DateTime::fromQDateTime(QDateTime::currentDateTime()));
    // Read from the system clock right after the fake clock was set from it, so the date suggested
    // by the sheet and the date expected here are the same day.
    const QDate today = QDate::currentDate();
    click(QStringLiteral("survey-add-report"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-start-sheet")) != nullptr; }));
    EXPECT_EQ(find<MobileTextField>(QStringLiteral("survey-start-name"))->text(),
              QStringLiteral("Site Survey"));
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("survey-start-date"))
                    ->text()
                    .endsWith(QLocale(QLocale::English).toString(today, QStringLiteral("dd MMM yy"))));
    shoot(QStringLiteral("mobile-survey-start-sheet"));
    // The blanks around the name check that it is trimmed: both the editor and the stored record
    // must show "Ground Floor".
    type(QStringLiteral("survey-start-name"), QStringLiteral("  Ground Floor "));
    click(QStringLiteral("survey-start-continue"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-editor")) != nullptr; }));
    EXPECT_EQ(shownText(QStringLiteral("survey-editor-report-title")), QStringLiteral("Ground Floor"));
    EXPECT_EQ(shownText(QStringLiteral("survey-card-photo-count")), QStringLiteral("None attached"));
    // Without a chosen plan there is nothing to mark a place on, so the button stays disabled
    // until a drawing is picked further down.
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("survey-mark-location"))->isEnabled());
    shoot(QStringLiteral("mobile-survey-editor-new"));

    // An item needs a photo or a sketch. The save is turned down with a message and the editor
    // stays open, which the following steps depend on.
    click(QStringLiteral("survey-save"));
    EXPECT_TRUE(snackBarShows(QStringLiteral("Add a survey photo or sketch first.")));

    m_photos->picks.push_back(
        PickedImage{QStringLiteral("/tmp/boiler.jpg"), pictureBytes(Qt::darkYellow, {1600, 1200}, "JPEG")});
    click(QStringLiteral("survey-card-photo-tile"));
    ASSERT_TRUE(waitFor(
        [&] { return shownText(QStringLiteral("survey-card-photo-count")) == QStringLiteral("1 attached"); },
        10000));
    EXPECT_NE(find(QStringLiteral("survey-card-photo-replace")), nullptr);
    EXPECT_NE(find(QStringLiteral("survey-card-photo-remove")), nullptr);
    type(QStringLiteral("survey-field-title"), QStringLiteral("Boiler cupboard"));
    type(QStringLiteral("survey-field-dimensions"), QStringLiteral("1.2m x 0.8m"));
    type(QStringLiteral("survey-field-area"), QStringLiteral("Kitchen"));

    // The plan: chosen from the drop-down, then marked.
    auto* plans = planSelect();
    ASSERT_NE(plans, nullptr);
    // The entry for no plan, the project drawing and the survey drawing.
    ASSERT_EQ(plans->count(), 3);
    EXPECT_EQ(plans->itemText(0), QStringLiteral("No plan selected"));
    const int ground = plans->findText(
        QStringLiteral("Ground floor plan with a long title that does not fit on one line of the drop-down"));
    ASSERT_GT(ground, 0);
    plans->showPopup();
    ASSERT_TRUE(waitFor([&] { return plans->view()->isVisible(); }));
    // The list of the drop-down is a window of its own and is pictured by itself.
    saveScreenshot(plans->view()->window(), QStringLiteral("mobile-survey-editor-plan-dropdown"));
    plans->hidePopup();
    plans->setCurrentIndex(ground);
    // Setting the index in code does not emit activated(), which Qt sends only for a choice by the
    // user. Without this line code listening for the user's choice would not hear of it.
    emit plans->activated(ground);
    ASSERT_TRUE(waitFor([&] {
        auto* mark = find<QAbstractButton>(QStringLiteral("survey-mark-location"));
        return mark && mark->isEnabled();
    }));
    click(QStringLiteral("survey-mark-location"));
    QWidget* area = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (area = find(QStringLiteral("mobileSnagPlanArea"))) != nullptr; }, 20000));
    // A quarter across and half way down, which must be stored as about 0.25 and 0.5. The
    // tolerance of 0.02 below covers whole-pixel rounding: in an area 350 wide the click falls at
    // 87, which is 0.249.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(area->width() / 4, area->height() / 2));
    click(QStringLiteral("mobileUseLocation"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-location-marked")) != nullptr; }));
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("survey-mark-location"))->text(),
              QStringLiteral("\U0001F4CD Update location"));
    reveal(QStringLiteral("survey-card-photo"));
    shoot(QStringLiteral("mobile-survey-editor-cards-attached"));

    m_clock.setNow(DateTime::fromQDateTime(QDateTime::currentDateTime()));
    click(QStringLiteral("survey-save"));
    // The editor closing is the sign that the save went through. The list behind it refreshes
    // separately, so the report card gets a wait of its own.
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-editor")) == nullptr; }, 30000));
    QWidget* card = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (card = find(QStringLiteral("survey-report-card"))) != nullptr; }, 20000));
    EXPECT_EQ(labelText(card, QStringLiteral("survey-report-title")), QStringLiteral("Ground Floor"));
    EXPECT_EQ(labelText(card, QStringLiteral("survey-report-records-text")), QStringLiteral("1 record"));
    // One measurement, because the only item has its dimensions filled in.
    EXPECT_EQ(labelText(card, QStringLiteral("survey-report-measurements-text")),
              QStringLiteral("1 measurement"));
    EXPECT_EQ(labelText(card, QStringLiteral("survey-report-photos-text")), QStringLiteral("1 photo"));
    EXPECT_EQ(labelText(card, QStringLiteral("survey-report-sketches-text")), QStringLiteral("0 sketches"));

    const Json saved = rows(QStringLiteral("category = 'Site survey'"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.at(0)["reference"], "SS-001");
    EXPECT_EQ(saved.at(0)["owner_name"], "Sam Site");
    EXPECT_EQ(saved.at(0)["tags"].size(), 3u) << "mobile, site-survey and the store's write tag";
    // Parsed with the app's own model, so the checks below see the stored row as the screens
    // would.
    const actions::ProjectActionItem item = actions::ProjectActionItem::fromJson(saved.at(0));
    const MobileSiteSurveyMeta meta = siteSurveyMetaFor(item);
    EXPECT_EQ(meta.reportTitle, QStringLiteral("Ground Floor"));
    EXPECT_EQ(meta.reportDate, today);
    EXPECT_EQ(meta.dimensions, QStringLiteral("1.2m x 0.8m"));
    ASSERT_TRUE(meta.location);
    EXPECT_NEAR(meta.location->x(), 0.25, 0.02);
    EXPECT_NEAR(meta.location->y(), 0.5, 0.02);
    // The plan picture may be stored inline as a JPEG or as a reference into storage, and either
    // is accepted. Only the first 40 characters are printed on failure, since an inline picture is
    // very long.
    EXPECT_TRUE(meta.planImage.value_or(QString()).startsWith(QStringLiteral("data:image/jpeg;base64,")) ||
                meta.planImage.value_or(QString()).startsWith(QStringLiteral("storage://")))
        << meta.planImage.value_or(QString()).left(40).toStdString();
    EXPECT_TRUE(meta.planMarker.has_value());
    // The link to the plan is kept twice, in the survey entry and in this column, and both must
    // name the same drawing.
    EXPECT_EQ(item.linkedCommercialReference, meta.drawingId);

    shoot(QStringLiteral("mobile-survey-list-filled-390x844"));
    openReport(0);
    EXPECT_EQ(shownText(QStringLiteral("survey-report-header-count")), QStringLiteral("1 item"));
    EXPECT_EQ(
        labelText(find(QStringLiteral("survey-location-heading")), QStringLiteral("survey-location-title")),
        QStringLiteral("Ground floor plan with a long title that does not fit on one line of the drop-down"));
    QWidget* itemShown = itemCard(QStringLiteral("Boiler cupboard"));
    ASSERT_NE(itemShown, nullptr);
    EXPECT_EQ(labelText(itemShown, QStringLiteral("survey-item-area")), QStringLiteral("Area: Kitchen"));
    EXPECT_EQ(labelText(itemShown, QStringLiteral("survey-item-dimensions-text")),
              QStringLiteral("1.2m x 0.8m"));
    EXPECT_EQ(labelText(itemShown, QStringLiteral("survey-item-sketch-text")), QStringLiteral("No sketch"));
    shoot(QStringLiteral("mobile-survey-report-filled-390x844"));
}

TEST_F(MobileSiteSurveyScreenTest,
       aPlanAddedInTheEditorIsChosenWithTheLocationClearedAndASketchAloneIsSaved) {
    insertDrawing("SSD-001", "Ground plan");
    openSurvey(QSize(390, 844));
    m_clock.setNow(DateTime::fromQDateTime(QDateTime::currentDateTime()));
    click(QStringLiteral("survey-add-report"));
    // The survey date from the picker, within 2020 to 2100.
    click(QStringLiteral("survey-start-date"));
    QDialog* picker = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (picker = find<QDialog>(QStringLiteral("corvaneDatePicker"))) != nullptr; }));
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    ASSERT_NE(calendar, nullptr);
    // The range is checked before a date well in the past is chosen, which shows that the report's
    // day is independent of the day of the save.
    EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2100, 1, 1));
    calendar->setSelectedDate(QDate(2025, 5, 1));
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        auto* date = find<QAbstractButton>(QStringLiteral("survey-start-date"));
        return date && date->text().endsWith(QStringLiteral("01 May 25"));
    }));
    click(QStringLiteral("survey-start-continue"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-editor")) != nullptr; }));
    EXPECT_EQ(shownText(QStringLiteral("survey-editor-report-title")), QStringLiteral("Site Survey"));
    EXPECT_EQ(shownText(QStringLiteral("survey-editor-report-date")), QStringLiteral("01 May 2025"));
    QComboBox* plans = planSelect();
    ASSERT_NE(plans, nullptr);
    // Index 0 means no plan, so 1 is the only drawing there is. As above, activated() has to be
    // sent by hand.
    plans->setCurrentIndex(1);
    emit plans->activated(1);
    click(QStringLiteral("survey-mark-location"));
    QWidget* area = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (area = find(QStringLiteral("mobileSnagPlanArea"))) != nullptr; }, 20000));
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(area->width() / 2, area->height() / 2));
    click(QStringLiteral("mobileUseLocation"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-location-marked")) != nullptr; }));

    // "Add plan": the new drawing is chosen and the place on the old one forgotten.
    m_files->answer({OpenedFile{QStringLiteral("Second_floor.png"), QString(),
                                pictureBytes(Qt::white, {320, 200}, "PNG")}});
    click(QStringLiteral("survey-add-plan"));
    ASSERT_TRUE(
        waitFor([&] { return planSelect() && planSelect()->currentText() == QStringLiteral("Second floor"); },
                20000));
    // No plan, the first drawing and the added one. The reference checked below follows on from
    // SSD-001.
    EXPECT_EQ(planSelect()->count(), 3);
    EXPECT_EQ(find(QStringLiteral("survey-location-marked")), nullptr);
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("survey-mark-location"))->text(),
              QStringLiteral("\U0001F4CD Mark location on plan"));
    const Json added = rows(QStringLiteral("category = 'Site survey drawing' AND title = 'Second floor'"));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added.at(0)["reference"], "SSD-002");

    // A sketch drawn on the blank canvas.
    click(QStringLiteral("survey-card-sketch-tile"));
    MobilePhotoMarkupSheet* markup = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            return (markup = find<MobilePhotoMarkupSheet>(QStringLiteral("mobilePhotoMarkupSheet"))) !=
                   nullptr;
        },
        10000));
    QStringList titles;
    // The heading is looked for in the whole window around the markup widget, not just inside it.
    // The texts are collected so that a failure can list what was there.
    for (QLabel* label : markup->window()->findChildren<QLabel*>()) {
        if (label->isVisible()) {
            titles << label->text();
        }
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("Survey sketch"))) << titles.join(u'|').toStdString();
    QWidget* canvas = markup->canvasArea();
    // A stroke needs a press, some moves and a release. Events are handled after it, so the
    // drawing is finished before Save is clicked.
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(40, 60));
    for (const QPoint point : {QPoint(80, 90), QPoint(140, 120), QPoint(200, 160)}) {
        QTest::mouseMove(canvas, point);
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(200, 160));
    QCoreApplication::processEvents();
    QTest::mouseClick(markup->findChild<QAbstractButton*>(QStringLiteral("photoMarkupSave")), Qt::LeftButton);
    ASSERT_TRUE(waitFor(
        [&] { return shownText(QStringLiteral("survey-card-sketch-count")) == QStringLiteral("1 attached"); },
        20000));
    EXPECT_NE(find(QStringLiteral("survey-card-sketch-edit")), nullptr);
    EXPECT_NE(find(QStringLiteral("survey-card-sketch-remove")), nullptr);
    // Unlike a photo, which can also be replaced, an attached sketch offers only edit and remove.
    EXPECT_EQ(find(QStringLiteral("survey-card-sketch-replace")), nullptr);
    reveal(QStringLiteral("survey-card-sketch"));
    shoot(QStringLiteral("mobile-survey-editor-sketch-attached"));

    m_clock.setNow(DateTime::fromQDateTime(QDateTime::currentDateTime()));
    click(QStringLiteral("survey-save"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-editor")) == nullptr; }, 30000));
    const Json saved = rows(QStringLiteral("category = 'Site survey'"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.at(0)["reference"], "SS-001");
    // The sketch is kept in the survey entry and not among the photos, so the photo list stays
    // empty and the sketch alone satisfies the save.
    EXPECT_TRUE(saved.at(0)["photo_urls"].empty());
    const actions::ProjectActionItem item = actions::ProjectActionItem::fromJson(saved.at(0));
    // No title was typed, so one is generated.
    EXPECT_TRUE(item.title.startsWith(QStringLiteral("Site survey - "))) << item.title.toStdString();
    const MobileSiteSurveyMeta meta = siteSurveyMetaFor(item);
    EXPECT_FALSE(meta.sketchImage.value_or(QString()).isEmpty());
    EXPECT_EQ(meta.drawingId, QString::fromStdString(added.at(0).value("id", "")));
    // A drawing is linked, yet no place was marked on it after the change of plan, so neither a
    // location nor a picture of the plan is stored.
    EXPECT_FALSE(meta.location);
    EXPECT_FALSE(meta.planImage);
    // Raised on the report's day at the time of the save.
    EXPECT_EQ(meta.reportDate, QDate(2025, 5, 1));
    // Compared in local time, because the same instant can fall on the neighbouring day in UTC.
    EXPECT_EQ(item.raisedAt.toLocal().toQDateTime().date(), QDate(2025, 5, 1));
}

TEST_F(MobileSiteSurveyScreenTest, aReportListsItsItemsByPlanWithUnplacedItemsLastAndCountsOnlyInlinePhotos) {
    const Json drawing = insertDrawing("SSD-002", "First Floor");
    const std::string drawingId = drawing.value("id", "");
    // One coordinate is text and the other a number. Both forms have to be read, since this item
    // is expected under "First Floor" below.
    insertItem("SS-001", "Stair core", "2025-05-03T08:00:00Z",
               Json{{"drawing_id", drawingId},
                    {"location_x", "0.25"},
                    {"location_y", 0.6},
                    {"dimensions", "3 flights"}});
    insertItem("SS-002", "Meter cupboard", "2025-05-03T09:00:00Z", Json::object(),
               Json{{"photo_urls", Json::array({"storage://project-media/gone.jpg"})}});
    insertItem("SS-003", "Loft hatch", "2025-05-03T10:00:00Z",
               Json{{"sketch_image", dataUrl(Qt::white, {300, 420})}}, Json{{"photo_urls", Json::array()}});
    // The reference of the drawing links just as its id does.
    insertItem("SS-004", "Landing", "2025-05-03T11:00:00Z", Json{{"location_x", 0.5}, {"location_y", 0.5}},
               Json{{"linked_commercial_reference", "SSD-002"}});
    // Another title and an earlier date make this a second report, which the list puts after the
    // newer one.
    insertItem("SS-005", "Roof void", "2025-05-02T11:00:00Z",
               Json{{"report_title", "Roof"}, {"report_date", "2025-05-02"}});
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        openSurvey(size);
        ASSERT_TRUE(
            waitFor([&] { return shownAll(QStringLiteral("survey-report-card")).size() == 2; }, 20000));
        EXPECT_EQ(shownText(QStringLiteral("survey-reports-total")), QStringLiteral("2 total"));
        // The first report holds SS-001 to SS-004. Only SS-001 and SS-004 carry an inline photo,
        // which gives 2 photos: the stored one of SS-002 is not counted and SS-003 has none.
        // SS-003 adds the one sketch and SS-001 the one measurement.
        const QList<QWidget*> cards = shownAll(QStringLiteral("survey-report-card"));
        EXPECT_EQ(labelText(cards.at(0), QStringLiteral("survey-report-title")),
                  QStringLiteral("Ground Floor"));
        EXPECT_EQ(labelText(cards.at(0), QStringLiteral("survey-report-date")),
                  QStringLiteral("03 May 2025"));
        EXPECT_EQ(labelText(cards.at(0), QStringLiteral("survey-report-records-text")),
                  QStringLiteral("4 records"));
        EXPECT_EQ(labelText(cards.at(0), QStringLiteral("survey-report-measurements-text")),
                  QStringLiteral("1 measurement"));
        EXPECT_EQ(labelText(cards.at(0), QStringLiteral("survey-report-photos-text")),
                  QStringLiteral("2 photos"));
        EXPECT_EQ(labelText(cards.at(0), QStringLiteral("survey-report-sketches-text")),
                  QStringLiteral("1 sketch"));
        EXPECT_EQ(labelText(cards.at(1), QStringLiteral("survey-report-title")), QStringLiteral("Roof"));
        shoot(QStringLiteral("mobile-survey-list-filled-%1x%2").arg(size.width()).arg(size.height()));
    }
    openReport(0);
    QStringList headings;
    for (QWidget* heading : shownAll(QStringLiteral("survey-location-heading"))) {
        headings << labelText(heading, QStringLiteral("survey-location-title")) + QLatin1Char('/') +
                        labelText(heading, QStringLiteral("survey-location-count"));
    }
    // SS-001 and SS-004 are placed on the drawing, SS-002 and SS-003 on none. The exact list also
    // checks that the unplaced group comes last.
    EXPECT_EQ(headings,
              (QStringList{QStringLiteral("First Floor/2"), QStringLiteral("Location not assigned/2")}));
    QWidget* stored = itemCard(QStringLiteral("Meter cupboard"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(labelText(stored, QStringLiteral("survey-item-photos-text")), QStringLiteral("0 photos"));
    EXPECT_NE(stored->findChild<QWidget*>(QStringLiteral("survey-item-placeholder")), nullptr);
    QWidget* sketched = itemCard(QStringLiteral("Loft hatch"));
    ASSERT_NE(sketched, nullptr);
    EXPECT_EQ(labelText(sketched, QStringLiteral("survey-item-sketch-text")),
              QStringLiteral("Sketch attached"));
    EXPECT_NE(sketched->findChild<QWidget*>(QStringLiteral("survey-item-thumbnail")), nullptr);
    shoot(QStringLiteral("mobile-survey-report-filled-1280x800"));

    // The thumbnail opens the picture, not the editor.
    tap(sketched->findChild<QWidget*>(QStringLiteral("survey-item-thumbnail")));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("mobileImagePreview")) != nullptr; }));
    EXPECT_EQ(find(QStringLiteral("survey-editor")), nullptr);
    // Closed through its window, so that it does not cover the card tapped next.
    find(QStringLiteral("mobileImagePreview"))->window()->close();

    // A photo held in storage: the placeholder, yet attached and editable.
    tap(itemCard(QStringLiteral("Meter cupboard")), QPoint(200, 20));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-editor")) != nullptr; }));
    EXPECT_EQ(shownText(QStringLiteral("survey-card-photo-count")), QStringLiteral("1 attached"));
    EXPECT_NE(find(QStringLiteral("survey-card-photo-edit")), nullptr);
    EXPECT_NE(find(QStringLiteral("survey-card-photo-replace")), nullptr);
    EXPECT_EQ(planSelect()->currentText(), QStringLiteral("No plan selected"));
    reveal(QStringLiteral("survey-card-photo"));
    shoot(QStringLiteral("mobile-survey-editor-stored-photo"));
}

// The steps build on each other: each deletion starts from the rows and numbers the one before it
// left behind.
TEST_F(MobileSiteSurveyScreenTest, deletingAnItemRenumbersTheRestOfItsReportUnlessOneHasAClientEntry) {
    insertItem("SS-001", "One", "2025-05-03T08:00:00Z");
    insertItem("SS-002", "Two", "2025-05-03T09:00:00Z");
    insertItem("SS-003", "Three", "2025-05-03T10:00:00Z");
    // A second report in the same project. Its SS-007 must survive every deletion below, which
    // shows that renumbering stays within one report.
    insertItem("SS-007", "Other report", "2025-05-01T10:00:00Z",
               Json{{"report_title", "Roof"}, {"report_date", "2025-05-01"}});
    openSurvey(QSize(390, 844));
    openReport(0);
    tap(itemCard(QStringLiteral("Two")), QPoint(200, 20));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-editor")) != nullptr; }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("survey-editor-reference"))->text(), QStringLiteral("SS-002"));

    // A save the backend refuses keeps everything and says why.
    refuse(QStringLiteral("UPDATE"));
    type(QStringLiteral("survey-field-notes"), QStringLiteral("Check the lintel"));
    click(QStringLiteral("survey-save"));
    EXPECT_TRUE(snackBarShows(QStringLiteral("The survey item could not be saved. Try again.")));
    ASSERT_TRUE(waitFor([&] { return !saveError().isEmpty(); }));
    EXPECT_TRUE(
        saveError().startsWith(QStringLiteral("The note could not be saved. Your entries are still here. ")))
        << saveError().toStdString();
    EXPECT_EQ(find<MobileTextField>(QStringLiteral("survey-field-notes"))->text(),
              QStringLiteral("Check the lintel"));
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("survey-save"))->isEnabled());
    shoot(QStringLiteral("mobile-survey-editor-existing-error"));
    // Lifted before the delete, because renumbering updates the remaining rows: "Three" could not
    // move from SS-003 to SS-002 while updates are refused.
    allow();

    click(QStringLiteral("survey-delete"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("surveyDeleteQuestion")) != nullptr; }));
    EXPECT_EQ(shownText(QStringLiteral("surveyDeleteQuestionMessage")),
              QStringLiteral("This will remove SS-002 from this Site Survey report."));
    click(QStringLiteral("surveyDeleteConfirm"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-editor")) == nullptr; }, 20000));
    // The cards are waited for separately, since the report behind the editor refreshes after the
    // editor has closed.
    ASSERT_TRUE(waitFor([&] { return shownAll(QStringLiteral("survey-item-card")).size() == 2; }, 20000));
    EXPECT_EQ(references(QStringLiteral("category = 'Site survey'")),
              (QStringList{QStringLiteral("SS-001=One"), QStringLiteral("SS-002=Three"),
                           QStringLiteral("SS-007=Other report")}));

    // With a client entry on a remaining item nothing is renumbered.
    m_fixture.execute(QStringLiteral("UPDATE project_action_items SET client_journal = client_journal || "
                                     "'[{\"type\":\"client\",\"comment\":\"Seen\"}]'::jsonb WHERE project_id "
                                     "= '%1' AND title = 'Three'")
                          .arg(m_project));
    // The journal entry was written with plain SQL, which the app does not notice. Without
    // dropping the loaded items the screen could still work from the old ones and renumber.
    m_container.invalidate(actions::projectActionItemsProvider(m_project));
    openSurvey(QSize(390, 844));
    openReport(0);
    ASSERT_TRUE(waitFor([&] { return itemCard(QStringLiteral("One")) != nullptr; }, 20000));
    tap(itemCard(QStringLiteral("One")), QPoint(200, 20));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-editor")) != nullptr; }));
    click(QStringLiteral("survey-delete"));
    click(QStringLiteral("surveyDeleteConfirm"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-editor")) == nullptr; }, 20000));
    ASSERT_TRUE(waitFor([&] { return shownAll(QStringLiteral("survey-item-card")).size() == 1; }, 20000));
    // "Three" keeps SS-002 although it is now the first of its report; without the client entry it
    // would have become SS-001.
    EXPECT_EQ(references(QStringLiteral("category = 'Site survey'")),
              (QStringList{QStringLiteral("SS-002=Three"), QStringLiteral("SS-007=Other report")}));

    // The last item gone, the screen is back on the list.
    tap(itemCard(QStringLiteral("Three")), QPoint(200, 20));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-editor")) != nullptr; }));
    click(QStringLiteral("survey-delete"));
    click(QStringLiteral("surveyDeleteConfirm"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-list")) != nullptr; }, 20000));
}

TEST_F(MobileSiteSurveyScreenTest, aWholeReportIsDeletedAndItsPlanDrawingsKept) {
    const Json drawing = insertDrawing("SSD-001", "Ground plan");
    // Linked to the drawing, so the test would notice if deleting the report also took the plan it
    // refers to.
    insertItem("SS-001", "One", "2025-05-03T08:00:00Z",
               Json{{"drawing_id", drawing.value("id", "")}, {"location_x", 0.3}, {"location_y", 0.3}});
    insertItem("SS-002", "Two", "2025-05-03T09:00:00Z");
    openSurvey(QSize(390, 844));
    openReport(0);
    click(QStringLiteral("survey-delete-report"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("deleteProjectRecordsConfirm")) != nullptr; }));
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("deleteProjectRecordsConfirm"))->text(),
              QStringLiteral("Delete report"));
    click(QStringLiteral("deleteProjectRecordsConfirm"));
    // The screen falls back to the empty list once its only report is gone; the rows are then read
    // directly to confirm it.
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-empty")) != nullptr; }, 20000));
    EXPECT_TRUE(rows(QStringLiteral("category = 'Site survey'")).empty());
    EXPECT_EQ(rows(QStringLiteral("category = 'Site survey drawing'")).size(), 1u);
    EXPECT_EQ(shownText(QStringLiteral("survey-drawing-count")), QStringLiteral("1 attached"));

    // The drawing panel opens the survey drawings sheet with the kept plan.
    click(QStringLiteral("survey-drawing-panel"));
    MobileBottomSheetShell* sheet = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            sheet = find<MobileBottomSheetShell>(QStringLiteral("mobileBottomSheetShell"));
            for (QWidget* window : QApplication::topLevelWidgets()) {
                // Sheets share one shell type, so the right one is recognised by its title.
                for (MobileBottomSheetShell* shell : window->findChildren<MobileBottomSheetShell*>()) {
                    if (shell->isVisible() &&
                        shell->titleLabel()->text() == QStringLiteral("Site Survey drawings")) {
                        sheet = shell;
                        return true;
                    }
                }
            }
            return false;
        },
        10000));
    // The sheet can be open before its drawings have loaded, so the title is waited for.
    EXPECT_TRUE(waitFor([&] {
        for (QLabel* label : sheet->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == QStringLiteral("Ground plan")) {
                return true;
            }
        }
        return false;
    }));
    shoot(QStringLiteral("mobile-survey-drawing-manager-390x844"));
    emit sheet->closeRequested();
}

TEST_F(MobileSiteSurveyScreenTest, theReportIsIssuedAsAPdfAndRegisteredAndAStoredPhotoStopsItInPlace) {
    auto preview = std::make_shared<RecordingSurveyPreview>();
    // The recording preview is in force for as long as this scope lives, which is until the test
    // returns. It has to be set up before the export button is tapped.
    PdfOutputPreviewScope previewScope(preview);
    useGlobalClient();
    insertItem("SS-001", "Boiler cupboard", "2025-05-03T08:00:00Z",
               Json{{"report_title", "Site Survey"}, {"dimensions", "1.2m x 0.8m"}});
    // The only photo of this report is held in storage, which is what blocks its export at the end
    // of the test.
    insertItem("SS-002", "Meter", "2025-05-01T08:00:00Z",
               Json{{"report_title", "Loading"}, {"report_date", "2025-05-01"}},
               Json{{"photo_urls", Json::array({"storage://project-media/gone.jpg"})}});
    openSurvey(QSize(1280, 800));
    openReport(0);
    click(QStringLiteral("mobileItemsAction"));
    ASSERT_TRUE(waitFor([&] { return preview->shown.size() == 1u; }, 60000));
    const QByteArray bytes = preview->shown.at(0).bytes;
    int exitCode = -1;
    // The bytes are handed to an outside tool. An exit code of 0 from the qpdf check means that it
    // found neither errors nor warnings.
    const QString check = corvane::testing::popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")},
                                                          bytes, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    // Line breaks are collapsed into single blanks, so a phrase that wraps in the document still
    // matches.
    const QString text = corvane::testing::popplerOutput(QStringLiteral("pdftotext"), {}, bytes).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Site Survey - 03.05.25"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Boiler cupboard"))) << text.toStdString();
    QList<issued_documents::ReportExportLogEntry> issued;
    ASSERT_TRUE(waitFor(
        [&] {
            // The entry is not necessarily there when the preview returns, so the log is read
            // again on each round. The uploaded copy is waited for separately after that.
            issued = async::runToCompletion(issued_documents::loadReportExportLog(m_project), 30s);
            return !issued.isEmpty();
        },
        20000));
    EXPECT_TRUE(waitFor([&] { return corvane::testing::uploadedIssuedDocuments(m_project) == 1; }, 60000))
        << corvane::testing::uploadedIssuedDocuments(m_project) << " of 1 in the shared register";
    ASSERT_EQ(issued.size(), 1);
    // Built from project name, report title and date, in lower case with hyphens: "Mill Lane",
    // "Site Survey" and 3 May 2025.
    EXPECT_EQ(issued.first().fileName(), QStringLiteral("mill-lane-site-survey-03-05-25.pdf"));

    // Back to the list, then the report whose photo is still in storage.
    click(QStringLiteral("mobileItemsBack"));
    openReport(1);
    click(QStringLiteral("mobileItemsAction"));
    EXPECT_TRUE(snackBarShows(
        QStringLiteral("Some photos are still loading. Retry photos before exporting this report.")));
    // Still one preview and one log entry, both from the first report: the refused export neither
    // showed nor registered anything.
    EXPECT_EQ(preview->shown.size(), 1u);
    EXPECT_EQ(async::runToCompletion(issued_documents::loadReportExportLog(m_project), 30s).size(), 1);
}

TEST_F(MobileSiteSurveyScreenTest, withTheServiceUnreachableASaveIsQueuedAndADeleteFailsInPlace) {
    const Json existingRow = insertItem("SS-001", "Hatch", "2025-05-03T08:00:00Z");
    backend::SupabaseClientOptions options;
    // A local port where nothing is expected to answer, so requests fail without leaving the
    // machine.
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient unreachable(options);
    // Declared after the client it is set up with, so it is destroyed before it.
    ProviderContainer offline;
    corvane::testing::actAsWorkspaceMember(offline, unreachable, m_owner,
                                           {m_workspace, QStringLiteral("Acme"), {}, {}});
    // The connection still reports Wifi. The save is therefore queued because the request itself
    // fails, not because the device says it is offline.
    offline.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
    auto queue = offline.read(actions::offlineActionQueueProvider);
    async::runToCompletion(queue->initialise(), 30s);
    // Read through the fixture, which still reaches the backend. The editor is then opened
    // directly, since the hub could not load the project over the unreachable client.
    const Json projectRow =
        m_fixture.sql(QStringLiteral("SELECT * FROM projects WHERE id = $1::uuid"), {m_project}).at(0);
    const projects::Project project = projects::Project::fromJson(projectRow);
    const actions::ProjectActionItem existing = actions::ProjectActionItem::fromJson(existingRow);

    m_host = new QWidget();
    m_host->resize(390, 844);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
    bool closed = false;
    // Everything is passed as a parameter and nothing captured: a coroutine keeps copies of its
    // parameters, but the lambda object is a temporary and is gone after the first suspension. The
    // pointers refer to locals of this test, and the flag turns true once the editor has closed.
    auto adding = [](QWidget* context, ProviderContainer* on, projects::Project p,
                     actions::ProjectActionItem other, bool* done) -> QCoro::Task<void> {
        co_await showMobileSiteSurveyEditor(context, *on, p, {other},
                                            {QStringLiteral("Ground Floor"), QDate(2025, 5, 3)});
        *done = true;
    }(m_host, &offline, project, existing, &closed);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-editor")) != nullptr; }));
    m_photos->picks.push_back(
        PickedImage{QStringLiteral("/tmp/a.jpg"), pictureBytes(Qt::darkGreen, {800, 600}, "JPEG")});
    click(QStringLiteral("survey-card-photo-tile"));
    ASSERT_TRUE(waitFor(
        [&] { return shownText(QStringLiteral("survey-card-photo-count")) == QStringLiteral("1 attached"); },
        10000));
    click(QStringLiteral("survey-save"));
    ASSERT_TRUE(waitFor([&] { return closed; }, 30000));
    // The editor closes as after a normal save, but the item waits in the queue. Its number
    // follows from the items passed to the editor: SS-001 is taken, so it becomes SS-002.
    ASSERT_EQ(queue->pendingCount(), 1);
    const actions::ProjectActionItem queued = queue->pendingWrites().first().item;
    EXPECT_EQ(queued.reference, QStringLiteral("SS-002"));
    EXPECT_EQ(siteSurveyMetaFor(queued).reportTitle, QStringLiteral("Ground Floor"));

    // A delete needs the service: it fails, and the sheet stays with its buttons back.
    bool editorClosed = false;
    auto editing = [](QWidget* context, ProviderContainer* on, projects::Project p,
                      actions::ProjectActionItem item, bool* done) -> QCoro::Task<void> {
        // Passing the item as the last argument opens it for editing, which is what brings the
        // delete button.
        co_await showMobileSiteSurveyEditor(context, *on, p, {item},
                                            {QStringLiteral("Ground Floor"), QDate(2025, 5, 3)}, item);
        *done = true;
    }(m_host, &offline, project, existing, &editorClosed);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("survey-delete")) != nullptr; }));
    click(QStringLiteral("survey-delete"));
    click(QStringLiteral("surveyDeleteConfirm"));
    EXPECT_TRUE(snackBarShows(
        QStringLiteral("The survey item could not be deleted. Check your connection and try again.")));
    EXPECT_NE(find(QStringLiteral("survey-editor")), nullptr);
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("survey-delete"))->isEnabled());
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("survey-save"))->isEnabled());
    // Counted in the database: the item is still there, and the queued one has not been written.
    EXPECT_EQ(rows(QStringLiteral("category = 'Site survey'")).size(), 1u);
    // The editor is still open and uses the local container and client, which are destroyed when
    // this test returns, before TearDown. The widgets must therefore go now, and the null pointer
    // keeps TearDown from deleting the host twice.
    delete m_host;
    m_host = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
