// A design register row as a user works on it, with the host's callbacks recording what they get.
#include "features/design/presentation/design_register_row.h"

#include "features/design/domain/design_vocabulary.h"

#include "core/sync/background_sync.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::waitFor;

// What the host's callbacks were given, and what they answer (after a short wait, as a save does).
struct Host {
    // Each entry is the whole change set of one save call, so the list's size also counts how
    // often the row saved.
    QList<Json> inlineSaves;
    QStringList updateSaves;
    QList<DesignRecordStatus> statusChanges;
    int edits = 0;
    int removals = 0;
    int assigns = 0;
    // Read when the wait is over and not when the callback is called, so a test sets it before it
    // clicks save. False stands for a save the host refused without throwing.
    bool answer = true;
};

// The shared pointer is taken by value so that the coroutine frame holds its own reference. The
// host then outlives the suspension even if the row and its callbacks are destroyed during the
// wait.
QCoro::Task<bool> answerLater(std::shared_ptr<Host> host) {
    co_await QCoro::sleepFor(80ms);
    co_return host->answer;
}

// A status save has no answer to give back: finishing means success, and only an exception means
// failure, as in failLater.
QCoro::Task<void> completeLater() {
    co_await QCoro::sleepFor(80ms);
}

QCoro::Task<void> failLater() {
    // The wait comes first so that a test can see the chip held before the failure reaches whoever
    // awaits the task.
    co_await QCoro::sleepFor(80ms);
    throw std::runtime_error("refused");
}

// The tests count on these exact texts. The update is 40 characters long, which is where the
// counter values come from, and the reference and revision are shown joined as "FS-001 P2". Change
// a text here and the literals in the tests must follow.
DesignRecord storedRecord(DesignRecordKind kind = DesignRecordKind::Brief) {
    DesignRecord record;
    record.id = QStringLiteral("rec-1");
    record.projectId = QStringLiteral("p-1");
    record.kind = kind;
    record.title = QStringLiteral("Confirm fire strategy with the fire engineer");
    record.package = QStringLiteral("Fire");
    record.owner = QStringLiteral("Dana Reyes");
    record.reference = QStringLiteral("FS-001");
    record.revision = QStringLiteral("P2");
    record.notes = QStringLiteral("Sprinkler tank position agreed at the last meeting.");
    record.evidence = QStringLiteral("https://docs.example.test/fs-001");
    record.currentUpdate = QStringLiteral("Awaiting comments from building control.");
    record.ribaStage = DesignStage::Technical;
    // Relative to today, so the record is never overdue unless a test sets an earlier date.
    record.dueDate = QDate::currentDate().addDays(10);
    record.version = 3;
    return record;
}

// The register page's set of options, recording into `host`.
DesignRegisterRowOptions registerOptions(const DesignRecord& record, const std::shared_ptr<Host>& host, bool inlineMode = true) {
    DesignRegisterRowOptions options;
    options.record = record;
    // With inlineMode false the callback stays unset, and that alone puts the row in read mode:
    // the columns become text and only the update can be typed.
    if (inlineMode) {
        options.inlineSave = [host](Json changes) {
            // Recorded before the wait starts, so the list grows as soon as the save is asked for,
            // while the answer comes 80 ms later. A test that needs the end of a save must also
            // look at inlineSaving().
            host->inlineSaves << changes;
            return answerLater(host);
        };
    }
    // Set in both modes. When inlineSave is present too, the row sends the update inside that one
    // change set and this callback is not used.
    options.updateSave = [host](QString text) {
        host->updateSaves << text;
        return answerLater(host);
    };
    options.updateLengthLimit = 500;
    options.updateHint = QStringLiteral("Add a meeting update\u2026");
    // The label is created under the panel it is given, so Qt's parent ownership deletes it. Its
    // object name is how the tests find it again inside the details.
    options.detailsBlock = [](QWidget* parent) {
        auto* link = new QLabel(QStringLiteral("Evidence link"), parent);
        link->setObjectName(QStringLiteral("hostEvidenceLink"));
        return link;
    };
    options.sectionLabel = designItemTypeWord(record.kind);
    options.edit = [host] { ++host->edits; };
    options.remove = [host] { ++host->removals; };
    // The task takes 80 ms to finish, which gives the tests a span in which the chip must be held
    // and the spinner shown.
    options.statusChange = [host](DesignRecordStatus status) {
        host->statusChanges << status;
        return completeLater();
    };
    options.showSectionLabel = true;
    options.showStageField = true;
    return options;
}

// A window the row stands in, `width` wide, as a register lays its rows out.
struct RowWindow {
    QWidget window;
    // The window owns the row as its child. The QPointer turns null when a test deletes the row
    // early, and the window then has no child left to delete a second time.
    QPointer<DesignRegisterRow> row;

    RowWindow(DesignRegisterRowOptions options, int width) {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(12, 12, 12, 12);
        row = new DesignRegisterRow(std::move(options), &window);
        layout->addWidget(row);
        layout->addStretch(1);
        window.resize(width, 720);
        window.show();
        // The 24 is the left and right margin of 12 each, so a window of 1200 gives the row at
        // least 1176 and one of 900 at least 876. Both conditions are needed: the width can be
        // right one layout pass before the row has switched between its one-line and its stacked
        // form.
        waitFor([&] { return row->width() >= width - 24 && row->isOneLine() == (row->width() >= DesignRegisterRow::kOneLineWidth); });
    }

    void type(QPlainTextEdit* input, const QString& text) {
        // A fatal assertion returns from this helper only; the calling test goes on with its next
        // line.
        ASSERT_TRUE(input);
        input->setFocus();
        // A text edit filled by the program has its cursor at the start, so without this move the
        // typed text would land in front of the stored one.
        input->moveCursor(QTextCursor::End);
        QTest::keyClicks(input, text);
    }
    void clearAndType(QPlainTextEdit* input, const QString& text) {
        ASSERT_TRUE(input);
        // Clearing goes through a real key press, so the row sees it as a user's edit. With an
        // empty text the field is simply left cleared.
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Delete);
        if (!text.isEmpty()) {
            type(input, text);
        }
    }
    // After the row's layout and its newly shown parts have settled.
    QString shot(const QString& name) {
        // The condition is never true, so this runs the event loop for the full 200 ms.
        waitFor([] { return false; }, 200);
        return corvane::testing::saveScreenshot(&window, name);
    }
};

void click(QAbstractButton* button) {
    ASSERT_TRUE(button);
    // A click on a hidden or disabled button would just do nothing, and the test would fail later
    // at a place that doesn't show why. The object name in the message tells which button it was.
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    // The delay passes before the press. It is longer than the double-click interval, so two
    // clicks in a row are not taken for a double click, and because it comes first, the state
    // right after the call is still that of a save just begun.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center(), QApplication::doubleClickInterval() + 50);
}

QStringList menuEntries(QToolButton* chip) {
    QStringList entries;
    for (QAction* action : chip->menu()->actions()) {
        // The tick marks the checked action, so one list comparison covers the entries, their
        // order and the current status.
        entries << action->text() + (action->isChecked() ? QStringLiteral(" \u2713") : QString());
    }
    return entries;
}

QString labelText(const QWidget* within, const char* name) {
    const auto* label = within->findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label gives a text no label has, so the comparison fails readably instead of going
    // through a null pointer.
    return label ? label->text() : QStringLiteral("<none>");
}

TEST(DesignRegisterRow, typingHoldsTheRowAndTheSyncBackUntilTheStoredTextIsBack) {
    auto host = std::make_shared<Host>();
    RowWindow shown(registerOptions(storedRecord(), host), 1200);
    DesignRegisterRow* row = shown.row;
    ASSERT_TRUE(row->isOneLine());
    EXPECT_FALSE(BackgroundSync::hasDrafts());
    EXPECT_FALSE(row->saveButton()->isVisible());
    EXPECT_TRUE(row->statusChip()->isEnabled());
    EXPECT_TRUE(row->editButton()->isEnabled());
    EXPECT_TRUE(row->deleteButton()->isEnabled());
    EXPECT_FALSE(row->findChild<QLabel*>(QStringLiteral("designRowUpdateCounter"))->isVisible());

    // Eight characters with the leading space: 40 stored plus 8 typed gives the 48/500 below, and
    // eight backspaces restore the stored text exactly.
    shown.type(row->updateInput(), QStringLiteral(" Chased."));
    EXPECT_TRUE(BackgroundSync::hasDrafts());
    EXPECT_FALSE(row->statusChip()->isEnabled());
    EXPECT_FALSE(row->editButton()->isEnabled());
    EXPECT_FALSE(row->deleteButton()->isEnabled());
    ASSERT_TRUE(row->saveButton()->isVisible());
    EXPECT_EQ(row->saveButton()->text(), QStringLiteral("Save row"));
    const auto* counter = row->findChild<QLabel*>(QStringLiteral("designRowUpdateCounter"));
    EXPECT_TRUE(counter->isVisible());
    EXPECT_EQ(counter->text(), QStringLiteral("48/500"));

    // Back to the record's own text: nothing is pending any more.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(row->updateInput(), Qt::Key_Backspace);
    }
    EXPECT_FALSE(BackgroundSync::hasDrafts());
    EXPECT_FALSE(row->saveButton()->isVisible());
    EXPECT_TRUE(row->statusChip()->isEnabled());
    EXPECT_TRUE(row->editButton()->isEnabled());

    // A column edit holds it even once the update is the stored one again; clearing keeps it pending.
    shown.clearAndType(row->columnInput(QStringLiteral("package")), QString());
    EXPECT_TRUE(BackgroundSync::hasDrafts());
    // A cleared column is pending as an empty string and is not left out, since leaving it out
    // would mean the column was not changed.
    EXPECT_EQ(row->controller()->pendingChanges(), (Json{{"package", ""}}));
    EXPECT_FALSE(row->deleteButton()->isEnabled());

    // The row going away drops its guard with its edits.
    delete row;
    EXPECT_FALSE(BackgroundSync::hasDrafts());
}

TEST(DesignRegisterRow, theUpdateStopsAtItsLimit) {
    auto host = std::make_shared<Host>();
    DesignRecord record = storedRecord();
    record.currentUpdate = QString(498, QLatin1Char('a'));
    RowWindow shown(registerOptions(record, host), 1200);
    // Room is left for two of the five characters: 498 plus "bc" makes 500, and "def" is dropped.
    // The text already there is not cut.
    shown.type(shown.row->updateInput(), QStringLiteral("bcdef"));
    EXPECT_EQ(shown.row->controller()->updateText().size(), 500);
    EXPECT_TRUE(shown.row->controller()->updateText().endsWith(QStringLiteral("bc")));
    EXPECT_EQ(labelText(shown.row, "designRowUpdateCounter"), QStringLiteral("500/500"));
}

TEST(DesignRegisterRow, oneSaveSendsEveryPendingColumnWithTheUpdateAndAFailureKeepsThem) {
    auto host = std::make_shared<Host>();
    // The save finishes normally but answers false, which the row must treat as not saved.
    host->answer = false;
    RowWindow shown(registerOptions(storedRecord(), host), 1200);
    DesignRegisterRow* row = shown.row;
    shown.clearAndType(row->columnInput(QStringLiteral("owner")), QStringLiteral("Sam Okafor"));
    row->stageChoice()->setCurrentIndex(3);
    // Setting the index from code does not emit activated, which a combo box sends only for a
    // user's choice. The test emits it so that the row takes the stage as edited.
    emit row->stageChoice()->activated(3);
    shown.clearAndType(row->updateInput(), QStringLiteral("Issued to building control."));

    click(row->saveButton());
    // While it saves nothing can be changed.
    EXPECT_EQ(row->saveButton()->text(), QStringLiteral("Saving\u2026"));
    // These checks run without returning to the event loop, so the 80 ms save cannot finish
    // between them.
    EXPECT_FALSE(row->saveButton()->isEnabled());
    EXPECT_FALSE(row->updateInput()->isEnabled());
    EXPECT_FALSE(row->columnInput(QStringLiteral("title"))->isEnabled());
    EXPECT_FALSE(row->dueButton()->isEnabled());
    EXPECT_FALSE(row->stageChoice()->isEnabled());
    EXPECT_FALSE(row->statusChip()->isEnabled());
    EXPECT_TRUE(BackgroundSync::hasDrafts());
    // The note appears only once the refusal has come back, so its visibility marks the end of the
    // failed save.
    ASSERT_TRUE(waitFor([&] { return row->noteLabel()->isVisible(); }));
    // Fatal, because the next check reads the first entry.
    ASSERT_EQ(host->inlineSaves.size(), 1);
    // Only the edited fields are sent, under their stored names, with the stage as its word and
    // not its index. The update joins the two pending columns at this point.
    EXPECT_EQ(host->inlineSaves[0], (Json{{"owner", "Sam Okafor"}, {"riba_stage", "coordination"},
                                          {"current_update", "Issued to building control."}}));
    EXPECT_EQ(row->noteLabel()->text(), QStringLiteral("Not saved. Copy your update before refreshing, then try again."));
    EXPECT_EQ(row->updateInput()->toPlainText(), QStringLiteral("Issued to building control."));
    EXPECT_EQ(row->columnInput(QStringLiteral("owner"))->toPlainText(), QStringLiteral("Sam Okafor"));
    // Owner and stage. The update is not counted here, as it is kept apart in updateText().
    EXPECT_EQ(row->controller()->pendingChanges().size(), 2u);
    EXPECT_EQ(row->saveButton()->text(), QStringLiteral("Save row"));
    EXPECT_TRUE(row->saveButton()->isEnabled());
    EXPECT_TRUE(BackgroundSync::hasDrafts());

    // Typing again removes the note; a save that succeeds ends the pending columns.
    shown.type(row->updateInput(), QStringLiteral("!"));
    EXPECT_FALSE(row->noteLabel()->isVisible());
    host->answer = true;
    click(row->saveButton());
    // The size reaches 2 at the click itself, so the second condition is the one that waits for
    // the answer.
    ASSERT_TRUE(waitFor([&] { return host->inlineSaves.size() == 2 && !row->controller()->inlineSaving(); }));
    EXPECT_TRUE(row->controller()->pendingChanges().empty());
    EXPECT_FALSE(row->noteLabel()->isVisible());
    // The host reloads with what was saved: the row is clean again.
    DesignRecord saved = storedRecord();
    saved.owner = QStringLiteral("Sam Okafor");
    saved.ribaStage = DesignStage::Coordination;
    saved.currentUpdate = QStringLiteral("Issued to building control.!");
    saved.version = 4;
    // The update is compared with the record's text, so the row becomes clean only when the host
    // hands back a record holding what was typed, here with the "!" added after the failure.
    row->setRecord(saved);
    EXPECT_FALSE(BackgroundSync::hasDrafts());
    EXPECT_FALSE(row->saveButton()->isVisible());
}

TEST(DesignRegisterRow, theDueDateIsPickedAsFullIsoTextAndClearedToNone) {
    auto host = std::make_shared<Host>();
    RowWindow shown(registerOptions(storedRecord(), host), 1200);
    DesignRegisterRow* row = shown.row;
    const QDate stored = storedRecord().dueDate.value();
    EXPECT_EQ(row->dueButton()->text(), designDateText(stored));
    ASSERT_TRUE(row->clearDueButton()->isVisible());
    EXPECT_EQ(row->clearDueButton()->toolTip(), QStringLiteral("Clear due date"));

    click(row->dueButton());
    QDialog* picker = nullptr;
    // The dialog opens after the click has returned, so it is looked up again on each pass until
    // it exists and is visible.
    ASSERT_TRUE(waitFor([&] {
        picker = row->findChild<QDialog*>(QStringLiteral("corvaneDatePicker"));
        return picker && picker->isVisible();
    }));
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    EXPECT_EQ(calendar->selectedDate(), stored);
    EXPECT_EQ(calendar->minimumDate(), QDate(1900, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2200, 1, 1));
    calendar->setSelectedDate(QDate(2025, 3, 5));
    click(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")));
    // The button shows day, month and year without leading zeros, while the pending change holds
    // the full ISO text with a midnight time: 5 March 2025 is "5/3/2025" here and
    // "2025-03-05T00:00:00.000" there.
    ASSERT_TRUE(waitFor([&] { return row->dueButton()->text() == QStringLiteral("5/3/2025"); }));
    EXPECT_EQ(row->controller()->pendingChanges(), (Json{{"due_date", "2025-03-05T00:00:00.000"}}));

    click(row->clearDueButton());
    EXPECT_EQ(row->dueButton()->text(), QStringLiteral("Choose date"));
    EXPECT_FALSE(row->clearDueButton()->isVisible());
    click(row->saveButton());
    ASSERT_TRUE(waitFor([&] { return !host->inlineSaves.isEmpty() && !row->controller()->inlineSaving(); }));
    // Both checks matter: a missing key would mean the date was left alone, while a key with null
    // tells the host to remove it.
    EXPECT_TRUE(host->inlineSaves[0].contains("due_date"));
    EXPECT_TRUE(host->inlineSaves[0]["due_date"].is_null());
}

TEST(DesignRegisterRow, theStatusMenuOffersTheKindsChoicesAndReviewStatusesOnlyToApprovers) {
    auto host = std::make_shared<Host>();
    DesignRecord issued = storedRecord();
    issued.status = DesignRecordStatus::Issued;
    RowWindow reader(registerOptions(issued, host, false), 1200);
    QToolButton* chip = reader.row->statusChip();
    EXPECT_EQ(chip->toolTip(), QStringLiteral("Change status"));
    EXPECT_EQ(chip->accessibleName(), QStringLiteral("Change status: Issued for construction"));
    // Approved, Issued and Withdrawn are missing without the right to approve. The record's own
    // status is one of them, so no entry is ticked; the chip's accessible name still tells it.
    EXPECT_EQ(menuEntries(chip), (QStringList{"Open", "In review", "Revise", "Complete", "N/A"}));

    DesignRegisterRowOptions approver = registerOptions(issued, host, false);
    approver.canApprove = true;
    RowWindow reviewer(std::move(approver), 1200);
    EXPECT_EQ(menuEntries(reviewer.row->statusChip()),
              (QStringList{"Open", "In review", "Revise", "Approved", "Issued for construction \u2713", "Complete", "Withdrawn", "N/A"}));

    DesignRecord team = storedRecord(DesignRecordKind::Team);
    team.status = DesignRecordStatus::Complete;
    DesignRegisterRowOptions teamOptions = registerOptions(team, host, false);
    teamOptions.canApprove = true;
    RowWindow responsibility(std::move(teamOptions), 1200);
    QToolButton* teamChip = responsibility.row->statusChip();
    // The kind narrows the list before the right to approve counts: a team record has no review
    // statuses even for an approver.
    EXPECT_EQ(menuEntries(teamChip), (QStringList{"Open", "Complete \u2713", "N/A"}));

    // The current status does nothing; another is saved with the chip held meanwhile.
    teamChip->menu()->actions()[1]->trigger();
    EXPECT_TRUE(host->statusChanges.isEmpty());
    teamChip->menu()->actions()[2]->trigger();
    ASSERT_EQ(host->statusChanges, (QList<DesignRecordStatus>{DesignRecordStatus::NotApplicable}));
    EXPECT_FALSE(teamChip->isEnabled());
    EXPECT_TRUE(responsibility.row->findChild<QWidget*>(QStringLiteral("designStatusSpinner")));
    // Triggering the action directly goes past the disabled chip, so this proves that the row
    // itself refuses a second status save and does not rely on the button's state.
    teamChip->menu()->actions()[0]->trigger();
    EXPECT_EQ(host->statusChanges.size(), 1) << "no second choice while a status save runs";
    ASSERT_TRUE(waitFor([&] { return teamChip->isEnabled(); }));
    EXPECT_FALSE(responsibility.row->findChild<QWidget*>(QStringLiteral("designStatusSpinner")));

    // A failing status save frees the chip again; the host reports the failure.
    DesignRegisterRowOptions refusing = registerOptions(issued, host, false);
    refusing.statusChange = [](DesignRecordStatus) { return failLater(); };
    RowWindow refused(std::move(refusing), 1200);
    refused.row->statusChip()->menu()->actions()[0]->trigger();
    EXPECT_FALSE(refused.row->statusChip()->isEnabled());
    // The exception has to end inside the row: the saving state is cleared on failure just as on
    // success, or the chip would stay held for good.
    ASSERT_TRUE(waitFor([&] { return refused.row->statusChip()->isEnabled(); }));
    EXPECT_FALSE(refused.row->controller()->statusSaving());

    // Without a status callback the chip is only a label.
    DesignRegisterRowOptions plain = registerOptions(issued, host, false);
    plain.statusChange = nullptr;
    // A label given by the host replaces the status word: the record is Issued, yet the chip reads
    // "Closed".
    plain.statusLabel = QStringLiteral("Closed");
    RowWindow still(std::move(plain), 1200);
    EXPECT_FALSE(still.row->statusChip()->menu());
    EXPECT_EQ(still.row->statusChip()->text(), QStringLiteral("Closed"));
    EXPECT_TRUE(still.row->statusChip()->toolTip().isEmpty());
}

TEST(DesignRegisterRow, theChipReadsTheColourRule) {
    auto host = std::make_shared<Host>();
    struct Case {
        DesignRecordStatus status;
        // Days from today; a negative number is a date already past.
        int dueInDays;
        QString text;
    };
    const Case cases[] = {
        {DesignRecordStatus::Open, -1, QStringLiteral("Open \u00B7 Overdue")},
        {DesignRecordStatus::Withdrawn, -1, QStringLiteral("Withdrawn")},
        {DesignRecordStatus::Approved, -1, QStringLiteral("Approved")},
        {DesignRecordStatus::NotApplicable, -30, QStringLiteral("N/A")},
    };
    // All four dates are past, but only the open record gets the overdue suffix. Withdrawn,
    // approved and not applicable records keep their plain word however late they are.
    for (const Case& c : cases) {
        DesignRecord record = storedRecord();
        record.status = c.status;
        record.dueDate = QDate::currentDate().addDays(c.dueInDays);
        RowWindow shown(registerOptions(record, host, false), 900);
        EXPECT_EQ(shown.row->statusChip()->text(), c.text);
    }
}

TEST(DesignRegisterRow, readModeShowsTheColumnsAndTheDetailsPanel) {
    auto host = std::make_shared<Host>();
    DesignRecord deliverable = storedRecord(DesignRecordKind::Deliverable);
    deliverable.ribaStage.reset();
    deliverable.owner.clear();
    deliverable.dueDate.reset();
    deliverable.responsibilityId = QStringLiteral("team-1");
    deliverable.responsibilityTitle = QStringLiteral("Fire engineer appointment");
    deliverable.reviewedAt = DateTime::fromQDateTime(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
    DesignRegisterRowOptions options = registerOptions(deliverable, host, false);
    // With this callback the owner cell is a button, and with no owner stored it shows a prompt in
    // place of a name.
    options.assign = [host] { ++host->assigns; };
    options.closedLine = QStringLiteral("Closed 4/3/2025");
    options.closedLineTooltip = QStringLiteral("Closed by Dana");
    options.tinted = true;
    options.programmePosition = QStringLiteral("Frame 2 weeks behind");
    RowWindow shown(std::move(options), 1200);
    DesignRegisterRow* row = shown.row;
    EXPECT_EQ(labelText(row, "designRowStage"), QStringLiteral("RIBA stage not assigned"));
    EXPECT_EQ(labelText(row, "designRowSection"), QStringLiteral("Deliverable"));
    EXPECT_EQ(row->ownerButton()->text(), QStringLiteral("Set assigned to"));
    EXPECT_EQ(row->dueButton()->text(), QStringLiteral("Set due"));
    EXPECT_EQ(labelText(row, "designRowClosedLine"), QStringLiteral("Closed 4/3/2025"));
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("designRowClosedLine"))->toolTip(), QStringLiteral("Closed by Dana"));
    EXPECT_EQ(labelText(row, "designRowProgrammePosition"), QStringLiteral("Frame 2 weeks behind"));
    // A deliverable's reference lives in its details, not in a column.
    EXPECT_FALSE(row->findChild<QWidget*>(QStringLiteral("designRowReference")));
    click(row->ownerButton());
    EXPECT_EQ(host->assigns, 1);

    EXPECT_FALSE(row->detailsPanel()->isVisible());
    EXPECT_EQ(row->detailsButton()->toolTip(), QStringLiteral("Show details"));
    click(row->detailsButton());
    ASSERT_TRUE(waitFor([&] { return row->detailsPanel()->isVisible(); }));
    EXPECT_EQ(row->detailsButton()->toolTip(), QStringLiteral("Hide details"));
    const QWidget* panel = row->detailsPanel();
    EXPECT_EQ(labelText(panel, "designDetailsResponsibility"), QStringLiteral("Linked responsibility: Fire engineer appointment"));
    EXPECT_EQ(labelText(panel, "designDetailsOwner"), QStringLiteral("Owner: Not assigned \u00B7 Package: Fire"));
    // Reference and revision are joined with a space into one value.
    EXPECT_EQ(labelText(panel, "designRowReferenceValue"), QStringLiteral("FS-001 P2"));
    EXPECT_EQ(labelText(panel, "designDetailsReviewed"), QStringLiteral("Reviewed 5/3/2025 \u00B7 see revision history for reviewer"));
    EXPECT_TRUE(panel->findChild<QLabel*>(QStringLiteral("hostEvidenceLink"))->isVisible());
    EXPECT_TRUE(panel->findChild<QLabel*>(QStringLiteral("designDetailsNotes"))->textInteractionFlags() & Qt::TextSelectableByMouse);
    QStringList captions;
    for (const QLabel* caption : panel->findChildren<QLabel*>(QStringLiteral("designRowCaption"))) {
        captions << caption->text();
    }
    EXPECT_TRUE(captions.contains(QStringLiteral("DOCUMENT DETAILS (OPTIONAL)")));
    shown.shot(QStringLiteral("design-row-read-1200-tinted-details"));
    // The details are still open here, so the change to the stacked layout is made with the panel
    // showing.
    shown.window.resize(900, 720);
    ASSERT_TRUE(waitFor([&] { return !row->isOneLine(); }));
    shown.shot(QStringLiteral("design-row-read-900-tinted-details"));

    // A team record has no document block and says when there is nothing more.
    DesignRecord team = storedRecord(DesignRecordKind::Team);
    team.notes.clear();
    team.evidence.clear();
    RowWindow responsibility(registerOptions(team, host, false), 900);
    click(responsibility.row->detailsButton());
    ASSERT_TRUE(waitFor([&] { return responsibility.row->detailsPanel()->isVisible(); }));
    for (const QLabel* caption : responsibility.row->detailsPanel()->findChildren<QLabel*>(QStringLiteral("designRowCaption"))) {
        EXPECT_NE(caption->text(), QStringLiteral("DOCUMENT DETAILS (OPTIONAL)"));
    }
    EXPECT_EQ(labelText(responsibility.row->detailsPanel(), "designDetailsNothing"), QStringLiteral("No additional notes or evidence."));
    // The host's block has been built under the panel but is kept hidden for a team record, so the
    // label is found and only its visibility differs.
    EXPECT_FALSE(responsibility.row->detailsPanel()->findChild<QLabel*>(QStringLiteral("hostEvidenceLink"))->isVisible());

    // Without callbacks: plain cells, no actions but details, the update as text.
    DesignRegisterRowOptions bare;
    DesignRecord empty = storedRecord();
    empty.owner.clear();
    empty.dueDate.reset();
    empty.currentUpdate.clear();
    bare.record = empty;
    RowWindow plain(std::move(bare), 1200);
    EXPECT_EQ(labelText(plain.row, "designRowOwner"), QStringLiteral("\u2014"));
    EXPECT_EQ(labelText(plain.row, "designRowDueValue"), QStringLiteral("\u2014"));
    EXPECT_EQ(labelText(plain.row, "designRowUpdateText"), QStringLiteral("No update yet"));
    EXPECT_EQ(labelText(plain.row, "designRowReferenceValue"), QStringLiteral("FS-001 P2"));
    EXPECT_FALSE(plain.row->editButton());
    EXPECT_FALSE(plain.row->deleteButton());
    EXPECT_FALSE(plain.row->updateInput());
    EXPECT_FALSE(plain.row->findChild<QLabel*>(QStringLiteral("designRowSection")));
}

TEST(DesignRegisterRow, aReloadKeepsWhatTheUserEditedAndShowsTheRest) {
    auto host = std::make_shared<Host>();
    RowWindow shown(registerOptions(storedRecord(), host), 900);
    DesignRegisterRow* row = shown.row;
    ASSERT_FALSE(row->isOneLine());
    EXPECT_EQ(row->stageChoice()->count(), 8);
    EXPECT_EQ(row->stageChoice()->currentText(), QStringLiteral("4 - Technical Design"));
    EXPECT_EQ(row->columnInput(QStringLiteral("title"))->placeholderText(), QStringLiteral("Enter title"));
    EXPECT_EQ(row->columnInput(QStringLiteral("package"))->placeholderText(), QStringLiteral("Enter package / discipline"));
    // From here only the package counts as edited, which decides below which fields a reload may
    // overwrite.
    shown.clearAndType(row->columnInput(QStringLiteral("package")), QStringLiteral("Fire & smoke"));

    DesignRecord reloaded = storedRecord();
    reloaded.title = QStringLiteral("Fire strategy signed off");
    reloaded.package = QStringLiteral("Fire engineering");
    reloaded.currentUpdate = QStringLiteral("Building control comments received.");
    reloaded.version = 4;
    // The stored package changes under the edit, from "Fire" to "Fire engineering". The typed
    // "Fire & smoke" stays in the field and pending, while the untouched title and update take the
    // new values.
    row->setRecord(reloaded);
    EXPECT_EQ(row->columnInput(QStringLiteral("title"))->toPlainText(), QStringLiteral("Fire strategy signed off"));
    EXPECT_EQ(row->columnInput(QStringLiteral("package"))->toPlainText(), QStringLiteral("Fire & smoke"));
    EXPECT_EQ(row->controller()->pendingChanges(), (Json{{"package", "Fire & smoke"}}));
    // The update was not touched: it follows the record.
    EXPECT_EQ(row->updateInput()->toPlainText(), QStringLiteral("Building control comments received."));

    shown.type(row->updateInput(), QStringLiteral(" Replying."));
    DesignRecord again = reloaded;
    again.currentUpdate = QStringLiteral("Someone else's update.");
    // Now the update differs from the record it was typed against, so the incoming text must not
    // replace it.
    row->setRecord(again);
    EXPECT_EQ(row->updateInput()->toPlainText(), QStringLiteral("Building control comments received. Replying."));
    // The edited update is not among the pending columns, yet the draft guard checked next covers
    // both.
    EXPECT_EQ(row->controller()->pendingChanges(), (Json{{"package", "Fire & smoke"}}));
    EXPECT_TRUE(BackgroundSync::hasDrafts());
    shown.shot(QStringLiteral("design-row-inline-900"));
    click(row->detailsButton());
    ASSERT_TRUE(waitFor([&] { return row->detailsPanel()->isVisible(); }));
    // In inline mode the reference is edited in the details panel.
    EXPECT_TRUE(row->detailsPanel()->findChild<QPlainTextEdit*>(QStringLiteral("designRowInput_reference")));
    shown.window.resize(1200, 720);
    ASSERT_TRUE(waitFor([&] { return row->isOneLine(); }));
    shown.shot(QStringLiteral("design-row-inline-1200-details"));
}

TEST(DesignRegisterRow, withoutInlineSaveTheUpdateIsSavedAlone) {
    auto host = std::make_shared<Host>();
    RowWindow shown(registerOptions(storedRecord(), host, false), 1200);
    DesignRegisterRow* row = shown.row;
    EXPECT_FALSE(row->columnInput(QStringLiteral("title")));
    EXPECT_EQ(labelText(row, "designRowReferenceValue"), QStringLiteral("FS-001 P2"));
    shown.clearAndType(row->updateInput(), QStringLiteral("Comments closed out."));
    // The wording follows the mode: "Save row" when the columns are sent as well, "Save update"
    // when only the update is.
    EXPECT_EQ(row->saveButton()->text(), QStringLiteral("Save update"));
    click(row->saveButton());
    // The same saving flag covers an update saved alone, despite its name.
    ASSERT_TRUE(waitFor([&] { return !row->controller()->inlineSaving(); }));
    EXPECT_EQ(host->updateSaves, QStringList{QStringLiteral("Comments closed out.")});
    EXPECT_TRUE(host->inlineSaves.isEmpty());
    // Until the host reloads the saved update the row still differs from its record.
    EXPECT_FALSE(row->editButton()->isEnabled());
    DesignRecord saved = storedRecord();
    saved.currentUpdate = QStringLiteral("Comments closed out.");
    // With the record's update equal to the typed text the row is clean, which enables edit and
    // delete again. The two clicks below assert that before they press.
    row->setRecord(saved);
    click(row->editButton());
    click(row->deleteButton());
    EXPECT_EQ(host->edits, 1);
    EXPECT_EQ(host->removals, 1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
