#pragma once

#include <QString>
#include <QStringList>

namespace corvane::xlsx {

// Text made safe for XML content and attribute values: C0 controls other than tab, line feed and
// carriage return are dropped (XML 1.0 cannot carry them), then & < > " ' become entities.
QString escapeXml(const QString& text);
// escapeXml(text) appended to `out`, in one pass and without a copy of its own.
void appendEscapedXml(QString& out, QStringView text);

// The low 24 bits of an ARGB colour as six upper-case hex digits: 0xFF0B1635 -> "0B1635".
QString rgbHex(quint32 argb);

// Column letters of a 1-based column number (1 -> A, 27 -> AA, 703 -> AAA); empty for 0 or less.
QString columnName(int column);

// How a part's text is laid out. Readers ignore whitespace between elements; Indented puts a line
// break after the declaration and each child of the root on its own line, indented two spaces.
enum class XmlLayout { Compact, Indented };

// The declaration every part starts with (version 1.0, UTF-8, standalone).
QString xmlDeclaration(XmlLayout layout);

// A whole part: the declaration, then `openTag`, the children laid out, and `closeTag`.
QString xmlPart(XmlLayout layout, const QString& openTag, const QStringList& children, const QString& closeTag);

} // namespace corvane::xlsx
