// The formal submission dialog as a user fills it in, offscreen, with its correspondence stored
// on the local backend.
#include "submission_dialog_fixture.h"

#include "features/delay_logs/domain/delay_log_edits.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace corvane;
using namespace corvane::delay_logs;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// A record every required field of which is filled.
DelayEotEvent completeEvent(const QString& id = QStringLiteral("delay-1")) {
    DelayEotEvent event;
    // The id also names the storage folder of the record's files, so the upload test expects paths
    // that begin with the project and /delay-1/.
    event.id = id;
    event.reference = QStringLiteral("EOT-001");
    event.title = QStringLiteral("Ceiling works delayed");
    event.contractType = QStringLiteral("JCT");
    event.letterRecipient = QStringLiteral("Contract Administrator");
    // The submission date, and so the earliest date allowed for a response. The submission type is
    // also required but is not set here, because the struct's default already counts as filled.
    event.noticeDate = QDate(2026, 4, 20);
    return event;
}

// The helpers read the dialog that is open at the time, so open() has to come before them.
class EotApplicationDialogTest : public SubmissionDialogFixture {
protected:
    QString dateText(const char* name) const { return child<SubmissionDateField>(name)->dateText(); }
    // Reads the names from the labels on screen and not from the record, so a test can tell a row
    // that is shown from an attachment that is merely held.
    QStringList attachmentNames() const {
        QStringList names;
        for (auto* label : m_dialog->findChildren<QLabel*>(QStringLiteral("submissionAttachmentName"))) {
            names.append(label->text());
        }
        return names;
    }
};

TEST_F(EotApplicationDialogTest, savingNamesTheMissingRequiredFieldsInOrderAndReturnsValuesUntrimmed) {
    // Empties all six required fields in the ways they can be missing: the placeholder "Not set",
    // a single space, an empty text and an absent date.
    DelayEotEvent cleared = completeEvent();
    cleared.contractType = QStringLiteral("Not set");
    cleared.submissionType = QStringLiteral(" ");
    cleared.reference.clear();
    cleared.title.clear();
    cleared.letterRecipient.clear();
    cleared.noticeDate.reset();
    // A new draft already has its type, reference and date, so its messages name at most the
    // framework, the subject and the recipient. The message uses "field" for one missing entry and
    // "fields" for several.
    const struct {
        const char* name;
        DelayEotEvent event;
        const char* referenceTyped; // typed over the reference when given
        bool typeSubjectAndRecipient;
        const char* message;
    } cases[] = {
        {"a new record with only its framework untouched", newDelayEventDraft(0, m_clock.now()), nullptr, true,
         "Complete the required field: contract framework."},
        {"an untouched new record (a draft's texts are empty)", newDelayEventDraft(0, m_clock.now()), nullptr, false,
         "Complete the required fields: contract framework, submission subject, submitted / sent to."},
        {"all six missing", cleared, nullptr, false,
         "Complete the required fields: contract framework, submission type, reference, submission subject, submitted / sent to, "
         "submission date."},
        {"a reference of spaces", completeEvent(), "   ", false, "Complete the required field: reference."},
    };
    for (const auto& testCase : cases) {
        open(testCase.event, true);
        // A null pointer means the reference is left alone. Three spaces replace it in the last
        // case and must count as missing.
        if (testCase.referenceTyped) {
            retype(lineInput("-letter-reference"), QString::fromLatin1(testCase.referenceTyped));
        }
        if (testCase.typeSubjectAndRecipient) {
            QTest::keyClicks(lineInput("-letter-title"), QStringLiteral("Ceiling grid late"));
            QTest::keyClicks(lineInput("-letter-recipient"), QStringLiteral("CA"));
        }
        // Clicked directly because the save is refused and the dialog stays open; press() is used
        // where the click ends the dialog and gives an outcome.
        QTest::mouseClick(child<QPushButton>("eotApplicationSave"), Qt::LeftButton);
        EXPECT_EQ(corvane::testing::snackBarText(m_dialog), QString::fromLatin1(testCase.message)) << testCase.name;
        EXPECT_TRUE(m_dialog->isVisible()) << testCase.name;
        EXPECT_FALSE(press("eotApplicationCancel").saved) << testCase.name;
    }

    open(newDelayEventDraft(0, m_clock.now()), true);
    EXPECT_EQ(child<QLabel>("eotApplicationTitle")->text(), QStringLiteral("Formal Submission Record"));
    saveScreenshot(m_dialog, QStringLiteral("formal_submission_new"));
    pick(choice("submissionContractType"), QStringLiteral("NEC"));
    // Spaces around a value are kept on saving, although a value made of spaces alone is refused
    // above. "  CE-004 " must come back with all three of its spaces.
    retype(lineInput("-letter-reference"), QStringLiteral("  CE-004 "));
    QTest::keyClicks(lineInput("-letter-title"), QStringLiteral("Ceiling grid late"));
    QTest::keyClicks(lineInput("-letter-recipient"), QStringLiteral("Project Manager "));
    const SubmissionDialogOutcome saved = press("eotApplicationSave");
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.saved->contractType, QStringLiteral("NEC"));
    EXPECT_EQ(saved.saved->reference, QStringLiteral("  CE-004 "));
    EXPECT_EQ(saved.saved->letterRecipient, QStringLiteral("Project Manager "));
}

TEST_F(EotApplicationDialogTest, storedValuesOutsideTheChoicesShowTheFirstChoiceAndAreSavedUnchanged) {
    DelayEotEvent event = completeEvent();
    // Neither value is among the choices, so the boxes fall back to "Draft" and "Working days".
    // The labels of the time fields still use the stored unit, Fortnights.
    event.status = QStringLiteral("Awaiting board");
    event.timeUnit = QStringLiteral("Fortnights");
    open(event);
    EXPECT_EQ(child<QLabel>("eotApplicationTitle")->text(), QStringLiteral("Edit Formal Submission"));
    EXPECT_EQ(choice("submissionStatus")->currentText(), QStringLiteral("Draft"));
    EXPECT_EQ(choice("submissionTimeUnit")->currentText(), QStringLiteral("Working days"));
    openSections();
    EXPECT_EQ(child<SubmissionNumberField>("submissionField-time-assessed")->label(), QStringLiteral("Time assessed (Fortnights)"));
    EXPECT_EQ(child<SubmissionNumberField>("submissionField-time-agreed")->label(), QStringLiteral("Time agreed (Fortnights)"));
    // The fallback is for display. If saving copied what the boxes show, "Awaiting board" would
    // turn into "Draft" without the user touching it.
    const SubmissionDialogOutcome untouched = press("eotApplicationSave");
    ASSERT_TRUE(untouched.saved);
    EXPECT_EQ(untouched.saved->status, QStringLiteral("Awaiting board"));
    EXPECT_EQ(untouched.saved->timeUnit, QStringLiteral("Fortnights"));

    open(event);
    // An actual pick does replace the stored unit, and the labels follow it from Fortnights to
    // Weeks.
    pick(choice("submissionTimeUnit"), QStringLiteral("Weeks"));
    openSections();
    EXPECT_EQ(child<SubmissionNumberField>("submissionField-time-assessed")->label(), QStringLiteral("Time assessed (Weeks)"));
    EXPECT_EQ(press("eotApplicationSave").saved->timeUnit, QStringLiteral("Weeks"));
}

TEST_F(EotApplicationDialogTest, timesAndAmountsAreReadAsTypedAndShownWithTwoDecimals) {
    DelayEotEvent event = completeEvent();
    // Times are whole numbers and amounts have two decimals: 12 shows as 12, while 1234.5 shows as
    // 1234.50.
    event.daysClaimed = 12;
    event.potentialCost = 1234.5;
    open(event);
    EXPECT_EQ(lineInput("-time-claimed")->text(), QStringLiteral("12"));
    EXPECT_EQ(lineInput("-amount-claimed")->text(), QStringLiteral("1234.50"));
    openSections();
    EXPECT_EQ(lineInput("-time-assessed")->text(), QString()) << "0 shows empty";
    EXPECT_EQ(lineInput("-amount-agreed")->text(), QString());
    press("eotApplicationCancel");

    // The same text goes into both boxes, so the comma and the pound sign must be accepted in a
    // time as well as in an amount. An empty box means 0 and replaces the stored 12 and 1234.5.
    const struct {
        const char* typed;
        qint64 days;
        double amount;
    } cases[] = {
        {"1,200", 1200, 1200},
        {"£2,500", 2500, 2500},
        {"", 0, 0},
    };
    for (const auto& testCase : cases) {
        open(event);
        // The table is UTF-8 because of the pound sign, which would turn into two characters if it
        // were read as Latin-1.
        retype(lineInput("-time-claimed"), QString::fromUtf8(testCase.typed));
        retype(lineInput("-amount-claimed"), QString::fromUtf8(testCase.typed));
        const SubmissionDialogOutcome outcome = press("eotApplicationSave");
        ASSERT_TRUE(outcome.saved) << testCase.typed;
        EXPECT_EQ(outcome.saved->daysClaimed, testCase.days) << testCase.typed;
        EXPECT_DOUBLE_EQ(outcome.saved->potentialCost, testCase.amount) << testCase.typed;
    }
}

TEST_F(EotApplicationDialogTest, lettersInATimeOrAmountAreRefusedInPlaceAndNotSavedAsNought) {
    DelayEotEvent event = completeEvent();
    // Both fields start with values of their own, so that after one is retyped the other can be
    // seen to keep 6 or 300.
    event.daysClaimed = 6;
    event.potentialCost = 300;
    // Each text is one that a lenient reader could partly accept, such as 5 from "5 days" or 12
    // from "12k". A time also refuses a decimal, and both fields refuse a minus sign.
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"-time-claimed", "ten", "Enter a whole number, for example 10"},
        {"-time-claimed", "5 days", "Enter a whole number, for example 10"},
        // Once saved as 4 working days without a word.
        {"-time-claimed", "3.5", "Enter a whole number, for example 10"},
        {"-time-claimed", "-3", "Enter a whole number, for example 10"},
        {"-amount-claimed", "12k", "Enter the amount in pounds, for example 12,450.75"},
        {"-amount-claimed", "12,450.75abc", "Enter the amount in pounds, for example 12,450.75"},
        // Once taken silently.
        {"-amount-claimed", "-3", "Enter the amount in pounds, for example 12,450.75"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.typed);
        open(event);
        QLineEdit* box = lineInput(testCase.field);
        retype(box, QString::fromUtf8(testCase.typed));
        // The message label is found through the name of its box with "Error" added, so renaming a
        // box means renaming its label too.
        auto* refusal = child<QLabel>((box->objectName() + QStringLiteral("Error")).toLatin1().constData());
        ASSERT_TRUE(refusal);
        // isHidden reads the label's own state, whereas isVisible would also depend on the widgets
        // around it being shown.
        EXPECT_FALSE(refusal->isHidden());
        EXPECT_EQ(refusal->text(), QString::fromUtf8(testCase.message));
        // Saving is refused until the field reads: nothing of "12k" is kept as 12.
        QTest::mouseClick(child<QPushButton>("eotApplicationSave"), Qt::LeftButton);
        // Just the common ending is compared, so one check serves the time and the amount.
        EXPECT_TRUE(corvane::testing::snackBarText(m_dialog).endsWith(QStringLiteral(": enter it as a number before saving.")))
            << corvane::testing::snackBarText(m_dialog).toStdString();
        EXPECT_TRUE(m_dialog->isVisible());
        // 7 is valid in both fields. The refusal must disappear as soon as it is typed, before
        // another attempt to save.
        retype(box, QStringLiteral("7"));
        EXPECT_TRUE(refusal->isHidden());
        const SubmissionDialogOutcome outcome = press("eotApplicationSave");
        ASSERT_TRUE(outcome.saved);
        // Wrapped in QByteArray so that the text is compared and not two pointers. For a time case
        // the result is 7 days and 300 pounds; for an amount case it is 6 days and 7 pounds.
        EXPECT_EQ(outcome.saved->daysClaimed, QByteArray(testCase.field) == "-time-claimed" ? 7 : 6);
        EXPECT_DOUBLE_EQ(outcome.saved->potentialCost, QByteArray(testCase.field) == "-amount-claimed" ? 7 : 300);
    }
}

TEST_F(EotApplicationDialogTest, handoverFallbacksAreShownOnlyAndTheRevisedDateFollowsTheClaimedDays) {
    // The clocks in London go back on 25 October 2026, within the ten days counted below. Ten
    // times 24 hours from midnight on the 20th would end at 23:00 on the 29th, so the days have to
    // be counted by calendar.
    const ZoneScope london("Europe/London");
    // The record has no handover dates, so the dialog falls back on the project's. They are set
    // before open() so that the dialog finds them.
    m_project.proposedHandoverDate = DateTime::fromDate(QDate(2026, 10, 20));
    m_project.forecastHandoverDate = DateTime::fromDate(QDate(2026, 11, 2));
    DelayEotEvent event = completeEvent();
    open(event);
    openSections();
    EXPECT_EQ(dateText("submissionContractHandover"), QStringLiteral("20 Oct 2026"));
    EXPECT_EQ(dateText("submissionForecastHandover"), QStringLiteral("02 Nov 2026"));
    EXPECT_EQ(dateText("submissionRevisedHandover"), QStringLiteral("Not set")) << "0 claimed and 0 agreed";
    // With nothing claimed, the agreed days count: 20 October plus 5 is 25 October.
    retype(lineInput("-time-agreed"), QStringLiteral("5"));
    EXPECT_EQ(dateText("submissionRevisedHandover"), QStringLiteral("25 Oct 2026"));
    // Claimed days take precedence over agreed ones and are not added to them: 20 October plus 10
    // is 30 October, although 5 days are still agreed.
    retype(lineInput("-time-claimed"), QStringLiteral("10"));
    EXPECT_EQ(dateText("submissionRevisedHandover"), QStringLiteral("30 Oct 2026")) << "claimed days, across the change of clocks";
    const SubmissionDialogOutcome outcome = press("eotApplicationSave");
    ASSERT_TRUE(outcome.saved);
    // The three dates seen on screen were worked out for display, so the saved record still has
    // none of them. Storing them would fix the record to dates the project may change later.
    EXPECT_FALSE(outcome.saved->baselineHandoverDate);
    EXPECT_FALSE(outcome.saved->programmeHandoverDate);
    EXPECT_FALSE(outcome.saved->revisedHandoverDate);
}

TEST_F(EotApplicationDialogTest, olderEarlyWarningWordingOpensCleanedAndIsKeptUntilEdited) {
    DelayEotEvent event = completeEvent();
    event.evidenceSummary = QStringLiteral("Supporting notice: EWN EW-12. The notice was issued 03/02/2026 to the Employer's Agent. Photos.");
    event.programmeImpact = QStringLiteral("THE EWN IDENTIFIED a late ceiling grid.");
    open(event);
    openSections();
    // Comparing a list of lines checks the number of lines along with the wording. The notice's
    // reference, date and recipient are carried over into the first line.
    EXPECT_EQ(linesInput("-evidence-summary")->toPlainText().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Early warning relied upon: EWN EW-12, issued 03/02/2026 to the Employer's Agent."),
                           QStringLiteral("It is relied upon as the background notice; current supporting records should be listed here, "
                                          "including site records, photos, correspondence, instructions, specialist records, certificates "
                                          "and programme records.")}));
    // This sentence is recognised even with capitals and shown as an empty box.
    EXPECT_EQ(linesInput("-programme-impact")->toPlainText(), QString());
    const SubmissionDialogOutcome untouched = press("eotApplicationSave");
    ASSERT_TRUE(untouched.saved);
    // Cleaning changes what is shown and not what is stored: a save without edits returns both
    // original texts.
    EXPECT_EQ(untouched.saved->evidenceSummary, event.evidenceSummary);
    EXPECT_EQ(untouched.saved->programmeImpact, event.programmeImpact);

    open(event);
    openSections();
    QPlainTextEdit* impact = linesInput("-programme-impact");
    impact->setFocus();
    // Typing starts from the empty box, so the saved text is "Four weeks" alone and the older
    // sentence is not put back in front of it.
    QTest::keyClicks(impact, QStringLiteral("Four weeks"));
    EXPECT_EQ(press("eotApplicationSave").saved->programmeImpact, QStringLiteral("Four weeks"));
}

// A response due before the submission date was saved, and the record then read "Response overdue"
// at once.
TEST_F(EotApplicationDialogTest, aResponseDueBeforeTheSubmissionDateIsRefused) {
    DelayEotEvent event = completeEvent();
    event.noticeDate = QDate(2026, 12, 17);
    // Seven days before the submission date, so the save must be refused. The second half uses the
    // same day, 17 December, which is the earliest date accepted.
    event.responseDueDate = QDate(2026, 12, 10);
    open(event);
    QTest::mouseClick(child<QPushButton>("eotApplicationSave"), Qt::LeftButton);
    EXPECT_EQ(corvane::testing::snackBarText(m_dialog),
              QStringLiteral("Response due: choose a date on or after the submission date."));
    EXPECT_TRUE(m_dialog->isVisible());
    press("eotApplicationCancel");
    event.responseDueDate = QDate(2026, 12, 17);
    open(event);
    const SubmissionDialogOutcome outcome = press("eotApplicationSave");
    ASSERT_TRUE(outcome.saved) << "the same day is allowed";
}

TEST_F(EotApplicationDialogTest, anOverdueResponseIsRedOnlyWhileTheSubmissionIsOpen) {
    // Taken from the test's clock, so the cases do not depend on the day the test runs.
    const QDate today = m_clock.today();
    // Red needs both an open status and a due date before today. A response due today is not yet
    // overdue, and a rejected or withdrawn submission is not marked however late it is.
    const struct {
        const char* status;
        QDate due;
        bool red;
    } cases[] = {
        {"Submitted", today.addDays(-1), true},
        {"Rejected", today.addDays(-1), false},
        {"Withdrawn", today.addDays(-3), false},
        {"Submitted", today, false},
    };
    for (const auto& testCase : cases) {
        DelayEotEvent event = completeEvent();
        event.status = QString::fromLatin1(testCase.status);
        event.responseDueDate = testCase.due;
        open(event);
        EXPECT_EQ(child<SubmissionDateField>("submissionResponseDue")->isHighlighted(), testCase.red)
            << testCase.status << " due " << testCase.due.toString(Qt::ISODate).toStdString();
        press("eotApplicationCancel");
    }
}

TEST_F(EotApplicationDialogTest, editingWithBothSectionsOpenFitsWideAndNarrowWindows) {
    DelayEotEvent event = completeEvent();
    event.claimUpdate = QStringLiteral("Acknowledged by the CA on 24/04/2026; further information requested.");
    for (const int width : {1280, 700}) {
        m_window.resize(width, 900);
        open(event);
        // The dialog is at most 1040 wide and leaves 48 of the window free: at 1280 the limit is
        // 1040, at 700 it is 652.
        EXPECT_LE(m_dialog->width(), std::min(1040, width - 48));
        openSections();
        // Gives the layout time to settle after the sections open; sizes read sooner could be the
        // old ones.
        QTest::qWait(100);
        EXPECT_LE(m_dialog->form()->width(), m_dialog->width()) << "nothing runs off to the side at " << width;
        auto* body = m_dialog->findChild<QScrollArea*>(QStringLiteral("eotApplicationBody"));
        // Wrapped rows grow taller as the width shrinks. The content must be at least as tall as
        // its width demands, or rows would be squeezed or cut.
        EXPECT_GE(body->widget()->height(), body->widget()->heightForWidth(body->viewport()->width()))
            << "the rows wrapped at " << width << " have room";
        saveScreenshot(m_dialog, QStringLiteral("formal_submission_edit_%1").arg(width));
        press("eotApplicationCancel");
    }
}

TEST_F(EotApplicationDialogTest, onA1280By720WindowTheDialogSitsInsideItAndCutsNothing) {
    DelayEotEvent event = completeEvent();
    event.claimUpdate = QStringLiteral("Acknowledged by the CA on 24/04/2026; further information requested.");
    m_window.resize(1280, 720);
    // Lets the window take its new size before the dialog is placed in it.
    QTest::qWait(50);
    open(event);
    openSections();
    ASSERT_TRUE(waitFor([&] { return m_dialog->isVisible() && m_dialog->form()->isVisible(); }));
    QTest::qWait(100);
    const QRect shown = m_dialog->frameGeometry();
    const QRect window = m_window.frameGeometry();
    EXPECT_TRUE(window.contains(shown)) << "the dialog " << shown.y() << ".." << shown.bottom() << " in the window "
                                        << window.y() << ".." << window.bottom();
    // Checked separately because contains() also accepts a dialog whose top edge touches the
    // window's.
    EXPECT_GE(shown.top(), window.top() + 8) << "its top edge has room below the window's";
    const QStringList faults = layoutFaults(m_dialog, QStringLiteral("1280x720"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    saveScreenshot(m_dialog, QStringLiteral("formal_submission_1280x720"));
    press("eotApplicationCancel");
}

TEST_F(EotApplicationDialogTest, pickedPdfsAreStoredInOrderUnderTheirOwnPathsAndEmptyOnesSkipped) {
    open(completeEvent());
    // The empty file sits between filled ones, so the test shows that skipping it neither stops
    // the batch nor changes the order of the rest.
    upload({pickedFile(QStringLiteral("Notice 1.pdf")), pickedFile(QStringLiteral("Empty.pdf"), QByteArray()),
            pickedFile(QStringLiteral("Notice 2.pdf")), pickedFile(QStringLiteral("Reply (CA).pdf"))});
    // Read before any waiting, while the upload is still under way.
    EXPECT_EQ(m_dialog->form()->uploadButton()->text(), QStringLiteral("Uploading..."));
    EXPECT_FALSE(m_dialog->form()->uploadButton()->isEnabled());
    EXPECT_TRUE(child<QWidget>("submissionUploadSpinner")->isVisible());
    saveScreenshot(m_dialog, QStringLiteral("formal_submission_uploading"));
    ASSERT_TRUE(waitUploaded());
    EXPECT_EQ(m_files->requests().front().extensions, QStringList{QStringLiteral("pdf")});
    EXPECT_TRUE(m_files->requests().front().allowMultiple);
    EXPECT_EQ(corvane::testing::snackBarText(m_dialog), QString()) << "an empty file is skipped without a message";

    EXPECT_EQ(attachmentNames(), (QStringList{QStringLiteral("Notice 1.pdf"), QStringLiteral("Notice 2.pdf"), QStringLiteral("Reply (CA).pdf")}));
    const QList<ProjectEventAttachment>& attachments = m_dialog->event().attachments;
    // Paths run project, record id, then a name that ends in a cleaned file name. In "Reply
    // (CA).pdf" the space and the bracket together become one hyphen and the closing bracket
    // another, giving -Reply-CA-.pdf.
    const QString folder = m_company.project + QStringLiteral("/delay-1/");
    EXPECT_TRUE(attachments[0].storagePath.startsWith(folder));
    EXPECT_TRUE(attachments[2].storagePath.endsWith(QStringLiteral("-Reply-CA-.pdf")));
    EXPECT_EQ(storedObjects().size(), 3);
    EXPECT_EQ(m_dialog->findChildren<QLabel*>(QStringLiteral("submissionAttachmentUploaded")).front()->text(),
              QStringLiteral("Uploaded 01 May 2026 09:00"));
    EXPECT_EQ(m_dialog->form()->uploadButton()->text(), QStringLiteral("Upload PDF"));
    QScrollBar* scroll = m_dialog->findChild<QScrollArea*>(QStringLiteral("eotApplicationBody"))->verticalScrollBar();
    // Scrolls to the end so that the picture shows the attachments.
    scroll->setValue(scroll->maximum());
    saveScreenshot(m_dialog, QStringLiteral("formal_submission_attachments"));

    const SubmissionDialogOutcome saved = press("eotApplicationSave");
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.saved->attachments.size(), 3);
    EXPECT_EQ(storedObjects().size(), 3) << "saved files stay";
}

TEST_F(EotApplicationDialogTest, aFailedUploadAddsNoneOfItsBatchTriesNoFurtherFileAndRemovesWhatItStored) {
    int uploads = 0;
    m_company.proxy.setRule([&uploads](const FaultProxy::Request& request) {
        // The counter is raised last in the condition, so it counts storage uploads and no other
        // request. The second upload fails and the rest pass.
        if (request.isStorage() && request.method == "POST" && ++uploads == 2) {
            return FaultProxy::Fault::Unavailable;
        }
        return FaultProxy::Fault::None;
    });
    open(completeEvent());
    upload({pickedFile(QStringLiteral("A.pdf")), pickedFile(QStringLiteral("B.pdf")), pickedFile(QStringLiteral("C.pdf"))});
    ASSERT_TRUE(waitUploaded());
    EXPECT_TRUE(corvane::testing::snackBarText(m_dialog).startsWith(QStringLiteral("The PDF could not be uploaded. "))) << corvane::testing::snackBarText(m_dialog).toStdString();
    // A.pdf did reach storage, but it is not listed because its batch failed as a whole.
    EXPECT_TRUE(m_dialog->event().attachments.isEmpty());
    EXPECT_TRUE(attachmentNames().isEmpty());
    EXPECT_EQ(uploads, 2) << "the third file is not tried";
    EXPECT_TRUE(m_dialog->form()->uploadButton()->isEnabled());
    // Waited for, since the clean-up of the stored file may still be running when the upload is
    // reported as over.
    EXPECT_TRUE(waitFor([this] { return storedObjects().isEmpty(); })) << "the first file is removed again";
}

TEST_F(EotApplicationDialogTest, cancellingDeletesTheFilesUploadedInTheDialogAndReportsTheOnesRemoved) {
    DelayEotEvent event = completeEvent();
    const QString kept = storeFile(event.id, QStringLiteral("Earlier.pdf"));
    ProjectEventAttachment earlier;
    earlier.fileName = QStringLiteral("Earlier.pdf");
    earlier.storagePath = kept;
    // The same file is listed twice on purpose: removal goes by storage path, so one click must
    // take both rows away.
    event.attachments = {earlier, earlier};
    open(event);
    upload({pickedFile(QStringLiteral("New notice.pdf"))});
    ASSERT_TRUE(waitUploaded());
    // The earlier file and the new one. The two rows of the earlier file share a single stored
    // object.
    EXPECT_EQ(storedObjects().size(), 2);

    QTest::mouseClick(m_dialog->findChildren<QToolButton*>(QStringLiteral("submissionRemoveAttachment")).front(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return m_dialog->event().attachments.size() == 1; })) << "both rows of the removed path go";
    EXPECT_EQ(attachmentNames(), QStringList{QStringLiteral("New notice.pdf")});

    const SubmissionDialogOutcome cancelled = press("eotApplicationCancel");
    EXPECT_FALSE(cancelled.saved);
    // Cancelling does not bring back a file removed in the dialog, so its path is reported, once
    // for both rows. The new file is deleted too but is not reported, as the record never held it.
    EXPECT_EQ(cancelled.removedPaths, QStringList{kept});
    EXPECT_TRUE(waitFor([this] { return storedObjects().isEmpty(); })) << storedObjects().join(QLatin1Char(',')).toStdString();
}

TEST_F(EotApplicationDialogTest, aFailedRemovalKeepsTheFileListed) {
    DelayEotEvent event = completeEvent();
    ProjectEventAttachment listed;
    listed.storagePath = storeFile(event.id, QStringLiteral("Letter.pdf"));
    event.attachments = {listed};
    open(event);
    // Set once the file is stored and the dialog is open, and limited to deletions, so nothing
    // else in the test is disturbed.
    m_company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isStorage() && request.method == "DELETE" ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    QTest::mouseClick(m_dialog->findChild<QToolButton*>(QStringLiteral("submissionRemoveAttachment")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !corvane::testing::snackBarText(m_dialog).isEmpty(); }));
    EXPECT_TRUE(corvane::testing::snackBarText(m_dialog).startsWith(QStringLiteral("The PDF could not be removed. ")));
    // The row must stay because the object is still in storage. Dropping it would leave a file
    // that the record no longer lists.
    EXPECT_EQ(m_dialog->event().attachments.size(), 1);
    EXPECT_EQ(storedObjects().size(), 1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
