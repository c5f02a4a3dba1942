#include "features/commercial/workbook/commercial_financial_xlsx_import.h"

#include "core/xlsx/client_response_date.h"
#include "features/commercial/workbook/returned_sheet_cells.h"

namespace corvane::commercial {

namespace {

const QString kSheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
const QString kSharedStringsPart = QStringLiteral("xl/sharedStrings.xml");

// Where the ids, answers and comments stand: the current layout keeps the ids in column O and
// the response date in M; the older one kept the ids in N, the comments in M and had no date.
struct ReturnedLayout {
    QString identityColumn;
    QString commentsColumn;
    bool hasResponseDate = false;
};

ReturnedLayout layoutOf(const SheetCells& cells) {
    if (!cells.text(QStringLiteral("O1")).trimmed().isEmpty()) {
        return {QStringLiteral("O"), QStringLiteral("N"), true};
    }
    return {QStringLiteral("N"), QStringLiteral("M"), false};
}

} // namespace

zip::ZipLimits returnedWorkbookLimits() {
    return zip::ZipLimits{};
}

CommercialFinancialXlsxImport parseCommercialFinancialStatementXlsx(const QByteArray& workbook,
                                                                    const zip::ZipLimits& limits) {
    const zip::ZipReader archive(workbook, limits);
    if (!archive.contains(kSheetPart)) {
        throw CommercialWorkbookFormatError(QStringLiteral("The Excel workbook has no financial sheet."));
    }
    QStringList sharedStrings;
    if (archive.contains(kSharedStringsPart)) {
        sharedStrings = readSharedStrings(strictUtf8(archive.read(kSharedStringsPart), kSharedStringsPart));
    }
    // Only the columns read below: the section titles, the answers and the two layouts' ids.
    const SheetCells cells = readWorksheetCells(archive.read(kSheetPart), kSheetPart, sharedStrings, {"A", "L", "M", "N", "O"});

    const ReturnedLayout layout = layoutOf(cells);
    CommercialFinancialXlsxImport result;
    result.projectId = cells.text(layout.identityColumn + QStringLiteral("1")).trimmed();
    result.financialStatementId = cells.text(layout.identityColumn + QStringLiteral("2")).trimmed();
    if (result.projectId.isEmpty() || result.financialStatementId.isEmpty()) {
        throw CommercialWorkbookFormatError(
            QStringLiteral("This is not a Corvane client-response workbook."));
    }

    const SectionTitles sections(cells);
    for (const QString& reference : cells.references()) {
        const std::optional<int> row = rowInColumn(reference, layout.identityColumn);
        if (!row || *row == 1 || *row == 2) {
            continue;
        }
        const QString lineId = cells.text(reference).trimmed();
        if (lineId.isEmpty()) {
            continue;
        }
        const QString rowText = QString::number(*row);
        CommercialXlsxClientResponse response;
        response.lineId = lineId;
        response.section = sections.sectionForRow(*row);
        response.status = cells.text(QStringLiteral("L") + rowText).trimmed();
        if (layout.hasResponseDate) {
            response.responseDate =
                xlsx::normaliseClientResponseDate(cells.text(QStringLiteral("M") + rowText).trimmed());
        }
        response.comments = cells.text(layout.commentsColumn + rowText).trimmed();
        result.responses << response;
    }
    return result;
}

} // namespace corvane::commercial
