// The filing deadline rules apart from the backend: the strict row reading, the reminder date,
// the row's due line on a fixed day, the kinds' order and the shared operator comparison.
#include "features/admin/data/admin_filing_deadlines.h"

#include "core/config/app_config.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace corvane::admin {
namespace {

// The well-formed row that the misshapen cases start from, each of them spoiling a single column.
Json deadlineRow() {
    return Json{{"id", "6b1f2c1e-7a43-4d62-9d55-0b8e3f0c9a10"},
                {"kind", "vat_return"},
                {"title", "VAT Q1"},
                {"due_on", "2025-03-10"},
                {"is_complete", false}};
}

TEST(FilingDeadlineRules, aWholeRowReadsAndEachMisshapenColumnFailsTheRow) {
    const FilingDeadline read = FilingDeadline::fromJson(deadlineRow());
    EXPECT_EQ(read.id, QStringLiteral("6b1f2c1e-7a43-4d62-9d55-0b8e3f0c9a10"));
    EXPECT_EQ(read.kind, QStringLiteral("vat_return"));
    EXPECT_EQ(read.title, QStringLiteral("VAT Q1"));
    EXPECT_EQ(read.dueOn, QDate(2025, 3, 10));
    EXPECT_FALSE(read.isComplete);
    // Ten days back from 10 March 2025 is 28 February, and four more make it the 24th.
    EXPECT_EQ(read.remindOn(), QDate(2025, 2, 24));

    // A missing column and a null one are separate cases, so remove tells the loop to erase the
    // key, and value is then ignored.
    struct Case {
        const char* name;
        const char* key;
        Json value;
        bool remove;
    };
    // The date 2025-02-30 has the right form but is not in the calendar, so matching the pattern
    // alone would not be enough. The text "false" is likewise not taken as a boolean.
    const Case cases[] = {
        {"null is_complete", "is_complete", nullptr, false},
        {"text is_complete", "is_complete", "false", false},
        {"number id", "id", 42, false},
        {"no due_on", "due_on", nullptr, true},
        {"due_on no date", "due_on", "2025-02-30", false},
        {"null title", "title", nullptr, false},
        {"no kind", "kind", nullptr, true},
    };
    for (const Case& bad : cases) {
        // A fresh row for each case keeps one case's damage out of the next.
        Json row = deadlineRow();
        if (bad.remove) {
            row.erase(bad.key);
        } else {
            row[bad.key] = bad.value;
        }
        EXPECT_THROW(FilingDeadline::fromJson(row), FilingDeadlineShapeError) << bad.name;
    }
    EXPECT_THROW(FilingDeadline::fromJson(Json::array()), FilingDeadlineShapeError);
}

TEST(FilingDeadlineRules, theReminderFallsFourteenCalendarDaysBeforeTheDueDate) {
    // The second pair crosses a year end: 5 January 2025 gives 22 December 2024. The last two have
    // the same due day in different years, and the leap day moves the reminder from 28 to 29
    // February.
    const std::pair<QDate, QDate> cases[] = {
        {QDate(2025, 3, 10), QDate(2025, 2, 24)},
        {QDate(2025, 1, 5), QDate(2024, 12, 22)},
        {QDate(2025, 3, 14), QDate(2025, 2, 28)},
        {QDate(2024, 3, 14), QDate(2024, 2, 29)},
    };
    for (const auto& [due, reminder] : cases) {
        EXPECT_EQ(filingReminderDate(due), reminder) << due.toString(Qt::ISODate).toStdString();
    }
    // The day is written without a leading zero.
    EXPECT_EQ(filingDateLabel(QDate(2026, 4, 5)), QStringLiteral("5 Apr 2026"));
}

TEST(FilingDeadlineRules, theDueLineSaysOverdueOnlyForAnOpenDeadlineDueBeforeToday) {
    // filingDeadlineDueLine takes no date of its own, so today comes from the clock, which must
    // stay in scope while the lines are built. At 23:30 the day is still 10 March.
    testing::FakeClock clock(DateTime::parse(QStringLiteral("2026-03-10T23:30:00")).value());
    const QDate today(2026, 3, 10);
    struct Case {
        const char* name;
        QDate due;
        bool complete;
        const char* line;
    };
    // Due today is not yet overdue and shows the reminder date, 10 March less 14 days, which is 24
    // February. A completed deadline says so even when its date has passed, so completion is
    // decided before lateness.
    const Case cases[] = {
        {"open, due yesterday", today.addDays(-1), false, "Due 9 Mar 2026 \u2022 Overdue"},
        {"open, due today", today, false, "Due 10 Mar 2026 \u2022 Reminder date 24 Feb 2026"},
        {"completed, due yesterday", today.addDays(-1), true, "Due 9 Mar 2026 \u2022 Completed"},
    };
    for (const Case& row : cases) {
        // The id, kind and title stay at their defaults, because the due line is made from the
        // date and the completion flag.
        FilingDeadline deadline;
        deadline.dueOn = row.due;
        deadline.isComplete = row.complete;
        EXPECT_EQ(filingDeadlineDueLine(deadline), QString::fromUtf8(row.line)) << row.name;
    }
}

// The labels are compared as one list, so a kind that is added, dropped or moved fails here. The
// catch-all kind stays last.
TEST(FilingDeadlineRules, theKindsReadInTheEditorsOrder) {
    QStringList labels;
    for (const FilingDeadlineKind& kind : filingDeadlineKinds()) {
        labels << kind.label;
    }
    EXPECT_EQ(labels,
              (QStringList{QStringLiteral("VAT return"), QStringLiteral("VAT payment"),
                           QStringLiteral("Corporation Tax payment"), QStringLiteral("Company Tax Return"),
                           QStringLiteral("Confirmation statement"), QStringLiteral("Annual accounts"),
                           QStringLiteral("Other deadline")}));
    EXPECT_EQ(filingDeadlineKinds().back().key, QStringLiteral("other"));
    EXPECT_EQ(filingDeadlineKindLabel(QStringLiteral("annual_accounts")), QStringLiteral("Annual accounts"));
}

// Both sides are trimmed and compared without regard to case. A blank on either side means no
// operator, and this has to come before the comparison: two empty strings are equal, yet the
// answer must be false.
TEST(FilingDeadlineRules, theOperatorIsTheTrimmedSettingInAnyCaseAndNobodyWhenEitherIsBlank) {
    struct Case {
        const char* email;
        const char* setting;
        bool operatorAccount;
    };
    const Case cases[] = {
        {"owner@corvane.example", "owner@corvane.example", true},
        {" Owner@Corvane.Example ", "owner@corvane.example ", true},
        {"other@corvane.example", "owner@corvane.example", false},
        {"", "", false},
        {"owner@corvane.example", "  ", false},
        {"  ", "owner@corvane.example", false},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(isOperatorEmail(QString::fromLatin1(row.email), QString::fromLatin1(row.setting)),
                  row.operatorAccount)
            << row.email << " / " << row.setting;
    }
}

} // namespace
} // namespace corvane::admin
