// One photo of the photo log opened in its sheet on the local backend, used as a user at phone
// and desktop sizes: its own note, a marked-up copy in its place and deleting it, with the
// backend refusing where a failure must leave everything as it was.
#include "features/mobile/presentation/mobile_photo_detail_sheet.h"
#include "features/mobile/presentation/mobile_photo_log_visit_chooser.h"
#include "features/mobile/presentation/mobile_quick_site_visit_sheet.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/platform/scripted_photo_picker.h"
#include "support/record_ids.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::saveScreenshotOver;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// A data URL lets a record hold a picture without any upload. Base64 is plain ASCII, so fromLatin1
// loses nothing, and a different colour gives a different string, which keeps the photos of one
// record apart.
QString photoOf(const QColor& colour) {
    const auto picked = corvane::testing::plainJpeg(colour, {60, 40}, QStringLiteral("p.jpg"));
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(picked.bytes.toBase64());
}

// Each test gets its own user, workspace and project on the shared backend. Checks read the table
// by SQL, while the sheet works through m_container. open() starts the sheet's coroutine, and the
// helpers below it act on whatever m_dialog points to.
class MobilePhotoDetailSheetTest : public ::testing::Test {
protected:
    // The order matters from the client on: the member session and the fake network go into the
    // container before the offline queue is read from it, so what the queue takes from those
    // providers is the test's own.
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        m_owner = m_fixture.createUser(QStringLiteral("photodetail"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_projectId = m_fixture.createProject(m_workspace, QStringLiteral("Elm Court"), Json{{"status", "Active"}});
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
        // The cast to the base type gives the override the provider's value type, while m_network
        // keeps the fake's own type for the fixture.
        m_container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
        m_queue = m_container.read(actions::offlineActionQueueProvider);
        async::runToCompletion(m_queue->initialise(), 30s);
    }
    void TearDown() override {
        // The trigger goes before its function because PostgreSQL will not drop a function that a
        // trigger still uses. IF EXISTS lets this pass for tests that never called refuse(), and
        // it also clears up after a test that stopped before allow().
        m_fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items; DROP FUNCTION IF EXISTS %1();").arg(refusal()));
        delete m_host;
        // Widgets released with deleteLater would otherwise wait for an event loop. They are
        // destroyed here, while the container and client they were opened on still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closeAppPreferencesForTesting();
    }

    // The row is taken by value so that the project and workspace can be added to it. The returned
    // item is parsed from the inserted row, so it carries the id that the backend holds.
    actions::ProjectActionItem insertRecord(Json row) {
        row["project_id"] = m_projectId.toStdString();
        row["workspace_id"] = m_workspace.toStdString();
        return actions::ProjectActionItem::fromJson(m_fixture.insert(QStringLiteral("project_action_items"), row));
    }
    // Read straight from the table and not through the app's store, so a check sees what was
    // really saved. Oldest comes first: with a single record in the project, rows()[0] is that
    // record.
    Json rows() const {
        return m_fixture.sql(QStringLiteral("SELECT * FROM project_action_items WHERE project_id = $1::uuid ORDER BY created_at"),
                             {m_projectId});
    }
    // The trigger refuses this test's project alone: the table is shared with the tests beside it.
    QString refusal() const { return QStringLiteral("test_refuse_") + QString(m_projectId).remove(QLatin1Char('-')); }
    // `when` is the SQL event, such as UPDATE, and lands in the BEFORE clause. A delete has only
    // an OLD row, hence the CASE; it must also return OLD, since a BEFORE trigger returning null
    // silently skips the row. The project id loses its hyphens because the name is used unquoted:
    // 12 characters plus 32 stay under PostgreSQL's limit of 63.
    void refuse(const QString& when) {
        m_fixture.execute(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                         "IF (CASE WHEN TG_OP = 'DELETE' THEN OLD.project_id ELSE NEW.project_id END)::text = '%2' "
                                         "THEN RAISE EXCEPTION 'refused by test'; END IF; "
                                         "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$;"
                                         "DROP TRIGGER IF EXISTS %1 ON project_action_items;"
                                         "CREATE TRIGGER %1 BEFORE %3 ON project_action_items FOR EACH ROW EXECUTE FUNCTION %1();")
                              .arg(refusal(), m_projectId, when));
    }
    // Only the trigger is dropped. The function stays with nothing calling it until the next
    // refuse() replaces it or TearDown drops it.
    void allow() { m_fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items;").arg(refusal())); }

    // Opens photo `number` of `record` over a window of `size`, as a tile of the photo log does.
    void open(const actions::ProjectActionItem& record, int number, QSize size = {390, 844}) {
        // A test may open several sheets in turn; the earlier window goes first, so name lookups
        // cannot find widgets of the sheet before.
        delete m_host;
        m_closed = false;
        m_host = new QWidget();
        m_host->setObjectName(QStringLiteral("host"));
        m_host->setStyleSheet(QStringLiteral("QWidget#host { background: #0B1228; }"));
        m_host->resize(size);
        m_host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
        // Photo numbers count from 1 and the list from 0, so number 2 reads index 1. value() gives
        // an empty string for an index outside the list.
        MobilePhotoLogEntry entry{record, record.photoUrls.value(number - 1), number};
        // The lambda captures nothing: a coroutine's parameters are copied into its frame, whereas
        // captures would belong to this temporary lambda and be gone after the first suspension.
        // The container and the flag go in as pointers to fixture members.
        m_task = [](QWidget* context, ProviderContainer* on, MobilePhotoLogEntry shown, bool* closed) -> QCoro::Task<void> {
            co_await showPhotoDetailSheet(context, *on, shown);
            *closed = true;
        }(m_host, &m_container, entry, &m_closed);
        m_dialog = corvane::testing::waitForDialog(m_host, "mobileBottomSheet");
        ASSERT_NE(m_dialog, nullptr);
        // Visible is not enough: clicks aim at the centre of a button, so the sheet must have been
        // given its width by the layout first.
        ASSERT_TRUE(waitFor([&] { return sheet() && sheet()->isVisible() && sheet()->width() > 100; }));
    }
    MobilePhotoDetailSheet* sheet() const { return m_dialog ? m_dialog->findChild<MobilePhotoDetailSheet*>() : nullptr; }
    QString note() const { return sheet()->noteField()->text(); }
    // Replaces the note through key presses, as a user would. Delete is pressed separately because
    // keyClicks sends nothing for an empty text, and typeNote(QString()) has to leave an empty
    // field.
    void typeNote(const QString& text) {
        QPlainTextEdit* edit = sheet()->noteField()->textEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QApplication::processEvents();
    }
    // Looks only inside m_dialog, so a test that moves on to another sheet must point m_dialog at
    // it first.
    void click(const QString& name) {
        auto* button = m_dialog->findChild<QWidget*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
    }
    // Every top-level window is searched, since the bar may belong to the page or to a sheet. The
    // text must match exactly and show within three seconds.
    bool snackBarShows(const QString& text) const {
        return waitFor([&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                for (QLabel* bar : window->findChildren<QLabel*>(QStringLiteral("snackBarText"))) {
                    if (bar->isVisible() && bar->text() == text) {
                        return true;
                    }
                }
            }
            return false;
        }, 3000);
    }
    // Gathers every visible, non-empty label of the sheet and not the pills alone, so callers
    // should ask whether a text is contained and not compare the whole list.
    QStringList pillTexts() const {
        QStringList texts;
        for (QLabel* label : sheet()->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) {
                texts << label->text();
            }
        }
        return texts;
    }
    // Presses the sheet's delete button and waits for the question it raises, which belongs to the
    // sheet's window. The result may be null, so callers assert on it before use.
    QDialog* deleteDialog() {
        click(QStringLiteral("mobile-photo-detail-delete"));
        return corvane::testing::waitForDialog(sheet()->window(), "mobilePhotoDelete");
    }
    bool closed() { return waitFor([&] { return m_closed; }, 20000); }
    // Widgets waiting for their deferred delete are removed first so that they do not appear in
    // the picture.
    void shoot(const QString& name, QWidget* over = nullptr) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        saveScreenshotOver(m_host, over ? over : m_dialog, name);
    }

    // Declared first, so it is set up before the other members and destroyed after them.
    corvane::testing::TempAppData m_appData;
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-05-01T09:00:00")).value()};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_projectId;
    // Declared before the container, which was handed this client by reference: members are
    // destroyed in reverse order, so the container goes first.
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    std::shared_ptr<actions::OfflineActionQueue> m_queue;
    QWidget* m_host = nullptr;
    QDialog* m_dialog = nullptr;
    // Holds the running sheet's task beyond open(), which returns while the sheet is still
    // showing.
    QCoro::Task<void> m_task;
    bool m_closed = false;
};

// One sheet goes through cancel, a refused delete and a successful one, which also shows that it
// can be used again after a failure.
TEST_F(MobilePhotoDetailSheetTest, deletingPhotoTwoOfASnagKeepsTheOtherNotesWithTheirPhotos) {
    const QString red = photoOf(Qt::red), green = photoOf(Qt::green), blue = photoOf(Qt::blue);
    const actions::ProjectActionItem snag = insertRecord(Json{{"category", "Snag"}, {"title", "Cracked sill"}, {"reference", "SN-003"},
                                                              {"created_at", "2026-04-30T14:05:00Z"},
                                                              {"photo_urls", Json::array({red.toStdString(), green.toStdString(), blue.toStdString()})},
                                                              {"evidence_note", "Photo 1: crack\nPhoto 2: lintel\nPhoto 3: sill"}});
    open(snag, 2);
    EXPECT_EQ(m_dialog->findChild<MobileBottomSheetShell*>()->titleLabel()->text(), QStringLiteral("Photo 2"));
    EXPECT_EQ(note(), QStringLiteral("lintel")) << "this photo's section only";
    EXPECT_NE(m_dialog->findChild<QWidget*>(QStringLiteral("mobile-photo-detail-image")), nullptr);
    const QStringList pills = pillTexts();
    EXPECT_TRUE(pills.contains(QStringLiteral("SN-003"))) << pills.join(u'|').toStdString();
    shoot(QStringLiteral("mobile-photo-detail-390x844"));

    // Cancel leaves everything; the backend refusing keeps the sheet open with the message.
    QDialog* dialog = deleteDialog();
    ASSERT_NE(dialog, nullptr);
    shoot(QStringLiteral("mobile-photo-delete-dialog-390x844"), dialog);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("mobilePhotoDeleteCancel")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(rows()[0]["photo_urls"].size(), 3u);
    // Removing one of several photos changes the record and keeps it, so the statement to refuse
    // is an UPDATE.
    refuse(QStringLiteral("UPDATE"));
    dialog = deleteDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("mobilePhotoDeleteConfirm")), Qt::LeftButton);
    EXPECT_TRUE(snackBarShows(QStringLiteral("Could not delete the photo. Please try again.")));
    EXPECT_FALSE(m_closed);
    // The message can appear while the sheet is still busy; the next delete is pressed only after
    // it has come to rest.
    ASSERT_TRUE(waitFor([&] { return !sheet()->isBusy(); }));
    EXPECT_EQ(rows()[0]["photo_urls"].size(), 3u);

    allow();
    dialog = deleteDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("mobilePhotoDeleteConfirm")), Qt::LeftButton);
    ASSERT_TRUE(closed());
    // Polled, so the check does not rely on the sheet closing strictly after the write has landed.
    ASSERT_TRUE(waitFor([&] { return rows()[0]["photo_urls"].size() == 2u; }));
    const Json saved = rows()[0];
    // The record store tidies what it saves into full sentences.
    EXPECT_EQ(saved["evidence_note"], "Photo 1: crack\nPhoto 2: sill.") << "the third photo's note follows it to number 2";
    EXPECT_EQ(saved["reference"], "SN-003");
}

// Both records share title, category and tags and differ in reference and picture, so the delete
// has to find its record by identity. The DELETE trigger also tells which statement is sent: an
// UPDATE that emptied the list would pass it and no message would show.
TEST_F(MobilePhotoDetailSheetTest, deletingTheOnlyPhotoDeletesTheRecordAndLeavesOthersAlone) {
    const actions::ProjectActionItem other = insertRecord(Json{{"category", "Photo evidence"}, {"title", "Week 4"}, {"reference", "PH-002"},
                                                               {"tags", Json::array({"mobile", "photo-log"})},
                                                               {"photo_urls", Json::array({photoOf(Qt::green).toStdString()})}});
    const actions::ProjectActionItem single = insertRecord(Json{{"category", "Photo evidence"}, {"title", "Week 4"}, {"reference", "PH-001"},
                                                                {"tags", Json::array({"mobile", "photo-log"})},
                                                                {"photo_urls", Json::array({photoOf(Qt::red).toStdString()})}});
    // Deletes are never queued: refused, the record and the sheet stay.
    refuse(QStringLiteral("DELETE"));
    open(single, 1, {1280, 800});
    shoot(QStringLiteral("mobile-photo-detail-1280x800"));
    QDialog* dialog = deleteDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("mobilePhotoDeleteConfirm")), Qt::LeftButton);
    EXPECT_TRUE(snackBarShows(QStringLiteral("Could not delete the photo. Please try again.")));
    EXPECT_EQ(rows().size(), 2u);
    allow();
    ASSERT_TRUE(waitFor([&] { return !sheet()->isBusy(); }));
    dialog = deleteDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("mobilePhotoDeleteConfirm")), Qt::LeftButton);
    ASSERT_TRUE(closed());
    ASSERT_TRUE(waitFor([&] { return rows().size() == 1u; }));
    EXPECT_EQ(rows()[0]["id"].get<std::string>(), other.id.toStdString());
    EXPECT_EQ(rows()[0]["reference"], "PH-002") << "no renumbering of other records";
}

// Three sheets in a row on one record, each opened on the row as the one before left it: add a
// note, empty a note, replace a picture. The first and third photos are the same picture.
TEST_F(MobilePhotoDetailSheetTest, noteSavesAndMarkedUpCopiesTakeThePhotosPlace) {
    const QString red = photoOf(Qt::red), green = photoOf(Qt::green);
    const actions::ProjectActionItem record = insertRecord(Json{{"category", "Snag"}, {"title", "Door"}, {"reference", "SN-004"},
                                                                {"photo_urls", Json::array({red.toStdString(), green.toStdString(), red.toStdString()})},
                                                                {"evidence_note", "Seen from the scaffold\nPhoto 1: hinge\nPhoto 3: frame"}});
    // Only free text for photo 2: the field starts empty; a refused save keeps the sheet.
    open(record, 2);
    // The stored note has sections for photos 1 and 3 and a line of free text. That free line must
    // not be offered as photo 2's note.
    EXPECT_EQ(note(), QString());
    // The spaces at both ends are typed on purpose; the saved section below has lost them.
    typeNote(QStringLiteral(" handle loose "));
    refuse(QStringLiteral("UPDATE"));
    click(QStringLiteral("mobile-photo-detail-save"));
    EXPECT_TRUE(snackBarShows(QStringLiteral("The photo could not be saved. Please try again.")));
    ASSERT_TRUE(waitFor([&] { return !sheet()->isBusy(); }));
    EXPECT_FALSE(m_closed);
    allow();
    click(QStringLiteral("mobile-photo-detail-save"));
    ASSERT_TRUE(closed());
    // A new section goes last; the record store tidies it into a sentence.
    ASSERT_TRUE(waitFor([&] { return rows()[0]["evidence_note"] != "Seen from the scaffold\nPhoto 1: hinge\nPhoto 3: frame"; }));
    // Photo 2 stands after Photo 3: sections keep the order in which they were written, not the
    // order of their numbers. Only the added last line gained a full stop; the older lines are
    // untouched.
    EXPECT_EQ(rows()[0]["evidence_note"], "Seen from the scaffold\nPhoto 1: hinge\nPhoto 3: frame\nPhoto 2: handle loose.");

    // An emptied note removes only that section.
    const actions::ProjectActionItem noted = actions::ProjectActionItem::fromJson(rows()[0]);
    // Opened on the row read back from the table, since the first `record` object still holds the
    // old note.
    open(noted, 1);
    EXPECT_EQ(note(), QStringLiteral("hinge"));
    typeNote(QString());
    click(QStringLiteral("mobile-photo-detail-save"));
    ASSERT_TRUE(closed());
    ASSERT_TRUE(waitFor([&] { return rows()[0]["evidence_note"] == "Seen from the scaffold\nPhoto 3: frame\nPhoto 2: handle loose."; }))
        << rows()[0]["evidence_note"];

    // The marked-up copy takes photo 2's place, saved with the edited note. (Where a picture held
    // twice goes is in the domain table: saved photos get names of their own.)
    const actions::ProjectActionItem latest = actions::ProjectActionItem::fromJson(rows()[0]);
    open(latest, 2);
    typeNote(QStringLiteral("handle marked"));
    // The addresses are taken from the saved row and not from the pictures inserted above, because
    // saving may have given the photos new ones.
    const Json before = rows()[0]["photo_urls"];
    // Uploaded photos are named by the save time: a later save, a new name.
    m_clock.advance(std::chrono::minutes(5));
    const QString marked = photoOf(Qt::blue);
    // Called directly with a finished picture in place of drawing on the photo. The returned task
    // is kept in a variable while closed() runs the event loop that completes it.
    auto replaced = sheet()->replacePhoto(marked);
    ASSERT_TRUE(closed());
    EXPECT_TRUE(snackBarShows(QStringLiteral("Marked-up photo saved.")));
    // Index 1 is photo 2. Its address has to change while those at index 0 and 2 stay exactly as
    // they were.
    ASSERT_TRUE(waitFor([&] { return rows()[0]["photo_urls"][1] != before[1]; })) << rows()[0]["photo_urls"];
    EXPECT_EQ(rows()[0]["photo_urls"][0], before[0]);
    EXPECT_EQ(rows()[0]["photo_urls"][2], before[2]);
    // The note was typed but Save was not pressed: replacing the picture saves the pending text
    // with it.
    EXPECT_EQ(rows()[0]["evidence_note"], "Seen from the scaffold\nPhoto 3: frame\nPhoto 2: handle marked.");
}

// A picture that cannot be decoded must not keep the sheet from opening; a mark takes the
// picture's place.
TEST_F(MobilePhotoDetailSheetTest, anUndecodablePhotoShowsTheBrokenMark) {
    const actions::ProjectActionItem record = insertRecord(Json{{"category", "Photo evidence"}, {"title", "Week 1"}, {"reference", "PH-001"},
                                                                {"tags", Json::array({"mobile", "photo-log"})},
                                                                {"photo_urls", Json::array({"data:image/jpeg;base64,bm90IGEgcGhvdG8="})}});
    open(record, 1);
    EXPECT_NE(m_dialog->findChild<QWidget*>(QStringLiteral("mobile-photo-detail-broken")), nullptr);
    shoot(QStringLiteral("mobile-photo-detail-broken-390x844"));
}

// The "New Site Visit" sheet over a phone window, on `container`: what it returned once closed.
struct QuickVisitRun {
    // Needed beside the visit, because an empty visit alone could mean either a sheet still open
    // or one closed without creating anything.
    bool closed = false;
    std::optional<actions::ProjectActionItem> visit;
};

// One sheet takes three tries: a blank name stopped before any insert, an insert refused by the
// backend, and one that goes through.
TEST_F(MobilePhotoDetailSheetTest, quickVisitRefusesABlankNameRetriesWithANewIdAndCreates) {
    // The expected title below is built from the real current date, so the fake clock has to stand
    // on the same day.
    m_clock.setNow(DateTime::fromQDateTime(QDateTime::currentDateTime()));
    const Json row = m_fixture.sql(QStringLiteral("SELECT * FROM projects WHERE id = $1::uuid"), {m_projectId}).at(0);
    delete m_host;
    m_host = new QWidget();
    m_host->resize(390, 844);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
    // Shared between the test and the coroutine, so the coroutine still has somewhere to write if
    // a failed assertion ends the test early.
    auto run = std::make_shared<QuickVisitRun>();
    auto task = [](QWidget* context, ProviderContainer* on, projects::Project project, std::shared_ptr<QuickVisitRun> into)
        -> QCoro::Task<void> {
        into->visit = co_await showMobileQuickSiteVisitSheet(context, *on, project, {}, QStringLiteral("Week 4"));
        into->closed = true;
    }(m_host, &m_container, projects::Project::fromJson(row), run);
    m_dialog = corvane::testing::waitForDialog(m_host, "mobileBottomSheet");
    ASSERT_NE(m_dialog, nullptr);
    auto* sheet = m_dialog->findChild<MobileQuickSiteVisitSheet*>();
    ASSERT_NE(sheet, nullptr);
    auto* name = m_dialog->findChild<MobileTextField*>(QStringLiteral("mobile-quick-visit-name"));
    ASSERT_TRUE(waitFor([&] { return name->isVisible(); }));
    EXPECT_EQ(name->text(), QStringLiteral("Week 4"));
    EXPECT_EQ(name->lineEdit()->placeholderText(), QStringLiteral("e.g. Week 2"));
    EXPECT_EQ(m_dialog->findChild<MobileBottomSheetShell*>()->titleLabel()->text(), QStringLiteral("New Site Visit"));
    shoot(QStringLiteral("mobile-quick-visit-390x844"));

    // Gives an empty text both when the message widget is missing and when it is hidden, so one
    // wait covers either case.
    const auto message = [&] {
        auto* shown = m_dialog->findChild<MobileInlineSaveMessage*>(QStringLiteral("mobile-quick-visit-message"));
        return shown && shown->isVisible() ? shown->messageLabel()->text() : QString();
    };
    // Typing over the selection replaces the prefilled name with three spaces, which must count as
    // no name.
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), QStringLiteral("   "));
    click(QStringLiteral("mobile-quick-visit-create"));
    ASSERT_TRUE(waitFor([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), QStringLiteral("Enter a site visit name before continuing."));
    EXPECT_EQ(rows().size(), 0u);

    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Week 3"));
    refuse(QStringLiteral("INSERT"));
    click(QStringLiteral("mobile-quick-visit-create"));
    ASSERT_TRUE(waitFor([&] { return message() == QStringLiteral("The site visit could not be created. Check your connection and try again."); },
                        20000));
    // After a failure the button must be usable again and carry its normal label, or the user
    // could not retry.
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    EXPECT_EQ(sheet->saveButton()->text(), QStringLiteral("Create & Add Photos"));
    shoot(QStringLiteral("mobile-quick-visit-error-390x844"));
    allow();
    m_clock.advance(std::chrono::seconds(3));
    click(QStringLiteral("mobile-quick-visit-create"));
    ASSERT_TRUE(waitFor([&] { return run->closed; }, 20000));
    ASSERT_TRUE(run->visit.has_value());
    EXPECT_TRUE(corvane::testing::isPrefixedUuid(run->visit->id, QStringLiteral("mobile-site-report-"))) << run->visit->id.toStdString();
    // Exactly one row: the blank and the refused try left nothing behind.
    const Json saved = rows();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["title"], (QStringLiteral("Week 3 - Site visit - ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))).toStdString());
    EXPECT_EQ(saved[0]["source"], "Mobile Photo Log site visit");
    // The visit's latest journal entry starts with an empty list of photo records, not with the
    // field missing.
    EXPECT_EQ(saved[0]["client_journal"].back()["photo_record_ids"], Json::array());
}

// The sheet runs on a second container whose client points at a local port where no backend is
// expected to answer. The visit must then be kept in the offline queue and still be handed back to
// the caller.
TEST_F(MobilePhotoDetailSheetTest, quickVisitOfflineIsQueuedAndReturnedAsBuilt) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    // Declared before the container that refers to it, so it is destroyed after that container.
    backend::SupabaseClient unreachable(options);
    ProviderContainer offline;
    corvane::testing::actAsWorkspaceMember(offline, unreachable, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
    offline.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
    auto queue = offline.read(actions::offlineActionQueueProvider);
    async::runToCompletion(queue->initialise(), 30s);
    const Json row = m_fixture.sql(QStringLiteral("SELECT * FROM projects WHERE id = $1::uuid"), {m_projectId}).at(0);
    delete m_host;
    m_host = new QWidget();
    m_host->resize(1280, 800);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
    auto run = std::make_shared<QuickVisitRun>();
    auto task = [](QWidget* context, ProviderContainer* on, projects::Project project, std::shared_ptr<QuickVisitRun> into)
        -> QCoro::Task<void> {
        into->visit = co_await showMobileQuickSiteVisitSheet(context, *on, project, {}, QStringLiteral("Roof check"));
        into->closed = true;
    }(m_host, &offline, projects::Project::fromJson(row), run);
    m_dialog = corvane::testing::waitForDialog(m_host, "mobileBottomSheet");
    ASSERT_NE(m_dialog, nullptr);
    ASSERT_TRUE(waitFor([&] { return m_dialog->findChild<MobileQuickSiteVisitSheet*>()->isVisible(); }));
    shoot(QStringLiteral("mobile-quick-visit-1280x800"));
    click(QStringLiteral("mobile-quick-visit-create"));
    ASSERT_TRUE(waitFor([&] { return run->closed; }, 30000));
    ASSERT_TRUE(run->visit.has_value());
    ASSERT_EQ(queue->pendingCount(), 1);
    // The queued write and the returned visit must share one id, so that anything linked to the
    // returned visit refers to the record that will be saved later.
    EXPECT_EQ(queue->pendingWrites().first().item.id, run->visit->id);
    // The first 25 characters are the name (10), a separator (3), "Site visit" (10) and " -" (2).
    // The date after them is left out of the check.
    EXPECT_EQ(run->visit->title.left(25), QStringLiteral("Roof check - Site visit -"));
    // The window must go inside the test body. `offline` and `unreachable` are locals that end
    // before TearDown runs, and the sheet was opened on them.
    delete m_host;
    // Cleared so that TearDown's delete finds null and does not destroy the window twice.
    m_host = nullptr;
    m_dialog = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The chooser is opened twice on the same records: once to pick the visit that exists, once to
// make a new one through the quick visit sheet.
TEST_F(MobilePhotoDetailSheetTest, linkPhotosChoosesAnExistingVisitOrMakesANewOne) {
    m_clock.setNow(DateTime::fromQDateTime(QDateTime::currentDateTime()));
    const actions::ProjectActionItem week2 = insertRecord(Json{{"category", "Site meeting report"}, {"title", "Week 2 - Site visit - 05/05/2025"},
                                                               {"reference", "SN-001"}, {"tags", Json::array({"mobile", "site-report"})},
                                                               {"raised_at", "2025-05-05T09:00:00Z"}});
    const actions::ProjectActionItem snag = insertRecord(Json{{"category", "Snag"}, {"title", "Cracked sill"}, {"reference", "DF-001"}});
    const Json row = m_fixture.sql(QStringLiteral("SELECT * FROM projects WHERE id = $1::uuid"), {m_projectId}).at(0);
    delete m_host;
    m_host = new QWidget();
    m_host->resize(390, 844);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));

    // An existing visit: its row shows the raised date and the week.
    auto chosen = std::make_shared<QuickVisitRun>();
    // The records are passed by value, so the coroutine has its own list for as long as the
    // chooser is open.
    auto first = [](QWidget* context, ProviderContainer* on, projects::Project project, QList<actions::ProjectActionItem> records,
                    std::shared_ptr<QuickVisitRun> into) -> QCoro::Task<void> {
        into->visit = co_await choosePhotoLogSiteVisit(context, *on, project, records);
        into->closed = true;
    }(m_host, &m_container, projects::Project::fromJson(row), {snag, week2}, chosen);
    m_dialog = corvane::testing::waitForDialog(m_host, "mobileBottomSheet");
    ASSERT_NE(m_dialog, nullptr);
    ASSERT_TRUE(waitFor([&] { return m_dialog->findChild<QWidget*>(QStringLiteral("mobile-photo-visit-chooser"))->isVisible(); }));
    EXPECT_EQ(m_dialog->findChild<MobileBottomSheetShell*>()->titleLabel()->text(), QStringLiteral("Link Photos"));
    const QList<MobilePhotoVisitOption*> options = m_dialog->findChildren<MobilePhotoVisitOption*>();
    ASSERT_EQ(options.size(), 1) << "only the site report";
    EXPECT_EQ(options[0]->titleText(), QStringLiteral("Week 2 - Site visit - 05/05/2025"));
    EXPECT_EQ(options[0]->subtitleText(), QStringLiteral("5 May 2025 · Week 2"));
    EXPECT_NE(m_dialog->findChild<QLabel*>(QStringLiteral("mobile-photo-visit-heading")), nullptr);
    shoot(QStringLiteral("mobile-photo-visit-chooser-390x844"));
    QTest::mouseClick(options[0], Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return chosen->closed; }));
    ASSERT_TRUE(chosen->visit.has_value());
    EXPECT_EQ(chosen->visit->id, week2.id);

    // "New Site Visit": the quick visit sheet with the next week's name; its record comes back.
    auto made = std::make_shared<QuickVisitRun>();
    auto second = [](QWidget* context, ProviderContainer* on, projects::Project project, QList<actions::ProjectActionItem> records,
                     std::shared_ptr<QuickVisitRun> into) -> QCoro::Task<void> {
        into->visit = co_await choosePhotoLogSiteVisit(context, *on, project, records);
        into->closed = true;
    }(m_host, &m_container, projects::Project::fromJson(row), {snag, week2}, made);
    // Written out as a loop because the first chooser may still hang under the host, hidden,
    // waiting for its deletion. Only a visible dialog with the "new" button will do.
    ASSERT_TRUE(waitFor([&] {
        m_dialog = m_host->findChild<QDialog*>(QStringLiteral("mobileBottomSheet"));
        return m_dialog && m_dialog->isVisible() && m_dialog->findChild<QWidget*>(QStringLiteral("mobile-photo-visit-new"));
    }));
    click(QStringLiteral("mobile-photo-visit-new"));
    // The chooser and the quick visit sheet have the same object name, so the right dialog is told
    // by what it contains. m_dialog then moves to it for the clicks that follow.
    ASSERT_TRUE(waitFor([&] {
        for (QDialog* dialog : m_host->findChildren<QDialog*>(QStringLiteral("mobileBottomSheet"))) {
            if (dialog->isVisible() && dialog->findChild<MobileQuickSiteVisitSheet*>()) {
                m_dialog = dialog;
                return true;
            }
        }
        return false;
    }));
    auto* name = m_dialog->findChild<MobileTextField*>(QStringLiteral("mobile-quick-visit-name"));
    ASSERT_TRUE(waitFor([&] { return name->isVisible(); }));
    // The highest week among the records is 2, so the suggested name is the week after it.
    EXPECT_EQ(name->text(), QStringLiteral("Week 3"));
    click(QStringLiteral("mobile-quick-visit-create"));
    ASSERT_TRUE(waitFor([&] { return made->closed; }, 20000));
    ASSERT_TRUE(made->visit.has_value());
    EXPECT_TRUE(made->visit->title.startsWith(QStringLiteral("Week 3 - Site visit - ")));
    // Numbered after SN-001; the snag's DF-001 belongs to another series and does not count.
    EXPECT_EQ(made->visit->reference, QStringLiteral("SN-002"));
    delete m_host;
    m_host = nullptr;
    m_dialog = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
