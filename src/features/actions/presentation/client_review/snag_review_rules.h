#pragma once

#include "features/actions/domain/action_pdf_numbering.h"
#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// How a snag sign-off or trade completion review numbers, colours, orders and groups its snags.
// The numbers come from the whole link, so a filter or a grouping never renumbers a card.
namespace corvane::actions {

inline const QString kClientSnagNoDrawingTitle = QStringLiteral("No drawing selected");

// The records in scope sorted by snag number (snagNumberSort), numbered 1, 2, 3, ...
ActionPdfReportNumberMap clientSnagNumberMap(const QList<ProjectActionItem>& recordsInScope);

// The review page's snag colour, first that holds: signed off #16A34A, ready for sign-off as the
// records workspace judges it #1D4ED8, overdue #DC2626, else #F59E0B. ARGB.
quint32 clientSnagStatusColour(const ProjectActionItem& snag, const QDate& today);
quint32 clientSnagStatusColour(const ProjectActionItem& snag);

// Not signed off and with completion photos; the status is not read.
bool snagReadyForClientSignOff(const ProjectActionItem& snag);

// Negative, zero or positive: ready for sign-off first; dated before undated, earlier first; then
// display reference as text.
int clientSnagPrioritySort(const ProjectActionItem& a, const ProjectActionItem& b);

struct ClientSnagDrawingGroup {
    std::optional<ProjectActionItem> drawing; // none: "No drawing selected"
    QString title;
    QList<ProjectActionItem> records; // in priority order
};

// The cards' snags on the drawings they sit on (the selectable drawings of all records, with plan
// snapshots for drawings only the snags carry): named groups in plain (case-sensitive) title
// order, the group without a drawing last.
QList<ClientSnagDrawingGroup> clientSnagDrawingGroups(const QList<ProjectActionItem>& cards,
                                                     const QList<ProjectActionItem>& allRecords);

struct ClientSnagAreaGroup {
    QString name;
    QList<ProjectActionItem> records; // in priority order
};

// By snagArea; areas by their smallest display number, then name as plain text.
QList<ClientSnagAreaGroup> snagAreaGroups(const QList<ProjectActionItem>& snags);

// "n snag(s) | r ready | s signed off".
QString clientSnagGroupHeadline(const QList<ProjectActionItem>& snags);

// A group shows its full plan when it has a drawing and one of its snags a plan location.
bool clientSnagGroupShowsPlan(const ClientSnagDrawingGroup& group);

} // namespace corvane::actions
