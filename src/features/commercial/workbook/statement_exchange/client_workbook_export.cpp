/*
 * Turns a commercial statement into the numbers and texts the workbook writer takes.
 * clientWorkbookData settles whether the whole document or one statement's view goes out, and
 * hands each provisional sum and variation to commercialXlsxLine, which works out the row's
 * amounts, status, comments and client answer. Amounts stay as stored text or Money until a row or
 * total is filled, so sums are made before the change to double. The six answers of
 * excelClientApprovalStatus are also what the import compares returned rows with, so their wording
 * must stay equal to that of normaliseImportedExcelStatus.
 */
#include "features/commercial/workbook/statement_exchange/client_workbook_export.h"

#include "core/time/date_time.h"
#include "features/commercial/domain/commercial_journal_texts.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/domain/statement_text_utilities.h"

#include <QHash>

namespace corvane::commercial {

namespace {

QString notSetWhenBlank(const std::optional<QString>& text) {
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Not set") : trimmed;
}

// The name is trimmed but the text is kept as given: " Block A " with "Doors" gives "[Block A]
// Doors", while a missing or blank name gives plain "Doors".
QString prefixed(const std::optional<QString>& statementName, const QString& text) {
    if (!statementName || statementName->trimmed().isEmpty()) {
        return text;
    }
    return u'[' + statementName->trimmed() + QStringLiteral("] ") + text;
}

} // namespace

// A selection with no statement counts as the combined project even when the flag is false.
// clientWorkbookData makes the same test, so the name shown and the lines exported agree.
QString CommercialExcelSelection::name() const {
    return combinedProject || !statement ? QStringLiteral("Combined project") : statement->name;
}

QString excelClientApprovalStatus(const CommercialLine& line) {
    const QString status = commercialLineStatus(line.status, line.clientStatus).toLower();
    // Looks for the word anywhere in the lowercased status, so longer wordings are read too. The
    // tests below run in order and the first hit wins: a status holding both "rejected" and
    // "clarification" gives "Rejected", and moving the tests would change such answers.
    const auto has = [&status](const char* word) {
        return status.contains(QLatin1String(word));
    };
    if (has("approved") || has("agreed")) {
        return QStringLiteral("Approved");
    }
    if (has("rejected") || has("withdrawn")) {
        return QStringLiteral("Rejected");
    }
    if (has("disputed")) {
        return QStringLiteral("Disputed");
    }
    if (has("clarification")) {
        return QStringLiteral("Needs clarification");
    }
    if (has("breakdown")) {
        return QStringLiteral("Breakdown requested");
    }
    return QStringLiteral("Pending");
}

QString excelClientResponseDate(const QString& respondedAt) {
    const std::optional<DateTime> at = DateTime::parse(respondedAt.trimmed());
    // The move to local time can change the day: 23:30 UTC on 30 June prints as 01/07 on a device
    // one hour ahead of UTC.
    return at ? at->toLocal().toQDateTime().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

CommercialXlsxLine commercialXlsxLine(const CommercialLine& line,
                                      const std::optional<QString>& statementName) {
    // The figures depend on both statuses as well as the two amounts, so the row below takes the
    // effective omit and add and not the line's stored ones.
    const LineFigures figures = pageLineFigures(line.status, line.clientStatus, line.omit, line.add);
    CommercialXlsxLine row;
    // The id is written in the same decimal form from which matchClientWorkbookResponses builds
    // its keys; another format here would leave returned rows without a line.
    row.lineId = QString::number(line.id);
    row.item = prefixed(statementName, line.item);
    row.description = line.description;
    row.bqRef = line.bqRef;
    row.quantity = parseMoney(line.quantity).toDouble();
    row.unit = line.unit;
    row.rate = parseMoney(line.rate).toDouble();
    row.omit = effectiveOmit(figures).toDouble();
    row.add = effectiveAdd(figures).toDouble();
    row.status = commercialLineStatus(line.status, line.clientStatus);
    row.contractorComments = commentsWithClientResponse(line);
    row.clientApprovalStatus = excelClientApprovalStatus(line);
    row.clientResponseDate = excelClientResponseDate(line.clientRespondedAt);
    row.clientComments = line.clientComment;
    return row;
}

CommercialFinancialXlsxData clientWorkbookData(const projects::Project& project,
                                               const CommercialStatement& document,
                                               const CommercialExcelSelection& selection,
                                               const programme::ProgrammeTitleDefaults& defaults,
                                               const QDate& today) {
    const bool combined = selection.combinedProject || !selection.statement;
    // Lines, valuations and the VAT rate below are read from this copy, so a single statement's
    // workbook takes them from its own view.
    const CommercialStatement exported =
        combined ? document : financialStatementView(document, selection.statement->id);
    QHash<QString, QString> names;
    Money contractSum;
    // Runs over the whole document whichever selection was made: two statements authorised at 100
    // and 50 give a combined contract sum of 150. For a single statement the sum is replaced just
    // below.
    for (const std::shared_ptr<ProjectFinancialStatement>& statement : document.financialStatements) {
        names.insert(statement->id, statement->name);
        contractSum += statement->authorisedMoney();
    }
    if (!combined) {
        contractSum = selection.statement->authorisedMoney();
    }
    // A line whose statement id is unknown gets no name, and so no prefix, instead of an empty
    // pair of brackets. In a single statement's workbook the prefix would repeat the same name on
    // each row, so none is given.
    const auto lineName = [&](const CommercialLine& line) -> std::optional<QString> {
        if (!combined || !names.contains(line.financialStatementId)) {
            return std::nullopt;
        }
        return names.value(line.financialStatementId);
    };

    CommercialFinancialXlsxData data;
    data.projectId = project.id;
    // Reading the statement here needs no further check, because a selection without one has
    // already made `combined` true.
    data.financialStatementId = combined ? kCombinedProjectStatementId : selection.statement->id;
    data.companyName = defaults.companyName;
    data.projectName = project.projectName;
    data.statementName = selection.name();
    data.clientName = notSetWhenBlank(project.clientName);
    data.jobNumber = notSetWhenBlank(project.jobNumber);
    data.issueDate = today.toString(QStringLiteral("dd/MM/yyyy"));
    data.contractSum = contractSum.toDouble();
    data.vatRate = parseMoney(exported.vatRate).toDouble();
    for (const std::shared_ptr<CommercialLine>& line : exported.provisionalSums) {
        data.provisionalSumLines << commercialXlsxLine(*line, lineName(*line));
    }
    for (const std::shared_ptr<CommercialLine>& line : exported.variations) {
        data.variationLines << commercialXlsxLine(*line, lineName(*line));
    }
    for (const std::shared_ptr<CommercialValuationEntry>& entry : exported.valuationEntries) {
        // Here workPackage is looked up as a statement id. Unlike a line, an entry with an unknown
        // id is still prefixed in the combined project, as "[Project] " and its description.
        CommercialXlsxValuation valuation;
        valuation.description =
            combined
                ? prefixed(names.value(entry->workPackage, QStringLiteral("Project")), entry->description)
                : entry->description;
        valuation.date = entry->date;
        valuation.netValue = parseMoney(entry->value).toDouble();
        data.valuations << valuation;
    }
    data.accentColour = defaults.accentColour;
    data.companyLogo = defaults.companyLogoBytes();
    return data;
}

QString clientWorkbookFileName(const projects::Project& project, const QString& statementName) {
    // Named as the statement's PDF is, so the two files of one statement sort and read alike.
    return fileSafe(project.projectName) + u'-' + fileSafe(statementName) +
           QStringLiteral("-financial-statement.xlsx");
}

} // namespace corvane::commercial
