// The Potential Event Record dialog as a user works it, offscreen, over a company on the local
// backend: reached from the delay log's potential events tab, and opened directly with a callback
// that stores or fails. Correspondence files go to the backend's storage.
#include "features/reports/presentation/early_warning_notice_sheet/early_warning_notice_sheet.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/delay_logs/data/project_event_correspondence_repository.h"
#include "features/delay_logs/presentation/delay_log_page_company.h"
#include "features/delay_logs/presentation/event_record_hooks.h"
#include "features/delay_logs/presentation/project_delay_log_page.h"
#include "support/fake_clock.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "features/reports/presentation/early_warning_notice_sheet/event_record_pdf_hooks.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/platform/fake_print_service.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;
using actions::ProjectActionItem;

namespace {
namespace CORVANE_UNIT_ID {

// Only the header and end marker of a PDF, with no pages. The tests here store, list and delete
// these bytes, and none of them reads text back from them.
const QByteArray kNoticePdf = QByteArrayLiteral("%PDF-1.4\n% a notice\n%%EOF\n");

// The path is made up and nothing is written to disk, so the content comes from `bytes` alone.
// Passing an empty array gives the empty file that an upload is expected to skip.
OpenedFile noticeFile(const QString& name, QByteArray bytes = kNoticePdf) {
    return OpenedFile{name, QStringLiteral("/home/qs/letters/") + name, std::move(bytes)};
}

// Polls a shared flag every 10 ms and suspends in between, so the event loop keeps running. That
// lets a test hold a save open and still click and type in the dialog. If the flag is already true
// it returns without waiting.
QCoro::Task<void> waitUntil(const std::shared_ptr<bool>& released) {
    while (!*released) {
        QTimer tick;
        tick.setSingleShot(true);
        tick.start(10);
        co_await qCoro(tick).waitForTimeout();
    }
}

// Runs the dialog in a real window against a company on the backend. `open` hands the dialog a
// callback steered by shared state: `m_released` holds it, `m_failWith` makes it throw,
// `m_onCalled` observes its start and `m_saved` collects what it accepted. A test changes these
// between clicks, then calls `waitClosed` before it opens another dialog.
class EarlyWarningNoticeSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(1280, 900);
        m_window.show();
        // The ids come from the backend company, so uploads land under the project folder that
        // `storedObjects` lists. The names are the fixture's own and differ from the stored
        // project, which the delay log page shows as "Delayed job".
        m_project.id = m_company.project;
        m_project.workspaceId = m_company.workspaceId;
        m_project.projectName = QStringLiteral("Mill Lane");
        m_project.clientName = QStringLiteral("Mill Lane Homes");
        m_project.quantitySurveyorName = QStringLiteral("Sam QS");
    }
    // The order matters: the held callback is released first, then a dialog that is still open is
    // rejected, and only then is the pending show run to its end. Running the show before the
    // other two could wait on a dialog that nobody closes.
    void TearDown() override {
        *m_released = true;
        if (m_dialog && m_dialog->isVisible()) {
            m_dialog->reject();
        }
        // Empty when the dialog was opened from the delay log page, or when `waitClosed` has
        // already finished the show, so a show is not run twice.
        if (m_shown) {
            run(std::move(*m_shown));
        }
        // The fault rule goes before the fixture is destroyed, since rules set by the tests can
        // refer to local variables that no longer exist by now.
        m_company.proxy.setRule({});
        // The hooks are set through a free function and not held by the fixture, so they are
        // emptied here to keep one test's registration from reaching the next.
        delay_logs::setDelayLogEventRecordHooks({});
    }

    // Opens the dialog directly; `saved` receives each record the callback is given.
    EarlyWarningNoticeDialog* open(std::optional<ProjectActionItem> record = std::nullopt, QList<ProjectActionItem> siteRecords = {}) {
        EarlyWarningNoticeInputs inputs;
        inputs.project = m_project;
        inputs.siteRecords = std::move(siteRecords);
        inputs.defaults.companyName = QStringLiteral("Stone Build Ltd");
        inputs.record = std::move(record);
        // The callback captures copies of the shared pointers, not `this`. It therefore sees later
        // changes: a test can set `*m_failWith`, watch a save fail, clear it and press save again
        // in the same dialog.
        const std::shared_ptr<QList<ProjectActionItem>> saved = m_saved;
        const std::shared_ptr<QString> failWith = m_failWith;
        const std::shared_ptr<bool> released = m_released;
        const std::shared_ptr<std::function<void()>> onCalled = m_onCalled;
        // The steps have a fixed order: report the call, wait for the release, then fail or
        // record. A record reaches `m_saved` only on success, so its size counts the completed
        // saves and not the attempts.
        inputs.onSaved = [saved, failWith, released, onCalled](ProjectActionItem item) -> QCoro::Task<void> {
            if (*onCalled) {
                (*onCalled)();
            }
            co_await waitUntil(released);
            // Read after the wait, so the text that counts is the one set when the callback is
            // released. The thrown text is what the dialog appends to its own failure message.
            if (!failWith->isEmpty()) {
                throw std::runtime_error(failWith->toStdString());
            }
            saved->append(item);
        };
        // The task is kept because the show ends only when the dialog closes. `waitClosed` or
        // `TearDown` finishes it later.
        m_shown.emplace(showEarlyWarningNoticeSheet(&m_window, std::move(inputs)));
        m_dialog = qobject_cast<EarlyWarningNoticeDialog*>(waitForDialog(&m_window, "earlyWarningNoticeDialog"));
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // The caller gets null if the dialog did not appear.
        EXPECT_TRUE(m_dialog);
        return m_dialog;
    }
    // Waits for the dialog to close and its show to complete.
    bool waitClosed() {
        // `m_dialog` is a QPointer and turns null when the dialog is deleted, so a deleted dialog
        // counts as closed just like a hidden one.
        if (!waitFor([this] { return !m_dialog || !m_dialog->isVisible(); })) {
            return false;
        }
        // Being hidden is not the end: the show task may still have work left after the dialog
        // closes, so it is run to completion here. The reset then tells `TearDown` that nothing is
        // pending.
        if (m_shown) {
            run(std::move(*m_shown));
            m_shown.reset();
        }
        return true;
    }

    // Looks inside the current dialog only. A missing widget is reported as a test failure with
    // its name and returned as null, so this is not the way to check that something is absent.
    template<typename T>
    T* child(const QString& name) const {
        T* found = m_dialog ? m_dialog->findChild<T*>(name) : nullptr;
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(QLatin1String(name)); }
    // The short name gains the widget's suffix: "noticeStatus" looks up "noticeStatusChoice". The
    // text fields below do the same with "Input", so "noticeBrief" becomes "noticeBriefInput".
    QComboBox* combo(const char* name) const { return child<QComboBox>(QLatin1String(name) + QStringLiteral("Choice")); }
    QLineEdit* line(const char* name) const { return child<QLineEdit>(QLatin1String(name) + QStringLiteral("Input")); }
    QPlainTextEdit* lines(const char* name) const { return child<QPlainTextEdit>(QLatin1String(name) + QStringLiteral("Input")); }

    // Sends real key events and does not clear the field first. Typing "   " and later "Late
    // steel" into the same empty field leaves "   Late steel".
    static void type(QWidget* input, const QString& text) {
        input->setFocus();
        QTest::keyClicks(input, text);
    }
    // Selects everything and deletes it before typing, so the old text is replaced. An empty
    // `text` just clears the field.
    static void retype(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        if (!text.isEmpty()) {
            QTest::keyClicks(edit, text);
        }
    }
    // Moves through the options with the arrow keys as a user would, one step at a time towards
    // the target. It needs an enabled box, since the loop ends only when the selection reaches the
    // target. An unknown text fails before the loop starts.
    static void pick(QComboBox* box, const QString& text) {
        const int target = box->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        box->setFocus();
        while (box->currentIndex() != target) {
            QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        }
    }
    // Fills the four texts that a save requires and nothing else. Other tests compare against
    // these exact words, such as "Frame erection moves.", so a change here has to be matched
    // there.
    void fillRequired() const {
        type(lines("noticeBrief"), QStringLiteral("Late steel drawings"));
        type(lines("noticeDescription"), QStringLiteral("Steel drawings are two weeks late."));
        type(lines("noticeImpact"), QStringLiteral("Frame erection moves."));
        type(lines("noticeMitigation"), QStringLiteral("Chase the engineer by Friday."));
    }
    void press(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    // The answer must be queued before the click, because pressing the button is what asks the
    // fake file dialog for files.
    void upload(std::vector<OpenedFile> files) const {
        m_files->answer(std::move(files));
        press("noticeUploadPdf");
    }
    // Says only that no upload is running, not that one succeeded. A refused upload ends the wait
    // too, so callers check the listed names or the message afterwards.
    bool waitUploaded() const {
        return waitFor([this] { return m_dialog && !m_dialog->controller()->isUploading(); });
    }
    QStringList attachmentNames() const {
        QStringList names;
        for (auto* label : m_dialog->findChildren<QLabel*>(QStringLiteral("noticeAttachmentName"))) {
            names.append(label->text());
        }
        return names;
    }
    // Asks the storage table directly instead of the dialog, so it shows what the backend really
    // holds. The pattern "<project>/%" limits it to this project's folder, and the ordering makes
    // lists comparable.
    QStringList storedObjects() const {
        const Json rows = m_company.fixture.sql(
            QStringLiteral("SELECT name FROM storage.objects WHERE bucket_id = $1 AND name LIKE $2 ORDER BY name"),
            {QString::fromLatin1(delay_logs::kCorrespondenceBucket), m_company.project + QStringLiteral("/%")});
        QStringList names;
        for (const Json& row : rows) {
            names.append(json::toQString(row["name"].get<std::string>()));
        }
        return names;
    }
    // Puts a letter into storage before any dialog exists and returns its path, which
    // `loggedRecord` can then name as its own.
    QString storeFile(const QString& segment, const QString& name) const {
        const delay_logs::ProjectEventCorrespondenceRepository store;
        return run(store.uploadPdf(kNoticePdf, segment, name, m_company.project));
    }
    // A logged record with one stored letter.
    ProjectActionItem loggedRecord(const QString& storedPath) const {
        ProjectActionItem record;
        // A fixed id, repeated where a test stores a letter under this record's folder. The two
        // have to stay the same.
        record.id = QStringLiteral("11111111-2222-3333-4444-555555555555");
        record.projectId = m_company.project;
        record.workspaceId = m_company.workspaceId;
        record.reference = QStringLiteral("PE-003");
        record.title = QStringLiteral("Crane access");
        record.raisedAt = *DateTime::parse(QStringLiteral("2026-04-14T09:30:00Z"));
        // The dialog reads its fields back out of this text, so headings and blank lines are part
        // of the format. "NEC4" is deliberately outside the dialog's options, and the single
        // bullet accounts for the one affected item that shows as checked.
        record.details = QStringLiteral("Contract framework: NEC4\n\nDescription of matter / risk:\nCrane cannot reach the gable.\n\n"
                                        "This matter may affect:\n- the Completion Date\n\nPotential impact:\nTwo days.\n\n"
                                        "Proposed mitigation / action required:\nSmaller crane.");
        // The journal mixes an ordinary note with a letter entry. The dialog is expected to list
        // only the second, so `attachmentNames` gives just "Letter.pdf".
        record.clientJournal = {Json{{"type", "note"}},
                                Json{{"type", "project-event-correspondence"}, {"file_name", "Letter.pdf"},
                                     {"storage_path", storedPath.toStdString()}, {"uploaded_at", "2026-04-01T10:00:00.000Z"}}};
        return record;
    }

    // Local dates and times depend on the zone, so it is pinned before anything else is built.
    // Members are destroyed in reverse order: the window goes before the company it talks to, and
    // the zone goes last.
    ZoneScope m_london{"Europe/London"};
    DelayLogPageCompany m_company;
    InstalledDialogs m_installed;
    std::shared_ptr<FakeFileOpenDialog> m_files = FakeFileOpenDialog::install();
    QWidget m_window;
    projects::Project m_project;
    QPointer<EarlyWarningNoticeDialog> m_dialog;
    // Holds one show at a time. `open` would replace a show still pending, so a test closes the
    // first dialog before it opens a second.
    std::optional<QCoro::Task<void>> m_shown;
    std::shared_ptr<QList<ProjectActionItem>> m_saved = std::make_shared<QList<ProjectActionItem>>();
    std::shared_ptr<QString> m_failWith = std::make_shared<QString>();
    // True from the start, so saves go straight through unless a test sets it to false.
    std::shared_ptr<bool> m_released = std::make_shared<bool>(true);
    std::shared_ptr<std::function<void()>> m_onCalled = std::make_shared<std::function<void()>>();
};

TEST_F(EarlyWarningNoticeSheetTest, fromTheDelayLogsPotentialEventsTabANewRecordIsStoredWithItsLetter) {
    // The one existing record has number 12 under another, lower-case prefix. The new record is
    // still expected to be PE-013, so the numbering goes by the digits and carries on from 12 + 1.
    m_company.fixture.insert(QStringLiteral("project_action_items"),
                             Json{{"project_id", m_company.project.toStdString()}, {"reference", "ew-012"}, {"title", "Scaffold"},
                                  {"category", "Potential event"}, {"source", "Potential Event Record"}});
    registerEarlyWarningNoticeSheet();
    // The redirect returns no target, so the route is opened as asked.
    AppRouter router(appRoutes(), [](const RouteState&) { return std::optional<QString>(); });
    router.setContainer(&m_company.container);
    router.go(QStringLiteral("/projects/%1/delay-log").arg(m_company.project));
    QPointer<QWidget> page = router.buildPage(router.stackSize() - 1, &m_window);
    ASSERT_TRUE(qobject_cast<delay_logs::ProjectDelayLogPage*>(page.data()));
    page->resize(m_window.size());
    page->show();
    QWidget* tab = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // Every tab label shares one object name, so the text picks the tab. The click goes to the
        // label's parent, which is the tab itself.
        for (auto* label : page->findChildren<QLabel*>(QStringLiteral("eotEwnTabLabel"))) {
            if (label->text() == QStringLiteral("Potential events")) {
                tab = label->parentWidget();
            }
        }
        return tab != nullptr;
    }));
    QTest::mouseClick(tab, Qt::LeftButton);
    QPushButton* log = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // Looked up again on each poll, because the button may not exist yet or may still be
        // disabled while the page loads.
        log = page->findChild<QPushButton*>(QStringLiteral("potentialEventsLog"));
        return log && log->isEnabled() && log->isVisible();
    }));
    QTest::mouseClick(log, Qt::LeftButton);
    // The page opened this dialog, not `open`, so it has to be assigned by hand for the helpers to
    // work. `m_shown` stays empty.
    m_dialog = qobject_cast<EarlyWarningNoticeDialog*>(waitForDialog(&m_window, "earlyWarningNoticeDialog"));
    ASSERT_TRUE(m_dialog);
    EXPECT_EQ(child<QLabel>(QStringLiteral("noticeTitle"))->text(), QStringLiteral("Potential Event Record"));
    EXPECT_EQ(line("noticeReference")->text(), QStringLiteral("PE-013"));
    EXPECT_EQ(line("noticeSubject")->text(), QStringLiteral("Potential Event - Delayed job"));
    fillRequired();
    // The subject follows the brief as it is typed, without being edited itself.
    EXPECT_EQ(line("noticeSubject")->text(), QStringLiteral("Potential Event - Delayed job - Late steel drawings"));

    // The name has spaces and brackets to show how it is made fit for a path. Each run of them
    // becomes one hyphen, so "Notice to CA (signed).pdf" ends as "Notice-to-CA-signed-.pdf", while
    // the dialog keeps showing the original.
    upload({noticeFile(QStringLiteral("Notice to CA (signed).pdf"))});
    ASSERT_TRUE(waitUploaded());
    EXPECT_EQ(attachmentNames(), QStringList{QStringLiteral("Notice to CA (signed).pdf")});
    const QString recordId = m_dialog->controller()->form().recordId;
    // The record has no database id before it is saved, so its letters are stored under a
    // temporary id with this prefix.
    EXPECT_TRUE(recordId.startsWith(QStringLiteral("new-")));
    const QStringList objects = storedObjects();
    ASSERT_EQ(objects.size(), 1);
    EXPECT_TRUE(objects[0].startsWith(m_company.project + QLatin1Char('/') + recordId + QLatin1Char('/'))) << objects[0].toStdString();
    EXPECT_TRUE(objects[0].endsWith(QStringLiteral("-Notice-to-CA-signed-.pdf"))) << objects[0].toStdString();
    // The path is project/record/stamp-name. The first cut drops the two folders and the second
    // keeps what stands before the first hyphen, so "p/new-1/1776150000000000-Letter.pdf" gives
    // "1776150000000000".
    const QString stamp = objects[0].section(QLatin1Char('/'), 2).section(QLatin1Char('-'), 0, 0);
    EXPECT_EQ(stamp.size(), 16) << "microseconds since the epoch";

    press("noticeSave");
    ASSERT_TRUE(waitFor([this] { return !m_dialog || !m_dialog->isVisible(); }));
    const Json rows = m_company.fixture.sql(
        QStringLiteral("SELECT reference, category, status, client_journal::text AS journal FROM project_action_items "
                       "WHERE project_id = $1::uuid AND reference = 'PE-013'"),
        {m_company.project});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["category"], "Potential event");
    EXPECT_EQ(rows[0]["status"], "Logged only");
    // The saved row must name the very object that was uploaded, although that object sits under
    // the temporary id.
    EXPECT_TRUE(json::toQString(rows[0]["journal"].get<std::string>()).contains(objects[0]));

    // The delay log lists the record with its letter.
    QWidget* files = nullptr;
    // The page has to reload after the save, so the row is searched for until one with the new
    // title appears. The title is the brief, not the longer subject.
    ASSERT_TRUE(waitFor([&] {
        for (auto* row : page->findChildren<QWidget*>(QStringLiteral("potentialEventLoggedRow"))) {
            for (auto* title : row->findChildren<QLabel*>(QStringLiteral("potentialEventTitle"))) {
                if (title->text() == QStringLiteral("Late steel drawings")) {
                    files = row->findChild<QPushButton*>(QStringLiteral("potentialEventCorrespondence"));
                }
            }
        }
        return files != nullptr;
    }));
    QTest::mouseClick(files, Qt::LeftButton);
    QLabel* name = nullptr;
    ASSERT_TRUE(waitFor([&] {
        name = m_window.findChild<QLabel*>(QStringLiteral("correspondenceFileName"));
        return name != nullptr;
    }));
    EXPECT_EQ(name->text(), QStringLiteral("Notice to CA (signed).pdf"));
    // The page belongs to the window, which outlives this test's local router. Deleting it here
    // means the page goes before the router that built it.
    delete page;
}

TEST_F(EarlyWarningNoticeSheetTest, savingNeedsTheFourTextsAndAFailingCallbackKeepsEveryEntry) {
    open();
    // No site records were passed in, so the numbering starts at 1.
    EXPECT_EQ(line("noticeReference")->text(), QStringLiteral("PE-001"));
    press("noticeSave");
    EXPECT_EQ(snackBarText(m_dialog), QStringLiteral("Complete the brief, risk, impact and mitigation."));
    // Each of the four is marked where it stands, and the first is brought into view with the keyboard.
    const auto marked = [this](const char* name) {
        // Uses `findChild` directly, because a missing message is a valid answer here and `child`
        // would report it as a failure.
        auto* message = m_dialog->findChild<QLabel*>(QString::fromLatin1(name) + QStringLiteral("Error"));
        return message && message->isVisible();
    };
    for (const char* name : {"noticeBrief", "noticeDescription", "noticeImpact", "noticeMitigation"}) {
        EXPECT_TRUE(marked(name)) << name;
    }
    EXPECT_EQ(m_dialog->findChild<QLabel*>(QStringLiteral("noticeBriefError"))->text(), QStringLiteral("Enter the brief description."));
    EXPECT_TRUE(waitFor([this] { return lines("noticeBrief")->hasFocus(); }));
    auto* body = m_dialog->findChild<QScrollArea*>(QStringLiteral("noticeBody"));
    ASSERT_TRUE(body);
    // The field's rectangle is translated into the viewport's coordinates. Containing all of it
    // proves that the field is fully visible, not just partly scrolled in.
    const QRect briefShown(lines("noticeBrief")->mapTo(body->viewport(), QPoint(0, 0)), lines("noticeBrief")->size());
    EXPECT_TRUE(body->viewport()->rect().contains(briefShown)) << "the first blank text is in view";
    corvane::testing::saveScreenshot(m_dialog, QStringLiteral("early-warning-notice-required-marked"));
    // Three spaces count as blank, so this save must fail on the brief alone while the other marks
    // disappear.
    type(lines("noticeBrief"), QStringLiteral("   "));
    type(lines("noticeDescription"), QStringLiteral("Risk"));
    type(lines("noticeImpact"), QStringLiteral("Impact"));
    type(lines("noticeMitigation"), QStringLiteral("Fix"));
    press("noticeSave");
    EXPECT_EQ(snackBarText(m_dialog), QStringLiteral("Complete the brief, risk, impact and mitigation.")) << "a brief of spaces";
    EXPECT_TRUE(marked("noticeBrief")) << "a brief of spaces";
    EXPECT_FALSE(marked("noticeDescription"));
    EXPECT_FALSE(marked("noticeMitigation"));
    // Neither refused save reached the callback.
    EXPECT_TRUE(m_saved->isEmpty());

    type(lines("noticeBrief"), QStringLiteral("Late steel"));
    retype(line("noticeReference"), QString());
    *m_failWith = QStringLiteral("The network is unreachable.");
    press("noticeSave");
    // Waits for the start of the new message, because the earlier validation message may still be
    // showing just after the click.
    ASSERT_TRUE(waitFor([this] { return snackBarText(m_dialog).startsWith(QStringLiteral("The event record")); }));
    EXPECT_EQ(snackBarText(m_dialog), QStringLiteral("The event record could not be saved. The network is unreachable."));
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_TRUE(button("noticeSave")->isEnabled());
    EXPECT_EQ(button("noticeSave")->text(), QStringLiteral("Save event record"));
    // The entry stays exactly as typed, leading spaces included. The saved title further down is
    // trimmed to "Late steel".
    EXPECT_EQ(lines("noticeBrief")->toPlainText(), QStringLiteral("   Late steel"));
    EXPECT_EQ(lines("noticeMitigation")->toPlainText(), QStringLiteral("Fix"));

    m_failWith->clear();
    press("noticeSave");
    ASSERT_TRUE(waitClosed());
    ASSERT_EQ(m_saved->size(), 1);
    // An emptied reference falls back to the suggested one instead of being saved blank.
    EXPECT_EQ(m_saved->at(0).reference, std::optional<QString>(QStringLiteral("PE-001"))) << "a cleared reference";
    EXPECT_EQ(m_saved->at(0).title, QStringLiteral("Late steel"));
}

TEST_F(EarlyWarningNoticeSheetTest, whileSavingOnlyTheTextFieldsStayEditable) {
    open();
    fillRequired();
    *m_released = false;
    press("noticeSave");
    // The callback is now held in `waitUntil`, so the saving state lasts as long as the checks
    // below need it.
    ASSERT_TRUE(waitFor([this] { return m_dialog->controller()->isSaving(); }));
    EXPECT_EQ(button("noticeSave")->text(), QStringLiteral("Saving record..."));
    EXPECT_TRUE(child<QWidget>(QStringLiteral("noticeSaveSpinner"))->isVisible());
    for (const char* name : {"noticeSave", "noticeCancel", "noticeClose", "noticeDate", "noticeAffectPrices", "noticeAffectQuality"}) {
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    }
    for (const char* name : {"noticeFramework", "noticeStatus", "noticePurpose"}) {
        EXPECT_FALSE(combo(name)->isEnabled()) << name;
    }
    // Typed after save was pressed. It must change the field but not the record already handed to
    // the callback.
    type(lines("noticeImpact"), QStringLiteral(" More."));
    EXPECT_EQ(lines("noticeImpact")->toPlainText(), QStringLiteral("Frame erection moves. More.")) << "texts stay editable";
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    EXPECT_TRUE(m_dialog->isVisible()) << "nothing closes it while saving";
    saveScreenshotOver(&m_window, m_dialog, QStringLiteral("potential_event_record_saving"));
    *m_released = true;
    ASSERT_TRUE(waitClosed());
    ASSERT_EQ(m_saved->size(), 1);
    // The blank line directly after "moves." is the proof: had the later typing been included, "
    // More." would stand between them.
    EXPECT_TRUE(m_saved->at(0).details->contains(QStringLiteral("Potential impact:\nFrame erection moves.\n\n")))
        << "the record was built when the save was pressed";
}

TEST_F(EarlyWarningNoticeSheetTest, aStoredFrameworkOutsideTheOptionsShowsTheFirstAndIsSavedUnchanged) {
    // The path names no stored file. That is enough here, because this test never removes or opens
    // the letter.
    const ProjectActionItem record = loggedRecord(QStringLiteral("x/y/z.pdf"));
    open(record);
    // "NEC4" matches no option, so the box falls back to its first entry. What is shown and what
    // is stored differ from here on.
    EXPECT_EQ(combo("noticeFramework")->currentText(), QStringLiteral("Not set"));
    EXPECT_EQ(line("noticeReference")->text(), QStringLiteral("PE-003"));
    EXPECT_FALSE(button("noticeAffectPrices")->isChecked());
    EXPECT_TRUE(button("noticeAffectCompletion")->isChecked());
    EXPECT_EQ(lines("noticeDescription")->toPlainText(), QStringLiteral("Crane cannot reach the gable."));
    // Changes something other than the framework, so the save has a reason to rebuild the record
    // without the user having touched the box.
    type(lines("noticeBrief"), QStringLiteral(" now"));
    press("noticeSave");
    ASSERT_TRUE(waitClosed());
    ASSERT_EQ(m_saved->size(), 1);
    EXPECT_TRUE(m_saved->at(0).details->startsWith(QStringLiteral("Contract framework: NEC4\n\n")));

    // Opens the original record again, not the one just saved. This time the box is used, so the
    // choice must replace "NEC4".
    open(record);
    pick(combo("noticeFramework"), QStringLiteral("JCT"));
    QTest::mouseClick(button("noticeAffectQuality"), Qt::LeftButton);
    press("noticeSave");
    ASSERT_TRUE(waitClosed());
    ASSERT_EQ(m_saved->size(), 2);
    EXPECT_TRUE(m_saved->at(1).details->startsWith(QStringLiteral("Contract framework: JCT\n\n")));
    EXPECT_TRUE(m_saved->at(1).details->contains(QStringLiteral("- the quality or performance of the works")));
}

TEST_F(EarlyWarningNoticeSheetTest, thePickedDayReplacesTheDateAndKeepsTheTimeOfDay) {
    // Freezes the time, so a new record starts at a known moment. The seconds are not zero, which
    // would show up a time of day that was cut to the minute.
    FakeClock clock(DateTime::parse(QStringLiteral("2026-04-14T15:45:30")).value());
    open();
    EXPECT_EQ(button("noticeDate")->text(), QStringLiteral("Event / notification date: Tue 14 Apr"));
    press("noticeDate");
    QDialog* picker = waitForDialog(m_dialog, "corvaneDatePicker");
    ASSERT_TRUE(picker);
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2100, 1, 1));
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 4, 14));
    picker->reject();
    ASSERT_TRUE(waitFor([&] { return !picker->isVisible(); }));
    EXPECT_EQ(m_dialog->controller()->form().noticeDate, clock.now()) << "dismissal changes nothing";

    press("noticeDate");
    // The dismissed picker may still exist under the same name, so the search takes a visible one
    // instead of the first match.
    picker = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QDialog* shown : m_dialog->findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
            if (shown->isVisible()) {
                picker = shown;
            }
        }
        return picker != nullptr;
    }));
    picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(QDate(2026, 3, 2));
    picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm"))->click();
    ASSERT_TRUE(waitFor([this] { return button("noticeDate")->text() == QStringLiteral("Event / notification date: Mon 2 Mar"); }));
    // Compared in local time on purpose. London is on summer time on 14 April but not on 2 March,
    // so 15:45:30 is 14:45:30 UTC on the first day and 15:45:30 UTC on the second. Keeping the UTC
    // time would show 14:45:30.
    const QDateTime picked = m_dialog->controller()->form().noticeDate.toLocal().toQDateTime();
    EXPECT_EQ(picked.date(), QDate(2026, 3, 2));
    EXPECT_EQ(picked.time(), QTime(15, 45, 30));
}

TEST_F(EarlyWarningNoticeSheetTest, removedLettersAreDeletedOnlyOnceTheRecordIsStored) {
    // Stored under the id that `loggedRecord` uses, so this is a file the record already owned
    // before the dialog opened.
    const QString stored = storeFile(QStringLiteral("11111111-2222-3333-4444-555555555555"), QStringLiteral("Letter.pdf"));
    const ProjectActionItem record = loggedRecord(stored);

    open(record);
    EXPECT_EQ(attachmentNames(), QStringList{QStringLiteral("Letter.pdf")});
    EXPECT_EQ(child<QLabel>(QStringLiteral("noticeAttachmentUploaded"))->text(), QStringLiteral("Uploaded Wed 1 Apr"));
    EXPECT_EQ(child<QToolButton>(QStringLiteral("noticeRemoveAttachment"))->toolTip(), QStringLiteral("Remove PDF"));
    QTest::mouseClick(child<QToolButton>(QStringLiteral("noticeRemoveAttachment")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return attachmentNames().isEmpty(); }));
    press("noticeCancel");
    ASSERT_TRUE(waitClosed());
    // Nothing signals that a deletion did not happen, so the test allows 200 ms for a wrong one to
    // arrive before it looks.
    QTest::qWait(200);
    EXPECT_EQ(storedObjects(), QStringList{stored}) << "a cancelled removal leaves the file";

    *m_failWith = QStringLiteral("refused");
    open(record);
    QTest::mouseClick(child<QToolButton>(QStringLiteral("noticeRemoveAttachment")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return attachmentNames().isEmpty(); }));
    press("noticeSave");
    ASSERT_TRUE(waitFor([this] { return snackBarText(m_dialog).startsWith(QStringLiteral("The event record could not be saved.")); }));
    QTest::qWait(200);
    EXPECT_EQ(storedObjects(), QStringList{stored}) << "a failing callback deletes nothing";

    m_failWith->clear();
    // Filled at the very start of the callback, before the record counts as stored. It is captured
    // by reference, so the callback must run before this test ends, which `waitClosed` ensures.
    QStringList atCallback;
    *m_onCalled = [&] { atCallback = storedObjects(); };
    press("noticeSave");
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(atCallback, QStringList{stored}) << "still there while the record is stored";
    // Checked without polling: the deletion has to be finished by the time the show completes.
    EXPECT_TRUE(storedObjects().isEmpty());
    ASSERT_EQ(m_saved->size(), 1);
    EXPECT_FALSE(json::dump(Json(m_saved->at(0).clientJournal)).contains(stored));
}

TEST_F(EarlyWarningNoticeSheetTest, aPickIsStoredWholeOrNotAtAllAndUnsavedFilesAreCleanedUp) {
    open();
    int storageWrites = 0;
    // The counter goes up only for storage POSTs, because the conditions before it stop the
    // evaluation otherwise. The first file gets through and the second is refused, which leaves a
    // half-finished pick to undo.
    m_company.proxy.setRule([&storageWrites](const FaultProxy::Request& request) {
        if (request.isStorage() && request.method == "POST" && ++storageWrites == 2) {
            return FaultProxy::Fault::Refuse;
        }
        return FaultProxy::Fault::None;
    });
    upload({noticeFile(QStringLiteral("First.pdf")), noticeFile(QStringLiteral("Second.pdf"))});
    ASSERT_TRUE(waitUploaded());
    EXPECT_TRUE(snackBarText(m_dialog).startsWith(QStringLiteral("The PDF could not be uploaded. "))) << snackBarText(m_dialog).toStdString();
    EXPECT_TRUE(attachmentNames().isEmpty());
    // Polled, because the clean-up can still be running when the dialog stops reporting an upload.
    EXPECT_TRUE(waitFor([this] { return storedObjects().isEmpty(); })) << "the first file of the failed pick is deleted";
    m_company.proxy.setRule({});

    // One empty and one good file in the same pick: unlike a refused upload, an empty file does
    // not take the others down with it.
    upload({noticeFile(QStringLiteral("Empty.pdf"), QByteArray()), noticeFile(QStringLiteral("Kept.pdf"))});
    ASSERT_TRUE(waitUploaded());
    EXPECT_EQ(attachmentNames(), QStringList{QStringLiteral("Kept.pdf")}) << "an empty file is skipped silently";
    EXPECT_EQ(storedObjects().size(), 1);
    press("noticeClose");
    ASSERT_TRUE(waitClosed());
    EXPECT_TRUE(waitFor([this] { return storedObjects().isEmpty(); })) << "closing without saving deletes what it stored";
}

TEST_F(EarlyWarningNoticeSheetTest, aSaveDuringAnUploadKeepsTheLettersListedThen) {
    open();
    fillRequired();
    // Finished before the save, so this letter belongs in the record. The next one must not.
    upload({noticeFile(QStringLiteral("Listed.pdf"))});
    ASSERT_TRUE(waitUploaded());
    // Slows storage uploads by 600 ms, so that the second one is still under way when save is
    // pressed.
    m_company.proxy.setDelay(600);
    m_company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isStorage() && request.method == "POST" ? FaultProxy::Fault::Delay : FaultProxy::Fault::None;
    });
    upload({noticeFile(QStringLiteral("Late.pdf"))});
    ASSERT_TRUE(waitFor([this] { return button("noticeUploadPdf")->text() == QStringLiteral("Uploading..."); }));
    EXPECT_FALSE(button("noticeUploadPdf")->isEnabled());
    EXPECT_TRUE(child<QWidget>(QStringLiteral("noticeUploadSpinner"))->isVisible());
    QScrollBar* scroll = child<QScrollArea>(QStringLiteral("noticeBody"))->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    saveScreenshotOver(&m_window, m_dialog, QStringLiteral("potential_event_record_uploading"));
    press("noticeSave");
    ASSERT_TRUE(waitClosed());
    ASSERT_EQ(m_saved->size(), 1);
    const QString journal = json::dump(Json(m_saved->at(0).clientJournal));
    EXPECT_TRUE(journal.contains(QStringLiteral("Listed.pdf")));
    EXPECT_FALSE(journal.contains(QStringLiteral("Late.pdf")));
    // Polled because the slow upload can end after the dialog has closed. Its file must then go,
    // while the one the record lists stays.
    EXPECT_TRUE(waitFor([this] {
        const QStringList objects = storedObjects();
        return objects.size() == 1 && objects[0].endsWith(QStringLiteral("-Listed.pdf"));
    })) << "the late file, listed by no record, is deleted";
}

TEST_F(EarlyWarningNoticeSheetTest, anotherWorkspaceCannotStoreLettersForTheProject) {
    const TestUser stranger = m_company.stranger();
    // The repository takes no user argument, so acting as the stranger means switching the token
    // in use. Everything up to the switch back runs as that user.
    DelayLogsCompany::useToken(stranger.token, m_company.proxy);
    const delay_logs::ProjectEventCorrespondenceRepository store;
    EXPECT_ANY_THROW(run(store.uploadPdf(kNoticePdf, QStringLiteral("new-1"), QStringLiteral("x.pdf"), m_company.project)));
    // Back to the owner before anything else runs, so the remaining checks and the clean-up do not
    // act as the stranger.
    DelayLogsCompany::useToken(m_company.owner.token, m_company.proxy);
    EXPECT_TRUE(storedObjects().isEmpty());
}

TEST_F(EarlyWarningNoticeSheetTest, pairsStandSideBySideFrom720AndStackBelow) {
    const struct {
        int width;
        bool stacked;
        const char* screenshot;
    } cases[] = {{1280, false, "potential_event_record_1280"}, {700, true, "potential_event_record_700"}};
    for (const auto& testCase : cases) {
        // Resized before opening, because the dialog takes its size from the window.
        m_window.resize(testCase.width, 900);
        open(loggedRecord(QStringLiteral("p/r/1-Letter.pdf")));
        // The dialog leaves 48 pixels of the window free up to a fixed maximum. At 1280 that is
        // min(980, 1232) = 980, at 700 it is min(980, 652) = 652, and the height is min(820, 852)
        // = 820 both times.
        EXPECT_EQ(m_dialog->width(), std::min(980, testCase.width - 48));
        EXPECT_EQ(m_dialog->height(), std::min(820, 900 - 48));
        // Lets pending layout events run, since the positions read below are only right once the
        // rows have been laid out.
        QApplication::processEvents();
        for (QWidget* row : m_dialog->findChildren<QWidget*>(QStringLiteral("noticePairRow"))) {
            auto* first = row->layout()->itemAt(0)->widget();
            auto* second = row->layout()->itemAt(1)->widget();
            // The second widget starting lower than the first means stacked. Side by side, it does
            // not start lower.
            EXPECT_EQ(second->y() > first->y(), testCase.stacked) << testCase.width;
        }
        saveScreenshotOver(&m_window, m_dialog, QString::fromLatin1(testCase.screenshot));
        press("noticeCancel");
        ASSERT_TRUE(waitClosed());
    }
}

TEST_F(EarlyWarningNoticeSheetTest, theDelayLogsRecordPdfPrintsThroughTheRecordDocument) {
    InstalledPrintService installedPrinter;
    const std::shared_ptr<FakePrintService> printer = FakePrintService::install();
    // The status is stored as "sent outside corvane" but must print as "Sent to client". The row
    // has no journal, which is why the document says that no correspondence was uploaded.
    m_company.fixture.insert(QStringLiteral("project_action_items"),
                             Json{{"project_id", m_company.project.toStdString()}, {"reference", "PE-007"}, {"title", "Crane access"},
                                  {"category", "Potential event"}, {"source", "Potential Event Record"}, {"status", "sent outside corvane"},
                                  {"details", "Contract framework: NEC\n\nDescription of matter / risk:\nCrane cannot reach the gable."}});
    // Registered before the page is built, so that its PDF button has something to call.
    registerProjectEventRecordPdfs();
    auto* page = new delay_logs::ProjectDelayLogPage(m_company.container, nullptr, m_company.project, std::nullopt, std::nullopt, &m_window);
    page->resize(m_window.size());
    page->show();
    QPushButton* print = nullptr;
    ASSERT_TRUE(waitFor([&] {
        print = page->findChild<QPushButton*>(QStringLiteral("potentialEventRecordPdf"));
        return print && print->isEnabled();
    }));
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return printer->prints().size() == 1; }));
    const QStringList lines = pdfTextLines(printer->prints()[0].pdf);
    expectTextsInOrder(lines, {QStringLiteral("Delayed job"), QStringLiteral("Potential Event Record"), QStringLiteral("Sent to client"),
                               QStringLiteral("PE-007 | Crane access"), QStringLiteral("Contract framework"), QStringLiteral("NEC"),
                               QStringLiteral("Description of matter / risk"), QStringLiteral("Crane cannot reach the gable."),
                               QStringLiteral("No source PDF correspondence uploaded."),
                               QStringLiteral("Delayed job | PE-007 | Potential Event Record"), QStringLiteral("Page 1 of 1")});
    // The button is enabled again once printing has finished, so the page is not deleted in the
    // middle of it.
    ASSERT_TRUE(waitFor([&] { return page->findChild<QPushButton*>(QStringLiteral("potentialEventRecordPdf"))->isEnabled(); }));
    // Also lets a running load end before the page is deleted. The result is ignored, since this
    // is a pause and not a check.
    waitFor([&] { return !page->controller().isLoading(); });
    delete page;
}

} // namespace CORVANE_UNIT_ID
} // namespace
