/*
 * Checks how sortActionItems orders records and how overlayPendingActionWrites merges queued
 * writes into a fetched list. Results are compared as lists of ids against a fixed current day.
 * Small hand-written cases pin down single rules, and a generated list of 300 rows is compared
 * with a stable sort on a key spelled out in the test.
 */
#include "features/actions/data/repository/action_list_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

// A fixed day keeps the cases independent of the date of the run: 1 April 2026 is overdue, 1 June
// is not.
const QDate kToday(2026, 5, 1);

// Records share one creation time unless a case passes its own, so creation order matters just
// where a case asks for it.
ProjectActionItem record(const QString& id, const QString& status, std::optional<QDate> due,
                         const QString& created = QStringLiteral("2026-04-01T09:00:00Z")) {
    ProjectActionItem item;
    item.id = id;
    item.projectId = QStringLiteral("p");
    item.status = status;
    if (due) {
        item.dueAt = DateTime::fromDate(*due);
    }
    // The parsed value is dereferenced unchecked, so the text passed in must be a valid timestamp.
    item.createdAt = *DateTime::parse(created);
    return item;
}

QStringList ids(const QList<ProjectActionItem>& items) {
    QStringList result;
    for (const ProjectActionItem& item : items) {
        result << item.id;
    }
    return result;
}

TEST(ActionListOrderTest, listsOverdueThenByStatusThenDueDateThenNewestFirst) {
    struct Case {
        const char* name;
        QList<ProjectActionItem> input;
        QStringList expected;
    };
    // In the last case the closed record was due on 1 April, before today, yet comes last: closing
    // a record outranks its overdue date. "OPEN" ranks like "Open", so the status is compared
    // without regard to case.
    const Case cases[] = {
        {"overdue before open due later",
         {record("open", "Open", QDate(2026, 6, 1)), record("late", "Open", QDate(2026, 4, 1))},
         {"late", "open"}},
        {"no due date after 2030",
         {record("none", "Open", std::nullopt), record("2030", "Open", QDate(2030, 1, 1))},
         {"2030", "none"}},
        {"equal status and due: newer first",
         {record("older", "Open", QDate(2026, 6, 1), "2026-01-01T00:00:00Z"),
          record("newer", "Open", QDate(2026, 6, 1), "2026-03-01T00:00:00Z")},
         {"newer", "older"}},
        {"status ranks, closed last, on hold between in review and closed",
         {record("closed", "Closed", QDate(2026, 4, 1)), record("hold", "On hold", QDate(2026, 6, 1)),
          record("review", "In review", QDate(2026, 6, 1)), record("awaiting", "Awaiting response", QDate(2026, 6, 1)),
          record("open", "OPEN", QDate(2026, 6, 1))},
         {"open", "awaiting", "review", "hold", "closed"}},
    };
    for (const Case& c : cases) {
        QList<ProjectActionItem> items = c.input;
        sortActionItems(items, kToday);
        EXPECT_EQ(ids(items), c.expected) << c.name;
    }
}

TEST(ActionListOrderTest, queuedWritesOfAnotherProjectAreNotOverlaid) {
    PendingActionWrite create;
    create.type = OfflineActionWriteType::Create;
    create.item = record("elsewhere", "Open", std::nullopt);
    // The list is asked for project "p", so a create belonging to "other" must not appear in it.
    create.item.projectId = QStringLiteral("other");
    create.queueId = PendingActionWrite::createQueueId(create.item.id);
    const auto listed = overlayPendingActionWrites(QStringLiteral("p"), {record("a", "Open", std::nullopt)}, {create}, kToday);
    EXPECT_EQ(ids(listed), QStringList{"a"});
}

// A long list in scrambled order comes out in list order with equal records in their fetched
// order; a row fetched twice is listed once, at its first place, as its last row.
TEST(ActionListOrderTest, longListsSortStablyAndKeepOneRowPerId) {
    const char* statuses[] = {"Open", "Closed", "In review", "Awaiting response", "On hold"};
    QList<ProjectActionItem> fetched;
    for (int i = 0; i < 300; ++i) {
        // 37 shares no factor with 300, so every value from 0 to 299 turns up exactly once.
        const int scrambled = (i * 37) % 300;
        std::optional<QDate> due;
        if (scrambled % 4 != 0) {
            // For r1 scrambled is 37: 37 % 9 * 10 gives 10 days, so it is due on 11 April, with
            // status "In review" and created on 2 March. r241 scrambles to 217 and gets the same
            // three values, so r1 must stay ahead of it.
            due = QDate(2026, 4, 1).addDays(scrambled % 9 * 10);
        }
        fetched << record(QStringLiteral("r%1").arg(i), QString::fromLatin1(statuses[scrambled % 5]), due,
                          QStringLiteral("2026-03-%1T09:00:00Z").arg(1 + scrambled % 3, 2, 10, QLatin1Char('0')));
    }
    ProjectActionItem again = fetched[7];
    again.title = QStringLiteral("Fetched again");
    fetched << again;

    QList<ProjectActionItem> expected = fetched.mid(0, 300);
    // The repeated row was appended last but takes over the place of the first r7, so the expected
    // list stays at 300 rows.
    expected[7] = again;
    const auto key = [](const ProjectActionItem& item) {
        // A missing due date counts as 1 January 2099, which puts it behind the dated rows of the
        // same rank.
        const qint64 due = item.dueAt ? item.dueAt->microsecondsSinceEpoch() : DateTime::fromDate(QDate(2099, 1, 1)).microsecondsSinceEpoch();
        // The creation time is negated so that an ascending sort puts the newest first.
        return std::make_tuple(actionStatusRank(item, kToday), due, -item.createdAt.microsecondsSinceEpoch());
    };
    std::stable_sort(expected.begin(), expected.end(), [&key](const auto& a, const auto& b) { return key(a) < key(b); });

    const auto listed = overlayPendingActionWrites(QStringLiteral("p"), fetched, {}, kToday);
    EXPECT_EQ(ids(listed), ids(expected));
    const auto seven = std::find_if(listed.begin(), listed.end(), [](const auto& item) { return item.id == QLatin1String("r7"); });
    ASSERT_NE(seven, listed.end());
    EXPECT_EQ(seven->title, QStringLiteral("Fetched again"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
