#pragma once

// The sheets of the CVR workbook, built one by one; buildCvrXlsx puts them together. Exposed for
// the workbook's tests, which give the detail sheet labour rows of their own.
#include "core/xlsx/sheet.h"
#include "features/cvr/data/cvr_xlsx.h"
#include "features/labour/domain/labour_model.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <QString>

#include <optional>
#include <vector>

namespace corvane::cvr::workbook {

// The labour sheet and the row of each labour source key on it (the detail sheet links a labour
// line's budget, costs and forecast to columns C, D and E of that row).
struct LabourBuild {
    xlsx::Sheet sheet;
    QMap<QString, int> rowsBySourceKey;
};

// The detail sheet and the rows the summary and the checks refer to. Without lines the last line
// row is the header row (7) and the total row is 8.
struct DetailBuild {
    xlsx::Sheet sheet;
    int firstLineRow = 8;
    int lastLineRow = 7;
    int totalRow = 8;
};

// A column given by its letters ("A", "S").
inline QString letter(const char* letters) {
    return QString::fromLatin1(letters);
}

// Pounds of a pence total, and the text of its magnitude with two decimals ("250.00").
double poundsOf(qint64 pence);
QString plainAmount(qint64 pence);
// One decimal, halves away from zero.
QString oneDecimal(double value);

// The SUMIF criterion that matches exactly one text: "=" keeps a text that starts with "<", ">"
// or "=" from being read as a comparison, and "~" keeps "*", "?" and "~" literal.
QString exactCriterion(const QString& text);

// The section names as the detail and summary sheets show them: sections whose names are equal
// ignoring case are told apart by " (2)", " (3)" ... on the later ones, since the summary's
// SUMIF would otherwise add one heading's lines to the other.
QMap<QString, QString> sectionLabels(const CvrRecord& record);
// The name of the record section with that id; empty when none.
QString sectionNameOf(const CvrRecord& record, const QString& sectionId);
// Client value + manual client variations + income transfer + the line's approved variations.
double clientIncomeOf(const CvrXlsxData& data, const CvrCostLine& line);
double approvedVariationsOf(const CvrXlsxData& data, const QString& lineId);

// Rows 1 to 5 of the summary and detail sheets; with the reservation J1 to the last column of
// rows 1 and 2 stay free for the logo.
void detailTitle(xlsx::Sheet& sheet, const CvrXlsxData& data, const QString& title, const QString& lastColumn,
                 bool reserveRightForLogo = false);
// Rows 1 to 3 of the ledger and checks sheets; row 4 is left without a row element.
void ledgerTitle(xlsx::Sheet& sheet, const CvrXlsxData& data, const QString& title);

// The labour sheet of the record's statement from the data's labour model (an empty document
// is a model without roles). Throws LabourModelTypeError for a document that is no labour model.
LabourBuild buildLabourSheet(const CvrXlsxData& data);
// The weeks the labour sheet forecasts over: each role's priced and overrun weeks, then every
// forecast override's week; one date per week (the latest given), in the order first met.
std::vector<QDate> labourSheetWeeks(const labour::ProjectLabourModel& model, const QString& statementId);
// The role's name for a role id the model has, else the name of the first role of the same
// labour trade, else the trade name trimmed: so the live position's SUMIFs find the row.
QString labourWorkbookTradeName(const labour::ProjectLabourModel& model, const QString& tradeName,
                                const std::optional<QString>& sourceRoleId);
DetailBuild buildDetailSheet(const CvrXlsxData& data, const QMap<QString, int>& labourRows);
// The transfers and contra-charges that touch the line, joined by " | "; empty when none does.
QString lineTransferAuditNote(const CvrRecord& record, const CvrCostLine& line);
// The same texts for every line at once (the detail sheet reads one per line).
class TransferAudit {
public:
    explicit TransferAudit(const CvrRecord& record);
    QString noteFor(const QString& lineId) const;

private:
    QHash<QString, QStringList> m_textsByLine;
};
xlsx::Sheet buildSummarySheet(const CvrXlsxData& data, const DetailBuild& detail);
xlsx::Sheet buildCostHistorySheet(const CvrXlsxData& data);
xlsx::Sheet buildChangeHistorySheet(const CvrXlsxData& data);
xlsx::Sheet buildTransfersSheet(const CvrXlsxData& data);
xlsx::Sheet buildChecksSheet(const CvrXlsxData& data, const DetailBuild& detail);

// The package of the seven sheets around the given labour sheet.
QByteArray buildCvrWorkbook(const CvrXlsxData& data, const LabourBuild& labour);

} // namespace corvane::cvr::workbook
