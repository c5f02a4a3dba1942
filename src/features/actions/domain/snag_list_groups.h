#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QString>

// The snag lists of a project's snags and their close-out counts, as the snag close-out view
// shows them. A list is every snag sharing a list key (snagListKeyFor), the key the client and
// trade links carry.
namespace corvane::actions {

struct DesktopSnagListGroup {
    QString key;
    QString title;
    QDate date;
    // Open snags first, then by raised time (oldest first), then by display reference.
    QList<ProjectActionItem> snags;
};

// One list per key; each takes the title and date of its last snag in the given order (titles of
// one list differ only in case and punctuation). Lists newest date first, then by title in plain
// (case-sensitive) text order.
QList<DesktopSnagListGroup> desktopSnagListGroups(const QList<ProjectActionItem>& snags);

// Ready for sign-off and client signed off never overlap, so open() is never negative.
struct SnagCloseOutCounts {
    int total = 0;
    int readyForSignOff = 0;
    int clientSignedOff = 0;
    int withCompletionEvidence = 0;

    int open() const { return total - readyForSignOff - clientSignedOff; }
};
SnagCloseOutCounts snagCloseOutCounts(const QList<ProjectActionItem>& snags);

} // namespace corvane::actions
