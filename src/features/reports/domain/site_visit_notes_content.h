#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

// What the site notes document of a visit prints: its body groups by kind, the owner action list,
// status labels and colours and its titles. The document layout reads these; none of them throws.
namespace corvane::reports {

struct SiteNotesGroup {
    QString heading;  // "Actions", "RFIs", ...
    QList<actions::ProjectActionItem> records;
};

struct SiteNotesOwnerGroup {
    QString owner;
    QList<actions::ProjectActionItem> actions;
};

// The visit's own records by kind (exact lower-cased category), newest created first; kinds
// without records are left out and other categories do not appear.
QList<SiteNotesGroup> siteNotesBodyGroups(const QList<actions::ProjectActionItem>& own);
bool isSiteNotesOwnerAction(const actions::ProjectActionItem& record);
// The first non-blank of owner name, company and type; "Unassigned" when all are blank.
QString siteNotesOwnerName(const actions::ProjectActionItem& record);
// Carried records, then own records not carried, that are owner actions: earliest due first (no
// due date counts as 2099), then oldest created; grouped by owner, A to Z ignoring case, with
// "Unassigned" last.
QList<SiteNotesOwnerGroup> siteNotesOwnerGroups(const QList<actions::ProjectActionItem>& carried,
                                                const QList<actions::ProjectActionItem>& own);
QString siteNotesStatusLabel(const actions::ProjectActionItem& record, const QDate& today);
QColor siteNotesStatusColour(const actions::ProjectActionItem& record, const QDate& today);
// The details on one line, cut to 117 characters and "..." when longer than 120.
QString siteNotesShortNote(const std::optional<QString>& details);
// The visit title with a trailing " - 04/03/2025" written as " 04/03/2025".
QString siteNotesDisplayTitle(const actions::ProjectActionItem& visit);
// "Site notes", a line break, then "Week <n> - dd/MM/yyyy" or the raised date alone.
QString siteNotesHeaderTitle(const actions::ProjectActionItem& visit);

} // namespace corvane::reports
