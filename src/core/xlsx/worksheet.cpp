/*
 * Writes a Worksheet as the XML of a worksheet part. Small helpers each turn one piece of the
 * sheet into an element's text, and worksheetPart collects these in schema order before encoding
 * them into a single UTF-8 buffer, with the sheet's rows inserted at a reserved place. Plain texts
 * are escaped on the way, but the rows are copied as they are, so whoever builds them must deliver
 * finished, escaped XML. worksheetXml is the same output decoded back to a QString.
 */
#include "core/xlsx/worksheet.h"

#include "core/text/number_text.h"

#include <QStringEncoder>

namespace corvane::xlsx {

namespace {

const QString kSpreadsheetNamespace = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelationshipNamespace = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Measurements keep a decimal point as the rest of the workbook's reals do (30.0, 0.25).
QString real(double value) {
    return text::decimalText(value);
}

// The leading space lets calls be chained straight after a tag name. Both values go into one arg()
// call, which substitutes in a single pass, so a "%1" inside the value stays as text; two chained
// calls would replace it.
QString attribute(const QString& name, const QString& value) {
    return QStringLiteral(" %1=\"%2\"").arg(name, escapeXml(value));
}

QString optionalAttribute(const QString& name, const QString& value) {
    return value.isEmpty() ? QString() : attribute(name, value);
}

// A false flag is left out, which reads the same because the schema's default for the flags
// written this way is false.
QString flagAttribute(const QString& name, bool value) {
    return value ? QStringLiteral(" %1=\"1\"").arg(name) : QString();
}

// The sheetView tag is left open at first, then either closed at once or given a pane as its
// child.
QString sheetViewXml(const Worksheet& sheet) {
    QString view = QStringLiteral(R"(<sheetViews><sheetView showGridLines="%1" workbookViewId="0")").arg(sheet.showGridLines ? 1 : 0);
    if (!sheet.pane) {
        return view + QStringLiteral("/></sheetViews>");
    }
    const Pane& pane = *sheet.pane;
    view += QLatin1Char('>') + QStringLiteral("<pane");
    // An unset split is omitted. In a frozen pane the splits count columns and rows, so ySplit 3
    // keeps rows 1 to 3 in place and goes with a topLeftCell in row 4. Nothing here derives one
    // from the other; the builder must keep them in agreement.
    if (pane.xSplit) {
        view += QStringLiteral(R"( xSplit="%1")").arg(*pane.xSplit);
    }
    if (pane.ySplit) {
        view += QStringLiteral(R"( ySplit="%1")").arg(*pane.ySplit);
    }
    view += attribute(QStringLiteral("topLeftCell"), pane.topLeftCell) + attribute(QStringLiteral("activePane"), pane.activePane)
        + attribute(QStringLiteral("state"), pane.state) + QStringLiteral("/>");
    return view + QStringLiteral("</sheetView></sheetViews>");
}

// Both ends of a range are included: min 2 and max 4 cover columns B to D. The caller skips an
// empty list because <cols> needs at least one <col>.
QString columnsXml(const std::vector<ColumnRange>& columns) {
    QString out = QStringLiteral("<cols>");
    for (const ColumnRange& column : columns) {
        out += QStringLiteral(R"(<col min="%1" max="%2" width="%3")").arg(column.min).arg(column.max).arg(real(column.width))
            + flagAttribute(QStringLiteral("hidden"), column.hidden) + QStringLiteral(R"( customWidth="1"/>)");
    }
    return out + QStringLiteral("</cols>");
}

QString mergesXml(const QStringList& merges) {
    QString out = QStringLiteral(R"(<mergeCells count="%1">)").arg(merges.size());
    for (const QString& range : merges) {
        out += QStringLiteral("<mergeCell") + attribute(QStringLiteral("ref"), range) + QStringLiteral("/>");
    }
    return out + QStringLiteral("</mergeCells>");
}

QString conditionalFormattingXml(const ConditionalFormatting& format) {
    QString out = QStringLiteral("<conditionalFormatting") + attribute(QStringLiteral("sqref"), format.sqref) + QLatin1Char('>');
    // The operator and text attributes vanish when empty. Since ConditionalRule starts with
    // "containsText" as its operator, a rule of a type that takes no operator has to clear that
    // field. dxfId is a 0-based index into the differential formats of the styles part. The
    // numeric arg() calls bind to their own literal only, so percent signs in the rule's texts are
    // untouched.
    for (const ConditionalRule& rule : format.rules) {
        out += QStringLiteral("<cfRule") + attribute(QStringLiteral("type"), rule.type)
            + QStringLiteral(R"( dxfId="%1" priority="%2")").arg(rule.dxfId).arg(rule.priority)
            + optionalAttribute(QStringLiteral("operator"), rule.operatorName) + optionalAttribute(QStringLiteral("text"), rule.text)
            + QStringLiteral("><formula>") + escapeXml(rule.formula) + QStringLiteral("</formula></cfRule>");
    }
    return out + QStringLiteral("</conditionalFormatting>");
}

QString dataValidationsXml(const std::vector<DataValidation>& validations) {
    QString out = QStringLiteral(R"(<dataValidations count="%1">)").arg(validations.size());
    for (const DataValidation& v : validations) {
        out += QStringLiteral("<dataValidation") + optionalAttribute(QStringLiteral("type"), v.type)
            + optionalAttribute(QStringLiteral("errorStyle"), v.errorStyle) + optionalAttribute(QStringLiteral("operator"), v.operatorName)
            + flagAttribute(QStringLiteral("allowBlank"), v.allowBlank) + flagAttribute(QStringLiteral("showInputMessage"), v.showInputMessage)
            + flagAttribute(QStringLiteral("showErrorMessage"), v.showErrorMessage)
            + optionalAttribute(QStringLiteral("errorTitle"), v.errorTitle) + optionalAttribute(QStringLiteral("error"), v.error)
            + optionalAttribute(QStringLiteral("promptTitle"), v.promptTitle) + optionalAttribute(QStringLiteral("prompt"), v.prompt)
            + attribute(QStringLiteral("sqref"), v.sqref) + QLatin1Char('>');
        // The formulas are child elements, not attributes, and the schema wants formula1 ahead of
        // formula2. The second one matters for operators with two bounds, such as "between".
        if (!v.formula1.isEmpty()) {
            out += QStringLiteral("<formula1>") + escapeXml(v.formula1) + QStringLiteral("</formula1>");
        }
        if (!v.formula2.isEmpty()) {
            out += QStringLiteral("<formula2>") + escapeXml(v.formula2) + QStringLiteral("</formula2>");
        }
        out += QStringLiteral("</dataValidation>");
    }
    return out + QStringLiteral("</dataValidations>");
}

} // namespace

// The order in which children are added is the order in the file. Spreadsheet programs may reject
// a sheet whose elements are out of schema order, so a new element must be inserted at its schema
// position, not simply appended.
QByteArray worksheetPart(const Worksheet& sheet, XmlLayout layout) {
    QStringList children;
    // The page counts in pageSetup take effect only when this flag is set.
    if (sheet.fitToPage) {
        children << QStringLiteral(R"(<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>)");
    }
    children << QStringLiteral("<dimension") + attribute(QStringLiteral("ref"), sheet.dimension) + QStringLiteral("/>");
    children << sheetViewXml(sheet);
    children << QStringLiteral(R"(<sheetFormatPr defaultRowHeight="%1"/>)").arg(QString::number(sheet.defaultRowHeight));
    if (!sheet.columns.empty()) {
        children << columnsXml(sheet.columns);
    }
    // The rows are most of the part; they go straight into the output below rather than being
    // copied into a child text first.
    const qsizetype sheetDataAt = children.size();
    // This empty entry marks where the rows go. Its index varies with the optional elements before
    // it: 3 with neither sheetPr nor cols, 5 with both.
    children << QString();
    if (!sheet.autoFilter.isEmpty()) {
        children << QStringLiteral("<autoFilter") + attribute(QStringLiteral("ref"), sheet.autoFilter) + QStringLiteral("/>");
    }
    if (!sheet.merges.isEmpty()) {
        children << mergesXml(sheet.merges);
    }
    // These elements sit directly under the worksheet without a wrapper, so an empty list writes
    // nothing and needs no check.
    for (const ConditionalFormatting& format : sheet.conditionalFormats) {
        children << conditionalFormattingXml(format);
    }
    if (!sheet.dataValidations.empty()) {
        children << dataValidationsXml(sheet.dataValidations);
    }
    const PageMargins& m = sheet.margins;
    children << QStringLiteral(R"(<pageMargins left="%1" right="%2" top="%3" bottom="%4" header="%5" footer="%6"/>)")
                    .arg(real(m.left), real(m.right), real(m.top), real(m.bottom), real(m.header), real(m.footer));
    const PageSetup& setup = sheet.pageSetup;
    // A fitToHeight of 0 leaves the number of pages down open, so a long sheet stays one page wide
    // and runs on as needed.
    children << QStringLiteral("<pageSetup") + attribute(QStringLiteral("orientation"), setup.orientation)
            + QStringLiteral(R"( paperSize="%1" fitToWidth="%2" fitToHeight="%3"/>)").arg(setup.paperSize).arg(setup.fitToWidth).arg(setup.fitToHeight);
    if (!sheet.oddFooter.isEmpty()) {
        children << QStringLiteral("<headerFooter><oddFooter>") + escapeXml(sheet.oddFooter) + QStringLiteral("</oddFooter></headerFooter>");
    }
    // The id must match an entry in the sheet's own relationships part, which is written
    // elsewhere.
    if (!sheet.drawingRelationshipId.isEmpty()) {
        children << QStringLiteral("<drawing") + attribute(QStringLiteral("r:id"), sheet.drawingRelationshipId) + QStringLiteral("/>");
    }
    // One buffer, reserved for the longest UTF-8 the texts can take, written in order.
    QStringEncoder utf8(QStringEncoder::Utf8);
    // The 512 allows for the declaration and the root tags, and the 3 added per child for the line
    // break and two spaces of the indented layout. An estimate that is too low costs a
    // reallocation, not correctness.
    qsizetype size = 512;
    for (const QString& row : sheet.rows) {
        size += utf8.requiredSpace(row.size());
    }
    for (const QString& child : children) {
        size += utf8.requiredSpace(child.size()) + 3;
    }
    QByteArray out;
    out.reserve(size);
    // Grows the buffer to the upper bound for this text, encodes in place, then cuts it back to
    // the bytes really written. Without the truncate, unused bytes would remain between the
    // pieces.
    const auto append = [&out, &utf8](QStringView text) {
        const qsizetype at = out.size();
        out.resize(at + utf8.requiredSpace(text.size()));
        char* end = utf8.appendToBuffer(out.data() + at, text);
        out.truncate(end - out.constData());
    };
    append(xmlDeclaration(layout));
    append(QStringLiteral(R"(<worksheet xmlns="%1" xmlns:r="%2">)").arg(kSpreadsheetNamespace, kRelationshipNamespace));
    for (qsizetype i = 0; i < children.size(); ++i) {
        if (layout == XmlLayout::Indented) {
            out += "\n  ";
        }
        // Compared by index, not by emptiness, and the rows are encoded one at a time so that no
        // joined copy of them is made.
        if (i != sheetDataAt) {
            append(children[i]);
        } else if (sheet.rows.isEmpty()) {
            // The schema requires sheetData, so it is written even for a sheet without rows.
            out += "<sheetData/>";
        } else {
            out += "<sheetData>";
            for (const QString& row : sheet.rows) {
                append(row);
            }
            out += "</sheetData>";
        }
    }
    if (layout == XmlLayout::Indented) {
        out += '\n';
    }
    out += "</worksheet>";
    return out;
}

QString worksheetXml(const Worksheet& sheet, XmlLayout layout) {
    return QString::fromUtf8(worksheetPart(sheet, layout));
}

// Meant for the literal pieces of a footer, before they are joined with codes: "R&D" becomes
// "R&&D", but a code such as "&P" would turn into visible text. XML escaping is a separate, later
// step in worksheetPart.
QString footerLiteral(const QString& text) {
    QString doubled = text;
    return doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace corvane::xlsx
