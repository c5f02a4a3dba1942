// The potential events tab as a user sees it on the page: the pending and logged lists, their
// controls, and deleting a record, against the local backend.
#include "submission_dialog_fixture.h"

#include "features/delay_logs/presentation/event_record_hooks.h"
#include "features/delay_logs/presentation/potential_events_tab.h"
#include "features/delay_logs/presentation/project_delay_log_page.h"
#include "features/issued_documents/data/report_export_register.h"
#include "support/screenshot.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTimer>
#include <QToolButton>

#include <qcoro/qcorotimer.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::delay_logs;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Shared steps for the tab tests: insert rows into the backend, open the page on them, then find
// widgets by object name. Rows go in before openPage so that the first load already contains them.
class PotentialEventsTabTest : public SubmissionDialogFixture {
protected:
    void TearDown() override {
        if (m_page) {
            // The page is deleted only after its controller has had the chance to finish loading,
            // and before the base fixture takes down what the page was built on.
            waitFor([this] { return !m_page->controller().isLoading(); });
            delete m_page;
        }
        SubmissionDialogFixture::TearDown();
    }

    // Takes the row by value because it stamps the fixture's project on it, which spares the tests
    // from repeating it. Returns the id given by the backend.
    QString insertRecord(Json row) {
        row["project_id"] = m_company.project.toStdString();
        return json::toQString(m_company.fixture.insert(QStringLiteral("project_action_items"), row)["id"].get<std::string>());
    }
    // Returns void because the ASSERT macros leave a function with a bare return.
    void openPage() {
        m_page = new ProjectDelayLogPage(m_company.container, nullptr, m_company.project, m_project, std::nullopt, &m_window);
        m_page->resize(m_window.size());
        m_page->show();
        // The logged heading marks the end of loading, as it appears even when there is nothing to
        // list; the pending heading would not do, since it is absent without candidates.
        ASSERT_TRUE(waitFor([this] { return m_page->findChild<QWidget*>(QStringLiteral("potentialEventsLoggedHeading")); }));
    }
    // Searches afresh on each call. Row pointers should not be held across a reload, which may
    // replace the widgets.
    QList<QWidget*> rows(const char* kind) const {
        return m_page->findChildren<QWidget*>(QLatin1String(kind));
    }
    static QString textOf(QWidget* within, const char* name) {
        auto* label = within->findChild<QLabel*>(QLatin1String(name));
        // A missing label gives a text that no expectation uses, so the comparison fails with a
        // readable value instead of dereferencing null.
        return label ? label->text() : QStringLiteral("<none>");
    }

    // Owned by the window through Qt parenting. The QPointer turns null if the page is destroyed
    // earlier, which is what TearDown tests for.
    QPointer<ProjectDelayLogPage> m_page;
};

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

TEST_F(PotentialEventsTabTest, pendingAndLoggedRecordsAreListedNewestFirstWithTheirLines) {
    // The padded, mixed-case category must still be recognised as a pending candidate, and the
    // blank owner must fall back to "Contract Administrator" in the row's line.
    insertRecord({{"reference", "DR-1"}, {"category", " Delay Risk "}, {"title", "Scaffold late"}, {"owner_name", "  "},
                  {"raised_at", "2026-04-01T09:00:00Z"}, {"details", "Scaffold supplier short of stock."}});
    // This row has neither category nor source and still belongs among the pending ones. Only the
    // first line of its owner is shown, so "Site office" must not appear after "To Jo Bloggs".
    insertRecord({{"reference", "ACT-9"}, {"title", "Newnham road closure"}, {"owner_name", "Jo Bloggs\r\nSite office"},
                  {"raised_at", "2026-04-03T09:00:00Z"}});
    // Of the three journal entries one counts as correspondence: the second has a blank path and
    // the third is of another type. The button therefore reads "Source PDFs (1)".
    insertRecord({{"reference", "PE-001"}, {"category", "Potential event"}, {"source", "Potential Event Record"}, {"title", "Crane failure"},
                  {"status", "Sent to client"}, {"raised_at", "2026-04-02T09:00:00Z"}, {"evidence_note", "Photos in the diary."},
                  {"client_journal", Json::array({Json{{"type", "project-event-correspondence"}, {"file_name", "Letter.pdf"},
                                                       {"storage_path", "p/letter.pdf"}, {"uploaded_at", "2026-04-02T10:00:00Z"}},
                                                  Json{{"type", "project-event-correspondence"}, {"file_name", "Lost.pdf"}, {"storage_path", " "}},
                                                  Json{{"type", "comment"}, {"storage_path", "p/other.pdf"}}})}});
    // An ordinary RFI belongs to neither list, so four inserted rows give two pending and one
    // logged.
    insertRecord({{"reference", "RFI-3"}, {"category", "RFI"}, {"title", "Steel sizes"}, {"raised_at", "2026-04-04T09:00:00Z"}});
    openPage();

    EXPECT_TRUE(textOf(m_page, "potentialEventsPendingCount").contains(QStringLiteral("Pending: <b>2</b>")));
    EXPECT_TRUE(textOf(m_page, "potentialEventsLoggedCount").contains(QStringLiteral("Logged: <b>1</b>")));
    const QList<QWidget*> pending = rows("potentialEventPendingRow");
    ASSERT_EQ(pending.size(), 2);
    // ACT-9 was inserted after DR-1 but was raised on 3 April, two days later, so it comes first.
    EXPECT_EQ(textOf(pending[0], "potentialEventTitle"), QStringLiteral("Newnham road closure"));
    EXPECT_EQ(textOf(pending[0], "potentialEventLine"), QStringLiteral("ACT-9 | Logged only | 03 Apr 2026 | To Jo Bloggs"));
    EXPECT_EQ(textOf(pending[1], "potentialEventLine"), QStringLiteral("DR-1 | Logged only | 01 Apr 2026 | To Contract Administrator"));
    EXPECT_TRUE(pending[1]->findChild<QWidget*>(QStringLiteral("potentialEventDetails")));

    const QList<QWidget*> logged = rows("potentialEventLoggedRow");
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(textOf(logged[0], "potentialEventLine"), QStringLiteral("PE-001 | Sent to client | 02 Apr 2026 | To Contract Administrator"));
    auto* files = logged[0]->findChild<QPushButton*>(QStringLiteral("potentialEventCorrespondence"));
    ASSERT_TRUE(files);
    EXPECT_EQ(files->text(), QStringLiteral("Source PDFs (1)")) << "entries without a path are not counted";
    EXPECT_TRUE(files->isEnabled());
    EXPECT_TRUE(textOf(logged[0], "potentialEventReference").contains(QStringLiteral("PE-001")));

    // Logging, editing and the record PDF wait for the event record service.
    EXPECT_FALSE(m_page->findChild<QPushButton*>(QStringLiteral("potentialEventsLog"))->isEnabled());
    // No hooks are installed in this test, so the controls that depend on them stay disabled,
    // while deleting and opening the source files remain possible.
    EXPECT_FALSE(pending[0]->findChild<QPushButton*>(QStringLiteral("potentialEventLogRecord"))->isEnabled());
    EXPECT_FALSE(logged[0]->findChild<QPushButton*>(QStringLiteral("potentialEventEdit"))->isEnabled());
    EXPECT_FALSE(logged[0]->findChild<QPushButton*>(QStringLiteral("potentialEventRecordPdf"))->isEnabled());
    EXPECT_TRUE(logged[0]->findChild<QToolButton*>(QStringLiteral("potentialEventDelete"))->isEnabled());
    saveScreenshot(m_page, QStringLiteral("potential_events_both_lists"));

    // Calls the reading function directly, without a page, to reach the fallbacks for a blank file
    // name and an unreadable time.
    const QList<ProjectEventAttachment> shown = potentialEventCorrespondence(
        [] {
            actions::ProjectActionItem item;
            item.clientJournal = {Json{{"type", "project-event-correspondence"}, {"file_name", " "}, {"storage_path", "p/a.pdf"},
                                       {"uploaded_at", "not a time"}}};
            return item;
        }());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].fileName, QStringLiteral("Correspondence.pdf"));
    // Equality works only because the fixture's clock gives the same time at both readings.
    EXPECT_EQ(shown[0].uploadedAt, m_clock.now()) << "an unreadable upload time reads as now";
}

TEST_F(PotentialEventsTabTest, withoutCandidatesOnlyTheEmptyLoggedListShows) {
    insertRecord({{"reference", "RFI-3"}, {"category", "RFI"}, {"title", "Steel sizes"}});
    openPage();
    // The pending section disappears completely when it has no rows, whereas the logged section
    // stays with a count of 0 and an explanatory line.
    EXPECT_FALSE(m_page->findChild<QWidget*>(QStringLiteral("potentialEventsPendingHeading")));
    EXPECT_TRUE(textOf(m_page, "potentialEventsLoggedCount").contains(QStringLiteral("Logged: <b>0</b>")));
    EXPECT_EQ(textOf(m_page, "potentialEventsNoneLogged"), QStringLiteral("No potential events have been logged yet."));
    saveScreenshot(m_page, QStringLiteral("potential_events_none"));
}

// Builds the tab directly from its inputs, so that the loading and failed states can be held still
// instead of being caught in passing on a live page.
TEST_F(PotentialEventsTabTest, loadingAndFailedListsSayWhy) {
    struct Case {
        AsyncValue<QList<actions::ProjectActionItem>> records;
        const char* label;
        const char* text;
        const char* screenshot;
    };
    const Case cases[] = {
        {AsyncValue<QList<actions::ProjectActionItem>>::loading(), "potentialEventsLoading", "Loading potential events...",
         "potential_events_loading"},
        {AsyncValue<QList<actions::ProjectActionItem>>::error(std::make_exception_ptr(std::runtime_error("offline"))),
         "potentialEventsFailed", "Potential events could not be loaded.", "potential_events_failed"},
    };
    // The failed case carries an exception reading "offline", but the user must see the fixed
    // sentence and not that text.
    for (const Case& c : cases) {
        PotentialEventsTabInputs inputs;
        inputs.siteRecords = c.records;
        // The callback does nothing, as this test only checks that the button is enabled and does
        // not press it.
        inputs.onNew = [] {};
        auto* tab = new PotentialEventsTab(inputs, &m_window);
        tab->resize(900, 300);
        tab->show();
        EXPECT_EQ(textOf(tab, c.label), QString::fromUtf8(c.text));
        EXPECT_TRUE(tab->findChild<QPushButton*>(QStringLiteral("potentialEventsLog"))->isEnabled()) << "logging still works";
        saveScreenshot(tab, QString::fromUtf8(c.screenshot));
        // The window would otherwise keep the tab as a child, and it would still be there behind
        // the next case.
        delete tab;
    }
}

TEST_F(PotentialEventsTabTest, deletingAsksFirstAndLeavesTheUploadedFilesInStorage) {
    // A real object is stored first and its path put in the journal, so the last check can tell
    // whether deleting the record also touched the file.
    const QString stored = storeFile(QStringLiteral("ewn"), QStringLiteral("Letter.pdf"));
    insertRecord({{"reference", "PE-004"}, {"source", "Potential Event Record"}, {"category", "Potential event"}, {"title", "Crane"},
                  {"client_journal", Json::array({Json{{"type", "project-event-correspondence"}, {"file_name", "Letter.pdf"},
                                                       {"storage_path", stored.toStdString()}}})}});
    openPage();
    ASSERT_EQ(rows("potentialEventLoggedRow").size(), 1);
    // Looks the row up on every press, then checks the question's wording before answering it, so
    // both the cancelled and the confirmed run cover the texts.
    const auto pressDelete = [this](bool confirm) {
        QTest::mouseClick(rows("potentialEventLoggedRow")[0]->findChild<QToolButton*>(QStringLiteral("potentialEventDelete")), Qt::LeftButton);
        // The click has to return while the question is open; a dialog that blocked inside the
        // click would keep the test from reaching this wait.
        QDialog* asking = waitForDialog(&m_window, "confirmDeleteRecordDialog");
        ASSERT_TRUE(asking);
        EXPECT_EQ(asking->findChild<QLabel*>(QStringLiteral("confirmDeleteRecordTitle"))->text(), QStringLiteral("Delete potential event?"));
        EXPECT_EQ(asking->findChild<QLabel*>(QStringLiteral("confirmDeleteRecordMessage"))->text(),
                  QStringLiteral("This removes PE-004 from the Project Event Register. Any correspondence already sent to the client will "
                                 "not be recalled."));
        auto* confirmButton = asking->findChild<QPushButton*>(QStringLiteral("confirmDeleteRecordConfirm"));
        EXPECT_EQ(confirmButton->text(), QStringLiteral("Delete event"));
        if (confirm) {
            QTest::mouseClick(confirmButton, Qt::LeftButton);
        } else {
            asking->reject();
        }
    };
    pressDelete(false);
    // There is no event to wait for when nothing should happen, so a short pause gives an unwanted
    // deletion time to show.
    QTest::qWait(200);
    EXPECT_EQ(rows("potentialEventLoggedRow").size(), 1) << "a cancelled delete keeps the record";
    // The database is checked as well as the list, since a row still on screen does not prove that
    // the record is still stored.
    EXPECT_EQ(m_company.fixture.sql(QStringLiteral("SELECT id FROM project_action_items WHERE project_id = $1::uuid"), {m_company.project}).size(), 1u);

    pressDelete(true);
    // Deletion finishes after the click returns, so the list is polled until empty before the
    // table is read.
    ASSERT_TRUE(waitFor([this] { return rows("potentialEventLoggedRow").isEmpty(); }));
    EXPECT_TRUE(m_company.fixture.sql(QStringLiteral("SELECT id FROM project_action_items WHERE project_id = $1::uuid"), {m_company.project}).empty());
    // Exactly the one uploaded object remains: deleting a record removes its row and leaves its
    // correspondence in storage.
    EXPECT_EQ(storedObjects(), QStringList{stored});
}

namespace {
namespace CORVANE_UNIT_ID {

// Produces a small real PDF in memory for the print test. The objects are declared so that each
// outlives the one writing into it: bytes, buffer, writer, painter.
QByteArray potentialRecordPdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(200, 400, QStringLiteral("Potential Event Record"));
    // Ending the painter completes the document. It must happen before the bytes are returned, as
    // the painter's destructor would run too late for that.
    painter.end();
    return bytes;
}

// For tests that install event record hooks. The hooks are set through a free function and not on
// the page, so they would last into later tests unless cleared.
class PotentialEventsWithHooksTest : public PotentialEventsTabTest {
protected:
    void TearDown() override {
        // The order matters: a hook still looping after a failed assertion is released first, then
        // the page is waited for and deleted, and only then are the hooks cleared.
        m_release = true;
        PotentialEventsTabTest::TearDown();
        setDelayLogEventRecordHooks({});
    }
    // Holds the fake notice sheet open until set to true, which lets a test act while an opening
    // is still in progress.
    bool m_release = false;
};

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

TEST_F(PotentialEventsWithHooksTest, aLoggedRecordIsStoredAndListedAndASecondOpenIsIgnoredMeanwhile) {
    insertRecord({{"reference", "PE-001"}, {"source", "Potential Event Record"}, {"category", "Potential event"}, {"title", "Crane"},
                  {"raised_at", "2026-04-02T09:00:00Z"}});
    int sheets = 0;
    DelayLogEventRecordHooks hooks;
    // This lambda is a coroutine, so its captures are read through the closure after each
    // resumption; the closure and the fixture must both outlive it.
    hooks.showEarlyWarningNoticeSheet = [this, &sheets](QWidget*, QList<actions::ProjectActionItem> records, programme::ProgrammeTitleDefaults,
                                                        std::optional<actions::ProjectActionItem> initial,
                                                        DelayLogEventRecordHooks::SaveRecord save, projects::Project project) -> QCoro::Task<void> {
        ++sheets;
        // EXPECT is used here because the ASSERT macros contain a plain return, which a coroutine
        // may not have. The sheet gets the one existing record, and no initial record because this
        // is a new entry, not an edit.
        EXPECT_EQ(records.size(), 1);
        EXPECT_FALSE(initial.has_value());
        // Polls every 10 ms by suspending, not blocking. The event loop keeps running, so the test
        // body can go on to click and finally set m_release.
        while (!m_release) {
            QTimer tick;
            tick.setSingleShot(true);
            tick.start(10);
            co_await qCoro(tick).waitForTimeout();
        }
        actions::ProjectActionItem record;
        // The ids come from the project handed to the hook. Category and source match those of
        // PE-001, which puts the new record in the logged list.
        record.projectId = project.id;
        record.workspaceId = project.workspaceId;
        record.reference = QStringLiteral("PE-002");
        record.category = QStringLiteral("Potential event");
        record.source = QStringLiteral("Potential Event Record");
        record.title = QStringLiteral("Ground water");
        // Later than PE-001's 2 April, so the new record must appear as the first logged row.
        record.raisedAt = DateTime::parse(QStringLiteral("2026-04-05T09:00:00Z")).value();
        // The record is passed without an id; the one on the returned copy shows that it was
        // stored.
        const actions::ProjectActionItem stored = co_await save(record);
        EXPECT_FALSE(stored.id.isEmpty());
    };
    // Installed before the page opens, and the log button is now enabled, unlike in the earlier
    // test without hooks.
    setDelayLogEventRecordHooks(hooks);
    openPage();
    auto* log = m_page->findChild<QPushButton*>(QStringLiteral("potentialEventsLog"));
    ASSERT_TRUE(log->isEnabled());
    QTest::mouseClick(log, Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] {
        // The button is looked up again on each poll and checked for null, because the page may
        // rebuild its widgets while opening.
        auto* shown = m_page->findChild<QPushButton*>(QStringLiteral("potentialEventsLog"));
        return shown && shown->text() == QStringLiteral("Opening...") && !shown->isEnabled();
    }));
    ASSERT_TRUE(waitFor([&sheets] { return sheets == 1; })) << "the dialog shows once its inputs are read";
    // The edit button stays enabled while the log button is not, so this click does reach the page
    // and has to be ignored there.
    auto* edit = rows("potentialEventLoggedRow")[0]->findChild<QPushButton*>(QStringLiteral("potentialEventEdit"));
    ASSERT_TRUE(edit->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton);
    // Leaves time for a second sheet to start, which would raise the count to 2.
    QTest::qWait(100);
    EXPECT_EQ(sheets, 1) << "an open while one runs is ignored";

    m_release = true;
    ASSERT_TRUE(waitFor([this] { return rows("potentialEventLoggedRow").size() == 2; }));
    EXPECT_EQ(textOf(rows("potentialEventLoggedRow")[0], "potentialEventTitle"), QStringLiteral("Ground water"));
    // Waited for separately, since the new row can show before the opening has ended and the
    // button has its normal label back.
    ASSERT_TRUE(waitFor([this] { return m_page->findChild<QPushButton*>(QStringLiteral("potentialEventsLog"))->text() == QStringLiteral("Log potential event"); }));
}

TEST_F(PotentialEventsWithHooksTest, reprintingTwiceGivesTwoRegisterEntriesForTheReference) {
    insertRecord({{"reference", "PE-007"}, {"source", "Potential Event Record"}, {"category", "Potential event"}, {"title", "Crane"},
                  {"owner_name", "Jo Bloggs"}});
    DelayLogEventRecordHooks hooks;
    // Returns its PDF at once without suspending, so the test depends only on the printing and
    // registering that follow.
    hooks.buildPotentialEventRecord = [](programme::ProgrammeTitleDefaults, actions::ProjectActionItem,
                                         projects::Project) -> QCoro::Task<QByteArray> { co_return potentialRecordPdf(); };
    setDelayLogEventRecordHooks(hooks);
    openPage();
    for (int run = 1; run <= 2; ++run) {
        QTest::mouseClick(rows("potentialEventLoggedRow")[0]->findChild<QPushButton*>(QStringLiteral("potentialEventRecordPdf")), Qt::LeftButton);
        // The print count must equal the run number, 1 and then 2, which shows that each click led
        // to a print of its own.
        ASSERT_TRUE(waitFor([&] { return m_printer->prints().size() == static_cast<size_t>(run); }));
        // A second click on a button that is still disabled would be lost, so the next run starts
        // only once it is enabled. The list can be empty during a reload, hence the check before
        // taking the first row.
        ASSERT_TRUE(waitFor([this] {
            const QList<QWidget*> rowsShown = rows("potentialEventLoggedRow");
            return !rowsShown.isEmpty() && rowsShown[0]->findChild<QPushButton*>(QStringLiteral("potentialEventRecordPdf"))->isEnabled();
        }));
    }
    // Counts what was registered, as the prints alone do not show that.
    int entries = 0;
    for (const issued_documents::ReportExportLogEntry& entry :
         run(issued_documents::loadReportExportLog(m_company.project))) {
        if (entry.reference() == QStringLiteral("PE-007")) {
            ++entries;
            // The reference appears in lower case in the file name, and both entries carry the
            // same name.
            EXPECT_EQ(entry.fileName(), QStringLiteral("delayed-job-pe-007-potential-event-record.pdf"));
            EXPECT_EQ(entry.reportType(), QStringLiteral("Potential Event Record"));
        }
    }
    // A reprint adds an entry of its own, even with the same reference and file name, and does not
    // replace the first.
    EXPECT_EQ(entries, 2);
}
