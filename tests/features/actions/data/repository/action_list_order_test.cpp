#include "features/actions/data/repository/action_list_order.h"

#include <gtest/gtest.h>

namespace corvane::actions {
namespace {

const QDate kToday(2026, 5, 1);

ProjectActionItem record(const QString& id, const QString& status, std::optional<QDate> due,
                         const QString& created = QStringLiteral("2026-04-01T09:00:00Z")) {
    ProjectActionItem item;
    item.id = id;
    item.projectId = QStringLiteral("p");
    item.status = status;
    if (due) {
        item.dueAt = DateTime::fromDate(*due);
    }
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
    create.item.projectId = QStringLiteral("other");
    create.queueId = PendingActionWrite::createQueueId(create.item.id);
    const auto listed = overlayPendingActionWrites(QStringLiteral("p"), {record("a", "Open", std::nullopt)}, {create}, kToday);
    EXPECT_EQ(ids(listed), QStringList{"a"});
}

} // namespace
} // namespace corvane::actions
