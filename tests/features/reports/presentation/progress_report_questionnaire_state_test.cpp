/*
 * Exercises the questionnaire that turns a gathered report pack into a confirmed one, first
 * through its state object alone and then through the sheet with simulated clicks. The tests start
 * from the same small pack, change dates, text or switches, and then confirm. Confirming the state
 * gives either the finished pack or the text of a refusal, while the sheet exposes the confirmed
 * pack once its button has been pressed. Dates have to be settled before confirming, because the
 * photo log entry takes its date and reference from the end date.
 */
#include "features/reports/presentation/progress_report_questionnaire.h"
#include "features/reports/presentation/progress_report_questionnaire_state.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;

namespace {
namespace CORVANE_UNIT_ID {

// The programme_pdf entry makes the programme switch open as on, and the reference matches the end
// date, so a later end pick has something to rewrite.
ProgressReportPack gatheredPack() {
    ProgressReportPackFields fields;
    fields.reportStartDate = QDate(2026, 6, 8);
    fields.reportEndDate = QDate(2026, 6, 12);
    fields.reportReference = QStringLiteral("PR - 12/06/2026");
    fields.executiveSummary = QStringLiteral("Summary as gathered");
    fields.supportingReports = {{.title = QStringLiteral("Old"), .kind = QStringLiteral("programme_pdf"), .date = QDate(2026, 6, 1),
                                 .reference = QStringLiteral("Old"), .note = QStringLiteral("an earlier note")}};
    return ProgressReportPack(fields);
}

TEST(ProgressReportQuestionnaire, opensFromThePackAndReturnsThePhotoLogCase) {
    ProgressReportQuestionnaireState answers(gatheredPack());
    EXPECT_TRUE(answers.fields.healthSafetyScore.isEmpty());
    EXPECT_TRUE(answers.fields.programmePdfSuppliedSeparately);
    EXPECT_FALSE(answers.fields.photoLogSuppliedSeparately);

    // False picks the end date and true the start. The reference was not touched, so 12/06/2026 in
    // it becomes 14/06/2026.
    answers.pickDate(false, QDate(2026, 6, 14));
    EXPECT_EQ(answers.fields.reportReference, QStringLiteral("PR - 14/06/2026"));
    EXPECT_EQ(answers.summary, QStringLiteral("Summary as gathered")) << "dates change no other text";
    answers.fields.programmePdfSuppliedSeparately = false;
    answers.fields.photoLogSuppliedSeparately = true;
    // Text made of spaces counts as empty, so both this and the empty revision must come back as
    // their default texts.
    answers.fields.reportReference = QStringLiteral("  ");
    answers.fields.revision = QString();

    const auto confirmed = answers.confirm(DateTime::fromDate(QDate(2026, 6, 15)));
    ASSERT_TRUE(std::holds_alternative<ProgressReportPack>(confirmed));
    const ProgressReportPackFields& pack = std::get<ProgressReportPack>(confirmed).fields();
    EXPECT_EQ(pack.reportReference, QStringLiteral("Progress Report"));
    EXPECT_EQ(pack.revision, QStringLiteral("Draft"));
    // The programme entry goes because its switch is now off, which leaves the newly made photo
    // log entry alone in the list.
    ASSERT_EQ(pack.supportingReports.size(), 1);
    EXPECT_EQ(pack.supportingReports[0].title, QStringLiteral("Photo Log Report"));
    EXPECT_EQ(pack.supportingReports[0].kind, QStringLiteral("photo_log"));
    EXPECT_EQ(pack.supportingReports[0].date, QDate(2026, 6, 14));
    // The photo log reference has a two-digit year, unlike the four-digit year in the report
    // reference.
    EXPECT_EQ(pack.supportingReports[0].reference, QStringLiteral("Photo Log - 14/06/26"));
    EXPECT_FALSE(pack.supportingReports[0].note);
}

TEST(ProgressReportQuestionnaire, keepsATouchedReferenceAndRefusesAnEndBeforeTheStart) {
    ProgressReportQuestionnaireState answers(gatheredPack());
    answers.markReportReferenceEdited();
    // The new start of 20 June lies after the gathered end of 12 June, so the end moves to the
    // same day.
    answers.pickDate(true, QDate(2026, 6, 20));
    EXPECT_EQ(answers.fields.reportEndDate, QDate(2026, 6, 20));
    answers.pickDate(false, QDate(2026, 6, 21));
    EXPECT_EQ(answers.fields.reportReference, QStringLiteral("PR - 12/06/2026"));
    // Written straight into the field, past pickDate, to leave a start of 20 June after an end of
    // 1 June for confirm() to refuse.
    answers.fields.reportEndDate = QDate(2026, 6, 1);
    const auto refused = answers.confirm(DateTime::fromDate(QDate(2026, 6, 15)));
    ASSERT_TRUE(std::holds_alternative<QString>(refused));
    EXPECT_EQ(std::get<QString>(refused), QStringLiteral("Report end date must be after the start date."));
}

TEST(ProgressReportQuestionnaireSheet, aUserFocusingTheReferenceAndPickingThePhotoLogGetsThatPackBack) {
    QWidget window;
    window.resize(900, 1000);
    window.show();
    ProgressReportPackFields fields = gatheredPack().fields();
    // The end moves to 14 June while the reference still says 12 June, so the last checks can tell
    // which of the two dates each text came from.
    fields.reportEndDate = QDate(2026, 6, 14);
    ProgressReportQuestionnaireSheet sheet(&window, ProgressReportPack(fields));
    sheet.open();
    QLineEdit* reference = nullptr;
    for (QLineEdit* edit : sheet.findChildren<QLineEdit*>()) {
        if (edit->accessibleName() == QLatin1String("Report reference")) reference = edit;
    }
    ASSERT_TRUE(reference);
    QTest::mouseClick(reference, Qt::LeftButton); // placing the cursor counts as touching it
    QApplication::processEvents();
    EXPECT_TRUE(sheet.answers().referenceEdited());
    // One click flips each switch: the programme starts on and goes off, the photo log starts off
    // and goes on, which leaves one supporting report.
    for (QPushButton* button : sheet.findChildren<QPushButton*>()) {
        if (button->text() == QLatin1String("Photo log supplied") || button->text() == QLatin1String("Programme PDF supplied")) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    corvane::testing::saveScreenshot(&sheet, QStringLiteral("progress-report-questionnaire"));
    for (QPushButton* button : sheet.findChildren<QPushButton*>()) {
        if (button->text() == QLatin1String("Preview Report PDF")) QTest::mouseClick(button, Qt::LeftButton);
    }
    // Stops here when the sheet was not confirmed, since the lines below dereference the result.
    ASSERT_TRUE(sheet.confirmed());
    const auto& reports = sheet.confirmed()->fields().supportingReports;
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].reference, QStringLiteral("Photo Log - 14/06/26"));
    EXPECT_EQ(sheet.confirmed()->fields().reportReference, QStringLiteral("PR - 12/06/2026"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
