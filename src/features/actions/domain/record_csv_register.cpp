/*
 * Turns a list of records into one CSV text, keeping the caller's order and leaving out none.
 * recordCsvRegister quotes the column titles, then has recordCsvLine build each row. Free text
 * goes through csvTextCell, while dates and numbers go straight to csvCell. The result is a
 * QString, so the caller chooses the encoding when writing it out.
 */
#include "features/actions/domain/record_csv_register.h"

#include "features/actions/domain/journal_display.h"
#include "features/actions/domain/record_text_readers.h"

#include <QStringList>

namespace corvane::actions {

namespace {

// Titles and the cells of recordCsvLine are paired by position alone. A column added, moved or
// removed here needs the same change there, or later values land under the wrong titles.
const QStringList& recordCsvHeader() {
    static const QStringList header = {
        QStringLiteral("Reference"),           QStringLiteral("Category"),         QStringLiteral("Status"),
        QStringLiteral("RAG"),                 QStringLiteral("Title"),            QStringLiteral("Owner"),
        QStringLiteral("Owner company"),       QStringLiteral("Raised by"),        QStringLiteral("Raised date"),
        QStringLiteral("Due date"),            QStringLiteral("Days overdue"),     QStringLiteral("Risk allocation"),
        QStringLiteral("Commercial reference"), QStringLiteral("Delay days claimed"), QStringLiteral("Delay days agreed"),
        QStringLiteral("Cost impact"),         QStringLiteral("Details"),          QStringLiteral("Evidence"),
        QStringLiteral("Photo references"),    QStringLiteral("Client status"),    QStringLiteral("Client comment"),
        QStringLiteral("Client responder"),    QStringLiteral("Client responded at"), QStringLiteral("Client journal"),
    };
    return header;
}

// An absent date stays absent, which csvCell then writes as an empty quoted cell, so the columns
// after it keep their places.
std::optional<QString> csvOptionalDate(const std::optional<DateTime>& value) {
    return value ? std::optional<QString>(csvDate(*value)) : std::nullopt;
}

QString recordCsvLine(const ProjectActionItem& item, const QDate& today) {
    const QStringList cells = {
        csvTextCell(item.displayReference()),
        csvTextCell(item.category),
        csvTextCell(item.status),
        csvTextCell(normalisedRag(item.priority)),
        csvTextCell(item.title),
        csvTextCell(item.ownerName),
        csvTextCell(item.ownerCompany),
        csvTextCell(item.raisedBy),
        csvCell(csvDate(item.raisedAt)),
        csvCell(csvOptionalDate(item.dueAt)),
        csvCell(QString::number(item.daysOverdue(today))),
        csvTextCell(item.riskAllocation),
        csvTextCell(item.linkedCommercialReference),
        csvCell(QString::number(item.delayDaysClaimed)),
        csvCell(QString::number(item.delayDaysAgreed)),
        csvCell(QString::number(item.costImpactValue(), 'f', 2)),
        csvTextCell(item.details),
        csvTextCell(item.evidenceNote),
        csvTextCell(item.photoUrls.join(QStringLiteral(" | "))),
        csvTextCell(item.clientStatus),
        csvTextCell(item.clientComment),
        csvTextCell(item.clientResponder),
        csvCell(csvOptionalDate(item.clientRespondedAt)),
        csvTextCell(formatActionJournal(item)),
    };
    return cells.join(QLatin1Char(','));
}

} // namespace

QString csvCell(const std::optional<QString>& value) {
    QString text = value.value_or(QString());
    // Doubling must come before the outer quotes are added, or those would be doubled too. The
    // text 6" pipe becomes "6"" pipe". Commas and line breaks need no change inside quotes, so one
    // record may span several lines of text.
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString csvTextCell(const std::optional<QString>& value) {
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // Looks at the raw value, since after csvCell the first character would be a quote. The two
    // earlier tests guard the dereference and front(), which needs a non-empty string. "-5
    // degrees" is written as "'-5 degrees".
    if (value && !value->isEmpty() && formulaStarts.contains(value->front())) {
        return csvCell(QLatin1Char('\'') + *value);
    }
    return csvCell(value);
}

QString csvDate(const DateTime& value) { return value.date().toString(QStringLiteral("yyyy-MM-dd")); }

// With no records the result is the header line alone.
QString recordCsvRegister(const QList<ProjectActionItem>& items, const QDate& today) {
    QStringList lines;
    QStringList header;
    for (const QString& title : recordCsvHeader()) {
        header.append(csvCell(title));
    }
    lines.append(header.join(QLatin1Char(',')));
    for (const ProjectActionItem& item : items) {
        lines.append(recordCsvLine(item, today));
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace corvane::actions
