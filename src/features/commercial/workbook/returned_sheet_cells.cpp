#include "features/commercial/workbook/returned_sheet_cells.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace corvane::commercial {

namespace {

const QRegularExpression& textRunPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(<t\b[^>]*>([\s\S]*?)</t>)"));
    return pattern;
}

const QRegularExpression& sharedStringPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(<si\b[^>]*>([\s\S]*?)</si>)"));
    return pattern;
}

// The sheet is read as its UTF-8 bytes, in one pass, without a pattern: the markup it looks for is
// ASCII, which never occurs inside a UTF-8 sequence. What it finds is what <c\b([^>]*?)(?:\s*/>|
// >([\s\S]*?)</c>), \br="([A-Z]+\d+)", \bt="([^"]+)", <v[^>]*>([\s\S]*?)</v> and <t\b[^>]*>
// ([\s\S]*?)</t> would find.
bool isAsciiWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The first attribute value (the name at a word boundary) that `accepts` takes.
// `opening` is the name, "=" and the quote.
template <typename Accepts>
QByteArrayView attributeValue(QByteArrayView attributes, QByteArrayView opening, Accepts accepts) {
    for (qsizetype at = attributes.indexOf(opening); at >= 0; at = attributes.indexOf(opening, at + 1)) {
        if (at > 0 && isAsciiWordCharacter(attributes[at - 1])) {
            continue;
        }
        const qsizetype valueAt = at + opening.size();
        const qsizetype close = attributes.indexOf('"', valueAt);
        if (close < 0) {
            return {};
        }
        const QByteArrayView value = attributes.sliced(valueAt, close - valueAt);
        if (accepts(value)) {
            return value;
        }
    }
    return {};
}

// Capital letters, then digits: "L12", not "l12", "L", "12" or "L1A".
bool isCellReference(QByteArrayView value) {
    qsizetype i = 0;
    while (i < value.size() && value[i] >= 'A' && value[i] <= 'Z') {
        ++i;
    }
    const qsizetype letters = i;
    while (i < value.size() && value[i] >= '0' && value[i] <= '9') {
        ++i;
    }
    return letters > 0 && i > letters && i == value.size();
}

std::optional<QByteArrayView> valueElement(QByteArrayView content) {
    const qsizetype open = content.indexOf("<v");
    if (open < 0) {
        return std::nullopt;
    }
    const qsizetype start = content.indexOf('>', open);
    if (start < 0) {
        return std::nullopt;
    }
    const qsizetype close = content.indexOf("</v>", start + 1);
    if (close < 0) {
        return std::nullopt;
    }
    return content.sliced(start + 1, close - start - 1);
}

// The shared-string index of a cell's value: a whole number, or none.
std::optional<qsizetype> sharedStringIndex(QByteArrayView value) {
    bool ok = false;
    const qlonglong index = QString::fromUtf8(value).toLongLong(&ok);
    return ok ? std::optional<qsizetype>(qsizetype(index)) : std::nullopt;
}

// Where "<name" starts a tag of that name (not "<cols" for "c"), from `from`; -1 when none does.
qsizetype tagStart(QByteArrayView xml, QByteArrayView opening, qsizetype from) {
    for (qsizetype at = xml.indexOf(opening, from); at >= 0; at = xml.indexOf(opening, at + 1)) {
        const qsizetype after = at + opening.size();
        if (after >= xml.size() || !isAsciiWordCharacter(xml[after])) {
            return at;
        }
    }
    return -1;
}

QString textRunsOf(QByteArrayView fragment) {
    QString out;
    qsizetype from = 0;
    for (qsizetype at = tagStart(fragment, "<t", from); at >= 0; at = tagStart(fragment, "<t", from)) {
        const qsizetype open = fragment.indexOf('>', at);
        if (open < 0) {
            break;
        }
        const qsizetype close = fragment.indexOf("</t>", open + 1);
        if (close < 0) {
            break;
        }
        out += xmlDecode(QString::fromUtf8(fragment.sliced(open + 1, close - open - 1)));
        from = close + 4;
    }
    return out;
}

// The letters of a reference are exactly one of `columns`.
bool inColumns(QByteArrayView reference, const QByteArrayList& columns) {
    qsizetype letters = 0;
    while (letters < reference.size() && reference[letters] >= 'A' && reference[letters] <= 'Z') {
        ++letters;
    }
    const QByteArrayView column = reference.first(letters);
    return std::any_of(columns.cbegin(), columns.cend(), [column](const QByteArray& wanted) { return column == wanted; });
}

} // namespace

CommercialWorkbookFormatError::CommercialWorkbookFormatError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message) {}

QString strictUtf8(const QByteArray& bytes, const QString& partName) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        throw CommercialWorkbookFormatError(
            QStringLiteral("The workbook part \"%1\" is not valid UTF-8.").arg(partName));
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
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return out;
}

QString readTextRuns(QStringView fragment) {
    QString out;
    QRegularExpressionMatchIterator runs = textRunPattern().globalMatch(fragment);
    while (runs.hasNext()) {
        out += xmlDecode(runs.next().capturedView(1));
    }
    return out;
}

QStringList readSharedStrings(const QString& xml) {
    QStringList strings;
    QRegularExpressionMatchIterator items = sharedStringPattern().globalMatch(xml);
    while (items.hasNext()) {
        strings << readTextRuns(items.next().capturedView(1));
    }
    return strings;
}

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
    if (m_texts.size() != before) {
        m_order << reference;
    }
}

SheetCells readWorksheetCells(const QByteArray& xml, const QString& partName, const QStringList& sharedStrings,
                              const QByteArrayList& columns) {
    if (!QByteArrayView(xml).isValidUtf8()) {
        throw CommercialWorkbookFormatError(QStringLiteral("The workbook part \"%1\" is not valid UTF-8.").arg(partName));
    }
    const QByteArrayView sheet(xml);
    SheetCells cells;
    qsizetype from = 0;
    for (qsizetype at = tagStart(sheet, "<c", from); at >= 0; at = tagStart(sheet, "<c", from)) {
        const qsizetype end = sheet.indexOf('>', at);
        if (end < 0) {
            break;
        }
        if (sheet[end - 1] == '/') {
            from = end + 1; // self-closing: no value
            continue;
        }
        const qsizetype close = sheet.indexOf("</c>", end + 1);
        if (close < 0) {
            break;
        }
        from = close + 4;
        const QByteArrayView attributes = sheet.sliced(at + 2, end - at - 2);
        const QByteArrayView reference = attributeValue(attributes, "r=\"", isCellReference);
        if (reference.isEmpty() || !inColumns(reference, columns)) {
            continue;
        }
        const QByteArrayView content = sheet.sliced(end + 1, close - end - 1);
        const QByteArrayView type = attributeValue(attributes, "t=\"", [](QByteArrayView value) { return !value.isEmpty(); });
        QString text;
        if (type == "inlineStr") {
            text = textRunsOf(content);
        } else {
            const std::optional<QByteArrayView> value = valueElement(content);
            if (!value) {
                continue;
            }
            if (type == "s") {
                const std::optional<qsizetype> index = sharedStringIndex(*value);
                if (index && *index >= 0 && *index < sharedStrings.size()) {
                    text = sharedStrings[*index];
                }
            } else {
                text = xmlDecode(QString::fromUtf8(*value));
            }
        }
        cells.set(QString::fromLatin1(reference), text);
    }
    return cells;
}

SectionTitles::SectionTitles(const SheetCells& cells) {
    for (const QString& reference : cells.references()) {
        // A walk up column A looks for "A12" and so never meets "A012" or "A0" (a row number
        // past int reads as 0).
        const std::optional<int> row = rowInColumn(reference, u"A");
        if (!row || *row < 1 || reference[1] == u'0') {
            continue;
        }
        const QString title = cells.text(reference).trimmed().toUpper();
        if (title == u"PROVISIONAL SUMS") {
            m_titleRows[*row] = QStringLiteral("provisional");
        } else if (title == u"VARIATIONS") {
            m_titleRows[*row] = QStringLiteral("variation");
        }
    }
}

QString SectionTitles::sectionForRow(int row) const {
    // The nearest title at or above the row, as a walk up column A would find it.
    auto after = m_titleRows.upper_bound(row);
    if (after == m_titleRows.begin()) {
        return {};
    }
    return std::prev(after)->second;
}

} // namespace corvane::commercial
