#pragma once

#include "core/json/json.h"
#include "features/cvr/domain/cvr_financial_position.h"
#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/domain/cvr_statement_sources.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace corvane::cvr {

// Everything the CVR workbook restates, filled by the CVR page; the writer only reads it.
struct CvrXlsxData {
    QString companyName;
    // With the statement name, the third title row of every sheet and the workbook's title.
    QString projectName;
    QString statementName;
    // "Not set" when the project has none.
    QString clientName;
    QString jobNumber;
    // Local time of the export as dd/MM/yyyy HH:mm.
    QString generatedAt;
    CvrRecord record;
    // For a closed period, the values kept at close.
    CvrFinancialPosition incomePosition;
    // The pending variations figure, as the CVR page shows it under the same label.
    double pendingVariations = 0;
    // Programme progress of a line: a fraction, or above 1 a percentage.
    QMap<QString, double> workCompletedByLine;
    QMap<QString, QList<CvrApprovedVariationSource>> approvedClientVariationsByLine;
    // The labour model document as it is stored.
    Json labourModel = Json::object();
    // PNG or JPEG bytes; anything else leaves the logo out.
    std::optional<QByteArray> logo;
};

// The seven-sheet .xlsx package: summary, detail, labour model, cost history, change history,
// transfers and checks, with live formulas carrying the record's own figures as cached values.
QByteArray buildCvrXlsx(const CvrXlsxData& data);

} // namespace corvane::cvr
