#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>

// Record references: a prefix from the category, "-" and a number padded to three digits
// ("RFI-004", "SG-1000"). All rules read references through displayReference().
namespace corvane::actions {

// Exact, case-sensitive category match; "ACT" for any other category.
QString prefixForCategory(const QString& category);
// The first run of digits in the display reference; 999999 when it holds none.
qint64 actionReferenceNumber(const ProjectActionItem& item);
// prefix + "-" + the number padded to three digits.
QString formatReference(const QString& prefix, qint64 number);

// The reference for a new record of the category: one more than the number of records whose
// display reference begins with the prefix and "-" (so "SS" does not count "SSD-..."),
// moved on past any number a record of the list already shows, so a reference is never handed
// out twice after gaps or an unrenumbered delete.
QString nextReference(const QList<ProjectActionItem>& items, const QString& category);
// prefix + "-" + (count + 1), moved on past any reference a record of the list already shows.
QString nextFreeReference(const QList<ProjectActionItem>& items, const QString& prefix, qint64 count);

// The records whose numbering depends on a deleted one, in list order: none for drawings; the
// other snags of its snag list; the other surveys of its survey report; else the other records
// of exactly its category when that category is not an "ACT" one.
QList<ProjectActionItem> renumberableSiblingsAfterDelete(const QList<ProjectActionItem>& items,
                                                         const ProjectActionItem& deleted);
// Whether any record was issued to or answered by the client (then a series is not renumbered).
bool hasIssuedClientRecord(const QList<ProjectActionItem>& items);

struct ReferenceChange {
    ProjectActionItem item;
    QString reference;
};

// The writes that make a series gapless: records sorted by reference number (ties by createdAt),
// position counted from 1 for every record; "ACT" records keep theirs but use up their position;
// records already right are left out. In the order they should be written.
QList<ReferenceChange> renumberingPlan(const QList<ProjectActionItem>& series);

} // namespace corvane::actions
