// Handover from a duration, the defects dates and the retention release preview, as a user sets them.
#include "project_form_fixture.h"

#include "support/fake_clock.h"

#include "core/time/calendar.h"

#include <QCheckBox>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

using Field = ProjectFormField;
using Date = ProjectFormDate;

// The preview is a pair of labels: this one holds the date or the reason there is none, and
// previewCaption reads the basis for it. Both look the label up on each call, so they give the
// text of that moment.
QString previewMain(ProjectFormSheet& sheet) {
    return sheet.findChild<QLabel*>(QStringLiteral("retentionReleaseDate"))->text();
}
QString previewCaption(ProjectFormSheet& sheet) {
    return sheet.findChild<QLabel*>(QStringLiteral("retentionReleaseCaption"))->text();
}

TEST(ProjectFormDates, theHandoverFollowsTheStartAndTheDurationUntilPickedByHand) {
    FormCompany company;
    ProjectFormSheet& sheet = company.openSettled({});
    company.pick(Date::Start, QDate(2025, 1, 31));
    auto* fromDuration = sheet.findChild<QCheckBox*>(QStringLiteral("handoverFromDuration"));
    // A check box answers clicks on its indicator and label, and a click with no position lands in
    // the widget's middle, which can be past the label when the box is stretched. Eight pixels in
    // from the left aims at the indicator.
    QTest::mouseClick(fromDuration, Qt::LeftButton, {}, QPoint(8, fromDuration->height() / 2));
    ASSERT_TRUE(fromDuration->isChecked());
    QLineEdit* duration = company.box(Field::Duration);
    // The duration box shows only while the switch is on, so this must hold before keys are sent
    // to it; the last check of the test sees it hidden again.
    ASSERT_TRUE(duration->isVisibleTo(&sheet));
    // The duration starts out in weeks: 4 weeks are 28 days, and 31 January 2025 plus 28 days is
    // 28 February.
    QTest::keyClicks(duration, QStringLiteral("4"));
    EXPECT_EQ(company.dateText(Date::Handover), QStringLiteral("2025-02-28"));

    // A duration of 0, or letters (refused by the box), change nothing.
    retype(duration, QStringLiteral("0"));
    EXPECT_EQ(company.dateText(Date::Handover), QStringLiteral("2025-02-28"));
    QTest::keyClicks(duration, QStringLiteral("x"));
    EXPECT_EQ(duration->text(), QStringLiteral("0"));

    company.pick(Date::Start, QDate(2025, 12, 25));
    // The unit changes before the new number is typed, so 10 counts as calendar days: 25 December
    // 2025 plus 10 days is 4 January 2026, across the year's end.
    QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("durationCalendarDays")), Qt::LeftButton);
    retype(duration, QStringLiteral("10"));
    EXPECT_EQ(company.dateText(Date::Handover), QStringLiteral("2026-01-04"));

    // A dismissed picker changes nothing; a picked handover turns the switch off.
    company.pick(Date::Handover, std::nullopt);
    EXPECT_EQ(company.dateText(Date::Handover), QStringLiteral("2026-01-04"));
    EXPECT_TRUE(fromDuration->isChecked());
    // Picking a handover by hand has to turn the switch off, or the next change to the start or
    // the duration would overwrite the picked date.
    company.pick(Date::Handover, QDate(2026, 2, 2));
    EXPECT_EQ(company.dateText(Date::Handover), QStringLiteral("2026-02-02"));
    EXPECT_FALSE(fromDuration->isChecked());
    EXPECT_FALSE(duration->isVisibleTo(&sheet));
}

TEST(ProjectFormDates, theDefectsPeriodDerivesItsDatesAndThePreviewFollows) {
    // The form reads the application clock: a day of its own, so the test holds across midnight.
    const corvane::testing::FakeClock clock{DateTime::parse(QStringLiteral("2026-01-31T23:59:50")).value()};
    // Built after the clock, the company and its form run wholly under the fake time, and they are
    // destroyed before the clock is.
    FormCompany company;
    const Project project =
        company.project(QStringLiteral("No handover"), Json{{"defects_liability_months", nullptr}});
    ProjectFormSheet& sheet = company.openSettled({.project = project});
    // The stored period is null, so the preview says there is no defects period rather than that
    // it awaits a handover.
    EXPECT_EQ(previewMain(sheet), QStringLiteral("No defects period"));
    EXPECT_EQ(previewCaption(sheet), QStringLiteral("No release date will be scheduled"));

    // The project has neither a defects start nor a period, so choosing this status fills both:
    // the start becomes today, 31 January 2026, and the period 12 months. The end and the
    // inspection then both fall on 31 January 2027.
    chooseEntry(sheet.statusBox(), QStringLiteral("Defects Period"));
    const QDate today = clock.today();
    const QDate yearOn = calendar::addMonths(today, 12);
    EXPECT_EQ(company.dateText(Date::DefectsStart),
              QStringLiteral("Defects start: ") + today.toString(Qt::ISODate));
    EXPECT_EQ(company.dateText(Date::DefectsEnd),
              QStringLiteral("Defects end: ") + yearOn.toString(Qt::ISODate));
    EXPECT_EQ(company.dateText(Date::DefectsInspection),
              QStringLiteral("Inspection: ") + yearOn.toString(Qt::ISODate));
    EXPECT_EQ(ProjectFormSheet::shownText(sheet.defectsPeriodBox()),
              QStringLiteral("Defects / retention period: 12 months"));
    EXPECT_EQ(previewMain(sheet), yearOn.toString(QStringLiteral("dd MMM yyyy")));
    // Once a defects start exists the preview counts from it, and the caption no longer calls the
    // date a forecast.
    EXPECT_EQ(previewCaption(sheet), QStringLiteral("Calculated from actual handover"));

    // The end of August is picked because February has no 31st: six months on from 31 August 2024
    // would be 31 February 2025, which runs over by three days to 3 March instead of stopping at
    // the 28th.
    company.pick(Date::DefectsStart, QDate(2024, 8, 31));
    chooseEntry(sheet.defectsPeriodBox(), QStringLiteral("6 months"));
    EXPECT_EQ(company.dateText(Date::DefectsEnd), QStringLiteral("Defects end: 2025-03-03"));
    EXPECT_EQ(company.dateText(Date::DefectsInspection), QStringLiteral("Inspection: 2025-03-03"));
    // An end date picked by hand lasts until the period changes again.
    company.pick(Date::DefectsEnd, QDate(2025, 4, 1));
    EXPECT_EQ(company.dateText(Date::DefectsEnd), QStringLiteral("Defects end: 2025-04-01"));
    // The inspection date does not follow an end date picked by hand; it keeps the 3 March derived
    // from the period.
    EXPECT_EQ(company.dateText(Date::DefectsInspection), QStringLiteral("Inspection: 2025-03-03"));

    QLabel* summary = sheet.findChild<QLabel*>(QStringLiteral("defectsPeriodSummary"));
    QLineEdit* retention = company.box(Field::RetentionPercentage);
    // A whole percentage is shown without decimals and any other with two, so 5 reads "5%" while
    // 2.5 reads "2.50%". The summary is expected to follow the typing, with no save between.
    retype(retention, QStringLiteral("5"));
    EXPECT_TRUE(summary->text().endsWith(QStringLiteral("Retention: 5%")));
    retype(retention, QStringLiteral("2.5"));
    EXPECT_TRUE(summary->text().endsWith(QStringLiteral("Retention: 2.50%")));

    // Choosing no period clears the start, the end and the inspection, including the end picked by
    // hand, and the buttons go back to the captions they show when unset.
    chooseEntry(sheet.defectsPeriodBox(), QStringLiteral("No defects period"));
    EXPECT_EQ(company.dateText(Date::DefectsStart), QStringLiteral("Defects start date"));
    EXPECT_EQ(company.dateText(Date::DefectsEnd), QStringLiteral("Defects end date"));
    EXPECT_EQ(company.dateText(Date::DefectsInspection), QStringLiteral("Inspection date"));
    EXPECT_EQ(previewMain(sheet), QStringLiteral("No defects period"));
    EXPECT_EQ(previewCaption(sheet), QStringLiteral("No release date will be scheduled"));
    EXPECT_TRUE(summary->text().startsWith(QStringLiteral("Defects start: Not set")));
}

// Opens the picker of `which`, reads where it opens and what it spans, and dismisses it.
struct PickerView {
    // These stay null dates when no picker appears, so a caller's comparisons with real dates fail
    // as well.
    QDate opensOn, first, last;
};
PickerView peekPicker(FormCompany& company, ProjectFormDate which) {
    QTest::mouseClick(company.sheet->dateButton(which), Qt::LeftButton);
    PickerView view;
    QDialog* picker = nullptr;
    // A picker closed earlier can still be a hidden child of the sheet with the same object name,
    // so being visible is what marks the one just opened.
    waitFor([&] {
        for (QDialog* shown : company.sheet->findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
            if (shown->isVisible()) {
                picker = shown;
            }
        }
        return picker != nullptr;
    });
    if (!picker) {
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one. ADD_FAILURE records the failure and lets the function return its empty view.
        ADD_FAILURE() << "no picker";
        return view;
    }
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    // The dates are read before Cancel is clicked, because the calendar may be deleted with its
    // dialog after that.
    view = {calendar->selectedDate(), calendar->minimumDate(), calendar->maximumDate()};
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
    QPointer<QDialog> gone(picker);
    // Waiting until the picker has gone keeps the next call from finding this one still visible
    // and reading the wrong calendar.
    waitFor([&] { return !gone || !gone->isVisible(); });
    return view;
}

TEST(ProjectFormDates, eachPickerOpensOnItsNearestDateWithinItsSpan) {
    const corvane::testing::FakeClock clock{DateTime::parse(QStringLiteral("2026-01-31T23:59:50")).value()};
    FormCompany company;
    ProjectFormSheet& sheet = company.openSettled({});
    const QDate today = clock.today();
    PickerView handover = peekPicker(company, Date::Handover);
    // With no dates set there is nothing nearer to open on, so the picker falls back to the fake
    // today, 31 January 2026.
    EXPECT_EQ(handover.opensOn, today);
    EXPECT_EQ(handover.first, QDate(2020, 1, 1));
    EXPECT_EQ(handover.last, QDate(2040, 1, 1));
    company.pick(Date::Start, QDate(2025, 4, 7));
    // Once a start date is set, the handover picker opens on it instead of on today.
    EXPECT_EQ(peekPicker(company, Date::Handover).opensOn, QDate(2025, 4, 7));
    // Looking at a picker and dismissing it must not set its date: the button still has its unset
    // caption after two peeks.
    EXPECT_EQ(company.dateText(Date::Handover), QStringLiteral("Select Handover Date"));

    company.pick(Date::Handover, QDate(2025, 9, 1));
    chooseEntry(sheet.statusBox(), QStringLiteral("Defects Period"));
    const PickerView defects = peekPicker(company, Date::DefectsStart);
    // The handover of 1 September 2025 is now the nearest date for the defects start, ahead of
    // today.
    EXPECT_EQ(defects.opensOn, QDate(2025, 9, 1));
    EXPECT_EQ(defects.last, QDate(2045, 1, 1));
    // The inspection opens 12 months after the handover: 1 September 2025 becomes 1 September
    // 2026.
    EXPECT_EQ(peekPicker(company, Date::DefectsInspection).opensOn, QDate(2026, 9, 1));
    const PickerView followUp = peekPicker(company, Date::FollowUp);
    // The follow-up picker opens on today although the start and the handover are set, and its
    // span runs on to 2100.
    EXPECT_EQ(followUp.opensOn, today);
    EXPECT_EQ(followUp.last, QDate(2100, 1, 1));
}

TEST(ProjectFormDates, theReleasePreviewForecastsFromTheHandoverBeforeTheDefectsStart) {
    FormCompany company;
    ProjectFormSheet& sheet = company.openSettled({});
    // A new form has no handover yet, and the preview says it is waiting for one; a project
    // without a defects period gets a different text.
    EXPECT_EQ(previewMain(sheet), QStringLiteral("Awaiting programme handover"));
    EXPECT_EQ(previewCaption(sheet), QStringLiteral("Set automatically from the programme"));
    company.pick(Date::Handover, QDate(2025, 6, 30));
    // The handover alone is a basis, but only the period's change derives the dates.
    chooseEntry(sheet.defectsPeriodBox(), QStringLiteral("6 months"));
    // Adding months keeps the day number, so 30 June plus 6 months is 30 December, not the month's
    // last day. With the programme handover as the basis, the caption calls the result a forecast.
    EXPECT_EQ(previewMain(sheet), QStringLiteral("30 Dec 2025"));
    EXPECT_EQ(previewCaption(sheet), QStringLiteral("Forecast from current programme handover"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
