/*
 * Turns a commercial line's stored texts and figures into what the statement grid shows: status
 * choices and colours, journal summaries, allocation labels, dates and estimate texts. The
 * functions hold no state beyond constants built on first use, and they take the line or estimate
 * by const reference, so calling them never changes a record. Dates run through the day-first
 * parser before ISO 8601 is tried, and the estimate text builds on the number and line-count
 * helpers. Input that can't be read falls back to a fixed text or to the text as it stands.
 */
#include "features/commercial/presentation/statement_view/statement_grid_rules.h"

#include "core/time/date_time.h"
#include "features/commercial/domain/commercial_breakdown_figures.h"
#include "features/commercial/domain/commercial_journal_texts.h"
#include "features/commercial/domain/statement_money.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace corvane::commercial {

namespace {

QString countedLines(qsizetype count, const QString& kind) {
    return QString::number(count) + u' ' + kind + QStringLiteral(" line") + (count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

const QStringList& statementStatusChoices() {
    static const QStringList choices{QStringLiteral("Pending"),  QStringLiteral("Client review"),
                                     QStringLiteral("Approved"), QStringLiteral("Disputed"),
                                     QStringLiteral("Rejected"), QStringLiteral("Withdrawn")};
    return choices;
}

// The comparison is exact and case-sensitive, so a stored free text such as "Agreed" is shown as
// "Pending" while the stored value stays as it is.
QString shownStatusChoice(const QString& status) {
    return statementStatusChoices().contains(status) ? status : QStringLiteral("Pending");
}

// Looks for words inside the text, so "Client review" is coloured by its "review". The order of
// the tests decides when two words occur: "Approved after review" is green, not sky blue.
QColor statusColor(const QString& status) {
    const QString text = status.toLower();
    if (text.contains(QStringLiteral("approved")) || text.contains(QStringLiteral("agreed"))) {
        return QColor(0x22C55E);
    }
    if (text.contains(QStringLiteral("disputed"))) {
        return QColor(0xF97316);
    }
    if (text.contains(QStringLiteral("rejected")) || text.contains(QStringLiteral("withdrawn"))) {
        return QColor(0xEF4444);
    }
    if (text.contains(QStringLiteral("review"))) {
        return QColor(0x0EA5E9);
    }
    return QColor(0xF59E0B);
}

// Notes of spaces alone don't count, but a breakdown whose total is zero still counts once it has
// a note or a file.
bool hasCommercialBreakdownDraft(const CommercialLine& line) {
    return !commercialBreakdownTotal(line).isZero() || !line.breakdownNotes.trimmed().isEmpty() ||
           !line.breakdownAttachments.empty();
}

QString commercialJournalSummary(const CommercialLine& line) {
    const std::vector<CommercialJournalEntry> entries = commercialJournalEntriesForDisplay(line);
    QStringList summaries;
    // Walks from the back because the entries come oldest first. Six entries give the summaries of
    // the 6th, 5th, 4th and 3rd, in that order.
    for (auto entry = entries.rbegin(); entry != entries.rend() && summaries.size() < 4; ++entry) {
        summaries << journalEntrySummary(*entry);
    }
    return summaries.join(u'\n');
}

QStringList journalSummaryCardParts(const QString& summaryLine) {
    QStringList parts;
    for (const QString& part : summaryLine.split(QStringLiteral(" | "))) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty()) {
            parts << trimmed;
        }
    }
    return parts;
}

QString cvrAllocationLabel(const CommercialLine& line) {
    const qsizetype count = qsizetype(line.cvrAllocations.size());
    if (count > 0) {
        // Amounts are stored as text, so each is parsed and added as Money. Allocations of 100 and
        // 50 read "2 CVR allocations" followed by the money text of 150.
        Money total;
        for (const CommercialCvrAllocation& allocation : line.cvrAllocations) {
            total += parseMoney(allocation.amount);
        }
        return QString::number(count) + QStringLiteral(" CVR allocation") + (count == 1 ? QString() : QStringLiteral("s")) +
               QStringLiteral(" \u00B7 ") + moneyText(total);
    }
    if (!line.costTrade.trimmed().isEmpty()) {
        return QStringLiteral("Allocate to CVR \u00B7 ") + line.costTrade;
    }
    return QStringLiteral("Allocate value to CVR");
}

std::optional<QDate> parseCommercialDate(const QString& text) {
    static const QRegularExpression dayFirst(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch match = dayFirst.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    int year = match.captured(3).toInt();
    // Only a two-character year is moved to this century: "5/3/24" becomes 5 March 2024, while a
    // four-digit year is taken as written.
    if (match.captured(3).size() == 2) {
        year += 2000;
    }
    // The pattern checks only the digit counts; the calendar check is left to QDate. "31/02/2024"
    // matches the pattern but ends as none here.
    const QDate date(year, match.captured(2).toInt(), match.captured(1).toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

QString valuationDateText(const QString& date) {
    if (date.trimmed().isEmpty()) {
        return QStringLiteral("Select date");
    }
    std::optional<QDate> read = parseCommercialDate(date);
    if (!read) {
        if (const std::optional<DateTime> iso = DateTime::parse(date.trimmed())) {
            read = iso->date();
        }
    }
    // The C locale keeps the month names English whatever the user's locale is.
    return read ? QLocale::c().toString(*read, QStringLiteral("dd MMM yyyy")) : date;
}

QString resourceNumber(double number) {
    // Infinity equals its own floor, so the finite test must keep it away from the integer cast.
    // The 1e15 bound keeps the cast well inside the range of qint64.
    if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 1e15) {
        return QString::number(qint64(number));
    }
    QString text = QString::number(number, 'f', 2);
    // Stops at the decimal point at the latest, so zeros of the whole part survive: 10.001 becomes
    // "10.00", then "10.", then "10".
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text;
}

QString internalEstimateSummaryText(const variations::VariationResourceEstimate& estimate) {
    qsizetype labour = 0;
    qsizetype material = 0;
    for (const variations::VariationResourceItem& item : estimate.items) {
        labour += item.type == variations::VariationResourceType::labour ? 1 : 0;
        material += item.type == variations::VariationResourceType::material ? 1 : 0;
    }
    // Parts that are zero are left out. Two labour lines, one material line and 12.5 hours read "2
    // labour lines · 1 material line · 12.5 labour hrs" after the prefix.
    QStringList parts;
    if (labour > 0) {
        parts << countedLines(labour, QStringLiteral("labour"));
    }
    if (material > 0) {
        parts << countedLines(material, QStringLiteral("material"));
    }
    const double hours = estimate.totalLabourHours();
    if (hours > 0) {
        parts << resourceNumber(hours) + QStringLiteral(" labour hrs");
    }
    return QStringLiteral("Internal site estimate \u00B7 ") + parts.join(QStringLiteral(" \u00B7 "));
}

} // namespace corvane::commercial
