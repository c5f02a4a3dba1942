#include "core/xlsx/xml_text.h"

#include <algorithm>

namespace corvane::xlsx {

QString escapeXml(const QString& text) {
    const auto needsWork = [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || u == u'&' || u == u'<' || u == u'>' || u == u'"' || u == u'\'';
    };
    if (std::none_of(text.begin(), text.end(), needsWork)) {
        return text;
    }
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') {
            continue;
        }
        switch (u) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'\'': out += QStringLiteral("&apos;"); break;
        default: out += c;
        }
    }
    return out;
}

QString rgbHex(quint32 argb) {
    return QStringLiteral("%1").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

QString columnName(int column) {
    QString letters;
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
