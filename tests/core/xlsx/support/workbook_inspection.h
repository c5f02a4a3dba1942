#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>

// Reading a produced workbook back the way other programs do, for tests of the workbook writers.
// Both need the Debian packages the setup installs (python3-openpyxl, python3-pil,
// libreoffice-calc-nogui); a missing tool throws with the package to install.
namespace corvane::testing {

// What openpyxl reads from the workbook at `path`, as printed by read_workbook.py: "sheets" (name,
// cells by reference with "value" (a formula starts with "="), "cached" and "style", merges,
// freezePanes, columns, images, autoFilter, conditionalFormats, dataValidations, ...),
// "definedNames" and "properties". Throws std::runtime_error when openpyxl cannot read it.
Json readWorkbookWithOpenpyxl(const QString& path);

// Converts with LibreOffice headless in a throw-away user profile that recalculates every formula
// on load. Each throws std::runtime_error with LibreOffice's output when no file comes out.
//
// One CSV per sheet (UTF-8, raw values rather than as formatted), by sheet name.
std::map<QString, QList<QStringList>> libreOfficeSheetsAsCsv(const QString& xlsxPath, const QString& outputDir);
// The book as PDF; returns the PDF's path.
QString libreOfficePdf(const QString& xlsxPath, const QString& outputDir);
// The book opened and saved again as .xlsx, as a client's spreadsheet application returns it
// (inline strings become shared strings); returns the new file's path in `outputDir`.
QString libreOfficeResavedXlsx(const QString& xlsxPath, const QString& outputDir);

// Writes `cells` into the first sheet with openpyxl and saves the book at `outputPath`, as a
// client answering in a spreadsheet would: a text is stored as a shared string, a number as a
// number, {"date": "YYYY-MM-DD"} as a date cell and null clears the cell.
void fillCellsWithOpenpyxl(const QString& xlsxPath, const QString& outputPath, const Json& cells);

// Every formula cell of `book` (as read by openpyxl) whose value in LibreOffice's CSV of its sheet
// is not its cached number within `tolerance` (absolute, plus 1e-9 of the value), described as
// "Sheet!A1 cached X computed Y"; empty when all agree. A percentage shown in the CSV counts as its
// fraction.
QStringList formulasDifferingFromCache(const Json& book, const std::map<QString, QList<QStringList>>& csv, double tolerance = 0);

// Rows of a CSV file with quoted fields.
QList<QStringList> readCsv(const QString& path);

} // namespace corvane::testing
