#pragma once

#include "core/xlsx/xml_text.h"

#include <QString>

#include <optional>
#include <vector>

// A workbook's fixed stylesheet as tables: cells refer to its cell formats by index.
namespace corvane::xlsx {

struct NumberFormat {
    int id = 164;
    QString code; // plain text; escaped when written
};

struct Font {
    QString name = QStringLiteral("Aptos");
    double size = 11;
    bool bold = false;
    quint32 argb = 0xFF111827;
    std::optional<int> family;
};

struct Fill {
    QString pattern = QStringLiteral("solid"); // "none", "gray125", "solid"
    std::optional<quint32> foreground;
    bool indexedBackground = false; // bgColor indexed="64" after the foreground
};

struct BorderEdge {
    QString style; // "thin", "medium", "double"; empty for no line
    quint32 argb = 0;
};

struct Border {
    BorderEdge left, right, top, bottom;
};

// A differential format of a conditional format: bold coloured text on a coloured fill.
struct DifferentialFormat {
    bool bold = true;
    quint32 fontArgb = 0;
    quint32 fillArgb = 0;
};

struct Alignment {
    QString horizontal;
    QString vertical;
    bool wrapText = false;
    int indent = 0; // written when above 0
};

struct CellFormat {
    int numFmtId = 0;
    int fontId = 0;
    int fillId = 0;
    int borderId = 0;
    std::optional<Alignment> alignment;
    // Set, these replace the flags derived from the format (see stylesheetXml), for a stylesheet
    // that must say exactly which parts a format applies.
    std::optional<bool> applyNumberFormat;
    std::optional<bool> applyFill;
    std::optional<bool> applyAlignment;
};

struct Stylesheet {
    std::vector<NumberFormat> numberFormats;
    std::vector<Font> fonts;
    std::vector<Fill> fills;
    std::vector<Border> borders;
    std::vector<DifferentialFormat> differentialFormats;
    std::vector<CellFormat> cellFormats;
};

// "xl/styles.xml": one cell style format and the "Normal" cell style besides the tables; a cell
// format says applyNumberFormat when its number format is not 0 and applyAlignment when it has
// an alignment, unless its explicit flags say otherwise.
QString stylesheetXml(const Stylesheet& stylesheet, XmlLayout layout);

// The commercial financial statement's stylesheet (19 cell formats, 3 status colours).
const Stylesheet& statementStylesheet();
// The cost value reconciliation workbook's stylesheet (28 cell formats).
const Stylesheet& cvrStylesheet();
// The dashboard's financial period workbook's stylesheet (22 cell formats).
const Stylesheet& financialPeriodStylesheet();

} // namespace corvane::xlsx
