/*
 * Assembles the CVR workbook from sheets built elsewhere and returns the package's bytes.
 * buildCvrXlsx has the labour sheet built first and passes it to buildCvrWorkbook, which builds
 * the other six, puts them in order and adds styles, logo and calculation settings.
 */
#include "features/cvr/data/cvr_xlsx.h"

#include "core/xlsx/logo.h"
#include "core/xlsx/stylesheet.h"
#include "core/xlsx/workbook_package.h"
#include "features/cvr/data/cvr_xlsx_sheets.h"

namespace corvane::cvr {

namespace workbook {

QByteArray buildCvrWorkbook(const CvrXlsxData& data, const LabourBuild& labour) {
    // Empty both when no bytes were given and when they give no logo; the workbook is then built
    // without one.
    const std::optional<xlsx::Logo> logo = data.logo ? xlsx::Logo::from(*data.logo) : std::nullopt;
    // Later sheets refer to rows of earlier ones: the detail to the labour rows, the summary and
    // the checks to the detail's total row.
    const DetailBuild detail = buildDetailSheet(data, labour.rowsBySourceKey);
    const xlsx::Sheet summary = buildSummarySheet(data, detail);
    const xlsx::Sheet costHistory = buildCostHistorySheet(data);
    const xlsx::Sheet changeHistory = buildChangeHistorySheet(data);
    const xlsx::Sheet transfers = buildTransfersSheet(data);
    const xlsx::Sheet checks = buildChecksSheet(data, detail);

    xlsx::WorkbookPackage package;
    package.title = data.projectName + QStringLiteral(" — ") + data.statementName + QStringLiteral(" CVR");
    // The order of the sheets in the package, which differs from the order of building: labour is
    // built first but stands third.
    const xlsx::Sheet* ordered[] = {&summary, &detail.sheet, &labour.sheet, &costHistory, &changeHistory, &transfers, &checks};
    for (const xlsx::Sheet* sheet : ordered) {
        package.sheets.push_back({sheet->name(), sheet->xml(sheet == &summary && logo.has_value())});
    }
    package.stylesXml = xlsx::stylesheetXml(xlsx::cvrStylesheet(), xlsx::XmlLayout::Compact);
    // The same condition as the flag passed to the summary's xml above, so sheet and package agree
    // on whether there is a logo.
    if (logo) {
        package.logo = logo;
        package.drawingXml = xlsx::drawingXml(xlsx::fitLogo(logo->bytes, xlsx::LogoFit::cvr()), xlsx::XmlLayout::Compact);
    }
    package.calculation.calcModeAuto = true;
    package.calculation.calcOnSave = true;
    package.listSheetsInAppProperties = true;
    package.layout = xlsx::PackageLayout::Compact;
    return xlsx::buildWorkbook(package);
}

} // namespace workbook

QByteArray buildCvrXlsx(const CvrXlsxData& data) {
    return workbook::buildCvrWorkbook(data, workbook::buildLabourSheet(data));
}

} // namespace corvane::cvr
