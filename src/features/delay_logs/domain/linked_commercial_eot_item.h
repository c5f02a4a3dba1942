#pragma once

// Lines of the commercial statement (provisional sums and variations) that ask for or were given
// extra time. The delay log lists them beside its own events and counts them in its totals; they
// are rebuilt from the statement on every load and never stored here.

#include "core/json/json.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::delay_logs {

struct LinkedCommercialEotItem {
    QString reference;   // "PS-" or "VAR-" and the item number, or the line's position when blank
    QString section;     // "Provisional Sums" or "Variations"
    QString description; // "Commercial item" when blank
    QString bqRef;
    QString requestedBy;
    std::optional<QDate> requestedDate;
    QString status;
    qint64 requestedDays = 0;
    qint64 agreedDays = 0;
    double movement = 0; // pounds: add minus omit; 0 for a rejected or withdrawn line
    QString comments;    // one per line, or "-"

    // "rejected" or "withdrawn" anywhere in the status, in any case.
    bool isRejected() const;
    // Not rejected, and "approved" or "agreed".
    bool isApproved() const;
    // Not rejected, and "pending", "review" or "disputed".
    bool isPending() const;

    bool operator==(const LinkedCommercialEotItem&) const = default;
};

// The items of the statement document text: provisional sums, then variations, sorted by request
// date with undated items last. Blank text, a document that is no object, or any unreadable part
// gives none. Two-digit years are read against `today`.
QList<LinkedCommercialEotItem> linkedCommercialEotItemsFromStatement(const QString& statementJson, const QDate& today);

// The items of one stored section, in its order; a value that is no list gives none. Entries that
// are no objects give no item but count towards the positions.
QList<LinkedCommercialEotItem> linkedCommercialItemsFromSection(const QString& sectionName, const Json& section,
                                                               const QDate& today);

// "Approved", "Agreed", "Disputed" and "Rejected" as they are; "Needs clarification" and
// "Breakdown requested" as "Client review"; anything else "Pending". Exact letter case.
QString linkedStatusFromClient(const QString& clientStatus);

// Whole days in a stored time text: each number with its unit summed, weeks as five days
// ("2 wks" 10, "3w 2d" 17, "10 working days" 10); units are whole words or their short forms.
// When that sums to 0, the whole text read as one number.
qint64 parseLinkedEotDays(const Json& value);

// dd/MM/yy, d/M/yy, dd/MM/yyyy, d/M/yyyy or yyyy-MM-dd over the whole text (a two-digit year in
// the hundred years ending 20 years after `today`), else an ISO date or date-time; only real dates.
std::optional<QDate> readCommercialDate(const Json& value, const QDate& today);

// "Contractor: ", "Client: " and the communication journal's lines, joined with line breaks; "-"
// when there are none.
QString linkedCommercialComments(const Json& line);

} // namespace corvane::delay_logs
