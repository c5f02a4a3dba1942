/*
 * Flattens formal events, linked commercial items and potential signals into one table and writes
 * it as CSV text. Three row builders, one per kind of record, fill the same 28 columns by
 * position, leaving an empty string where a record has nothing to offer. The rows are gathered
 * under the header first, and only then is each cell quoted and joined, with the column's position
 * deciding whether the formula check applies.
 */
#include "features/delay_logs/data/delay_log_csv.h"

#include "features/delay_logs/domain/early_warning_notice.h"

namespace corvane::delay_logs {

namespace {

// The order here is the contract for the three row builders and for the column numbers in
// `isCsvTextColumn`. A column added, moved or removed has to be changed in all of them together.
const QStringList kDelayCsvHeader = {
    QStringLiteral("Source"), QStringLiteral("Reference"), QStringLiteral("Title"), QStringLiteral("Contract framework"),
    QStringLiteral("Submission type"), QStringLiteral("Status"), QStringLiteral("Responsible party"),
    QStringLiteral("Contractual risk"), QStringLiteral("Event date"), QStringLiteral("Notice date"), QStringLiteral("Response due"),
    QStringLiteral("Next review"), QStringLiteral("Affected activity"), QStringLiteral("Days claimed"), QStringLiteral("Days assessed"),
    QStringLiteral("Days agreed"), QStringLiteral("Time unit"), QStringLiteral("Amount claimed"), QStringLiteral("Amount assessed"),
    QStringLiteral("Amount agreed"), QStringLiteral("Cause"), QStringLiteral("Programme impact"),
    QStringLiteral("Current status since EWN"), QStringLiteral("Action required"), QStringLiteral("Evidence"),
    QStringLiteral("Contract clause reference"), QStringLiteral("Commercial note"), QStringLiteral("Uploaded correspondence")};

// Dates, day counts and amounts (columns 9-12 and 14-20) are written as they are, so that a
// negative amount stays a number in a spreadsheet.
bool isCsvTextColumn(qsizetype index) {
    // The ranges count from 1 while `index` counts from 0: index 12 is column 13, the affected
    // activity, and counts as text; index 13 is column 14, the days claimed, and does not.
    const qsizetype column = index + 1;
    return !((column >= 9 && column <= 12) || (column >= 14 && column <= 20));
}

// Fixed notation with two decimals and no thousands separators: 1234.5 becomes 1234.50.
QString csvAmount(double pounds) { return QString::number(pounds, 'f', 2); }

QString csvSignalDate(const std::optional<DateTime>& value) {
    // The local calendar day is written, which can differ from the UTC one: 23:30 UTC on 30 June
    // is 01/07 in a zone one hour ahead.
    return value ? delayLogCsvDate(value->toLocal().date()) : QString();
}

QStringList eventCsvRow(const DelayEotEvent& event) {
    // Only the file names are exported, joined into the last cell, for example "a.pdf | b.pdf".
    QStringList files;
    for (const ProjectEventAttachment& attachment : event.attachments) {
        files << attachment.fileName;
    }
    return {QStringLiteral("Formal submission"), event.reference, event.title, event.contractType, event.submissionType,
            event.status, event.responsibleParty, event.riskAllocation, delayLogCsvDate(event.eventDate),
            delayLogCsvDate(event.noticeDate), delayLogCsvDate(event.responseDueDate), delayLogCsvDate(event.nextReviewDate),
            event.affectedActivity, QString::number(event.daysClaimed), QString::number(event.daysAssessed),
            QString::number(event.daysAgreed), event.timeUnit, csvAmount(event.potentialCost), csvAmount(event.assessedCost),
            csvAmount(event.agreedCost), event.cause, event.programmeImpact, event.claimUpdate, event.actionRequired,
            event.evidenceSummary, event.contractClauseReference, event.commercialNote, files.join(QStringLiteral(" | "))};
}

QStringList linkedItemCsvRow(const LinkedCommercialEotItem& item) {
    // The description fills both the title and the cause. The movement is the amount claimed, and
    // is repeated as the amount agreed only for an approved item; otherwise that cell stays empty
    // instead of showing 0.00.
    return {QStringLiteral("Linked commercial statement"), item.reference, item.description, QString(),
            QStringLiteral("Commercial statement change"), item.status, item.requestedBy, QStringLiteral("Commercial item"),
            delayLogCsvDate(item.requestedDate), QString(), QString(), QString(), item.section, QString::number(item.requestedDays),
            QString(), QString::number(item.agreedDays), QStringLiteral("Working days"), csvAmount(item.movement), QString(),
            item.isApproved() ? csvAmount(item.movement) : QString(), item.description,
            QStringLiteral("Commercial time-adjustment request linked from ") + item.section + QStringLiteral("."), QString(),
            QStringLiteral("Review commercial status and programme handover impact."),
            QStringLiteral("Commercial statement reference ") + item.bqRef, QString(), item.comments, QString()};
}

QStringList signalCsvRow(const PotentialDelaySignal& signal) {
    // The empty strings hold the places of columns a signal has no value for, such as the notice
    // date and the assessed days and amount. Dropping one would shift each later cell under the
    // wrong heading.
    return {QStringLiteral("Potential event signal - ") + signal.source, signal.reference, signal.title, signal.contractFramework,
            QStringLiteral("Potential event"), signal.status, signal.responsibleParty, signal.riskAllocation,
            csvSignalDate(signal.date), QString(), csvSignalDate(signal.dueDate), QString(), signal.affectedActivity,
            QString::number(signal.daysClaimed), QString(), QString::number(signal.daysAgreed), QStringLiteral("Working days"),
            csvAmount(signal.costImpact), QString(), QString(), signal.cause, signal.programmeImpact, QString(),
            signal.actionRequired, signal.evidence, QString(), signal.commercialNote, QString()};
}

} // namespace

// Puts quotes around the value whatever it holds, so that commas and line breaks stay inside the
// cell. As text, =A1 becomes "'=A1", which a spreadsheet shows instead of calculating; with
// `isText` false, -250.00 only gains its quotes.
QString delayLogCsvCell(const QString& value, bool isText) {
    QString text = value;
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // The emptiness test has to come first, as `front()` must not be called on an empty string.
    if (isText && !text.isEmpty() && formulaStarts.contains(text.front())) {
        text.prepend(QLatin1Char('\''));
    }
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: 6" pipe becomes "6"" pipe".
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString delayLogCsvDate(const std::optional<QDate>& date) {
    // A missing date and an invalid one both give an empty cell; 5 March 2024 gives 05/03/2024.
    return date && date->isValid() ? date->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QList<QStringList> delayLogCsvRows(const DelayEotState& state, const QList<LinkedCommercialEotItem>& linkedItems,
                                   const QList<PotentialDelaySignal>& visibleSignals) {
    // Starts with the header as its one row, so an export without any records still has its
    // headings.
    QList<QStringList> rows{kDelayCsvHeader};
    for (const DelayEotEvent& event : state.events()) {
        rows << eventCsvRow(event);
    }
    for (const LinkedCommercialEotItem& item : linkedItems) {
        rows << linkedItemCsvRow(item);
    }
    for (const PotentialDelaySignal& signal : visibleSignals) {
        rows << signalCsvRow(signal);
    }
    return rows;
}

QString delayLogCsvText(const DelayEotState& state, const QList<LinkedCommercialEotItem>& linkedItems,
                        const QList<PotentialDelaySignal>& visibleSignals) {
    QStringList lines;
    for (const QStringList& row : delayLogCsvRows(state, linkedItems, visibleSignals)) {
        QStringList cells;
        for (qsizetype index = 0; index < row.size(); ++index) {
            // The header row is all text; it starts with letters, so the check never changes it.
            cells << delayLogCsvCell(row[index], isCsvTextColumn(index));
        }
        lines << cells.join(QLatin1Char(','));
    }
    // The line break goes between rows only, so the text does not end with one.
    return lines.join(QStringLiteral("\r\n"));
}

QString delayLogCsvFileName(const QString& projectName) { return slug(projectName) + QStringLiteral("-delay-eot-log.csv"); }

} // namespace corvane::delay_logs
