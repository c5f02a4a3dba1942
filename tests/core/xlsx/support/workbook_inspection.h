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

// Rows of a CSV file with quoted fields.
QList<QStringList> readCsv(const QString& path);

} // namespace corvane::testing
