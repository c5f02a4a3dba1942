/*
 * Groups snags into lists and counts how far their close-out has come. Grouping runs first in the
 * given order, because the last snag met settles a list's title; only then are the snags in each
 * list, and finally the lists, sorted. The counts are worked out separately, from a flat list of
 * snags.
 */
#include "features/actions/domain/snag_list_groups.h"

#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/snag_meta.h"

#include <algorithm>

namespace corvane::actions {

QList<DesktopSnagListGroup> desktopSnagListGroups(const QList<ProjectActionItem>& snags) {
    QList<DesktopSnagListGroup> groups;
    for (const ProjectActionItem& snag : snags) {
        const QString title = desktopSnagListTitle(snag);
        const QDate date = desktopSnagListDate(snag);
        const QString key = snagListKeyForTitleAndDate(title, date);
        auto group = std::find_if(groups.begin(), groups.end(), [&key](const DesktopSnagListGroup& g) { return g.key == key; });
        if (group == groups.end()) {
            groups.append({key, title, date, {}});
            group = groups.end() - 1;
        }
        group->title = title;
        group->date = date;
        group->snags << snag;
    }
    for (DesktopSnagListGroup& group : groups) {
        std::stable_sort(group.snags.begin(), group.snags.end(), [](const ProjectActionItem& a, const ProjectActionItem& b) {
            // Being open outranks age: an open snag raised on 9 May comes before a closed one
            // raised on 1 May. The last tie-break compares references as text, so "S-10" comes
            // before "S-9".
            if (a.isClosed() != b.isClosed()) {
                return !a.isClosed();
            }
            if (a.raisedAt != b.raisedAt) {
                return a.raisedAt < b.raisedAt;
            }
            return a.displayReference() < b.displayReference();
        });
    }
    std::stable_sort(groups.begin(), groups.end(), [](const DesktopSnagListGroup& a, const DesktopSnagListGroup& b) {
        if (a.date != b.date) {
            return a.date > b.date;
        }
        return a.title < b.title;
    });
    return groups;
}

// With 5 snags, 2 ready and 1 signed off, open() gives 2.
SnagCloseOutCounts snagCloseOutCounts(const QList<ProjectActionItem>& snags) {
    SnagCloseOutCounts counts;
    counts.total = int(snags.size());
    for (const ProjectActionItem& snag : snags) {
        // A signed-off snag is never also counted ready, whatever its status says.
        if (clientSignedOffSnag(snag)) {
            ++counts.clientSignedOff;
        } else if (desktopSnagReadyForSignOff(snag)) {
            ++counts.readyForSignOff;
        }
        // Evidence is counted apart from the sign-off state, so a snag can add to this figure and
        // to one of the two above.
        if (!snagCompletionPhotos(snag).isEmpty()) {
            ++counts.withCompletionEvidence;
        }
    }
    return counts;
}

} // namespace corvane::actions
