/*
 * Decides the number, colour, order and grouping of snags as plain functions over record lists,
 * with no state kept between calls. Drawing groups and area groups share one priority comparison
 * for the records inside them, while the groups themselves follow title or smallest display
 * number. Input lists are not changed: each sort works on a copy or on a new list.
 */
#include "features/actions/presentation/client_review/snag_review_rules.h"

#include "core/time/clock.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/snag_list_pdf_groups.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/domain/snag_numbers.h"

#include <algorithm>

namespace corvane::actions {

ActionPdfReportNumberMap clientSnagNumberMap(const QList<ProjectActionItem>& recordsInScope) {
    QList<ProjectActionItem> sorted = recordsInScope;
    std::stable_sort(sorted.begin(), sorted.end(), snagNumberLess);
    return actionPdfReportNumberMap(sorted);
}

quint32 clientSnagStatusColour(const ProjectActionItem& snag, const QDate& today) {
    // The order of the tests matters: a signed-off snag past its due date stays green, and a ready
    // one stays blue.
    if (clientSignedOffSnag(snag)) {
        return 0xFF16A34A;
    }
    // This is a different test from `snagReadyForClientSignOff`, which drives order and headline,
    // so the colour and the "ready" count need not agree.
    if (desktopSnagReadyForSignOff(snag)) {
        return 0xFF1D4ED8;
    }
    if (snag.isOverdue(today)) {
        return 0xFFDC2626;
    }
    return 0xFFF59E0B;
}

quint32 clientSnagStatusColour(const ProjectActionItem& snag) {
    return clientSnagStatusColour(snag, Clock::instance().today());
}

bool snagReadyForClientSignOff(const ProjectActionItem& snag) {
    return !clientSignedOffSnag(snag) && !snagCompletionPhotos(snag).isEmpty();
}

int clientSnagPrioritySort(const ProjectActionItem& a, const ProjectActionItem& b) {
    const bool aReady = snagReadyForClientSignOff(a);
    if (aReady != snagReadyForClientSignOff(b)) {
        return aReady ? -1 : 1;
    }
    if (a.dueAt.has_value() != b.dueAt.has_value()) {
        return a.dueAt ? -1 : 1;
    }
    if (a.dueAt && *a.dueAt != *b.dueAt) {
        return *a.dueAt < *b.dueAt ? -1 : 1;
    }
    // Reached when readiness is equal and the dates are equal or both missing. As text, "S-10"
    // comes before "S-2".
    return a.displayReference().compare(b.displayReference());
}

namespace {

QList<ProjectActionItem> inClientSnagPriorityOrder(QList<ProjectActionItem> snags) {
    std::stable_sort(snags.begin(), snags.end(),
                     [](const ProjectActionItem& a, const ProjectActionItem& b) { return clientSnagPrioritySort(a, b) < 0; });
    return snags;
}

} // namespace

QList<ClientSnagDrawingGroup> clientSnagDrawingGroups(const QList<ProjectActionItem>& cards,
                                                     const QList<ProjectActionItem>& allRecords) {
    const QList<ProjectActionItem> drawings = snagDrawingItemsWithSnapshots(snagSelectableDrawingItems(allRecords), cards);
    QList<ClientSnagDrawingGroup> groups;
    for (const SnagDrawingGroup& found : actionSnagsByDrawing(cards, drawings)) {
        groups.append({found.drawing, found.drawing ? found.drawing->title : kClientSnagNoDrawingTitle,
                       inClientSnagPriorityOrder(found.snags)});
    }
    std::stable_sort(groups.begin(), groups.end(), [](const ClientSnagDrawingGroup& a, const ClientSnagDrawingGroup& b) {
        // The group without a drawing sorts last whatever its title; the title comparison runs
        // only between groups that have one.
        if (a.drawing.has_value() != b.drawing.has_value()) {
            return a.drawing.has_value();
        }
        return a.drawing && a.title < b.title;
    });
    return groups;
}

QList<ClientSnagAreaGroup> snagAreaGroups(const QList<ProjectActionItem>& snags) {
    QList<ClientSnagAreaGroup> groups;
    // Holds the smallest display number of each area at the same index as `groups`, so both lists
    // must grow together.
    QList<int> keyNumbers;
    for (const ProjectActionItem& snag : snags) {
        const QString name = snagArea(snag);
        const auto found = std::find_if(groups.begin(), groups.end(), [&](const ClientSnagAreaGroup& group) { return group.name == name; });
        const int number = snagDisplayNumber(snag);
        if (found == groups.end()) {
            groups.append({name, {snag}});
            keyNumbers.append(number);
        } else {
            found->records.append(snag);
            int& key = keyNumbers[found - groups.begin()];
            key = std::min(key, number);
        }
    }
    // Sorts positions instead of the groups, since moving the groups would break their match with
    // `keyNumbers`. Snags 4 Kitchen, 2 Hall and 1 Kitchen give the keys 1 and 2, so Kitchen comes
    // before Hall.
    QList<qsizetype> order;
    for (qsizetype index = 0; index < groups.size(); ++index) {
        order.append(index);
    }
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (keyNumbers.at(a) != keyNumbers.at(b)) {
            return keyNumbers.at(a) < keyNumbers.at(b);
        }
        return groups.at(a).name < groups.at(b).name;
    });
    QList<ClientSnagAreaGroup> ordered;
    for (const qsizetype index : order) {
        ordered.append({groups.at(index).name, inClientSnagPriorityOrder(groups.at(index).records)});
    }
    return ordered;
}

QString clientSnagGroupHeadline(const QList<ProjectActionItem>& snags) {
    // A signed-off snag is never counted as ready, so the two counts do not overlap, though they
    // may add up to less than the total: "5 snags | 2 ready | 1 signed off".
    const auto ready = std::count_if(snags.cbegin(), snags.cend(), snagReadyForClientSignOff);
    const auto signedOff = std::count_if(snags.cbegin(), snags.cend(), clientSignedOffSnag);
    return QStringLiteral("%1 snag%2 | %3 ready | %4 signed off")
        .arg(snags.size())
        .arg(snags.size() == 1 ? QString() : QStringLiteral("s"))
        .arg(ready)
        .arg(signedOff);
}

bool clientSnagGroupShowsPlan(const ClientSnagDrawingGroup& group) {
    // The drawing is tested first, so locations are not read for a group without one; an empty
    // group gives false.
    return group.drawing && std::any_of(group.records.cbegin(), group.records.cend(), [](const ProjectActionItem& snag) {
               return snagMetaForAction(snag).location.has_value();
           });
}

} // namespace corvane::actions
