/*
 * Builds the text of spreadsheet XML parts: escaped content, colour and column names, and the
 * declaration and layout around a part's elements. One predicate decides which characters need
 * work, and both escaping functions use it, so the quick test and the rewriting loop agree. The
 * part builder joins ready-made markup and escapes nothing, so callers escape text before it goes
 * into a child.
 */
#include "core/xlsx/xml_text.h"

#include <algorithm>

namespace corvane::xlsx {

namespace {

bool needsEscaping(char16_t u) {
    return u < 0x20 || u == u'&' || u == u'<' || u == u'>' || u == u'"' || u == u'\'';
}

} // namespace

QString escapeXml(const QString& text) {
    // Text with nothing to escape goes back as the shared QString, with no new buffer.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return needsEscaping(c.unicode()); })) {
        return text;
    }
    QString out;
    out.reserve(text.size() + text.size() / 8);
    appendEscapedXml(out, text);
    return out;
}

void appendEscapedXml(QString& out, QStringView text) {
    // Runs of plain characters are appended whole; only the characters that need work stop them.
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (!needsEscaping(u)) {
            continue;
        }
        // plainFrom is the start of the run not yet copied: in "a<b" the stop at index 1 copies
        // "a", writes the entity and moves plainFrom to 2, and the append after the loop copies
        // "b".
        out += text.sliced(plainFrom, i - plainFrom);
        plainFrom = i + 1;
        switch (u) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        case u'\'': out += u"&apos;"; break;
        case u'\t':
        case u'\n':
        case u'\r': out += QChar(u); break;
        default: break; // other C0 controls: XML 1.0 cannot carry them
        }
    }
    out += text.sliced(plainFrom);
}

QString rgbHex(quint32 argb) {
    // Without the mask the alpha byte would add digits; the zero fill keeps 0x00000A at six.
    return QStringLiteral("%1").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

QString columnName(int column) {
    QString letters;
    // These letters have no zero digit, so 1 is taken off before each division: 28 gives 27 % 26 =
    // 1, which is B, then n = 1 gives A, so the name is AB.
    for (int n = column; n >= 1; n = (n - 1) / 26) {
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return letters;
}

QString xmlDeclaration(XmlLayout layout) {
    QString declaration = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)");
    if (layout == XmlLayout::Indented) {
        declaration += QLatin1Char('\n');
    }
    return declaration;
}

QString xmlPart(XmlLayout layout, const QString& openTag, const QStringList& children, const QString& closeTag) {
    QString out = xmlDeclaration(layout) + openTag;
    for (const QString& child : children) {
        if (layout == XmlLayout::Indented) {
            out += QStringLiteral("\n  ");
        }
        out += child;
    }
    if (layout == XmlLayout::Indented) {
        out += QLatin1Char('\n');
    }
    return out + closeTag;
}

} // namespace corvane::xlsx
