// Opening a site record from the records page in the record editor and applying its answer,
// against the local backend.
#include "record_flows_fixture.h"

#include "core/async/tasks.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/commercial_breakdown_attachment_repository.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/temp_app_data.h"

#include <QFile>
#include <QPlainTextEdit>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::FaultProxy;
using corvane::testing::snackBarText;
using corvane::testing::waitFor;

// Sets only the three fields the tests look at; all others keep their defaults. The type is passed
// through as written, so a test can choose its spelling.
programme::ProgrammeTask programmeTask(const char* id, const char* name, const char* type) {
    programme::ProgrammeTask task;
    task.id = QString::fromUtf8(id);
    task.taskName = QString::fromUtf8(name);
    task.taskType = QString::fromUtf8(type);
    return task;
}

TEST_F(RecordFlowsPageTest,
       theEditorOffersTheProgrammesActivitiesAndOpensWithoutThemWhenTheRowsFailOrAreLate) {
    using Rows = std::function<QCoro::Task<QList<programme::ProgrammeTask>>(QString)>;
    // The section is written "Section" here and "section" in the cached document of the second
    // case. Neither may appear among the choices, so together the two cases require that sections
    // are left out whatever the capitals.
    const QList<programme::ProgrammeTask> answer = {programmeTask("a1", "Envelope", "Section"),
                                                    programmeTask("a2", "Brickwork", "task")};
    const Rows atOnce = [answer](QString) -> QCoro::Task<QList<programme::ProgrammeTask>> {
        co_return answer;
    };
    // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
    // exception is therefore kept in the task and comes out where the task is awaited; without
    // that line it would leave the call itself.
    const Rows failing = [](QString) -> QCoro::Task<QList<programme::ProgrammeTask>> {
        throw std::runtime_error("statusCode: 500");
        co_return {};
    };
    // Answers one second after the editor has stopped waiting. A coroutine lambda reads its
    // captures through the closure, so the closure has to be alive when the delay ends and answer
    // is read.
    const Rows late = [answer](QString) -> QCoro::Task<QList<programme::ProgrammeTask>> {
        co_await delay(std::chrono::seconds(6));
        co_return answer;
    };
    const struct Case {
        const char* name;
        Rows rows;
        std::optional<QString> cachedDocument;
        QStringList shown;
        // How often the rows may be asked for. The cached document expects 0: when the device has
        // the programme, the rows are not read at all.
        int rowReads;
        bool late = false;
    } cases[] = {
        {"rows, sections left out",
         atOnce,
         std::nullopt,
         {QStringLiteral("Not linked"), QStringLiteral("Brickwork")},
         1},
        {"the device's programme document first",
         atOnce,
         QStringLiteral(
             R"({"tasks":[{"id":1,"name":"Groundworks"},{"id":2,"name":"Frame","type":"section"}]})"),
         {QStringLiteral("Not linked"), QStringLiteral("Groundworks")},
         0},
        {"failing rows", failing, std::nullopt, {QStringLiteral("Not linked")}, 1},
        {"rows answering after 6 s", late, std::nullopt, {QStringLiteral("Not linked")}, 1, true},
    };
    insertRecord(QStringLiteral("Confirm lintel sizes"), QStringLiteral("Action"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cacheKey = programme::programmeStateCacheKey(m_projectId);
        // Each case sets or clears the cached document itself. If the second case's document
        // stayed, the two cases after it would offer Groundworks and never read the rows.
        async::runToCompletion(c.cachedDocument ? writeAppSetting(cacheKey, *c.cachedDocument)
                                                : removeAppSetting(cacheKey));
        m_programmeRows = c.rows;
        // The count is compared with a per-case figure, so it starts again before the page can ask
        // for rows.
        m_programmeRowReads = 0;
        openRecords();
        pressEdit(QStringLiteral("Confirm lintel sizes"));
        if (c.late) {
            // The read must have begun before the clock is moved. The editor may not be there yet,
            // because the answer is still outstanding.
            ASSERT_TRUE(waitFor([&] { return m_programmeRowReads == 1; }));
            EXPECT_EQ(m_host.findChild<QDialog*>(QStringLiteral("actionEditDialog")), nullptr)
                << "waits up to 5 s";
            // Five seconds end the wait while the answer is still one second away, so the editor
            // opens with "Not linked" alone. The two seconds added after the editor has closed
            // bring the clock to 7 s, past the answer at 6 s.
            m_clock.advance(std::chrono::seconds(5));
        }
        ActionEditDialog* editor = shownEditor();
        ASSERT_TRUE(editor);
        EXPECT_EQ(programmeChoices(editor), c.shown);
        EXPECT_EQ(m_programmeRowReads, c.rowReads);
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("actionEditCancel")),
                          Qt::LeftButton);
        // The old dialog has to be gone before the next round, which looks dialogs up by the same
        // object name.
        ASSERT_TRUE(waitFor([&] { return !m_host.findChild<QDialog*>(QStringLiteral("actionEditDialog")); }));
        // A late answer arriving now changes nothing.
        m_clock.advance(std::chrono::seconds(2));
    }
}

TEST_F(RecordFlowsPageTest, aSavedEditIsWrittenToTheRowAndARefusedOneSaysSo) {
    const Json inserted = insertRecord(QStringLiteral("Confirm lintel sizes"), QStringLiteral("Action"));
    const std::string id = text(inserted, "id");
    // The refused case comes first because it leaves the title as it was. The saved case renames
    // the record, and after that pressEdit could no longer find it by "Confirm lintel sizes".
    const struct Case {
        const char* name;
        bool refuse;
        QString typed;
        std::string stored;
    } cases[] = {
        {"refused", true, QStringLiteral("Lintels to grid C"), "Confirm lintel sizes"},
        {"saved", false, QStringLiteral("Lintels to grid D"), "Lintels to grid D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the PATCH on the records table is refused. Reads still pass, so the page loads and
        // the editor opens, and the failure falls on the save alone.
        m_company.proxy.setRule([refuse = c.refuse](const FaultProxy::Request& request) {
            return refuse && request.isTable("project_action_items") && request.method == "PATCH"
                       ? FaultProxy::Fault::Refuse
                       : FaultProxy::Fault::None;
        });
        // Removes a message left from the round before, so that a text read later belongs to this
        // round. In a round without a snack bar this deletes null, which does nothing.
        delete m_host.findChild<QWidget*>(QStringLiteral("snackBar"));
        openRecords();
        pressEdit(QStringLiteral("Confirm lintel sizes"));
        ActionEditDialog* editor = shownEditor();
        ASSERT_TRUE(editor);
        auto* title = editor->findChild<QLineEdit*>(QStringLiteral("actionEditTitle"));
        // With the old title selected the typed keys replace it; otherwise they would be added to
        // it.
        title->selectAll();
        QTest::keyClicks(title, c.typed);
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("actionEditSave")), Qt::LeftButton);
        if (c.refuse) {
            ASSERT_TRUE(waitFor([&] {
                return snackBarText(&m_host) == u"The record could not be saved. Please try again.";
            }));
        } else {
            // Waits for the page's own list to show the new title, so the save has reached the
            // page before the stored row is read.
            ASSERT_TRUE(waitFor([&] {
                const QList<ProjectActionItem> shown = shownRecords();
                return shown.size() == 1 && shown[0].title == c.typed;
            }));
        }
        // One row with the id from the insert means the save changed the record and did not add a
        // second one.
        const QList<Json> found = rows();
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(text(found[0], "id"), id);
        EXPECT_EQ(text(found[0], "title"), c.stored);
    }
}

TEST_F(RecordFlowsPageTest, evidenceUploadedInAnEditThatIsCancelledOrNotSavedIsDeletedAndASavedOneKept) {
    corvane::testing::InstalledDialogs installed;
    const std::shared_ptr<corvane::testing::FakeFileOpenDialog> files = corvane::testing::FakeFileOpenDialog::install();
    insertRecord(QStringLiteral("Lintel query"), QStringLiteral("RFI"));
    // Counts the stored attachments whose name starts with this project's id and a slash, so files
    // of other projects do not disturb the figures.
    const auto stored = [&] {
        return m_company.fixture
            .sqlValue(QStringLiteral("SELECT count(*) FROM storage.objects WHERE bucket_id = $1 AND name LIKE $2"),
                      {QString::fromLatin1(commercial::kCommercialAttachmentBucket), m_projectId + QStringLiteral("/%")})
            .toInt();
    };
    // The cases share one record and one bucket. The first three each go from 0 files to 1 and
    // back to 0, which the count of 1 after the next upload depends on; the saved case stays at 1
    // and so has to be last.
    const struct Case {
        const char* name;
        const char* press;
        bool refuse;
        int storedAfter;
    } cases[] = {
        {"cancelled", "actionEditCancel", false, 0},
        {"closed", "actionEditClose", false, 0},
        {"save refused", "actionEditSave", true, 0},
        {"saved", "actionEditSave", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_company.proxy.setRule([refuse = c.refuse](const FaultProxy::Request& request) {
            return refuse && request.isTable("project_action_items") && request.method == "PATCH"
                       ? FaultProxy::Fault::Refuse
                       : FaultProxy::Fault::None;
        });
        delete m_host.findChild<QWidget*>(QStringLiteral("snackBar"));
        openRecords();
        pressEdit(QStringLiteral("Lintel query"));
        ActionEditDialog* editor = shownEditor();
        ASSERT_TRUE(editor);
        OpenedFile file;
        file.name = QStringLiteral("Answer.pdf");
        file.path = QStringLiteral("/home/site/Answer.pdf");
        file.bytes = QByteArrayLiteral("%PDF-1.4 answer");
        files->answer({file});
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("rfiEvidenceUpload")), Qt::LeftButton);
        // Both halves are needed: before the upload starts nothing is uploading either, and the
        // list must hold the file by the time a button ends the edit.
        ASSERT_TRUE(waitFor([&] { return !editor->values().uploadingRfiEvidence && !editor->values().rfiEvidenceFiles.isEmpty(); },
                            30000));
        // The file is in the store while the editor is still open, before anything is saved.
        // Leaving without a save therefore has something to delete.
        EXPECT_EQ(stored(), 1);
        QTest::mouseClick(editor->findChild<QPushButton*>(QLatin1String(c.press)), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return stored() == c.storedAfter; }, 15000)) << stored();
        // Searches the whole row as text for the file name, so the check does not depend on which
        // column holds the evidence.
        const auto listsTheFile = [&] {
            const QList<Json> found = rows();
            return found.size() == 1 && QString::fromStdString(found[0].dump()).contains(QStringLiteral("Answer.pdf"));
        };
        if (c.storedAfter == 1) {
            EXPECT_TRUE(waitFor(listsTheFile, 15000));
        } else {
            // That something does not happen cannot be waited for, so the event loop runs for 200
            // ms to let an unwanted write arrive first.
            QTest::qWait(200);
            EXPECT_FALSE(listsTheFile());
        }
        EXPECT_EQ(rows().size(), 1);
    }
}

TEST_F(RecordFlowsPageTest, aDiaryRecordOpensTheDiaryDialogAndADeleteAskedForInTheEditorDeletes) {
    insertRecord(QStringLiteral("Diary of the day"), QStringLiteral("Daily site diary"),
                 Json{{"reference", "DSD-001"}});
    insertRecord(QStringLiteral("Confirm lintel sizes"), QStringLiteral("Action"));
    openRecords();
    // The loop below goes over one reading of the list, so both records have to be there before it
    // starts.
    ASSERT_TRUE(waitFor([&] { return shownRecords().size() == 2; }));
    for (ProjectActionItem item : shownRecords()) {
        if (item.category == kDailyDiaryCategory) {
            // Picks the diary by category, not by position. The task is not awaited, so the test
            // can go on to look for the dialog it opens.
            fireAndForget(m_page->showEditDialog(item));
        }
    }
    DailyDiaryDialog* diary = shownDiaryDialog();
    ASSERT_TRUE(diary);
    EXPECT_EQ(m_host.findChild<QDialog*>(QStringLiteral("actionEditDialog")), nullptr);
    diary->reject();

    pressEdit(QStringLiteral("Confirm lintel sizes"));
    ActionEditDialog* editor = shownEditor();
    ASSERT_TRUE(editor);
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("actionEditDelete")), Qt::LeftButton);
    QDialog* confirm = corvane::testing::waitForDialog(&m_host, "deleteActionItemDialog");
    ASSERT_TRUE(confirm);
    // The editor's delete button only asks; the row goes after this confirmation. The row that
    // remains must be the diary.
    press(confirm, "deleteActionItemConfirm");
    ASSERT_TRUE(waitFor([&] { return rows().size() == 1; }));
    EXPECT_EQ(text(rows().front(), "category"), "Daily site diary");
}

TEST_F(RecordFlowsPageTest, textTypedInTheEditorWhenTheAppDiesIsOfferedBackOnTheNextEditAndGoesOnceSaved) {
    const corvane::testing::TempAppData appData;
    // The preferences are closed and started again once the temporary app data is in place, so
    // that the test works on that and not on what was open before.
    closeAppPreferencesForTesting();
    corvane::async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(30));
    const Json inserted = insertRecord(QStringLiteral("Check lintel over D4"), QStringLiteral("Action"));
    // Reads the preferences file itself, not the values held in memory, since only the file
    // outlives the app. A file that cannot be opened counts as empty.
    const auto onDisk = [] {
        QFile file(appPreferencesFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString typed = QStringLiteral("Hairline crack to the lintel bearing, photographed from the landing.");

    openRecords();
    pressEdit(QStringLiteral("Check lintel over D4"));
    // A QPointer turns null when the dialog is destroyed, so the delete further down leaves no
    // dangling pointer before the next editor is assigned.
    QPointer<ActionEditDialog> editor = shownEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->findChild<QWidget*>(QStringLiteral("draftOffer")), nullptr);
    auto* details = editor->findChild<QPlainTextEdit*>(QStringLiteral("actionEditDetails"));
    details->setFocus();
    QTest::keyClicks(details, typed);
    // Nothing has been saved by the user yet. The draft must have reached the disk before the
    // editor is deleted, or there would be nothing to offer back.
    EXPECT_TRUE(waitFor([&] { return onDisk().contains(typed); }, 5000));

    // The app dies with the editor open; the next start reads the device again.
    delete editor.data();
    // Carries out every pending deleteLater now, so that nothing of the old editor remains when
    // the preferences close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeAppPreferencesForTesting();
    corvane::async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(30));

    openRecords();
    pressEdit(QStringLiteral("Check lintel over D4"));
    editor = shownEditor();
    ASSERT_TRUE(editor);
    auto* offer = editor->findChild<QLabel*>(QStringLiteral("draftOfferText"));
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->isVisible());
    EXPECT_TRUE(offer->text().startsWith(QStringLiteral("Unsaved text from "))) << offer->text().toStdString();
    // Looked up again, because the earlier field died with the first editor. It is empty: the
    // draft is only offered, and enters the field when Restore is pressed.
    details = editor->findChild<QPlainTextEdit*>(QStringLiteral("actionEditDetails"));
    EXPECT_EQ(details->toPlainText(), QString());
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("draftRestore")), Qt::LeftButton);
    EXPECT_FALSE(offer->isVisible());
    EXPECT_EQ(details->toPlainText(), typed);
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("actionEditSave")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return text(rows().at(0), "details") == typed.toStdString(); }))
        << text(rows().at(0), "details") << " / " << snackBarText(&m_host).toStdString();
    // The stored row alone is not enough; the draft must also leave the disk, or the next edit
    // would offer text that is already saved.
    EXPECT_TRUE(waitFor([&] { return !onDisk().contains(typed); }, 5000));
    EXPECT_EQ(text(rows().at(0), "id"), text(inserted, "id"));

    // Saved: the next edit opens without an offer.
    pressEdit(QStringLiteral("Check lintel over D4"));
    editor = shownEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->findChild<QWidget*>(QStringLiteral("draftOffer")), nullptr);
    // The editor goes first and the preferences close after it, both before appData is destroyed
    // at the end of the test.
    delete editor.data();
    closeAppPreferencesForTesting();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
