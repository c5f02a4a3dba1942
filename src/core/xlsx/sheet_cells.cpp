/*
 * Reads cell texts out of worksheet and shared-string XML by scanning for the few elements it
 * needs, without building a document tree. readSharedStrings makes the list that
 * readWorksheetCells looks indexes up in, and both take text that is already decoded, which
 * strictUtf8Text can provide. Matches are passed on as views into the caller's string and become
 * strings of their own only when a text is kept.
 */
#include "core/xlsx/sheet_cells.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace corvane::xlsx {

namespace {

const QRegularExpression& textRunPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(<t\b[^>]*>([\s\S]*?)</t>)"));
    return pattern;
}

// An "si" element may hold line breaks, which a plain dot would not match, hence the class that
// takes any character.
const QRegularExpression& sharedStringPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(<si\b[^>]*>([\s\S]*?)</si>)"));
    return pattern;
}

// The word boundary keeps "cols" and "col" from matching. The self-closing form is tried first;
// otherwise an empty cell would run on to the next cell's end tag and swallow its value. Group 2
// is captured only for the form with an end tag.
const QRegularExpression& cellPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(<c\b([^>]*?)(?:\s*/>|>([\s\S]*?)</c>))"));
    return pattern;
}

// The small patterns run once per cell, and a match object each would cost more than the scan:
// these find what \br="([A-Z]+\d+)", \bt="([^"]+)" and <v[^>]*>([\s\S]*?)</v> find.
bool isAsciiWordCharacter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// The first attribute value (the name at a word boundary) that `accepts` takes.
// `opening` is the name, "=" and the quote.
template <typename Accepts>
QStringView attributeValue(QStringView attributes, QStringView opening, Accepts accepts) {
    // A refused value does not end the search, which resumes one character further on. In spr="A1"
    // the r follows a letter, so it is not taken for the attribute r.
    for (qsizetype at = attributes.indexOf(opening); at >= 0; at = attributes.indexOf(opening, at + 1)) {
        if (at > 0 && isAsciiWordCharacter(attributes[at - 1])) {
            continue;
        }
        const qsizetype valueAt = at + opening.size();
        const qsizetype close = attributes.indexOf(u'"', valueAt);
        if (close < 0) {
            return {};
        }
        const QStringView value = attributes.sliced(valueAt, close - valueAt);
        if (accepts(value)) {
            return value;
        }
    }
    return {};
}

// Capital letters, then digits: "L12", not "l12", "L", "12" or "L1A".
bool isCellReference(QStringView value) {
    qsizetype i = 0;
    while (i < value.size() && value[i] >= u'A' && value[i] <= u'Z') {
        ++i;
    }
    const qsizetype letters = i;
    while (i < value.size() && value[i] >= u'0' && value[i] <= u'9') {
        ++i;
    }
    return letters > 0 && i > letters && i == value.size();
}

// An empty value element gives an empty view, not none, so such a cell is kept with an empty text.
// A formula before the value is passed over.
std::optional<QStringView> valueElement(QStringView content) {
    const qsizetype open = content.indexOf(u"<v");
    if (open < 0) {
        return std::nullopt;
    }
    const qsizetype start = content.indexOf(u'>', open);
    if (start < 0) {
        return std::nullopt;
    }
    const qsizetype close = content.indexOf(u"</v>", start + 1);
    if (close < 0) {
        return std::nullopt;
    }
    return content.sliced(start + 1, close - start - 1);
}

// The shared-string index of a cell's value: a whole number, or none.
std::optional<qsizetype> sharedStringIndex(QStringView value) {
    // A negative number passes here; the caller checks the range.
    bool ok = false;
    const qlonglong index = value.toLongLong(&ok);
    return ok ? std::optional<qsizetype>(qsizetype(index)) : std::nullopt;
}

} // namespace

std::optional<QString> strictUtf8Text(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end of the bytes an error, instead of holding it
    // back for a further call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

QString xmlDecode(QStringView text) {
    QString out = text.toString();
    if (!out.contains(QLatin1Char('&'))) {
        return out;
    }
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // Must come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand first
    // would turn it into "<".
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return out;
}

QString readTextRuns(QStringView fragment) {
    QString out;
    QRegularExpressionMatchIterator runs = textRunPattern().globalMatch(fragment);
    while (runs.hasNext()) {
        // Each run is decoded after the match, so a decoded "<" cannot be mistaken for a tag.
        out += xmlDecode(runs.next().capturedView(1));
    }
    return out;
}

QStringList readSharedStrings(const QString& xml) {
    QStringList strings;
    QRegularExpressionMatchIterator items = sharedStringPattern().globalMatch(xml);
    while (items.hasNext()) {
        // An item without runs still adds an empty string, because cells refer to the items by
        // position.
        strings << readTextRuns(items.next().capturedView(1));
    }
    return strings;
}

// The digits must follow the column at once: for column "L", "L12" gives 12, while "LA12" fails at
// the A and "AL12" at the start.
std::optional<int> rowInColumn(QStringView reference, QStringView column) {
    if (!reference.startsWith(column) || reference.size() == column.size()) {
        return std::nullopt;
    }
    const QStringView digits = reference.sliced(column.size());
    for (QChar c : digits) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    return digits.toInt();
}

void SheetCells::set(const QString& reference, const QString& text) {
    const qsizetype before = m_texts.size();
    m_texts.insert(reference, text); // a later text replaces an earlier one
    // The size grows only for a new reference, so a repeated one keeps its first place in the
    // order.
    if (m_texts.size() != before) {
        m_order << reference;
    }
}

SheetCells readWorksheetCells(const QString& xml, const QStringList& sharedStrings) {
    SheetCells cells;
    QRegularExpressionMatchIterator found = cellPattern().globalMatch(xml);
    while (found.hasNext()) {
        const QRegularExpressionMatch cell = found.next();
        const QStringView attributes = cell.capturedView(1);
        const QStringView reference = attributeValue(attributes, u"r=\"", isCellReference);
        if (reference.isEmpty() || !cell.hasCaptured(2)) {
            continue; // no reference, or self-closing
        }
        const QStringView content = cell.capturedView(2);
        const QStringView type =
            attributeValue(attributes, u"t=\"", [](QStringView value) { return !value.isEmpty(); });
        QString text;
        // An inline string needs no value element, so it is stored even when it has no runs.
        if (type == u"inlineStr") {
            text = readTextRuns(content);
        } else {
            const std::optional<QStringView> value = valueElement(content);
            if (!value) {
                continue;
            }
            if (type == u"s") {
                const std::optional<qsizetype> index = sharedStringIndex(*value);
                // An index that is no number or out of range leaves the text empty, but the cell
                // is still stored.
                if (index && *index >= 0 && *index < sharedStrings.size()) {
                    text = sharedStrings[*index];
                }
            } else {
                // Cells without a type land here too, so numbers are kept as they are written.
                text = xmlDecode(*value);
            }
        }
        cells.set(reference.toString(), text);
    }
    return cells;
}

} // namespace corvane::xlsx
