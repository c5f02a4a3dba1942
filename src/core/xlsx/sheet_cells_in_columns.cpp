#include "core/xlsx/sheet_cells.h"

#include <algorithm>
#include <cstring>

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

// Where `needle` next starts from `from`, -1 when nowhere: its first byte found with memchr, then
// the rest compared. The needles here are a few bytes and occur every few bytes, where a general
// substring search spends more setting itself up than searching.
qsizetype find(QByteArrayView text, QByteArrayView needle, qsizetype from) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const qsizetype length = needle.size();
    for (const char* at = begin + from; end - at >= length;) {
        at = static_cast<const char*>(std::memchr(at, needle[0], std::size_t(end - at - length + 1)));
        if (!at) {
            return -1;
        }
        if (std::memcmp(at + 1, needle.data() + 1, std::size_t(length - 1)) == 0) {
            return at - begin;
        }
        ++at;
    }
    return -1;
}

qsizetype find(QByteArrayView text, char c, qsizetype from) {
    if (from >= text.size()) {
        return -1;
    }
    const auto* at = static_cast<const char*>(std::memchr(text.data() + from, c, std::size_t(text.size() - from)));
    return at ? at - text.data() : -1;
}

// The first attribute value (the name at a word boundary) that `accepts` takes.
// `opening` is the name, "=" and the quote.
template <typename Accepts>
QByteArrayView attributeValue(QByteArrayView attributes, QByteArrayView opening, Accepts accepts) {
    for (qsizetype at = find(attributes, opening, 0); at >= 0; at = find(attributes, opening, at + 1)) {
        if (at > 0 && isAsciiWordCharacter(attributes[at - 1])) {
            continue;
        }
        const qsizetype valueAt = at + opening.size();
        const qsizetype close = find(attributes, '"', valueAt);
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
    const qsizetype open = find(content, "<v", 0);
    if (open < 0) {
        return std::nullopt;
    }
    const qsizetype start = find(content, '>', open);
    if (start < 0) {
        return std::nullopt;
    }
    const qsizetype close = find(content, "</v>", start + 1);
    if (close < 0) {
        return std::nullopt;
    }
    return content.sliced(start + 1, close - start - 1);
}

// Character data as text, its entities decoded where it holds any.
QString characterData(QByteArrayView bytes) {
    QString text = QString::fromUtf8(bytes);
    return bytes.contains('&') ? xmlDecode(text) : text;
}

// The shared-string index of a cell's value: a whole number, or none.
std::optional<qsizetype> sharedStringIndex(QByteArrayView value) {
    bool ok = false;
    const qlonglong index = QString::fromUtf8(value).toLongLong(&ok);
    return ok ? std::optional<qsizetype>(qsizetype(index)) : std::nullopt;
}

// Where "<name" starts a tag of that name (not "<cols" for "c"), from `from`; -1 when none does.
qsizetype tagStart(QByteArrayView xml, QByteArrayView opening, qsizetype from) {
    for (qsizetype at = find(xml, opening, from); at >= 0; at = find(xml, opening, at + 1)) {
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
        const qsizetype open = find(fragment, '>', at);
        if (open < 0) {
            break;
        }
        const qsizetype close = find(fragment, "</t>", open + 1);
        if (close < 0) {
            break;
        }
        out += characterData(fragment.sliced(open + 1, close - open - 1));
        from = close + 4;
    }
    return out;
}

// The capital letters a reference starts with.
QByteArrayView columnOf(QByteArrayView reference) {
    qsizetype letters = 0;
    while (letters < reference.size() && reference[letters] >= 'A' && reference[letters] <= 'Z') {
        ++letters;
    }
    return reference.first(letters);
}

// The letters of a reference are exactly one of `columns`.
bool inColumns(QByteArrayView reference, const QByteArrayList& columns) {
    const QByteArrayView column = columnOf(reference);
    // Compared byte by byte: most cells differ from a wanted column in their first letter.
    return std::any_of(columns.cbegin(), columns.cend(), [column](const QByteArray& wanted) {
        return wanted.size() == column.size() && !column.isEmpty() && wanted[0] == column[0] &&
               std::memcmp(wanted.constData() + 1, column.data() + 1, std::size_t(column.size() - 1)) == 0;
    });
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
        const qsizetype end = byte_scan::find(sheet, '>', at);
        if (end < 0) {
            break;
        }
        if (sheet[end - 1] == '/') {
            from = end + 1; // self-closing: no value
            continue;
        }
        const QByteArrayView attributes = sheet.sliced(at + 2, end - at - 2);
        const QByteArrayView reference = byte_scan::attributeValue(attributes, "r=\"", byte_scan::isCellReference);
        if (reference.isEmpty() || !byte_scan::inColumns(reference, columns)) {
            // Its content holds no cell tag (text in it has its "<" written "&lt;"), so the next
            // cell is looked for right after its opening tag, its end never searched for.
            from = end + 1;
            continue;
        }
        const qsizetype close = byte_scan::find(sheet, "</c>", end + 1);
        if (close < 0) {
            break;
        }
        from = close + 4;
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
                text = byte_scan::characterData(*value);
            }
        }
        cells.set(QString::fromLatin1(reference), text);
    }
    return cells;
}

} // namespace corvane::xlsx
