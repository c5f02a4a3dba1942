/*
 * Reads a commercial statement's JSON and keeps the lines that ask for or grant days. Each section
 * is walked line by line; a line's status is settled first, because it decides whether agreed days
 * are filled in or cleared and whether its money counts. The lines of both sections are then
 * sorted together by requested date. The item's own status questions read the stored status text
 * again, testing rejection first. The current date serves only to place years written with one or
 * two digits.
 */
#include "features/delay_logs/domain/linked_commercial_eot_item.h"

#include "features/delay_logs/domain/delay_eot_readers.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace corvane::delay_logs {
namespace {

// The status is lower-cased but the words are not, so callers must pass them in lower case. A word
// may stand anywhere in the status.
bool statusContainsAny(const QString& status, std::initializer_list<QLatin1StringView> words) {
    const QString lowered = status.toLower();
    return std::any_of(words.begin(), words.end(), [&lowered](QLatin1StringView word) { return lowered.contains(word); });
}

bool isRejectedStatus(const QString& status) {
    return statusContainsAny(status, {QLatin1StringView("rejected"), QLatin1StringView("withdrawn")});
}

// Does not look for a rejection, so a status naming both passes here; callers have to test
// isRejectedStatus as well.
bool isApprovedStatus(const QString& status) {
    return statusContainsAny(status, {QLatin1StringView("approved"), QLatin1StringView("agreed")});
}

// The first of the keys that is present and not null.
const Json& firstPresentMember(const Json& line, std::initializer_list<std::string_view> keys) {
    // The order of the keys is their priority. Only null is passed over: a zero or an empty text
    // under the first key ends the search, even if a later key holds days.
    for (const std::string_view key : keys) {
        const Json& value = json::member(line, key);
        if (!value.is_null()) {
            return value;
        }
    }
    // Every lookup came back null, so repeating the first one returns a null value by reference
    // without pointing at a local object. The list of keys must not be empty.
    return json::member(line, keys.begin()[0]);
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
qint64 roundedLinkedDays(double value) { return qint64(std::round(value)); }

// A two-digit (or one-digit) year placed in the hundred years that end 20 years after today.
int windowedCommercialYear(int shortYear, const QDate& today) {
    // With today in 2025 the last year is 2045, so 45 becomes 2045 while 46 would be 2046 and
    // drops to 1946. Working from the last year's century also holds near its turn: in 2085 the
    // limit is 2105, and 99 becomes 2199, then 2099.
    const int lastYear = today.year() + 20;
    int year = (lastYear / 100) * 100 + shortYear;
    if (year > lastYear) {
        year -= 100;
    }
    return year;
}

std::optional<QDate> realCommercialDate(int year, int month, int day) {
    const QDate date(year, month, day);
    // QDate does not roll over, so 31 February is invalid and yields no date rather than one in
    // March.
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

std::optional<LinkedCommercialEotItem> linkedItemFromLine(const QString& sectionName, const Json& line,
                                                          qsizetype position, const QDate& today) {
    // The client's answer outranks the line's own status, which is used as it stands only when the
    // client has given none.
    const QString clientStatus = readText(json::member(line, "client_status"));
    const QString status = clientStatus.isEmpty() ? readText(json::member(line, "status"), QStringLiteral("Pending"))
                                                  : linkedStatusFromClient(clientStatus);
    const qint64 requested =
        parseLinkedEotDays(firstPresentMember(line, {"eot_requested_days", "eot_requested", "requested_eot_days"}));
    qint64 agreed = parseLinkedEotDays(firstPresentMember(line, {"eot_agreed_days", "eot_agreed", "agreed_eot_days"}));
    // An approval without a figure is taken to grant what was asked: 10 days requested and none
    // agreed gives 10 agreed.
    if (isApprovedStatus(status) && agreed == 0) {
        agreed = requested;
    }
    // Lines that only move money are left out here, however large the sum.
    if (requested == 0 && agreed == 0) {
        return std::nullopt;
    }
    double movement = 0;
    // Must follow the filling-in above: a status naming both an approval and a withdrawal first
    // receives the requested days as agreed and loses them here. The requested days are kept, so a
    // rejected line still shows what was asked.
    if (isRejectedStatus(status)) {
        agreed = 0;
    } else {
        // Negative when more is omitted than added: 200 added and 500 omitted gives -300.
        movement = doubleValue(json::member(line, "add")) - doubleValue(json::member(line, "omit"));
    }
    const QString itemNumber = readText(json::member(line, "item"));
    LinkedCommercialEotItem item;
    // A line without an item number is named by its place in the section, so the third variation
    // becomes "VAR-3".
    item.reference = (sectionName == QLatin1StringView("Provisional Sums") ? QStringLiteral("PS-") : QStringLiteral("VAR-")) +
                     (itemNumber.isEmpty() ? QString::number(position) : itemNumber);
    item.section = sectionName;
    item.description = readText(json::member(line, "description"), QStringLiteral("Commercial item"));
    item.bqRef = readText(json::member(line, "bq_ref"));
    item.requestedBy = readText(json::member(line, "requested_by"));
    item.requestedDate = readCommercialDate(json::member(line, "requested_date"), today);
    item.status = status;
    item.requestedDays = requested;
    item.agreedDays = agreed;
    item.movement = movement;
    item.comments = linkedCommercialComments(line);
    return item;
}

} // namespace

bool LinkedCommercialEotItem::isRejected() const { return isRejectedStatus(status); }

bool LinkedCommercialEotItem::isApproved() const { return !isRejected() && isApprovedStatus(status); }

bool LinkedCommercialEotItem::isPending() const {
    // "review" also catches "Client review", the status linkedStatusFromClient gives when the
    // client has asked for more detail.
    return !isRejected() && statusContainsAny(status, {QLatin1StringView("pending"), QLatin1StringView("review"),
                                                       QLatin1StringView("disputed")});
}

QList<LinkedCommercialEotItem> linkedCommercialEotItemsFromStatement(const QString& statementJson, const QDate& today) {
    if (statementJson.trimmed().isEmpty()) {
        return {};
    }
    try {
        const Json document = json::parse(statementJson);
        if (!document.is_object()) {
            return {};
        }
        // Provisional sums go in first, and the stable sort keeps them ahead of variations with
        // the same date or with none.
        QList<LinkedCommercialEotItem> items =
            linkedCommercialItemsFromSection(QStringLiteral("Provisional Sums"), json::member(document, "provisional_sums"), today);
        items.append(linkedCommercialItemsFromSection(QStringLiteral("Variations"), json::member(document, "variations"), today));
        std::stable_sort(items.begin(), items.end(), [](const LinkedCommercialEotItem& a, const LinkedCommercialEotItem& b) {
            // Lines without a date go last. Two undated lines compare as equal, which the sort
            // needs for a consistent order.
            if (!a.requestedDate || !b.requestedDate) {
                return a.requestedDate.has_value() && !b.requestedDate.has_value();
            }
            return *a.requestedDate < *b.requestedDate;
        });
        return items;
    } catch (const std::exception&) {
        // A text that cannot be parsed gives the same empty list as a statement without such
        // lines, so the caller cannot tell the two apart.
        return {};
    }
}

QList<LinkedCommercialEotItem> linkedCommercialItemsFromSection(const QString& sectionName, const Json& section,
                                                               const QDate& today) {
    QList<LinkedCommercialEotItem> items;
    if (!section.is_array()) {
        return items;
    }
    qsizetype position = 0;
    for (const Json& line : section) {
        // Counted before anything is skipped, so the number is the line's place in the statement;
        // dropping a line without days does not renumber those after it.
        ++position;
        if (!line.is_object()) {
            continue;
        }
        if (std::optional<LinkedCommercialEotItem> item = linkedItemFromLine(sectionName, line, position, today)) {
            items.append(std::move(*item));
        }
    }
    return items;
}

QString linkedStatusFromClient(const QString& clientStatus) {
    const QString status = clientStatus.trimmed();
    for (const QLatin1StringView kept : {QLatin1StringView("Approved"), QLatin1StringView("Agreed"),
                                         QLatin1StringView("Disputed"), QLatin1StringView("Rejected")}) {
        // Compared in exact case after trimming; a spelling such as "approved" falls through to
        // "Pending".
        if (status == kept) {
            return status;
        }
    }
    if (status == QLatin1StringView("Needs clarification") || status == QLatin1StringView("Breakdown requested")) {
        return QStringLiteral("Client review");
    }
    return QStringLiteral("Pending");
}

qint64 parseLinkedEotDays(const Json& value) {
    // The pattern knows its units in lower case only, so "2 Weeks" depends on this conversion.
    const QString text = readText(value).toLower();
    if (text.isEmpty()) {
        return 0;
    }
    // A unit counts only as a whole word or short form: "10 working days" is ten days, not weeks.
    static const QRegularExpression amounts(
        QStringLiteral("(-?\\d+(?:\\.\\d+)?)\\s*(?:(weeks|week|wks|wk|w|days|day|d)(?!\\p{L}))?"));
    qint64 sum = 0;
    for (QRegularExpressionMatchIterator it = amounts.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const double number = match.captured(1).toDouble();
        const bool weeks = match.captured(2).startsWith(QLatin1Char('w'));
        // A week counts as five days, and a number without a unit as days. Every amount is rounded
        // before it is added: "2 weeks 3 days" gives 10 + 3 = 13, and "1.5 weeks" gives 7.5,
        // rounded to 8.
        sum += roundedLinkedDays(weeks ? number * 5 : number);
    }
    if (sum != 0) {
        return sum;
    }
    // Reached when no amount was found or the amounts add up to zero; the whole text is then read
    // as a single number.
    return roundedLinkedDays(doubleValue(Json(text.toStdString())));
}

std::optional<QDate> readCommercialDate(const Json& value, const QDate& today) {
    const QString text = readText(value);
    if (text.isEmpty()) {
        return std::nullopt;
    }
    static const QRegularExpression dayMonthYear(QStringLiteral("^(\\d+)/(\\d+)/(\\d+)$"));
    if (const QRegularExpressionMatch match = dayMonthYear.match(text); match.hasMatch()) {
        const QString yearText = match.captured(3);
        // Only years of one or two digits are placed by the window; longer ones are taken
        // literally.
        const int year = yearText.size() <= 2 ? windowedCommercialYear(yearText.toInt(), today) : yearText.toInt();
        // The day comes first in the text, so the captures are passed in reverse: "3/4/2025" is 3
        // April. toInt gives 0 for a number too long for an int, and QDate accepts no day, month
        // or year 0, so such input ends as no date.
        if (std::optional<QDate> date = realCommercialDate(year, match.captured(2).toInt(), match.captured(1).toInt())) {
            return date;
        }
        return std::nullopt;
    }
    static const QRegularExpression yearMonthDay(QStringLiteral("^(\\d+)-(\\d+)-(\\d+)$"));
    if (const QRegularExpressionMatch match = yearMonthDay.match(text); match.hasMatch()) {
        if (std::optional<QDate> date =
                realCommercialDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())) {
            return date;
        }
    }
    // The last resort: an ISO date-time, its own calendar date whatever its zone.
    static const QRegularExpression isoDateTime(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ]([01]\\d|2[0-3]):([0-5]\\d)(?::([0-5]\\d)(?:\\.\\d+)?)?(?:Z|[+-]\\d{2}(?::?\\d{2})?)?)?$"));
    // The time and zone must be well formed but are then dropped: "2025-04-03T23:30:00-05:00"
    // stays 3 April, while an hour of 24 gives no date.
    if (const QRegularExpressionMatch match = isoDateTime.match(text); match.hasMatch()) {
        return realCommercialDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    }
    return std::nullopt;
}

QString linkedCommercialComments(const Json& line) {
    QStringList lines;
    const QString contractor = readText(json::member(line, "comments"));
    if (!contractor.isEmpty()) {
        lines.append(QStringLiteral("Contractor: ") + contractor);
    }
    const QString client = readText(json::member(line, "client_comment"));
    if (!client.isEmpty()) {
        lines.append(QStringLiteral("Client: ") + client);
    }
    const Json& journal = json::member(line, "communication_journal");
    if (journal.is_array()) {
        for (const Json& entry : journal) {
            if (!entry.is_object()) {
                continue;
            }
            const QString status = readText(json::member(entry, "status"));
            const QString comment = readText(json::member(entry, "comment"));
            // Tested before the responder is read, so an entry that names only a responder adds no
            // line.
            if (status.isEmpty() && comment.isEmpty()) {
                continue;
            }
            QStringList parts{readText(json::member(entry, "responder"), QStringLiteral("Client"))};
            if (!status.isEmpty()) {
                parts.append(status);
            }
            if (!comment.isEmpty()) {
                parts.append(comment);
            }
            // A full entry reads "Client | Agreed | Five days accepted"; a missing status or
            // comment leaves out its separator too.
            lines.append(parts.join(QStringLiteral(" | ")));
        }
    }
    return lines.isEmpty() ? QStringLiteral("-") : lines.join(QLatin1Char('\n'));
}

} // namespace corvane::delay_logs
