/*
 * Turns a stylesheet held as tables into the text of styles.xml, and supplies three ready-made
 * stylesheets. The tables refer to one another by position: a cell format names its font, fill and
 * border by index within the same stylesheet, and cells name a cell format by index too, so an
 * entry inserted in the middle shifts the meaning of those after it. Each ready-made stylesheet is
 * built on first request and then shared as a constant. stylesheetXml writes the tables in a fixed
 * element order, passing each entry to a small writer for its kind.
 */
#include "core/xlsx/stylesheet.h"

namespace corvane::xlsx {

namespace {

// Eight hex digits, alpha first, padded with zeros so that a small value keeps its full width:
// 0xFFD7DEE9 gives "FFD7DEE9" and 0 gives "00000000". The conversion yields lower-case digits,
// hence toUpper.
QString argbText(quint32 argb) {
    return QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper();
}

QString fontXml(const Font& font) {
    QString out = QStringLiteral("<font>");
    if (font.bold) {
        out += QStringLiteral("<b/>");
    }
    // The three values go in with one arg call, which replaces the markers in a single pass, so a
    // "%1" inside a font name would stay as it is. Chained calls would scan text that was already
    // inserted.
    out += QStringLiteral(R"(<sz val="%1"/><color rgb="%2"/><name val="%3"/>)")
               .arg(QString::number(font.size), argbText(font.argb), escapeXml(font.name));
    if (font.family) {
        out += QStringLiteral(R"(<family val="%1"/>)").arg(*font.family);
    }
    return out + QStringLiteral("</font>");
}

// A fill with neither colour, such as "none" or "gray125", closes its patternFill at once.
// Otherwise the foreground is written before the background, the order the schema asks for.
QString fillXml(const Fill& fill) {
    if (!fill.foreground && !fill.indexedBackground) {
        return QStringLiteral(R"(<fill><patternFill patternType="%1"/></fill>)").arg(fill.pattern);
    }
    QString out = QStringLiteral(R"(<fill><patternFill patternType="%1">)").arg(fill.pattern);
    if (fill.foreground) {
        out += QStringLiteral(R"(<fgColor rgb="%1"/>)").arg(argbText(*fill.foreground));
    }
    if (fill.indexedBackground) {
        out += QStringLiteral(R"(<bgColor indexed="64"/>)");
    }
    return out + QStringLiteral("</patternFill></fill>");
}

// An edge without a style still gets its empty element, for example "<left/>", and its colour is
// ignored. With a style, "%1" stands in both the opening and the closing tag, so the two cannot
// differ.
QString edgeXml(const QString& side, const BorderEdge& edge) {
    if (edge.style.isEmpty()) {
        return QStringLiteral("<%1/>").arg(side);
    }
    return QStringLiteral(R"(<%1 style="%2"><color rgb="%3"/></%1>)").arg(side, edge.style, argbText(edge.argb));
}

// The schema fixes the order of the sides, and the diagonal comes last; it is written empty
// because Border has no field for it.
QString borderXml(const Border& border) {
    return QStringLiteral("<border>") + edgeXml(QStringLiteral("left"), border.left) + edgeXml(QStringLiteral("right"), border.right)
        + edgeXml(QStringLiteral("top"), border.top) + edgeXml(QStringLiteral("bottom"), border.bottom) + QStringLiteral("<diagonal/></border>");
}

// The xf tag is left open at first so that the apply flags can be added as attributes; the
// alignment then decides whether it closes itself or takes a child. The xfId of 0 points at the
// single entry stylesheetXml writes in cellStyleXfs.
QString cellFormatXml(const CellFormat& format) {
    QString out = QStringLiteral(R"(<xf numFmtId="%1" fontId="%2" fillId="%3" borderId="%4" xfId="0")")
                      .arg(format.numFmtId)
                      .arg(format.fontId)
                      .arg(format.fillId)
                      .arg(format.borderId);
    // An explicit flag wins over the derived one. Without it, number format 164 writes the
    // attribute and 0 does not; an explicit false leaves it out even for 164.
    if (format.applyNumberFormat.value_or(format.numFmtId != 0)) {
        out += QStringLiteral(R"( applyNumberFormat="1")");
    }
    // Nothing is derived for fills: a fill id other than 0 alone does not write this attribute,
    // only an explicit true does.
    if (format.applyFill.value_or(false)) {
        out += QStringLiteral(R"( applyFill="1")");
    }
    // The flag and the alignment are independent once the flag is explicit: true without an
    // alignment writes the attribute alone, and false with an alignment still writes the alignment
    // element.
    const bool applyAlignment = format.applyAlignment.value_or(format.alignment.has_value());
    if (!format.alignment) {
        return out + (applyAlignment ? QStringLiteral(R"( applyAlignment="1"/>)") : QStringLiteral("/>"));
    }
    const Alignment& a = *format.alignment;
    out += applyAlignment ? QStringLiteral(R"( applyAlignment="1"><alignment)") : QStringLiteral("><alignment");
    if (!a.horizontal.isEmpty()) {
        out += QStringLiteral(R"( horizontal="%1")").arg(a.horizontal);
    }
    if (!a.vertical.isEmpty()) {
        out += QStringLiteral(R"( vertical="%1")").arg(a.vertical);
    }
    // Zero and negative indents are both left out.
    if (a.indent > 0) {
        out += QStringLiteral(R"( indent="%1")").arg(a.indent);
    }
    if (a.wrapText) {
        out += QStringLiteral(R"( wrapText="1")");
    }
    return out + QStringLiteral("/></xf>");
}

// Writes the items in table order, which is what gives each its index, with a count that always
// equals the number written. An empty table gives an element with count 0, so a caller that wants
// no element must check first, as stylesheetXml does for number formats and differential formats.
template <typename T, typename F>
QString listXml(const QString& element, const std::vector<T>& items, F itemXml) {
    // The markers are filled before the items are appended, so percent signs in the items, as in
    // the format "0.00%", are never scanned for markers.
    QString out = QStringLiteral(R"(<%1 count="%2">)").arg(element).arg(items.size());
    for (const T& item : items) {
        out += itemXml(item);
    }
    return out + QStringLiteral("</%1>").arg(element);
}

// Shorthands that keep the tables below readable as tables.
const Alignment kCentre{QString(), QStringLiteral("center"), false};
// A name with Centre alone sets only the vertical position and leaves the horizontal one
// unwritten; Both sets the two, and Horizontal only the other.
const Alignment kCentreWrap{QString(), QStringLiteral("center"), true};
const Alignment kBothCentreWrap{QStringLiteral("center"), QStringLiteral("center"), true};
const Alignment kBothCentre{QStringLiteral("center"), QStringLiteral("center"), false};
const Alignment kRightCentre{QStringLiteral("right"), QStringLiteral("center"), false};
const Alignment kTopWrap{QString(), QStringLiteral("top"), true};
const Alignment kRight{QStringLiteral("right"), QString(), false};
const Alignment kHorizontalCentre{QStringLiteral("center"), QString(), false};
const Alignment kHorizontalCentreWrap{QStringLiteral("center"), QString(), true};
const Alignment kWrap{QString(), QString(), true};
// No alignment at all, which differs from an empty Alignment: the latter would still write an
// alignment element and its flag.
const std::optional<Alignment> kNone;

// The arguments come in another order than the fields of Font, with the name last so that it can
// be left out. No family is set, so a font that needs one is written out as a Font.
Font font(double size, bool bold, quint32 argb, const QString& name = QStringLiteral("Aptos")) {
    return Font{name, size, bold, argb, std::nullopt};
}

// Spreadsheet applications expect "none" and "gray125" as the first two fills, whatever the file
// says there, so the given colours start at fill 2. In the statement's list the fifth colour,
// 0xFF4B5563, is therefore fill 6, the one its column header uses.
std::vector<Fill> solidFills(std::initializer_list<quint32> colours, bool indexedBackground) {
    std::vector<Fill> fills{{QStringLiteral("none"), std::nullopt, false}, {QStringLiteral("gray125"), std::nullopt, false}};
    for (quint32 colour : colours) {
        fills.push_back({QStringLiteral("solid"), colour, indexedBackground});
    }
    return fills;
}

// Border 0 has no lines, 1 is thin on all four sides, and 2 marks totals with a thin line above
// and a double one below. Cell formats rely on these positions.
std::vector<Border> sharedBorders() {
    const BorderEdge thin{QStringLiteral("thin"), 0xFFD7DEE9};
    return {
        Border{},
        Border{thin, thin, thin, thin},
        Border{{}, {}, {QStringLiteral("thin"), 0xFF64748B}, {QStringLiteral("double"), 0xFF64748B}},
    };
}

// Number format ids from 164 up are free for custom codes. Id 10, used by the percentage row, is
// built in as "0.00%" and so needs no entry here.
Stylesheet makeStatementStylesheet() {
    Stylesheet s;
    // The money code has sections for positive, negative and zero: 1234.5 shows as GBP 1,234.50,
    // -1234.5 in red within brackets, and 0 as a dash.
    s.numberFormats = {
        {164, QStringLiteral(R"("GBP "#,##0.00;[Red]("GBP "#,##0.00);-)")},
        {165, QStringLiteral("0.00")},
        {166, QStringLiteral("dd/mm/yyyy")},
    };
    const QString display = QStringLiteral("Aptos Display");
    s.fonts = {
        Font{QStringLiteral("Aptos"), 11, false, 0xFF111827, 2},
        font(20, true, 0xFF111827, display),
        font(12, true, 0xFF374151),
        font(10, true, 0xFFFFFFFF),
        font(11, false, 0xFF0000FF),
        font(11, true, 0xFF111827),
        font(12, true, 0xFF111827),
    };
    s.fills = solidFills({0xFFFFFFFF, 0xFFD1D5DB, 0xFFF8FAFC, 0xFFE5E7EB, 0xFF4B5563}, true);
    s.borders = sharedBorders();
    // Conditional formats refer to these by position: 0 is green, 1 amber and 2 red.
    s.differentialFormats = {
        {true, 0xFF006100, 0xFFC6EFCE},
        {true, 0xFF9C5700, 0xFFFFEB9C},
        {true, 0xFF9C0006, 0xFFFFC7CE},
    };
    // The number in each trailing comment is the index cells use, so new rows belong at the end.
    // Row 9, for example, takes number format 164, font 5 (bold, size 11), fill 4 (0xFFF8FAFC) and
    // border 2, the total lines.
    s.cellFormats = {
        //  numFmt font fill border alignment
        {0, 0, 0, 0, kNone},              // 0 default; hidden identity cells
        {0, 1, 2, 0, kCentre},            // 1 title band
        {0, 2, 2, 0, kCentre},            // 2 subtitle band
        {0, 2, 3, 0, kCentre},            // 3 section title band
        {0, 3, 6, 1, kBothCentreWrap},    // 4 column header
        {164, 4, 0, 1, kRightCentre},     // 5 input money (blue)
        {164, 0, 0, 1, kRightCentre},     // 6 calculated money
        {0, 0, 0, 1, kCentreWrap},        // 7 text
        {0, 5, 4, 2, kCentre},            // 8 total label
        {164, 5, 4, 2, kRightCentre},     // 9 total money
        {164, 6, 5, 0, kRightCentre},     // 10 grand total money
        {10, 4, 0, 1, kRightCentre},      // 11 input percentage
        {166, 4, 0, 1, kNone},            // 12 input date
        {165, 4, 0, 1, kRightCentre},     // 13 input quantity
        {0, 0, 0, 1, kTopWrap},           // 14 long text, top-aligned
        {0, 5, 0, 0, kNone},              // 15 bold text
        {0, 5, 5, 1, kNone},              // 16 bold label on grey
        {0, 0, 0, 0, kCentreWrap},        // 17 note text
        {0, 4, 5, 1, kTopWrap},           // 18 client answer (blue on grey)
    };
    return s;
}

// Ids and indexes hold for this stylesheet alone: 165 is a percentage here but a plain two-decimal
// number in the statement, and cell format 9 is linked money here but total money there. With no
// differential formats set, the dxfs element is left out.
Stylesheet makeCvrStylesheet() {
    Stylesheet s;
    s.numberFormats = {
        {164, QStringLiteral(R"("£"#,##0.00;[Red]("£"#,##0.00);-)")},
        {165, QStringLiteral("0.0%;[Red](0.0%);-")},
        {166, QStringLiteral("dd/mm/yyyy")},
    };
    const QString display = QStringLiteral("Aptos Display");
    s.fonts = {
        font(11, false, 0xFF111827),          // 0
        font(20, true, 0xFF111827, display),  // 1
        font(12, true, 0xFF374151),           // 2
        font(10, true, 0xFFFFFFFF),           // 3
        font(11, false, 0xFF0000FF),          // 4 blue
        font(11, false, 0xFF008000),          // 5 green
        font(11, true, 0xFF111827),           // 6
        font(11, true, 0xFF9C0006),           // 7
        font(11, true, 0xFF006100),           // 8
        font(10, false, 0xFF64748B),          // 9
        font(11, true, 0xFF9C5700),           // 10
        font(20, true, 0xFFFFFFFF, display),  // 11
        font(12, true, 0xFFFFFFFF),           // 12
    };
    // Counting starts at 2, so the last colour, 0xFF0B1635, is fill 11; the title and subtitle
    // bands pair it with the white fonts 11 and 12.
    s.fills = solidFills({0xFFFFFFFF, 0xFFD1D5DB, 0xFF4B5563, 0xFFF8FAFC, 0xFFE5E7EB, 0xFFFFEBEE, 0xFFE8F5E9, 0xFFDCEFFC,
                          0xFFFFF2CC, 0xFF0B1635},
                         false);
    s.borders = sharedBorders();
    // Status rows pair a text colour with its tint: row 24 joins font 7 (0xFF9C0006) with fill 7
    // (0xFFFFEBEE), and row 27 font 10 with fill 10. The equal numbers are a coincidence of the
    // two tables, so a change to either list needs these rows checked.
    s.cellFormats = {
        //  numFmt font fill border alignment
        {0, 0, 0, 0, kNone},                  // 0 default
        {0, 11, 11, 0, kCentre},              // 1 title band
        {0, 12, 11, 0, kCentre},              // 2 subtitle band
        {0, 2, 3, 0, kCentre},                // 3 section band
        {0, 3, 4, 1, kBothCentreWrap},        // 4 column header
        {164, 4, 2, 1, kRightCentre},         // 5 input money (blue)
        {164, 0, 5, 1, kRightCentre},         // 6 calculated money
        {0, 0, 2, 1, kCentreWrap},            // 7 text
        {0, 4, 2, 1, kCentreWrap},            // 8 input text or number (blue)
        {164, 5, 2, 1, kRightCentre},         // 9 linked money (green)
        {0, 6, 5, 2, kNone},                  // 10 total label
        {164, 6, 5, 2, kRight},               // 11 total money
        {166, 4, 2, 1, kHorizontalCentre},    // 12 input date (blue)
        {165, 0, 5, 1, kRight},               // 13 calculated percentage
        {165, 5, 2, 1, kRight},               // 14 linked percentage (green)
        {165, 6, 5, 2, kRight},               // 15 total percentage
        {0, 6, 2, 0, kNone},                  // 16 bold text
        {0, 6, 6, 1, kNone},                  // 17 bold label on grey
        {0, 9, 2, 0, kWrap},                  // 18 small grey note
        {0, 6, 6, 1, kHorizontalCentreWrap},  // 19 headline label
        {164, 6, 9, 1, kRight},               // 20 headline money
        {165, 6, 9, 1, kRight},               // 21 headline percentage
        {0, 7, 7, 1, kHorizontalCentre},      // 22 red status text
        {0, 8, 8, 1, kHorizontalCentre},      // 23 green status text
        {164, 7, 7, 1, kRight},               // 24 red money
        {164, 8, 8, 1, kRight},               // 25 green money
        {0, 6, 8, 1, kHorizontalCentre},      // 26 text result of a formula
        {0, 10, 10, 1, kBothCentre},          // 27 amber status text
    };
    return s;
}


// Font 0 is size 10 here, not 11 as in the other two stylesheets, so the default cell format is
// smaller as well.
Stylesheet makeFinancialPeriodStylesheet() {
    Stylesheet s;
    s.numberFormats = {
        {164, QStringLiteral(R"("GBP "#,##0.00;[Red]("GBP "#,##0.00);-)")},
        {165, QStringLiteral("0.00%")},
    };
    const QString display = QStringLiteral("Aptos Display");
    s.fonts = {
        font(10, false, 0xFF111827),          // 0
        font(20, true, 0xFF111827, display),  // 1
        font(12, true, 0xFF374151),           // 2
        font(10, true, 0xFFFFFFFF),           // 3
        font(15, true, 0xFF111827, display),  // 4
        font(10, true, 0xFF111827),           // 5
        font(10, true, 0xFF92400E),           // 6 amber
    };
    s.fills = solidFills({0xFF4B5563, 0xFF6B7280, 0xFFF1F5F9, 0xFFE0F2FE, 0xFFFFF7ED, 0xFFEFF6FF}, false);
    // The borders are spelled out rather than taken from sharedBorders because the line above a
    // total is medium here, not thin.
    const BorderEdge thin{QStringLiteral("thin"), 0xFFD7DEE9};
    const BorderEdge medium{QStringLiteral("medium"), 0xFF64748B};
    const BorderEdge doubled{QStringLiteral("double"), 0xFF64748B};
    s.borders = {Border{}, Border{thin, thin, thin, thin}, Border{{}, {}, medium, doubled}};
    // Rows 15 and 16 hold the same values but are separate indexes, so labels and values can be
    // changed apart; merging them would shift every row after them.
    s.cellFormats = {
        //  numFmt font fill border alignment
        {0, 0, 0, 0, kNone},               // 0 default
        {0, 1, 0, 0, kCentre},             // 1 company name row
        {0, 2, 0, 0, kCentre},             // 2 report title, block headings
        {0, 3, 3, 1, kBothCentreWrap},     // 3 summary labels
        {0, 4, 5, 1, kBothCentre},         // 4 coverage count
        {164, 4, 5, 1, kBothCentre},       // 5 summary amounts
        {0, 3, 2, 1, kBothCentreWrap},     // 6 column headings
        {0, 0, 0, 1, kCentreWrap},         // 7 names and section labels
        {0, 5, 7, 1, kBothCentre},         // 8 status
        {0, 0, 0, 1, kBothCentre},         // 9 dates, CVR status
        {0, 0, 0, 1, kRightCentre},        // 10 days, included flag
        {164, 0, 0, 1, kRightCentre},      // 11 amounts
        {164, 5, 7, 1, kRightCentre},      // 12 computed amounts
        {165, 0, 0, 1, kRightCentre},      // 13 margins
        {0, 0, 0, 0, kCentreWrap},         // 14 closing note
        {0, 5, 4, 1, kCentre},             // 15 period and generated labels
        {0, 5, 4, 1, kCentre},             // 16 period and generated values
        {164, 5, 4, 2, kRightCentre},      // 17 total rows
        {0, 6, 6, 1, kBothCentreWrap},     // 18 pending variations label
        {164, 6, 6, 1, kBothCentre},       // 19 pending variations summary
        {164, 6, 6, 1, kRightCentre},      // 20 pending variations of a project
        {164, 6, 6, 2, kRightCentre},      // 21 pending variations total
    };
    return s;
}

} // namespace

// The schema prescribes the order of these children, from numFmts to dxfs, and a spreadsheet
// application may reject the part when it is broken.
QString stylesheetXml(const Stylesheet& s, XmlLayout layout) {
    QStringList children;
    if (!s.numberFormats.empty()) {
        // Id and code go in with one arg call, so a percent sign followed by a digit in a format
        // code is not taken for a marker.
        children << listXml(QStringLiteral("numFmts"), s.numberFormats, [](const NumberFormat& f) {
            return QStringLiteral(R"(<numFmt numFmtId="%1" formatCode="%2"/>)").arg(QString::number(f.id), escapeXml(f.code));
        });
    }
    children << listXml(QStringLiteral("fonts"), s.fonts, fontXml);
    children << listXml(QStringLiteral("fills"), s.fills, fillXml);
    children << listXml(QStringLiteral("borders"), s.borders, borderXml);
    children << QStringLiteral(R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)");
    children << listXml(QStringLiteral("cellXfs"), s.cellFormats, cellFormatXml);
    children << QStringLiteral(R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)");
    if (!s.differentialFormats.empty()) {
        // In a differential format the colour of a solid fill is read from bgColor, while an
        // ordinary solid cell fill has it in fgColor, as fillXml writes it.
        children << listXml(QStringLiteral("dxfs"), s.differentialFormats, [](const DifferentialFormat& d) {
            return QStringLiteral(R"(<dxf><font>%1<color rgb="%2"/></font><fill><patternFill><bgColor rgb="%3"/></patternFill></fill></dxf>)")
                .arg(d.bold ? QStringLiteral("<b/>") : QString(), argbText(d.fontArgb), argbText(d.fillArgb));
        });
    }
    return xmlPart(layout, QStringLiteral(R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"), children,
                   QStringLiteral("</styleSheet>"));
}

// The static local is built once, on the first call, even when several threads make it, and the
// reference stays valid until the program ends. The tables copy the alignment constants above, so
// a static initialiser in another source file must not call this, as those constants might not be
// set up yet.
const Stylesheet& statementStylesheet() {
    static const Stylesheet stylesheet = makeStatementStylesheet();
    return stylesheet;
}

const Stylesheet& cvrStylesheet() {
    static const Stylesheet stylesheet = makeCvrStylesheet();
    return stylesheet;
}

const Stylesheet& financialPeriodStylesheet() {
    static const Stylesheet stylesheet = makeFinancialPeriodStylesheet();
    return stylesheet;
}

} // namespace corvane::xlsx
