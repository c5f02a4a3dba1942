#include "features/commercial/workbook/commercial_financial_xlsx_import.h"

#include "core/xlsx/client_response_date.h"
#include "features/commercial/workbook/returned_sheet_cells.h"

namespace corvane::commercial {

namespace {

const QString kSheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
const QString kSharedStringsPart = QStringLiteral("xl/sharedStrings.xml");

// The columns read, by number: the section titles in A, the answers in L to N, the ids in O.
constexpr int kSectionColumn = 1;
constexpr int kStatusColumn = 12;
constexpr int kColumnM = 13;
constexpr int kColumnN = 14;
constexpr int kColumnO = 15;

// Where the ids, answers and comments stand: the current layout keeps the ids in column O and
// the response date in M; the older one kept the ids in N, the comments in M and had no date.
struct ReturnedLayout {
    int identityColumn;
    int commentsColumn;
    bool hasResponseDate = false;
};

ReturnedLayout layoutOf(const ColumnCells& cells) {
    if (!cells.text(1, kColumnO).trimmed().isEmpty()) {
        return {kColumnO, kColumnN, true};
    }
    return {kColumnN, kColumnM, false};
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
    const ColumnCells cells = readColumnCells(archive.read(kSheetPart), kSheetPart, sharedStrings,
                                              {kSectionColumn, kStatusColumn, kColumnM, kColumnN, kColumnO});

    const ReturnedLayout layout = layoutOf(cells);
    CommercialFinancialXlsxImport result;
    result.projectId = cells.text(1, layout.identityColumn).trimmed();
    result.financialStatementId = cells.text(2, layout.identityColumn).trimmed();
    if (result.projectId.isEmpty() || result.financialStatementId.isEmpty()) {
        throw CommercialWorkbookFormatError(
            QStringLiteral("This is not a Corvane client-response workbook."));
    }

    const SectionTitles sections(cells);
    for (const ColumnCells::Cell& cell : cells.cells()) {
        const int row = cell.row;
        if (cell.column != layout.identityColumn || row == 1 || row == 2) {
            continue;
        }
        QString lineId = cells.text(cell).trimmed();
        if (lineId.isEmpty()) {
            continue;
        }
        CommercialXlsxClientResponse response;
        response.lineId = std::move(lineId);
        response.section = sections.sectionForRow(row);
        response.status = cells.text(row, kStatusColumn).trimmed();
        if (layout.hasResponseDate) {
            response.responseDate = xlsx::normaliseClientResponseDate(cells.text(row, kColumnM).trimmed());
        }
        response.comments = cells.text(row, layout.commentsColumn).trimmed();
        result.responses << std::move(response);
    }
    return result;
}

} // namespace corvane::commercial
