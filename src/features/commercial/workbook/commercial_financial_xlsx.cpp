/*
 * Puts the client's workbook together: the builder makes the one sheet, the fixed stylesheet and
 * an optional logo are added, and the finished package is turned into the file's bytes.
 */
#include "features/commercial/workbook/commercial_financial_xlsx.h"

#include "core/xlsx/logo.h"
#include "core/xlsx/stylesheet.h"
#include "core/xlsx/workbook_package.h"
#include "core/xlsx/worksheet.h"
#include "features/commercial/workbook/commercial_sheet_builder.h"

namespace corvane::commercial {

QByteArray buildCommercialFinancialStatementXlsx(const CommercialFinancialXlsxData& data,
                                                 const Clock& clock) {
    // With no logo bytes, or bytes that give no logo, the workbook is still built, only without a
    // picture.
    const std::optional<xlsx::Logo> logo =
        data.companyLogo ? xlsx::Logo::from(*data.companyLogo) : std::nullopt;
    // The sheet is told of the logo by the same result that decides the drawing below, so the two
    // agree.
    CommercialSheetBuilder builder(data, logo.has_value());

    xlsx::WorkbookPackage package;
    package.title = data.projectName + QStringLiteral(" — ") + data.statementName +
                    QStringLiteral(" Commercial Financial Statement");
    package.sheets.push_back(
        {kFinancialStatementSheetName, xlsx::worksheetPart(builder.build(), xlsx::XmlLayout::Indented)});
    package.stylesXml = xlsx::stylesheetXml(xlsx::statementStylesheet(), xlsx::XmlLayout::Indented);
    // The image and its drawing are set together or not at all.
    if (logo) {
        package.logo = logo;
        package.drawingXml = xlsx::drawingXml(xlsx::fitLogo(logo->bytes, xlsx::LogoFit::statement()),
                                              xlsx::XmlLayout::Indented);
    }
    package.calculation = xlsx::CalculationProperties{};
    package.layout = xlsx::PackageLayout::Indented;
    return xlsx::buildWorkbook(package, clock);
}

} // namespace corvane::commercial
