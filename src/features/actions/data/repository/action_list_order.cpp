#include "features/actions/data/repository/action_list_order.h"

#include "core/text/lower_case.h"
#include "features/actions/domain/action_baseline.h"

#include <QHash>

#include <algorithm>

namespace corvane::actions {

int actionStatusRank(const ProjectActionItem& item, const QDate& today) {
    // isClosed() reads two fields case-blind; it is asked once here, for overdue and for the last rank.
    const bool closed = item.isClosed();
    if (!closed && item.dueAt && item.dueAt->date() < today) {
        return 0;
    }
    if (text::lowersTo(item.status, QLatin1StringView("open"))) {
        return 1;
    }
    if (text::lowersTo(item.status, QLatin1StringView("awaiting response"))) {
        return 2;
    }
    if (text::lowersTo(item.status, QLatin1StringView("in review"))) {
        return 3;
    }
    return closed ? 5 : 4;
}

void sortActionItems(QList<ProjectActionItem>& items, const QDate& today) {
    const DateTime noDueDate = DateTime::fromDate(QDate(2099, 1, 1));
    // Keys are worked out once per record; the sort then moves only these small entries.
    struct Keyed {
        int rank;
        bool dueValid;
        qint64 due;
        qint64 created;
        qsizetype index;
    };
    std::vector<Keyed> keys;
    keys.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ProjectActionItem& item = std::as_const(items)[i];
        const DateTime& due = item.dueAt ? *item.dueAt : noDueDate;
        keys.push_back({actionStatusRank(item, today), due.isValid(), due.microsecondsSinceEpoch(),
                        item.createdAt.microsecondsSinceEpoch(), i});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) {
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        // As DateTime compares: equal only when both validity and instant agree, ordered by instant.
        if (a.dueValid != b.dueValid || a.due != b.due) {
            return a.due < b.due;
        }
        return a.created > b.created;
    });
    // Put each record in its place by following the permutation's cycles: every record moves
    // once, within the list it is already in.
    std::vector<bool> placed(keys.size(), false);
    for (size_t start = 0; start < keys.size(); ++start) {
        if (placed[start] || size_t(keys[start].index) == start) {
            continue;
        }
        ProjectActionItem held = std::move(items[qsizetype(start)]);
        size_t at = start;
        for (;;) {
            placed[at] = true;
            const size_t from = size_t(keys[at].index);
            if (from == start) {
                items[qsizetype(at)] = std::move(held);
                break;
            }
            items[qsizetype(at)] = std::move(items[qsizetype(from)]);
            at = from;
        }
    }
}

QList<ProjectActionItem> overlayPendingActionWrites(const QString& projectId, QList<ProjectActionItem> fetched,
                                                    const QList<PendingActionWrite>& pending, const QDate& today) {
    // The ids and tags of the rows as fetched, before any write is laid over them: a create is
    // matched against these. Kept only when a create of this project waits.
    const bool createWaits = std::any_of(pending.begin(), pending.end(), [&projectId](const PendingActionWrite& write) {
        return write.item.projectId == projectId && write.type != OfflineActionWriteType::Update;
    });
    std::vector<std::pair<QString, QStringList>> fetchedTags;
    if (createWaits) {
        fetchedTags.reserve(size_t(fetched.size()));
        for (const ProjectActionItem& item : std::as_const(fetched)) {
            fetchedTags.emplace_back(item.id, item.tags);
        }
    }
    // One record per id, at the place of its first row, holding its last row; moved, not copied.
    QHash<QString, qsizetype> position;
    position.reserve(fetched.size());
    qsizetype kept = 0;
    for (qsizetype i = 0; i < fetched.size(); ++i) {
        ProjectActionItem& item = fetched[i];
        const auto found = position.constFind(item.id);
        if (found != position.constEnd()) {
            fetched[*found] = std::move(item);
        } else {
            position.insert(item.id, kept);
            if (kept != i) {
                fetched[kept] = std::move(item);
            }
            ++kept;
        }
    }
    fetched.resize(kept);
    QList<ProjectActionItem> merged = std::move(fetched);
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
        const auto inserted = std::find_if(fetchedTags.begin(), fetchedTags.end(),
                                           [&tag](const auto& row) { return row.second.contains(tag); });
        if (inserted != fetchedTags.end()) {
            // Its insert landed though the answer was lost: edits made on the device since still
            // wait in the create, and its replay will lay them onto this row, so show them so.
            const qsizetype at = position.value(inserted->first);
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
