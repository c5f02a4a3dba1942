#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Snag lists are never stored: they are worked out from each snag's snag-meta entry (list title,
// type and date) every time they are shown.
namespace corvane::mobile {

struct MobileSnagListGroup {
    // mobileSnagListKey of the title and date; also the list named by the sign-off links.
    QString key;
    QString title;
    // "Defects", "Internal", "Pre-handover" or "Handover".
    QString type;
    // The local calendar date.
    QDate date;
    // Newest created first.
    QList<actions::ProjectActionItem> items;
};

// The entry's list title trimmed; else the trimmed source unless blank or "mobile snag list"
// (any case); else "Handover snag list".
QString snagListTitle(const actions::ProjectActionItem& snag);
// The entry's list date; else the local date of raisedAt.
QDate snagListDate(const actions::ProjectActionItem& snag);
// On the trimmed, lower-cased text: "defect" -> "Defects", "internal" -> "Internal", "pre" ->
// "Pre-handover", else "Handover".
QString normaliseSnagListType(const std::optional<QString>& text);
// The title as a slug ("snag-list" when nothing is left), "-" and the date as "yyyy-MM-dd".
QString mobileSnagListKey(const QString& title, const QDate& date);
// The title, " - " and the date as "dd.MM.yy".
QString mobileSnagReportTitle(const MobileSnagListGroup& group);

// The lists of the snags, given newest created first: lists in order of first appearance take
// the title and type of their last snag in that order; lists newest date first, then by title in
// code-unit order.
QList<MobileSnagListGroup> mobileSnagListGroups(const QList<actions::ProjectActionItem>& snags);

} // namespace corvane::mobile
