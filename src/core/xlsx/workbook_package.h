#pragma once

#include "core/time/clock.h"
#include "core/xlsx/logo.h"
#include "core/xlsx/xml_text.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace corvane::xlsx {

// The MIME type a saved workbook is offered with.
inline const QString kWorkbookMimeType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// A part's text as UTF-8 bytes: given as text, or as bytes already encoded (worksheetPart()).
struct PartText {
    PartText(const QString& text) : utf8(text.toUtf8()) {}
    PartText(QByteArray bytes) : utf8(std::move(bytes)) {}
    QByteArray utf8;
};

struct WorkbookSheet {
    QString name;
    PartText xml; // the complete worksheet part
};

struct DefinedName {
    QString name;
    QString value; // plain text, escaped when written ("'Financial Period'!$A$17:$U$40")
    std::optional<int> localSheetId;
    bool hidden = false;
};

// calcPr: each writer sets the flags it wants; every workbook asks for a full calculation on load.
struct CalculationProperties {
    int calcId = 191029;
    bool calcModeAuto = false;
    bool calcOnSave = false;
    bool fullCalcOnLoad = true;
    bool forceFullCalc = true;
    bool fullPrecision = false;
};

// How the package's own parts are laid out (worksheets are laid out by their builders).
// Indented: every part. Compact: every part on one line except the content types and the package
// relationships.
enum class PackageLayout { Indented, Compact };

// A whole workbook: the parts of an .xlsx package in their fixed order, zipped.
struct WorkbookPackage {
    QString title; // docProps/core.xml dc:title, plain text
    std::vector<WorkbookSheet> sheets;
    QString stylesXml;
    // The drawing of the first sheet and the logo it shows; the sheet's xml must then reference
    // the drawing as rId1. Without a logo no drawing, media or image content type is written.
    std::optional<Logo> logo;
    QString drawingXml;
    int windowWidth = 24000;
    int windowHeight = 14000;
    CalculationProperties calculation;
    std::vector<DefinedName> definedNames;
    // docProps/app.xml lists the sheet names (TitlesOfParts).
    bool listSheetsInAppProperties = false;
    PackageLayout layout = PackageLayout::Indented;
};

struct PackagePart {
    QString name;
    QByteArray content;
};

// The parts in archive order: content types, package relationships, app and core properties,
// workbook, its relationships, styles, worksheets, then with a logo the sheet's relationships,
// the drawing, its relationships and the image.
std::vector<PackagePart> workbookParts(const WorkbookPackage& package, const Clock& clock = Clock::instance());

// The zipped package; archive errors throw corvane::zip::ZipError.
QByteArray buildWorkbook(const WorkbookPackage& package, const Clock& clock = Clock::instance());

// Part texts, exposed for writers that need one on its own.
QString contentTypesXml(const std::optional<Logo>& logo, int sheetCount, XmlLayout layout);
QString packageRelationshipsXml(XmlLayout layout);
QString appPropertiesXml(const QStringList& sheetNames, bool listSheets, XmlLayout layout);
QString corePropertiesXml(const QString& title, const DateTime& now, XmlLayout layout);
QString workbookXml(const WorkbookPackage& package, XmlLayout layout);
QString workbookRelationshipsXml(int sheetCount, XmlLayout layout);

} // namespace corvane::xlsx
