#pragma once

#include "core/xlsx/xml_text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvane::xlsx {

// A frozen (or split) pane of the sheet view.
struct Pane {
    std::optional<int> xSplit;
    std::optional<int> ySplit;
    QString topLeftCell;
    QString activePane = QStringLiteral("bottomRight");
    QString state = QStringLiteral("frozen");
};

// One <col> range: columns min to max (1-based) with a width in character units.
struct ColumnRange {
    int min = 1;
    int max = 1;
    double width = 8.43;
    bool hidden = false;
};

// One <cfRule> of a conditional format; `formula` is plain text and is escaped when written.
struct ConditionalRule {
    QString type = QStringLiteral("containsText");
    QString operatorName = QStringLiteral("containsText");
    QString text;
    int dxfId = 0;
    int priority = 1;
    QString formula;
};

struct ConditionalFormatting {
    QString sqref;
    std::vector<ConditionalRule> rules;
};

// One <dataValidation>; texts are plain and escaped when written, empty ones are left out.
struct DataValidation {
    QString type;
    QString operatorName;
    bool allowBlank = false;
    bool showInputMessage = false;
    bool showErrorMessage = false;
    QString errorStyle;
    QString errorTitle;
    QString error;
    QString promptTitle;
    QString prompt;
    QString sqref;
    QString formula1;
    QString formula2;
};

struct PageMargins {
    double left = 0.25;
    double right = 0.25;
    double top = 0.45;
    double bottom = 0.45;
    double header = 0.2;
    double footer = 0.2;
};

struct PageSetup {
    QString orientation = QStringLiteral("landscape");
    int paperSize = 9; // 9 = A4, 8 = A3
    int fitToWidth = 1;
    int fitToHeight = 0;
};

// Everything a worksheet part holds. Builders fill the fields in any order; worksheetXml writes
// them in the order the worksheet schema requires.
struct Worksheet {
    bool fitToPage = false; // sheetPr/pageSetUpPr
    QString dimension = QStringLiteral("A1");
    bool showGridLines = false;
    std::optional<Pane> pane;
    double defaultRowHeight = 18;
    std::vector<ColumnRange> columns;
    QStringList rows; // complete <row> elements, in ascending row order
    QString autoFilter;
    QStringList merges;
    std::vector<ConditionalFormatting> conditionalFormats;
    std::vector<DataValidation> dataValidations;
    PageMargins margins;
    PageSetup pageSetup;
    // The odd-page footer's header/footer codes as the spreadsheet reads them ("&L...&RPage &P
    // of &N"); escaped when written. Empty for none.
    QString oddFooter;
    // The relationship id of the sheet's drawing; empty for none.
    QString drawingRelationshipId;
};

// The worksheet part as UTF-8, written straight into one buffer (large sheets are built so).
QByteArray worksheetPart(const Worksheet& sheet, XmlLayout layout = XmlLayout::Indented);
// The same part as text.
QString worksheetXml(const Worksheet& sheet, XmlLayout layout = XmlLayout::Indented);

// Text for a footer section that shows exactly `text`: "&" starts a code in header and footer
// texts, so a literal one is doubled.
QString footerLiteral(const QString& text);

} // namespace corvane::xlsx
