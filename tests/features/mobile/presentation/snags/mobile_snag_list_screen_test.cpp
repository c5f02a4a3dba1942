// The snag list screen on the local backend, reached as a user reaches it (project, hub, "Snag
// List"): lists started and snags raised, edited, completed, signed off and deleted, the plan
// panel, saves online and queued, the trade and client links, the list PDF and deleting a list.
#include "features/mobile/presentation/snags/mobile_snag_editor.h"
#include "features/mobile/presentation/snags/mobile_snag_links.h"
#include "features/mobile/presentation/snags/mobile_snag_list_screen.h"

#include "backend/support/backend_fixture.h"
#include "backend/support/backend_process.h"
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
#include "features/mobile/presentation/mobile_site_items_screen.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/issued_documents.h"
#include "support/platform/scripted_photo_picker.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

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

// Draws a plain picture in memory and returns it as a data URL, so records can carry an image
// without any upload. The format picks Qt's writer and the mime type goes into the URL, so the
// caller has to pass two that agree.
std::string imageDataUrl(const QColor& colour, QSize size, const char* format, const char* mime) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return std::string("data:") + mime + ";base64," + bytes.toBase64().toStdString();
}
std::string photoUrl(const QColor& colour) { return imageDataUrl(colour, {120, 90}, "JPEG", "image/jpeg"); }
std::string planUrl() { return imageDataUrl(QColor(230, 236, 245), {400, 250}, "PNG", "image/png"); }

// The fixture opens the real site app page on a project in the local backend and drives it with
// mouse and keys. Widgets are looked up by object name over all top-level windows, as sheets and
// dialogs are windows of their own. Results are read back with SQL, past the app's own caches. The
// photo picker, the share action, the network and the clock are replaced, so a test decides what
// each of them gives.
class MobileSnagListScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        // Registrations are not tied to a container, so those left by another test are dropped
        // before the two screens needed here are added.
        clearMobileScreenRegistrations();
        MobileProjectHub::registerAsSiteProjectHub();
        MobileSnagListScreen::registerAsSnagListScreen();
        m_owner = m_fixture.createUser(QStringLiteral("site-snags"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        // The project's fields decide what later tests see: the active status gives a handover
        // list by default, "Sam Site" becomes the person who raises and answers snags, and "TBC"
        // counts as no project manager.
        m_project = m_fixture.createProject(m_workspace, QStringLiteral("Elm Court"),
                                            Json{{"status", "Active"}, {"site_manager_name", "Sam Site"},
                                                 {"client_name", "Harbour Homes"}, {"project_manager_name", "TBC"},
                                                 {"created_by", m_owner.id.toStdString()}});
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
        // Stays on Wifi in every test here. A test that needs a failing service gives its client
        // an address that does not answer, or stops the backend.
        m_network->setKinds({ConnectionKind::Wifi});
        m_container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
        m_queue = m_container.read(actions::offlineActionQueueProvider);
        async::runToCompletion(m_queue->initialise(), 30s);
        // A test puts photos into its picks before it presses the add button.
        m_picker = std::make_shared<corvane::testing::ScriptedPhotoPicker>();
        ImagePicker::install(m_picker);
        // Takes the place of the real share action. Subject and message are stored as one string
        // with a bar between them, and the returned flag tells the caller whether the text was
        // also copied. It captures the fixture, so TearDown has to remove it.
        setMobileReviewLinkShareForTesting([this](QWidget*, QString subject, QString message) -> QCoro::Task<bool> {
            m_shared << subject + QStringLiteral("|") + message;
            co_return m_copied;
        });
    }
    void TearDown() override {
        // The widgets go first, while the container, queue and picker they use still exist. The
        // next line runs the deletions Qt has put off, for the same reason.
        delete m_host;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Removed only by the test that set it, and before the rest of the fixture is taken down.
        if (m_usesGlobalClient) {
            backend::setSupabase(nullptr);
        }
        setMobileReviewLinkShareForTesting({});
        ImagePicker::install(nullptr);
        clearMobileScreenRegistrations();
        // allow() drops the trigger but keeps the function, and a test that stops early may leave
        // both, so both are dropped here if they exist.
        m_fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items; DROP FUNCTION IF EXISTS %1();").arg(refusal()));
        closeAppPreferencesForTesting();
    }

    void openSnags(QSize size) { openSnagsIn(m_container, size); }
    // Builds the page on any container, so a test can run it on a client of its own. It enters
    // through the hub's "Snag List" card and returns once either the overview or a list view is
    // showing. The records may still be loading then, so callers wait for what they need.
    void openSnagsIn(ProviderContainer& container, QSize size) {
        // A second call in one test replaces the earlier page; on the first call the pointer is
        // null and nothing is deleted.
        delete m_host;
        m_host = new QWidget();
        m_host->resize(size);
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        m_page = new MobileSiteAppPage(container, m_project, [](const QString&) {}, m_host);
        layout->addWidget(m_page);
        m_host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
        QAbstractButton* card = nullptr;
        // The card has one name in the phone layout and another in the tablet layout, so both are
        // tried and the caller need not know which one the size gives.
        ASSERT_TRUE(waitFor([&] {
            card = find<QAbstractButton>(QStringLiteral("mobile-workflow-Snag List"));
            card = card ? card : find<QAbstractButton>(QStringLiteral("tablet-workflow-Snag List"));
            return card != nullptr;
        }, 20000));
        // Scrolls the nearest scroll area until the card shows, as a click on a part that is
        // scrolled away would not be what a user can do.
        for (QWidget* up = card->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(card);
                QCoreApplication::processEvents();
                break;
            }
        }
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        QCoreApplication::processEvents();
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-overview")) || find(QStringLiteral("snag-list-view")); }, 20000));
    }
    // Returns the first visible widget of that type and name in any window, or null. Hidden ones
    // are skipped, because a page or sheet that has been left can still exist for a while.
    template<typename T = QWidget> T* find(const QString& name) const {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (T* found : window->findChildren<T*>(name)) {
                if (found->isVisible()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // Returns the visible matches in the order Qt finds them; the check for the newest list first
    // depends on that order.
    QList<QWidget*> shownAll(const QString& name) const {
        QList<QWidget*> all;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // A sheet is a window of its own and a child of the page's window: count it once.
            for (QWidget* found : window->findChildren<QWidget*>(name)) {
                if (found->isVisible() && !all.contains(found)) {
                    all << found;
                }
            }
        }
        return all;
    }
    void click(const QString& name) {
        QWidget* widget = nullptr;
        // The lookup assigns the pointer inside the condition, so the click uses the widget from
        // the last successful try and not one found earlier.
        ASSERT_TRUE(waitFor([&] { return (widget = find(name)) != nullptr; })) << name.toStdString();
        reveal(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QCoreApplication::processEvents();
    }
    void reveal(QWidget* widget) {
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                // The margins of 20 and 170 pixels keep the widget clear of the edges of the
                // scrolled area. The search stops at the innermost scroll area.
                scroll->ensureWidgetVisible(widget, 20, 170);
                QCoreApplication::processEvents();
                break;
            }
        }
    }
    // Clicks 40 pixels from the right edge and not in the middle, at half height. The widget has
    // to be wider than 40 pixels, or the point would lie outside it. A list row also holds a photo
    // button that opens the gallery, so rows are opened with this.
    void tap(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        reveal(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() - 40, widget->height() / 2));
        QCoreApplication::processEvents();
    }
    // Sends real key events, so the text is added to what the field already holds. A field has
    // either a line edit or a text edit, and the first is null when it is the second kind.
    void type(const QString& field, const QString& text) {
        MobileTextField* box = nullptr;
        ASSERT_TRUE(waitFor([&] { return (box = find<MobileTextField>(field)) != nullptr; })) << field.toStdString();
        if (box->lineEdit()) {
            QTest::keyClicks(box->lineEdit(), text);
        } else {
            QTest::keyClicks(box->textEdit(), text);
        }
    }
    // Looks for a label first and then a button of that name. It gives an empty string when
    // neither is visible, so a missing widget and an empty text look the same here.
    QString text(const QString& name) const {
        if (auto* label = find<QLabel>(name)) {
            return label->text();
        }
        if (auto* button = find<QAbstractButton>(name)) {
            return button->text();
        }
        return {};
    }
    // Looks inside one widget, which tells equal cards or rows apart. A null widget gives an empty
    // text, so the comparison fails without a crash.
    QString childText(QWidget* in, const QString& name) const {
        auto* label = in ? in->findChild<QLabel*>(name) : nullptr;
        return label ? label->text() : QString();
    }
    // Waits for the exact text, up to 20 s, and keeps the last other text it saw, so a failure
    // names the message that came up in its place.
    bool snackBarShows(const QString& expected) const {
        QString seen;
        const bool shown = waitFor([&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                for (QLabel* bar : window->findChildren<QLabel*>(QStringLiteral("snackBarText"))) {
                    if (bar->isVisible()) {
                        seen = bar->text();
                    }
                    if (bar->isVisible() && bar->text() == expected) {
                        return true;
                    }
                }
            }
            return false;
        }, 20000);
        EXPECT_TRUE(shown) << "shown instead: " << seen.toStdString();
        return shown;
    }
    Json insertRecord(Json row) {
        // Written after the caller's fields, so a record always belongs to this test's project and
        // workspace.
        row["project_id"] = m_project.toStdString();
        row["workspace_id"] = m_workspace.toStdString();
        return m_fixture.insert(QStringLiteral("project_action_items"), row);
    }
    // Builds the journal entry that ties a snag to its list by title, type and date. The extra
    // fields are applied last and can replace a default, such as the empty list of completion
    // photos.
    Json snagMeta(const char* list, const char* date, Json extra = Json::object()) {
        Json meta{{"type", "snag-meta"}, {"list_title", list}, {"list_type", "Handover"}, {"list_date", date},
                  {"completion_photos", Json::array()}};
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            meta[it.key()] = it.value();
        }
        return meta;
    }
    // The source is taken from the entry's list title, so record and journal name the same list.
    // The extra fields come last here too: {"status", "Completed"} adds a status, and a
    // "photo_urls" replaces the default photo.
    QString insertSnag(const char* title, const char* reference, Json meta, Json extra = Json::object()) {
        Json row{{"category", "Snag"}, {"title", title}, {"reference", reference}, {"source", meta["list_title"]},
                 {"owner_type", "Contractor"}, {"owner_name", "Joinery"},
                 {"tags", Json::array({"mobile", "snag-list"})}, {"photo_urls", Json::array({photoUrl(Qt::darkCyan)})},
                 {"raised_at", "2025-03-03T09:00:00Z"}, {"client_journal", Json::array({meta})}};
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            row[it.key()] = it.value();
        }
        return QString::fromStdString(insertRecord(row)["id"].get<std::string>());
    }
    QString insertDrawing(const char* title, const char* reference) {
        // A drawing is a record in the same table as the snags, told apart by its category, with
        // the plan as its one picture. Its id is what a snag's "drawing_id" refers to.
        const Json row = insertRecord(Json{{"category", "Snag drawing"}, {"title", title}, {"reference", reference},
                                           {"tags", Json::array({"mobile", "snag-drawing"})},
                                           {"photo_urls", Json::array({planUrl()})}});
        return QString::fromStdString(row["id"].get<std::string>());
    }
    // The condition is pasted into the SQL, so it has to be a fixed text from the test. Ordering
    // by reference makes the positions in the result predictable.
    Json rows(const QString& where) const {
        return m_fixture.sql(QStringLiteral("SELECT * FROM project_action_items WHERE project_id = $1::uuid AND ") + where +
                                 QStringLiteral(" ORDER BY reference"),
                             {m_project});
    }
    // Takes the first result, so the record must still exist; to check a deletion, use rows().
    Json row(const QString& id) const {
        return m_fixture.sql(QStringLiteral("SELECT * FROM project_action_items WHERE id = $1"), {id}).at(0);
    }
    // The name holds the project id without its dashes, which makes it a valid SQL name and keeps
    // one test's trigger apart from another's in the same database.
    QString refusal() const { return QStringLiteral("test_refuse_") + QString(m_project).remove(QLatin1Char('-')); }
    void refuse(const QString& when) {
        // The trigger raises an error for rows of this project and lets other rows through.
        // PostgreSQL has no NEW row on DELETE, so the project is read from OLD there, and OLD must
        // be returned, as a null result from a BEFORE trigger would quietly cancel the delete. The
        // caller names the operation, such as UPDATE.
        m_fixture.execute(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                         "IF (CASE WHEN TG_OP = 'DELETE' THEN OLD.project_id ELSE NEW.project_id END)::text = '%2' "
                                         "THEN RAISE EXCEPTION 'refused by test'; END IF; "
                                         "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$;"
                                         "DROP TRIGGER IF EXISTS %1 ON project_action_items;"
                                         "CREATE TRIGGER %1 BEFORE %3 ON project_action_items FOR EACH ROW EXECUTE FUNCTION %1();")
                              .arg(refusal(), m_project, when));
    }
    void allow() { m_fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items;").arg(refusal())); }
    void shoot(const QString& name) {
        // Runs put-off deletions and waiting events first, so a sheet that has just closed is not
        // in the picture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QWidget* sheet = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The last visible sheet or dialog found is drawn over the page; with none open the
            // page is taken alone.
            if ((window->objectName() == u"mobileBottomSheet" || qobject_cast<QDialog*>(window)) && window->isVisible()) {
                sheet = window;
            }
        }
        if (sheet) {
            saveScreenshotOver(m_host, sheet, name);
        } else {
            saveScreenshot(m_host, name);
        }
    }
    // Means the snag editor; the sheet that starts a list has its own name and does not count.
    bool sheetOpen() const { return find(QStringLiteral("snag-editor")) != nullptr; }
    QList<actions::ProjectActionItem> loaded() {
        // Reads the project's records through the container, as the screen does, so the group and
        // link functions get items of the app's own type.
        return async::runToCompletion(m_container.future(actions::projectActionItemsProvider(m_project)), 30s);
    }
    MobileSnagListGroup listOf(const QList<actions::ProjectActionItem>& records, const QString& title) {
        QList<actions::ProjectActionItem> snags;
        for (const actions::ProjectActionItem& record : records) {
            // Drawings come from the same provider and would otherwise be grouped as if they were
            // snags.
            if (record.category == u"Snag") {
                snags << record;
            }
        }
        for (const MobileSnagListGroup& group : mobileSnagListGroups(snags)) {
            if (group.title == title) {
                return group;
            }
        }
        // An unknown title gives a group without items, so the caller checks the number of items
        // before it goes on.
        return {};
    }
    // Read afresh from the database at each call, so a status changed with SQL is seen.
    projects::Project project() const {
        return projects::Project::fromJson(m_fixture.sql(QStringLiteral("SELECT * FROM projects WHERE id = $1::uuid"), {m_project}).at(0));
    }
    qsizetype entriesWith(const Json& row, const char* status) const {
        qsizetype count = 0;
        // The list entry in the journal may have no status, hence the empty default; without it
        // the comparison would have nothing to read.
        for (const Json& entry : row["client_journal"]) {
            count += entry.value("status", "") == std::string(status) ? 1 : 0;
        }
        return count;
    }

    // Declared first and so destroyed last, after the queue and container that store their files
    // in this folder.
    corvane::testing::TempAppData m_appData;
    // Starts at the real time, as the screen's dates are compared with today's date.
    corvane::testing::FakeClock m_clock{DateTime::fromQDateTime(QDateTime::currentDateTime())};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_project;
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    std::shared_ptr<actions::OfflineActionQueue> m_queue;
    std::shared_ptr<corvane::testing::ScriptedPhotoPicker> m_picker;
    // One "subject|message" string for each share, in order; an empty list proves that nothing was
    // shared.
    QStringList m_shared;
    // What the share hook answers. The snack bar mentions the copy when it is true and leaves it
    // out when it is false.
    bool m_copied = true;
    // The top-level window of the current page. It has no parent, so whoever replaces it deletes
    // the old one, and TearDown deletes the last.
    QWidget* m_host = nullptr;
    MobileSiteAppPage* m_page = nullptr;
    // Tells TearDown that a process-wide client was set and must be taken away again.
    bool m_usesGlobalClient = false;
};

TEST_F(MobileSnagListScreenTest, aListIsStartedAndItsFirstSnagSavedOnceItHasItsPhoto) {
    // The wide size comes first, so the rest of the test goes on with the phone page that the
    // second round leaves open.
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        openSnags(size);
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-empty")) != nullptr; }));
        EXPECT_EQ(text(QStringLiteral("snag-lists-caption")), QStringLiteral("Snag Lists (0)"));
        EXPECT_EQ(text(QStringLiteral("snag-add")), QStringLiteral("Add Snag List"));
        shoot(QStringLiteral("mobile-snags-empty-%1x%2").arg(size.width()).arg(size.height()));
    }
    click(QStringLiteral("snag-add"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-list-start")) != nullptr; }));
    // An active project starts on a handover list dated today.
    EXPECT_EQ(text(QStringLiteral("snag-list-start-heading")), QStringLiteral("Handover snag list"));
    EXPECT_TRUE(text(QStringLiteral("snag-list-date"))
                    .endsWith(QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dd MMM yy"))));
    // The type is changed from the default, so the values checked after the save must come from
    // this choice.
    click(QStringLiteral("snag-list-type-Internal"));
    ASSERT_TRUE(waitFor([&] { return text(QStringLiteral("snag-list-start-heading")) == u"Internal snag list"; }));
    shoot(QStringLiteral("mobile-snags-start-sheet"));
    click(QStringLiteral("snag-list-start-add"));
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    // No drawings: the plan panel holds only its "Add plan" button, below the details.
    EXPECT_EQ(text(QStringLiteral("snag-plan-upload")), QStringLiteral("+ Add plan"));
    EXPECT_EQ(find(QStringLiteral("snag-plan-mark")), nullptr);
    // A new snag cannot be deleted or marked complete, so neither control is there.
    EXPECT_EQ(find(QStringLiteral("snag-delete")), nullptr);
    EXPECT_EQ(find(QStringLiteral("snag-contractor-status")), nullptr);
    // The title is left empty and is made from the note, with the ends trimmed and repeated spaces
    // joined: it is stored as "Skirting chipped by the door".
    type(QStringLiteral("snag-note"), QStringLiteral("  Skirting   chipped   by the door "));
    type(QStringLiteral("snag-owner"), QStringLiteral("Joinery"));
    // The first save is tried without a photo. It must show the message and write no record, which
    // the row count below confirms.
    click(QStringLiteral("snag-save"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-error")) != nullptr; }));
    EXPECT_EQ(find<MobileInlineSaveMessage>(QStringLiteral("snag-error"))->messageLabel()->text(),
              QStringLiteral("Add the required snag photo before saving."));
    shoot(QStringLiteral("mobile-snags-editor-new-390x844"));
    EXPECT_EQ(rows(QStringLiteral("category = 'Snag'")).size(), 0u);
    // Queued before the button is pressed, because the picker answers from this list.
    m_picker->picks.push_back({corvane::testing::plainJpeg(Qt::darkRed, {800, 600}, QStringLiteral("/tmp/snag.jpg"))});
    click(QStringLiteral("photoRowAdd"));
    // Adding the photo must also take away the error from the refused save.
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-error")) == nullptr && find(QStringLiteral("photoRowThumbnail-1")); }));
    // Nothing has moved the fake clock since the fixture was built, so it is set to the real time
    // before the save.
    m_clock.setNow(DateTime::fromQDateTime(QDateTime::currentDateTime()));
    click(QStringLiteral("snag-save"));
    ASSERT_TRUE(waitFor([&] { return !sheetOpen(); }, 30000));
    Json saved;
    // The sheet may close before the record can be read back, so the query is repeated; the last
    // result stays in saved for the checks that follow.
    ASSERT_TRUE(waitFor([&] { return (saved = rows(QStringLiteral("category = 'Snag'"))).size() == 1u; }, 20000));
    // The project's first snag gets number 001; its list name comes from the chosen type, and the
    // person from the project's site manager.
    EXPECT_EQ(saved[0]["reference"], "SG-001");
    EXPECT_EQ(saved[0]["source"], "Internal snag list");
    EXPECT_EQ(saved[0]["title"], "Skirting chipped by the door");
    EXPECT_EQ(saved[0]["status"], "Open");
    EXPECT_EQ(saved[0]["owner_name"], "Joinery");
    EXPECT_EQ(saved[0]["raised_by"], "Sam Site");
    // The store adds its own marker of a queued-style create; the snag's tags are exactly these.
    QStringList tags;
    for (const Json& tag : saved[0]["tags"]) {
        if (!QString::fromStdString(tag.get<std::string>()).startsWith(QStringLiteral("offline-write:"))) {
            tags << QString::fromStdString(tag.get<std::string>());
        }
    }
    EXPECT_EQ(tags, (QStringList{QStringLiteral("mobile"), QStringLiteral("snag-list")}));
    // The list entry is the last one in the journal, and it carries the type without the words
    // "snag list".
    EXPECT_EQ(saved[0]["client_journal"].back()["list_type"], "Internal");
    ASSERT_TRUE(waitFor([&] { return shownAll(QStringLiteral("snag-list-card")).size() == 1; }, 20000));
    EXPECT_EQ(text(QStringLiteral("snag-lists-caption")), QStringLiteral("Snag Lists (1)"));
    EXPECT_EQ(childText(find(QStringLiteral("snag-metric-Open")), QStringLiteral("snag-metric-value")), QStringLiteral("1"));
    shoot(QStringLiteral("mobile-snags-overview-390x844"));
    tap(find(QStringLiteral("snag-list-card")));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-list-view")) != nullptr; }));
    EXPECT_EQ(text(QStringLiteral("snag-add")), QStringLiteral("Add Snag"));
    EXPECT_EQ(text(QStringLiteral("snag-list-title")), QStringLiteral("Internal snag list"));
    EXPECT_EQ(text(QStringLiteral("snag-row-status")), QStringLiteral("Open"));
}

TEST_F(MobileSnagListScreenTest, aProjectInItsDefectsPeriodStartsADefectsListAndAClosedSheetGivesNone) {
    // Changed in the database before project() reads it, since the sheet picks its default type
    // from the project it is given.
    m_fixture.execute(QStringLiteral("UPDATE projects SET status = 'Defects Period' WHERE id = '%1'").arg(m_project));
    delete m_host;
    m_host = new QWidget();
    m_host->resize(390, 844);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
    // Two levels tell two things apart: the outer one is filled when the sheet has closed, the
    // inner one when a list was chosen. Closing with Escape fills the outer and leaves the inner
    // empty.
    std::optional<std::optional<MobileSnagListPreset>> result;
    // The coroutine gets everything as parameters and captures nothing. The lambda object is gone
    // at the end of this statement while the coroutine still waits, so captures would be read
    // after their end; parameters are kept in the coroutine itself.
    auto task = [](QWidget* context, projects::Project shown, std::optional<std::optional<MobileSnagListPreset>>* out) -> QCoro::Task<void> {
        *out = co_await showMobileSnagListStartSheet(context, shown);
    }(m_host, project(), &result);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-list-start")) != nullptr; }));
    EXPECT_EQ(text(QStringLiteral("snag-list-start-heading")), QStringLiteral("Defects snag list"));
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("snag-list-type-Defects"))->isChecked());
    QTest::keyClick(find(QStringLiteral("snag-list-start")), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(result->has_value());
}

TEST_F(MobileSnagListScreenTest, anExistingSnagIsSignedOffCommentedRefusedAndDeleted) {
    const QString drawing = insertDrawing("Ground floor", "DRG-001");
    const QString other = insertDrawing("First floor", "DRG-002");
    // The drawing is named both in the journal entry and in the record's link field, and the
    // marker sits in the middle of the plan. The due date in March 2025 has passed, which turns
    // the row's status to "Overdue".
    const QString snag = insertSnag("Door closer", "SG-001",
                                    snagMeta("Handover snag list", "2025-03-03",
                                             Json{{"drawing_id", drawing.toStdString()}, {"location_x", 0.5}, {"location_y", 0.5}}),
                                    Json{{"linked_commercial_reference", drawing.toStdString()}, {"due_at", "2025-03-01T12:00:00Z"}});
    openSnags(QSize(390, 844));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-list-card")) != nullptr; }, 20000));
    shoot(QStringLiteral("mobile-snags-overview-filled-390x844"));
    tap(find(QStringLiteral("snag-list-card")));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-row")) != nullptr; }));
    EXPECT_EQ(text(QStringLiteral("snag-row-status")), QStringLiteral("Overdue"));
    EXPECT_EQ(text(QStringLiteral("snag-row-detail")), QStringLiteral("SG-001 - Joinery - Due 01 Mar"));
    EXPECT_NE(find(QStringLiteral("snag-row-photo")), nullptr);
    shoot(QStringLiteral("mobile-snags-list-390x844"));
    tap(find(QStringLiteral("snag-row")));
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    // The plan panel heads the editor: the linked drawing ticked, its marker set.
    EXPECT_EQ(text(QStringLiteral("snag-plan-upload")), QStringLiteral("+ Add"));
    EXPECT_EQ(text(QStringLiteral("snag-plan-mark")), QStringLiteral("\U0001F4CD  Update location"));
    // The chips are expected by title, with the linked drawing ticked.
    QStringList chips;
    for (QWidget* chip : shownAll(QStringLiteral("snag-plan-chip"))) {
        chips << static_cast<QAbstractButton*>(chip)->text();
    }
    EXPECT_EQ(chips, (QStringList{QStringLiteral("First floor"), QStringLiteral("\u2713 Ground floor")}));
    shoot(QStringLiteral("mobile-snags-plan-marked"));
    // Another drawing clears the marker.
    for (QWidget* chip : shownAll(QStringLiteral("snag-plan-chip"))) {
        // Chips are matched by the drawing's id and not by their text, which changes with the
        // tick.
        if (chip->property("drawingId").toString() == other) {
            tap(chip);
        }
    }
    // The old position belongs to the old drawing, so the button goes back from "Update location"
    // to "Mark location".
    ASSERT_TRUE(waitFor([&] { return text(QStringLiteral("snag-plan-mark")) == u"\U0001F4CD  Mark location"; }));
    shoot(QStringLiteral("mobile-snags-plan-unmarked"));

    // Marking as complete works without a completion photo, but the status says that one is still
    // needed.
    click(QStringLiteral("snag-contractor-status"));
    ASSERT_TRUE(waitFor([&] {
        auto* status = find(QStringLiteral("snag-contractor-status"));
        return status && childText(status, QStringLiteral("snag-status-text")) == u"Complete - photo needed";
    }));
    click(QStringLiteral("snag-client-sign-off"));
    ASSERT_TRUE(waitFor([&] {
        auto* status = find(QStringLiteral("snag-client-sign-off"));
        return status && childText(status, QStringLiteral("snag-status-text")) == u"Client signed off";
    }));
    type(QStringLiteral("snag-completion-comment"), QStringLiteral(" Closer adjusted "));
    // A write the backend refuses keeps every entry and says so.
    refuse(QStringLiteral("UPDATE"));
    click(QStringLiteral("snag-save"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-error")) != nullptr; }, 30000));
    EXPECT_EQ(find<MobileInlineSaveMessage>(QStringLiteral("snag-error"))->messageLabel()->text(),
              QStringLiteral("The snag could not be saved. Check your connection and try again."));
    // The button has its normal text again, so the same entries can be sent once more.
    EXPECT_EQ(text(QStringLiteral("snag-save")), QStringLiteral("Save Snag"));
    shoot(QStringLiteral("mobile-snags-editor-existing-error-390x844"));
    // The second save uses what the editor kept, as nothing is typed again between the two.
    allow();
    click(QStringLiteral("snag-save"));
    ASSERT_TRUE(waitFor([&] { return !sheetOpen(); }, 30000));
    Json stored;
    // The condition both fetches the row and tests it, so the checks below use the row that
    // passed.
    ASSERT_TRUE(waitFor([&] { return (stored = row(snag))["client_status"] == "Signed off"; }, 20000));
    EXPECT_EQ(stored["status"], "Completed");
    EXPECT_EQ(stored["priority"], "Green");
    EXPECT_EQ(stored["risk_allocation"], "Closed out");
    EXPECT_FALSE(stored["closed_at"].is_null());
    EXPECT_FALSE(stored["client_responded_at"].is_null());
    // The link field follows the newly chosen drawing, as does the title in the journal entry
    // below.
    EXPECT_EQ(stored["linked_commercial_reference"], other.toStdString());
    const Json journal = stored["client_journal"];
    // Two entries, although the save was sent twice: the refused try must leave no entry of its
    // own. The completion comment stands first and the list entry last.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0]["status"], "Completion not achieved");
    EXPECT_EQ(journal[0]["responder"], "Sam Site");
    EXPECT_EQ(journal[1]["type"], "snag-meta");
    EXPECT_EQ(journal[1]["drawing_title"], "First floor");
    // The position is removed from the stored entry, not just hidden in the editor.
    EXPECT_FALSE(journal[1].contains("location_x"));
    ASSERT_TRUE(waitFor([&] { return text(QStringLiteral("snag-row-status")) == u"Client signed off"; }, 20000));

    // Deleting the snag from its editor.
    tap(find(QStringLiteral("snag-row")));
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    click(QStringLiteral("snag-delete"));
    QDialog* asked = nullptr;
    ASSERT_TRUE(waitFor([&] { return (asked = find<QDialog>(QStringLiteral("deleteProjectRecordsDialog"))) != nullptr; }));
    // One record gets the wording for a record; deleting a whole list asks with another title.
    EXPECT_EQ(asked->windowTitle(), QStringLiteral("Delete this record?"));
    shoot(QStringLiteral("mobile-snags-delete-snag-dialog"));
    click(QStringLiteral("deleteProjectRecordsConfirm"));
    ASSERT_TRUE(waitFor([&] { return !sheetOpen(); }, 30000));
    ASSERT_TRUE(waitFor([&] { return rows(QStringLiteral("category = 'Snag'")).empty(); }, 20000));
    // With its last snag the list is gone as well, so the screen falls back to the empty overview
    // without another press.
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-empty")) != nullptr; }, 20000));
}

TEST_F(MobileSnagListScreenTest, aMarkedSnagSavesItsPlanInsetAndAListIsDeletedWhole) {
    const QString drawing = insertDrawing("Ground floor", "DRG-001");
    const QString first = insertSnag("Paint run", "SG-001", snagMeta("Handover snag list", "2025-03-03"));
    // One photo and one completion photo make the "1 of 2" in the gallery heading.
    const QString tile = insertSnag("Loose tile", "SG-002",
                                    snagMeta("Handover snag list", "2025-03-03",
                                             Json{{"completion_photos", Json::array({photoUrl(Qt::darkGreen)})}}));
    insertSnag("Other list", "SG-003", snagMeta("Defects snag list", "2025-04-01"));
    openSnags(QSize(1280, 800));
    // Three snags make two cards, as snags are grouped by their list.
    ASSERT_TRUE(waitFor([&] { return shownAll(QStringLiteral("snag-list-card")).size() == 2; }, 20000));
    for (QWidget* card : shownAll(QStringLiteral("snag-list-card"))) {
        if (childText(card, QStringLiteral("snag-list-card-title")) == u"Handover snag list") {
            tap(card);
        }
    }
    ASSERT_TRUE(waitFor([&] { return shownAll(QStringLiteral("snag-row")).size() == 2; }));
    shoot(QStringLiteral("mobile-snags-list-1280x800"));
    // A row's photo opens the gallery over its photos and then its completion photos.
    for (QWidget* row : shownAll(QStringLiteral("snag-row"))) {
        if (row->property("snagId").toString() == tile) {
            // Clicked directly on the photo button, because tap() on the row would open the
            // editor.
            QTest::mouseClick(row->findChild<QAbstractButton*>(QStringLiteral("snag-row-photo")), Qt::LeftButton);
        }
    }
    QWidget* gallery = nullptr;
    ASSERT_TRUE(waitFor([&] { return (gallery = find(QStringLiteral("sitePhotoGallery"))) != nullptr; }));
    EXPECT_EQ(gallery->windowTitle(), QStringLiteral("Loose tile"));
    EXPECT_EQ(text(QStringLiteral("galleryHeading")), QStringLiteral("Loose tile 1 of 2"));
    click(QStringLiteral("closePhotosButton"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("sitePhotoGallery")) == nullptr; }));
    // Inside this loop the name tile means the row widget and hides the string of the same name;
    // the row wanted is the first snag's.
    for (QWidget* tile : shownAll(QStringLiteral("snag-row"))) {
        if (tile->property("snagId").toString() == first) {
            tap(tile);
        }
    }
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    // The first drawing is selected at once, without a marker; the location sheet sets one.
    EXPECT_EQ(text(QStringLiteral("snag-plan-mark")), QStringLiteral("\U0001F4CD  Mark location"));
    shoot(QStringLiteral("mobile-snags-editor-existing-1280x800"));
    click(QStringLiteral("snag-plan-mark"));
    QWidget* area = nullptr;
    // Waits for a width above zero too, as the click position is worked out from the size of the
    // area.
    ASSERT_TRUE(waitFor([&] { return (area = find(QStringLiteral("mobileSnagPlanArea"))) != nullptr && area->width() > 0; }, 20000));
    // A quarter across and half way down, which must be stored as about 0.25 of the plan's width.
    // The tolerance of 0.02 allows for whole pixels and any difference between the area and the
    // picture.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(area->width() / 4, area->height() / 2));
    click(QStringLiteral("mobileUseLocation"));
    ASSERT_TRUE(waitFor([&] { return text(QStringLiteral("snag-plan-mark")) == u"\U0001F4CD  Update location"; }));
    click(QStringLiteral("snag-save"));
    ASSERT_TRUE(waitFor([&] { return !sheetOpen(); }, 30000));
    Json stored;
    // The list entry is last in the journal, and the inset is part of it, so the save is complete
    // once that field appears.
    ASSERT_TRUE(waitFor([&] { return (stored = row(first))["client_journal"].back().contains("plan_image"); }, 20000));
    const Json meta = stored["client_journal"].back();
    EXPECT_EQ(meta["drawing_id"], drawing.toStdString());
    EXPECT_NEAR(meta["location_x"].get<double>(), 0.25, 0.02);
    // The store keeps pictures in storage: the inset is there under its stored address.
    EXPECT_FALSE(meta["plan_image"].get<std::string>().empty());

    // "Delete list": asks with the list's title and count, deletes both snags together.
    click(QStringLiteral("snag-list-delete"));
    QDialog* asked = nullptr;
    ASSERT_TRUE(waitFor([&] { return (asked = find<QDialog>(QStringLiteral("deleteProjectRecordsDialog"))) != nullptr; }));
    EXPECT_EQ(asked->windowTitle(), QStringLiteral("Delete this list?"));
    shoot(QStringLiteral("mobile-snags-delete-list-dialog"));
    click(QStringLiteral("deleteProjectRecordsConfirm"));
    // Once its snags are deleted the open list has nothing left to show, and the screen returns to
    // the overview by itself.
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-overview")) != nullptr; }, 20000));
    ASSERT_TRUE(waitFor([&] { return shownAll(QStringLiteral("snag-list-card")).size() == 1; }, 20000));
    const Json left = rows(QStringLiteral("category = 'Snag'"));
    // The snag of the other list must survive, so the delete goes by list and not by project.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["reference"], "SG-003");
}

// The snag is made in a second container whose client cannot reach the service. Its queued item is
// then replayed through the fixture's own container, and the list is opened on that.
TEST_F(MobileSnagListScreenTest, aSnagSavedWithTheServiceUnreachableIsQueuedAndListedAfterTheReplay) {
    backend::SupabaseClientOptions options;
    // A local port where no service is expected, so requests fail quickly. The network still
    // reports Wifi, so the write is queued because the request failed and not because the app was
    // told it is offline.
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient unreachable(options);
    ProviderContainer offline;
    corvane::testing::actAsWorkspaceMember(offline, unreachable, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
    offline.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
    auto queue = offline.read(actions::offlineActionQueueProvider);
    async::runToCompletion(queue->initialise(), 30s);
    // An earlier snag numbered past a gap: the next free number is taken.
    const Json other = insertRecord(Json{{"category", "Snag"}, {"reference", "SG-001"}, {"title", "Earlier"},
                                         {"client_journal", Json::array({snagMeta("Handover snag list", "2025-02-01")})}});

    delete m_host;
    m_host = new QWidget();
    m_host->resize(390, 844);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
    bool closed = false;
    // The editor is given its records directly, as the unreachable client could not load them; the
    // next number is worked out from this list.
    QList<actions::ProjectActionItem> records{actions::ProjectActionItem::fromJson(other)};
    // All that the coroutine needs is passed in, because the lambda object does not live as long
    // as the open sheet.
    auto task = [](QWidget* context, ProviderContainer* on, projects::Project shown, QList<actions::ProjectActionItem> all,
                   bool* done) -> QCoro::Task<void> {
        co_await showMobileSnagEditor(context, *on, shown, all,
                                      {QStringLiteral("Defects snag list"), QStringLiteral("Defects"), QDate(2025, 3, 3)});
        *done = true;
    }(m_host, &offline, project(), records, &closed);
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    m_picker->picks.push_back({corvane::testing::plainJpeg(Qt::darkBlue, {640, 480}, QStringLiteral("/tmp/q.jpg"))});
    click(QStringLiteral("photoRowAdd"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("photoRowThumbnail-1")) != nullptr; }));
    type(QStringLiteral("snag-title"), QStringLiteral("Cracked sealant"));
    click(QStringLiteral("snag-save"));
    // The sheet must close even though the service never answered; a queued write counts as saved
    // here.
    ASSERT_TRUE(waitFor([&] { return closed; }, 30000));
    ASSERT_EQ(queue->pendingCount(), 1);
    const actions::ProjectActionItem queued = queue->pendingWrites().first().item;
    // SG-001 is taken by the record passed in, so the new snag gets 002.
    EXPECT_EQ(queued.reference, QStringLiteral("SG-002"));
    // The date comes from the list the editor was opened for and must survive in the queued item.
    EXPECT_EQ(snagMetaFor(queued).listDate, QDate(2025, 3, 3));
    // Deleted here and not in TearDown, because the container its sheet used is local to this test
    // and ends before TearDown runs.
    delete m_host;
    m_host = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The item is put into the queue of the container that can reach the backend, then sent by the
    // flush on the next line.
    async::runToCompletion(m_queue->enqueueCreate(queued), 30s);
    async::runToCompletion(m_container.read(actions::projectActionItemsRepositoryProvider)->flushPendingWrites(m_workspace, true), 30s);
    openSnags(QSize(390, 844));
    // The queued snag has its own list beside the earlier one. Dated 3 March against 1 February,
    // it must come first.
    ASSERT_TRUE(waitFor([&] { return shownAll(QStringLiteral("snag-list-card")).size() == 2; }, 20000));
    // Newest list date first.
    EXPECT_EQ(childText(shownAll(QStringLiteral("snag-list-card")).at(0), QStringLiteral("snag-list-card-title")),
              QStringLiteral("Defects snag list"));
}

TEST_F(MobileSnagListScreenTest, tradeAndClientLinksFillInsetsShareAndNoteTheIssue) {
    const QString drawing = insertDrawing("Ground floor", "DRG-001");
    // A position without a picture, so the link has an inset to make before it is issued.
    const Json placed{{"drawing_id", drawing.toStdString()}, {"location_x", 0.3}, {"location_y", 0.4}};
    // Completed and closed but not signed off by the client, so the client link has to put it back
    // to open. The next two snags cover the other cases: one signed off, one still being worked
    // on.
    const QString marked = insertSnag("Marked", "SG-001", snagMeta("Handover snag list", "2025-03-03", placed),
                                      Json{{"linked_commercial_reference", drawing.toStdString()}, {"status", "Completed"},
                                           {"closed_at", "2025-03-04T10:00:00Z"}});
    const QString signedOff = insertSnag("Signed", "SG-002", snagMeta("Handover snag list", "2025-03-03"),
                                         Json{{"client_status", "Signed off"}, {"status", "Completed"}});
    const QString working = insertSnag("Working", "SG-003", snagMeta("Handover snag list", "2025-03-03"),
                                       Json{{"status", "In progress"}});
    openSnags(QSize(390, 844));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-list-card")) != nullptr; }, 20000));
    tap(find(QStringLiteral("snag-list-card")));
    ASSERT_TRUE(waitFor([&] { return shownAll(QStringLiteral("snag-row")).size() == 3; }));

    click(QStringLiteral("snag-list-trade-link"));
    // The text names the list with its short date and mentions the copy, since the share hook
    // answered true.
    EXPECT_TRUE(snackBarShows(QStringLiteral("Handover snag list - 03.03.25 trade link is ready to send and has also been copied.")));
    ASSERT_EQ(m_shared.size(), 1);
    // Splits the stored string at the bar that the share hook puts between subject and message.
    const QStringList parts = m_shared[0].split(u'|');
    // The date in the subject is the list's own date, not the day of sharing.
    EXPECT_EQ(parts[0], QStringLiteral("Elm Court - Snag List - 03 Mar 2025"));
    EXPECT_TRUE(parts[1].startsWith(QStringLiteral("Elm Court - Snag List - 03 Mar 2025\nTrade snagging\n")));
    EXPECT_TRUE(parts[1].contains(QStringLiteral("/?tradeSnagList=") + m_project + QStringLiteral("&token=")));
    // The list is named in the address by its title in lower case with dashes, followed by its
    // date.
    EXPECT_TRUE(parts[1].endsWith(QStringLiteral("&type=trade-snag&snagList=handover-snag-list-2025-03-03")));
    // The marked snag got its inset before the link; every snag its entry, signed off or not.
    Json markedRow;
    // Fetches the row anew at each try, so the checks after it see the journal with its new entry.
    ASSERT_TRUE(waitFor([&] { return entriesWith(markedRow = row(marked), "Trade link issued") == 1; }, 20000));
    EXPECT_TRUE(markedRow["client_journal"].front().contains("plan_image") ||
                markedRow["client_journal"][0]["type"] == "snag-meta");
    bool hasInset = false;
    // The whole journal is searched for the list entry, as the entry about the issued link may
    // stand after it.
    for (const Json& entry : markedRow["client_journal"]) {
        hasInset = hasInset || (entry.value("type", "") == std::string("snag-meta") && entry.contains("plan_image"));
    }
    EXPECT_TRUE(hasInset);
    // A trade link notes its issue on a signed-off snag as well; the client link further down does
    // not.
    EXPECT_EQ(entriesWith(row(signedOff), "Trade link issued"), 1);
    const Json tradeEntry = markedRow["client_journal"].back();
    EXPECT_EQ(tradeEntry["comment"], "Trade snagging link issued for Handover snag list - 03.03.25.");
    // No project manager (a placeholder) and no surveyor: the contractor issues it, never a user id.
    EXPECT_EQ(tradeEntry["responder"], "Contractor");

    // The next share reports that nothing was copied, so its message must leave out that part.
    m_copied = false;
    // The list is rebuilt from the records as they now stand before its next link.
    ASSERT_TRUE(waitFor([&] {
        const AsyncValue<QList<actions::ProjectActionItem>> value = m_container.read(actions::projectActionItemsProvider(m_project));
        // A value that is being reloaded can still carry the old records, so it does not count as
        // ready.
        if (!value.hasData() || value.isReloading()) {
            return false;
        }
        for (const actions::ProjectActionItem& item : value.value()) {
            // The list entry and the trade entry make two. Fewer means that these are the records
            // from before the first link, and a second link built on them could lose the first
            // one's entry.
            if (item.id == marked && item.clientJournal.size() < 2) {
                return false;
            }
        }
        return find(QStringLiteral("snag-list-client-link")) != nullptr;
    }, 20000));
    // Lets the screen redraw with the new records before the button is pressed.
    QCoreApplication::processEvents();
    click(QStringLiteral("snag-list-client-link"));
    EXPECT_TRUE(snackBarShows(QStringLiteral("Handover snag list - 03.03.25 client link is ready to send.")));
    ASSERT_EQ(m_shared.size(), 2);
    EXPECT_TRUE(m_shared[1].contains(QStringLiteral("\nClient sign-off\n")));
    EXPECT_TRUE(m_shared[1].contains(QStringLiteral("/?clientActionsReview=") + m_project + QStringLiteral("&token=")));
    Json reopened;
    ASSERT_TRUE(waitFor([&] { return entriesWith(reopened = row(marked), "Client link issued") == 1; }, 20000));
    // Asking the client for sign-off opens a completed snag again but leaves its closing time in
    // place.
    EXPECT_EQ(reopened["status"], "Open");
    EXPECT_FALSE(reopened["closed_at"].is_null());
    EXPECT_EQ(reopened["client_journal"].back()["comment"], "Sign-off link issued to the client for Handover snag list - 03.03.25.")
        << reopened["client_journal"].dump();
    // The second link adds its entry to the journal and must keep the one from the first.
    EXPECT_EQ(entriesWith(reopened, "Trade link issued"), 1);
    // A snag in progress keeps its status and gets its entry; a signed-off one is left as it was,
    // without entry or change of status.
    EXPECT_EQ(row(working)["status"], "In progress");
    EXPECT_EQ(entriesWith(row(working), "Client link issued"), 1);
    EXPECT_EQ(entriesWith(row(signedOff), "Client link issued"), 0);
    EXPECT_EQ(row(signedOff)["status"], "Completed");
}

TEST_F(MobileSnagListScreenTest, linksStopWithoutTokenOrScreenAndAskNothingForAnEmptyList) {
    const QString drawing = insertDrawing("Ground floor", "DRG-001");
    const QString marked = insertSnag("Marked", "SG-001",
                                      snagMeta("Handover snag list", "2025-03-03",
                                               Json{{"drawing_id", drawing.toStdString()}, {"location_x", 0.3}, {"location_y", 0.4}}),
                                      Json{{"linked_commercial_reference", drawing.toStdString()}});
    delete m_host;
    m_host = new QWidget();
    m_host->resize(390, 844);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
    // Loaded once from the working container and used for each case below, also with the container
    // that cannot reach the service.
    const QList<actions::ProjectActionItem> records = loaded();
    const MobileSnagListGroup list = listOf(records, QStringLiteral("Handover snag list"));
    ASSERT_EQ(list.items.size(), 1);
    // Counts the tokens straight in the database, so one that was asked for but never used would
    // show.
    const auto tokens = [&] {
        return m_fixture.sql(QStringLiteral("SELECT count(*)::int AS n FROM project_action_review_tokens WHERE project_id = $1::uuid"),
                             {m_project}).at(0)["n"].get<int>();
    };

    // An empty list: a message, no token, no write.
    MobileSnagListGroup empty = list;
    empty.items.clear();
    async::runToCompletion(copyMobileSnagTradeLink(records, m_host, empty, project(), m_container), 30s);
    EXPECT_TRUE(snackBarShows(QStringLiteral("No snags are in this list yet.")));
    EXPECT_EQ(tokens(), 0);

    // Offline: the inset is queued, the token cannot be had, no entry is added.
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient unreachable(options);
    ProviderContainer offline;
    corvane::testing::actAsWorkspaceMember(offline, unreachable, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
    offline.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
    auto queue = offline.read(actions::offlineActionQueueProvider);
    async::runToCompletion(queue->initialise(), 30s);
    // The longer limit leaves room for the failing requests, first for the inset and then for the
    // token.
    async::runToCompletion(copyMobileSnagTradeLink(records, m_host, list, project(), offline), 60s);
    QString seen;
    ASSERT_TRUE(waitFor([&] {
        for (QLabel* bar : m_host->window()->findChildren<QLabel*>(QStringLiteral("snackBarText"))) {
            // Only the start is compared, because the rest of the message is the error's own text.
            if (bar->isVisible() && bar->text().startsWith(QStringLiteral("Trade link failed: "))) {
                return true;
            }
        }
        return false;
    }, 20000));
    EXPECT_TRUE(m_shared.isEmpty());
    // The one waiting write is the inset, made before the token is asked for. The entry about the
    // issue would come after the token, so it must be neither queued nor stored.
    ASSERT_EQ(queue->pendingCount(), 1);
    EXPECT_TRUE(snagMetaFor(queue->pendingWrites().first().item).planImage.has_value());
    EXPECT_EQ(entriesWith(row(marked), "Trade link issued"), 0);

    // The screen goes while the token is asked for: nothing shared, nothing written.
    const MobileSnagListGroup filled = listOf(records, QStringLiteral("Handover snag list"));
    // The inset is made and saved beforehand. The client link then has no inset left to write, so
    // its wait is for the token, which is the moment this case is about.
    const actions::ProjectActionItem withInset = mobileSnagWithPlanSnapshot(filled.items.first(), records, Clock::instance().now());
    const actions::ProjectActionItem stored =
        async::runToCompletion(m_container.read(actions::projectActionItemsRepositoryProvider)->update(withInset), 30s);
    MobileSnagListGroup ready = filled;
    ready.items = {stored};
    // A widget of its own, so it can be deleted while the window stays.
    auto* context = new QWidget(m_host);
    context->show();
    bool done = false;
    // Passed as parameters for the same reason as in the tests above: the lambda is gone while the
    // coroutine still runs.
    auto run = [](QList<actions::ProjectActionItem> all, QWidget* on, MobileSnagListGroup group, projects::Project shown,
                  ProviderContainer* in, bool* finished) -> QCoro::Task<void> {
        co_await copyMobileSnagClientLink(all, on, group, shown, *in);
        *finished = true;
    }(records, context, ready, project(), &m_container, &done);
    // Deleted straight after the call has started, before events are handled again, so no reply
    // can have been processed yet. The function must notice this when it resumes and still come to
    // its end, which sets the flag.
    delete context;
    ASSERT_TRUE(waitFor([&] { return done; }, 30000));
    EXPECT_TRUE(m_shared.isEmpty());
    EXPECT_EQ(entriesWith(row(marked), "Client link issued"), 0);
}

// Stands in for the preview window: it says it is there, keeps each request and answers yes at
// once, so the test gets the finished PDF without a dialog to close.
class RecordingSnagPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(request);
        co_return true;
    }
    std::vector<PdfReviewRequest> shown;
};

TEST_F(MobileSnagListScreenTest, aListPrintsAsOneRegisteredPdfOnceItsPhotosHaveLoaded) {
    auto preview = std::make_shared<RecordingSnagPreview>();
    // Bound to this test's scope, so the recorder is in place for each export made here.
    PdfOutputPreviewScope previewScope(preview);
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    // The register functions used below take a project id and no container, so they need the
    // process-wide client beside the fixture's own.
    auto global = std::make_unique<backend::SupabaseClient>(options);
    const QString token = QString::fromLatin1(m_owner.token);
    // The token is captured by value, as the client may ask for it long after this line.
    global->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
    backend::setSupabase(std::move(global));
    // Set right after the client is handed over, so TearDown removes it even if a check below ends
    // the test.
    m_usesGlobalClient = true;
    const QString drawing = insertDrawing("Ground floor", "DRG-001");
    insertSnag("Paint run on door", "SG-001",
               snagMeta("Handover snag list", "2025-03-03",
                        Json{{"drawing_id", drawing.toStdString()}, {"location_x", 0.3}, {"location_y", 0.4}}),
               Json{{"linked_commercial_reference", drawing.toStdString()}});
    // A list whose photo is still in storage (and cannot be fetched) cannot be printed yet.
    insertSnag("Stored photo", "SG-002", snagMeta("Defects snag list", "2025-02-01"),
               Json{{"photo_urls", Json::array({"storage://project-media/" + m_project.toStdString() + "/missing.jpg"})}});
    openSnags(QSize(1280, 800));
    ASSERT_TRUE(waitFor([&] { return shownAll(QStringLiteral("snag-list-card")).size() == 2; }, 20000));
    // Returns after the first match, because the tap changes the page and the remaining cards may
    // be gone. With no match it does nothing, and the wait that follows it fails.
    const auto openList = [&](const QString& title) {
        for (QWidget* card : shownAll(QStringLiteral("snag-list-card"))) {
            if (childText(card, QStringLiteral("snag-list-card-title")) == title) {
                tap(card);
                return;
            }
        }
    };
    openList(QStringLiteral("Defects snag list"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-list-pdf")) != nullptr; }));
    click(QStringLiteral("snag-list-pdf"));
    EXPECT_TRUE(snackBarShows(QStringLiteral("Some photos are still loading. Retry photos before exporting this report.")));
    // The refusal must come before any preview is asked for, so nothing incomplete is shown.
    EXPECT_TRUE(preview->shown.empty());
    click(QStringLiteral("mobileItemsBack"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-overview")) != nullptr; }));
    openList(QStringLiteral("Handover snag list"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-list-pdf")) != nullptr; }));
    click(QStringLiteral("snag-list-pdf"));
    // One request for the whole list; the longer wait covers loading the pictures and building the
    // document.
    ASSERT_TRUE(waitFor([&] { return preview->shown.size() == 1u; }, 60000));
    const QByteArray bytes = preview->shown.at(0).bytes;
    // Starts at a value that is not success, so a tool that never ran cannot pass the check.
    int exitCode = -1;
    const QString check = corvane::testing::popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, bytes, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    // Line breaks and repeated spaces are joined into single ones, so a title that wraps in the
    // PDF is still found.
    const QString pdfText = corvane::testing::popplerOutput(QStringLiteral("pdftotext"), {}, bytes).simplified();
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Handover snag list - 03.03.25"))) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Paint run on door"))) << pdfText.toStdString();
    QList<issued_documents::ReportExportLogEntry> issued;
    ASSERT_TRUE(waitFor(
        [&] {
            // The log is read again at each try until exactly one entry is there; the refused
            // export of the other list must have left none.
            issued = async::runToCompletion(issued_documents::loadReportExportLog(m_project), 30s);
            return issued.size() == 1;
        },
        20000));
    // The upload is waited for on its own after the log entry, with a longer limit.
    EXPECT_TRUE(waitFor([&] { return corvane::testing::uploadedIssuedDocuments(m_project) == 1; }, 60000))
        << corvane::testing::uploadedIssuedDocuments(m_project) << " of 1 in the shared register";
    // Built from the project name, the list title and the list's short date, in lower case with
    // dashes.
    EXPECT_EQ(issued.at(0).fileName(), QStringLiteral("elm-court-handover-snag-list-03-03-25.pdf"));
}

TEST_F(MobileSnagListScreenTest, aSnagWithItsPhotoSavedAfterTheBackendStoppedIsListedAtOnceAndLandsOnceWhenItIsBack) {
    // A backend process of the test's own, so it can be stopped and started without taking away
    // the one the fixture uses. The fixture reads the saved row back at the end, so both work on
    // the same data.
    corvane::testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    backend::SupabaseClientOptions options;
    options.url = QUrl(backend.url());
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient client(options);
    ProviderContainer live;
    corvane::testing::actAsWorkspaceMember(live, client, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
    live.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
    auto queue = live.read(actions::offlineActionQueueProvider);
    async::runToCompletion(queue->initialise(), 30s);
    m_clock.setNow(DateTime::fromQDateTime(QDateTime::currentDateTime()));
    // Opened while the service still runs, so the page has loaded its empty list and the signed-in
    // state is real before the connection goes.
    openSnagsIn(live, QSize(390, 844));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-empty")) != nullptr; }));

    // From here on each request of this page fails, although the network still reports Wifi.
    backend.stop();
    click(QStringLiteral("snag-add"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-list-start")) != nullptr; }));
    click(QStringLiteral("snag-list-start-add"));
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    m_picker->picks.push_back({corvane::testing::plainJpeg(Qt::darkRed, {800, 600}, QStringLiteral("/tmp/snag-offline.jpg"))});
    click(QStringLiteral("photoRowAdd"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("photoRowThumbnail-1")) != nullptr; }));
    type(QStringLiteral("snag-title"), QStringLiteral("Skirting chipped by the door"));
    click(QStringLiteral("snag-save"));
    ASSERT_TRUE(waitFor([&] { return !sheetOpen(); }, 30000));
    // The closed sheet could also mean that the write was dropped, so the queue is checked for it.
    ASSERT_EQ(queue->pendingCount(), 1);

    // Listed at once under its local id, with its photo, not only counted as waiting.
    EXPECT_TRUE(waitFor([&] { return shownAll(QStringLiteral("snag-list-card")).size() == 1; }, 20000));
    EXPECT_TRUE(waitFor([&] { return text(QStringLiteral("snag-lists-caption")) == u"Snag Lists (1)"; }))
        << text(QStringLiteral("snag-lists-caption")).toStdString();
    shoot(QStringLiteral("mobile-snags-saved-offline"));

    // The client was built with the first address and is used again, so the process has to come
    // back at the same one.
    ASSERT_TRUE(backend.start());
    // Sends the waiting write without waiting for a timer, as no sync loop is built in this test.
    async::runToCompletion(live.read(actions::projectActionItemsRepositoryProvider)->flushPendingWrites(m_workspace, true), 30s);
    EXPECT_EQ(queue->pendingCount(), 0);
    const Json saved = rows(QStringLiteral("category = 'Snag'"));
    // Exactly one record: neither the failed first try nor the replay may leave a second. The
    // photo must arrive with it.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["title"], "Skirting chipped by the door");
    EXPECT_EQ(saved[0]["photo_urls"].size(), 1u);
    // The page uses the container declared in this test, so it is deleted before that container
    // ends.
    delete m_host;
    m_host = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A photo adds to the height of the form, and the fields must not pay for it. The test attaches
// one and then compares each field's height with what Qt says the field asks for.
TEST_F(MobileSnagListScreenTest, theAddSnagFormKeepsItsFieldsWholeOnceAPhotoIsAttachedOnAWideScreen) {
    openSnags(QSize(1440, 870));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-empty")) != nullptr; }));
    click(QStringLiteral("snag-add"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-list-start")) != nullptr; }));
    click(QStringLiteral("snag-list-start-add"));
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    m_picker->picks.push_back({corvane::testing::plainJpeg(Qt::darkRed, {800, 600}, QStringLiteral("/tmp/snag-wide.jpg"))});
    click(QStringLiteral("photoRowAdd"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("photoRowThumbnail-1")) != nullptr; }));
    QCoreApplication::processEvents();
    shoot(QStringLiteral("mobile-snag-editor-photo-1440x870"));
    // The smaller hint is the least height that shows the content and the larger one the height
    // wanted, so the two messages tell a cut field from a squeezed one.
    for (const char* name : {"snag-title", "snag-area", "snag-owner", "snag-note"}) {
        auto* field = find<MobileTextField>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        EXPECT_GE(field->height(), field->minimumSizeHint().height()) << name << " is cut";
        EXPECT_GE(field->height(), field->sizeHint().height()) << name << " is squeezed";
    }
    // The due date is a button and not a text field, so it is looked up by another type and
    // checked apart from the loop.
    auto* due = find<QAbstractButton>(QStringLiteral("snag-due"));
    ASSERT_NE(due, nullptr);
    EXPECT_GE(due->height(), due->sizeHint().height()) << "the Due box keeps its height";
}

// On a phone-wide window every field of the form shows its whole hint and its whole line, before
// and after a photo is attached.
TEST_F(MobileSnagListScreenTest, theAddSnagFormShowsEveryHintWholeOnAPhoneWideWindow) {
    openSnags(QSize(420, 860));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-empty")) != nullptr; }));
    click(QStringLiteral("snag-add"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("snag-list-start")) != nullptr; }));
    click(QStringLiteral("snag-list-start-add"));
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    QCoreApplication::processEvents();
    auto* editor = find(QStringLiteral("snag-editor"));
    ASSERT_NE(editor, nullptr);
    shoot(QStringLiteral("mobile-snag-editor-420x860"));
    // The cut hints are joined into one string and compared with an empty one, so a failure lists
    // them by name.
    EXPECT_EQ(corvane::testing::hintsCutInTheirFields(editor).join(QStringLiteral("; ")).toStdString(), "");
    m_picker->picks.push_back({corvane::testing::plainJpeg(Qt::darkRed, {800, 600}, QStringLiteral("/tmp/snag-narrow.jpg"))});
    click(QStringLiteral("photoRowAdd"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("photoRowThumbnail-1")) != nullptr; }));
    QCoreApplication::processEvents();
    shoot(QStringLiteral("mobile-snag-editor-photo-420x860"));
    // The same editor is measured again, as the thumbnail changes the layout after the first
    // check.
    EXPECT_EQ(corvane::testing::hintsCutInTheirFields(editor).join(QStringLiteral("; ")).toStdString(), "");
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
