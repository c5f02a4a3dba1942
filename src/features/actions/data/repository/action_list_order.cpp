#include "features/actions/data/repository/action_list_order.h"

#include "features/actions/domain/action_baseline.h"

#include <QHash>

#include <algorithm>

namespace corvane::actions {

int actionStatusRank(const ProjectActionItem& item, const QDate& today) {
    if (item.isOverdue(today)) {
        return 0;
    }
    const QString status = item.status.toLower();
    if (status == QLatin1String("open")) {
        return 1;
    }
    if (status == QLatin1String("awaiting response")) {
        return 2;
    }
    if (status == QLatin1String("in review")) {
        return 3;
    }
    return item.isClosed() ? 5 : 4;
}

void sortActionItems(QList<ProjectActionItem>& items, const QDate& today) {
    const DateTime noDueDate = DateTime::fromDate(QDate(2099, 1, 1));
    struct Keyed {
        int rank;
        DateTime due;
        DateTime created;
        qsizetype index;
    };
    std::vector<Keyed> keys;
    keys.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ProjectActionItem& item = items[i];
        keys.push_back({actionStatusRank(item, today), item.dueAt.value_or(noDueDate), item.createdAt, i});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) {
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        if (a.due != b.due) {
            return a.due < b.due;
        }
        return a.created > b.created;
    });
    QList<ProjectActionItem> sorted;
    sorted.reserve(items.size());
    for (const Keyed& key : keys) {
        sorted.append(std::move(items[key.index]));
    }
    items = std::move(sorted);
}

QList<ProjectActionItem> overlayPendingActionWrites(const QString& projectId, const QList<ProjectActionItem>& fetched,
                                                    const QList<PendingActionWrite>& pending, const QDate& today) {
    QList<ProjectActionItem> merged;
    QHash<QString, qsizetype> position;
    for (const ProjectActionItem& item : fetched) {
        const auto found = position.constFind(item.id);
        if (found != position.constEnd()) {
            merged[*found] = item;
        } else {
            position.insert(item.id, merged.size());
            merged.append(item);
        }
    }
    for (const PendingActionWrite& write : pending) {
        if (write.item.projectId != projectId) {
            continue;
        }
        if (write.type == OfflineActionWriteType::Update) {
            const auto found = position.constFind(write.item.id);
            if (found != position.constEnd()) {
                merged[*found] = rebaseActionChanges(merged[*found], write.item);
            }
            continue;
        }
        const QString tag = write.idempotencyTag();
        const auto inserted = std::find_if(fetched.begin(), fetched.end(),
                                           [&tag](const ProjectActionItem& item) { return item.tags.contains(tag); });
        if (inserted != fetched.end()) {
            // Its insert landed though the answer was lost: edits made on the device since still
            // wait in the create, and its replay will lay them onto this row, so show them so.
            const qsizetype at = position.value(inserted->id);
            merged[at] = rebaseActionChanges(merged[at], write.item);
            continue;
        }
        const auto found = position.constFind(write.item.id);
        if (found != position.constEnd()) {
            merged[*found] = write.item;
        } else {
            position.insert(write.item.id, merged.size());
            merged.append(write.item);
        }
    }
    sortActionItems(merged, today);
    return merged;
}

} // namespace corvane::actions
