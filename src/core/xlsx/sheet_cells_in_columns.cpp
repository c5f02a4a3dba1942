#include "core/xlsx/sheet_cells.h"

#include <algorithm>

namespace corvane::xlsx {

namespace {
namespace byte_scan {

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

} // namespace byte_scan
} // namespace

std::optional<SheetCells> readWorksheetCellsInColumns(QByteArrayView sheet, const QStringList& sharedStrings,
                                                     const QByteArrayList& columns) {
    if (!sheet.isValidUtf8()) {
        return std::nullopt;
    }
    SheetCells cells;
    qsizetype from = 0;
    for (qsizetype at = byte_scan::tagStart(sheet, "<c", from); at >= 0; at = byte_scan::tagStart(sheet, "<c", from)) {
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
        const QByteArrayView reference = byte_scan::attributeValue(attributes, "r=\"", byte_scan::isCellReference);
        if (reference.isEmpty() || !byte_scan::inColumns(reference, columns)) {
            continue;
        }
        const QByteArrayView content = sheet.sliced(end + 1, close - end - 1);
        const QByteArrayView type = byte_scan::attributeValue(attributes, "t=\"", [](QByteArrayView value) { return !value.isEmpty(); });
        QString text;
        if (type == "inlineStr") {
            text = byte_scan::textRunsOf(content);
        } else {
            const std::optional<QByteArrayView> value = byte_scan::valueElement(content);
            if (!value) {
                continue;
            }
            if (type == "s") {
                const std::optional<qsizetype> index = byte_scan::sharedStringIndex(*value);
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

} // namespace corvane::xlsx
