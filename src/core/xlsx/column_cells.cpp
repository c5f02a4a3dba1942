#include "core/xlsx/column_cells.h"

#include "core/xlsx/sheet_cells.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <limits>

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

// Where the content of the first <t> run from `from` stands, and where the run ends; none when
// no whole run follows.
struct TextRun {
    qsizetype at;
    qsizetype size;
    qsizetype end;
};

std::optional<TextRun> nextTextRun(QByteArrayView fragment, qsizetype from) {
    const qsizetype at = tagStart(fragment, "<t", from);
    if (at < 0) {
        return std::nullopt;
    }
    const qsizetype open = find(fragment, '>', at);
    if (open < 0) {
        return std::nullopt;
    }
    const qsizetype close = find(fragment, "</t>", open + 1);
    if (close < 0) {
        return std::nullopt;
    }
    return TextRun{open + 1, close - open - 1, close + 4};
}

std::optional<QByteArrayView> valueElement(QByteArrayView content, qsizetype* at) {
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
    *at = start + 1;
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

// The wanted column a reference stands in, with its row as rowInColumn reads it; none for
// another column. Columns end at XFD (16384), three letters.
struct Place {
    int row;
    int column;
    bool plain;
};

std::optional<Place> placeOf(QByteArrayView reference, const QList<int>& columns) {
    qsizetype letters = 0;
    int column = 0;
    while (reference[letters] >= 'A' && reference[letters] <= 'Z') {
        if (letters == 3) {
            return std::nullopt;
        }
        column = column * 26 + (reference[letters] - 'A' + 1);
        ++letters;
    }
    if (!columns.contains(column)) {
        return std::nullopt;
    }
    const QByteArrayView digits = reference.sliced(letters);
    qint64 row = 0;
    for (const char digit : digits) {
        row = row * 10 + (digit - '0');
        if (row > std::numeric_limits<int>::max()) {
            return Place{0, column, false}; // past int: read as 0, as a failed number reads
        }
    }
    const bool leadingZero = digits.size() > 1 && digits[0] == '0';
    return Place{int(row), column, !leadingZero};
}

// The row a dimension reference ("A1:O10012") ends at; 0 when it names none.
qsizetype dimensionLastRow(QByteArrayView sheet) {
    const qsizetype data = find(sheet, "<sheetData", 0);
    const qsizetype at = tagStart(sheet.first(data < 0 ? sheet.size() : data), "<dimension", 0);
    if (at < 0) {
        return 0;
    }
    const qsizetype end = find(sheet, '>', at);
    if (end < 0) {
        return 0;
    }
    const QByteArrayView range = attributeValue(sheet.sliced(at, end - at), "ref=\"", [](QByteArrayView) { return true; });
    qsizetype digits = range.size();
    while (digits > 0 && range[digits - 1] >= '0' && range[digits - 1] <= '9') {
        --digits;
    }
    qsizetype row = 0;
    for (const char digit : range.sliced(digits)) {
        row = std::min<qsizetype>(row * 10 + (digit - '0'), std::numeric_limits<int>::max());
    }
    return row;
}

// As many cells as the dimension gives the columns, never more than the part's bytes could hold
// (a cell with a value takes twenty bytes at the least).
qsizetype expectedCells(QByteArrayView sheet, qsizetype columns) {
    return std::min(dimensionLastRow(sheet) * columns, sheet.size() / 20);
}

std::uint64_t placeKey(int row, int column) {
    return (std::uint64_t(std::uint32_t(row)) << 16) | std::uint32_t(column);
}

} // namespace byte_scan
} // namespace

std::optional<ColumnCells> ColumnCells::read(const QByteArray& sheet, const QStringList& sharedStrings, const QList<int>& columns) {
    if (!QByteArrayView(sheet).isValidUtf8()) {
        return std::nullopt;
    }
    ColumnCells cells;
    cells.m_sheet = sheet;
    cells.m_sharedStrings = sharedStrings;
    cells.m_cells.reserve(std::size_t(byte_scan::expectedCells(sheet, columns.size())));
    bool plainInOrder = true;
    std::uint64_t lastPlainKey = 0;
    // Where each reference that is not plain stands, so one written twice is kept once; few sheets
    // hold any.
    QHash<QByteArray, qsizetype> otherReferences;

    const QByteArrayView xml(sheet);
    qsizetype from = 0;
    for (qsizetype at = byte_scan::tagStart(xml, "<c", from); at >= 0; at = byte_scan::tagStart(xml, "<c", from)) {
        const qsizetype end = byte_scan::find(xml, '>', at);
        if (end < 0) {
            break;
        }
        if (xml[end - 1] == '/') {
            from = end + 1; // self-closing: no value
            continue;
        }
        const QByteArrayView attributes = xml.sliced(at + 2, end - at - 2);
        const QByteArrayView reference = byte_scan::attributeValue(attributes, "r=\"", byte_scan::isCellReference);
        const std::optional<byte_scan::Place> place =
            reference.isEmpty() ? std::nullopt : byte_scan::placeOf(reference, columns);
        if (!place) {
            // Its content holds no cell tag (text in it has its "<" written "&lt;"), so the next
            // cell is looked for right after its opening tag, its end never searched for.
            from = end + 1;
            continue;
        }
        const qsizetype close = byte_scan::find(xml, "</c>", end + 1);
        if (close < 0) {
            break;
        }
        from = close + 4;
        const qsizetype contentAt = end + 1;
        const QByteArrayView content = xml.sliced(contentAt, close - contentAt);
        const QByteArrayView type = byte_scan::attributeValue(attributes, "t=\"", [](QByteArrayView value) { return !value.isEmpty(); });
        Cell cell{place->row, place->column, place->plain, ValueKind::Empty, 0, 0};
        if (type == "inlineStr") {
            // One run, as nearly every inline string is, stands for itself; several are joined when read.
            if (const std::optional<byte_scan::TextRun> run = byte_scan::nextTextRun(content, 0)) {
                if (byte_scan::nextTextRun(content, run->end)) {
                    cell.kind = ValueKind::TextRuns;
                    cell.at = contentAt;
                    cell.size = content.size();
                } else {
                    cell.kind = ValueKind::Characters;
                    cell.at = contentAt + run->at;
                    cell.size = run->size;
                }
            }
        } else {
            qsizetype valueAt = 0;
            const std::optional<QByteArrayView> value = byte_scan::valueElement(content, &valueAt);
            if (!value) {
                continue;
            }
            if (type == "s") {
                const std::optional<qsizetype> index = byte_scan::sharedStringIndex(*value);
                if (index && *index >= 0 && *index < sharedStrings.size()) {
                    cell.kind = ValueKind::SharedString;
                    cell.at = *index;
                }
            } else {
                cell.kind = ValueKind::Characters;
                cell.at = contentAt + valueAt;
                cell.size = value->size();
            }
        }
        if (cell.plainReference) {
            const std::uint64_t key = byte_scan::placeKey(cell.row, cell.column);
            plainInOrder = plainInOrder && (lastPlainKey == 0 || key > lastPlainKey);
            lastPlainKey = key;
        } else {
            const QByteArray written = reference.toByteArray();
            if (const auto known = otherReferences.constFind(written); known != otherReferences.cend()) {
                cells.m_cells[std::size_t(*known)] = cell; // a later value in the first place
                continue;
            }
            otherReferences.insert(written, qsizetype(cells.m_cells.size()));
        }
        cells.m_cells.push_back(cell);
    }
    cells.indexPlaces(plainInOrder);
    return cells;
}

void ColumnCells::indexPlaces(bool inOrder) {
    m_byPlace.clear();
    m_byPlace.reserve(m_cells.size());
    for (std::size_t index = 0; index < m_cells.size(); ++index) {
        if (m_cells[index].plainReference) {
            m_byPlace.push_back(qsizetype(index));
        }
    }
    if (inOrder) {
        return;
    }
    const auto keyOf = [this](qsizetype index) {
        return byte_scan::placeKey(m_cells[std::size_t(index)].row, m_cells[std::size_t(index)].column);
    };
    std::stable_sort(m_byPlace.begin(), m_byPlace.end(), [&keyOf](qsizetype a, qsizetype b) { return keyOf(a) < keyOf(b); });
    // A place written more than once: its first cell takes the last one's value, the others go.
    std::vector<bool> repeated(m_cells.size(), false);
    bool anyRepeated = false;
    for (std::size_t first = 0; first < m_byPlace.size();) {
        std::size_t last = first;
        while (last + 1 < m_byPlace.size() && keyOf(m_byPlace[last + 1]) == keyOf(m_byPlace[first])) {
            repeated[std::size_t(m_byPlace[++last])] = true;
        }
        if (last != first) {
            m_cells[std::size_t(m_byPlace[first])] = m_cells[std::size_t(m_byPlace[last])];
            anyRepeated = true;
        }
        first = last + 1;
    }
    if (!anyRepeated) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t index = 0; index < m_cells.size(); ++index) {
        if (!repeated[index]) {
            m_cells[kept++] = m_cells[index];
        }
    }
    m_cells.resize(kept);
    indexPlaces(false);
}

const ColumnCells::Cell* ColumnCells::find(int row, int column) const {
    const std::uint64_t key = byte_scan::placeKey(row, column);
    const auto found = std::lower_bound(m_byPlace.cbegin(), m_byPlace.cend(), key, [this](qsizetype index, std::uint64_t wanted) {
        const Cell& cell = m_cells[std::size_t(index)];
        return byte_scan::placeKey(cell.row, cell.column) < wanted;
    });
    if (found == m_byPlace.cend()) {
        return nullptr;
    }
    const Cell& cell = m_cells[std::size_t(*found)];
    return cell.row == row && cell.column == column ? &cell : nullptr;
}

QString ColumnCells::text(const Cell& cell) const {
    switch (cell.kind) {
    case ValueKind::Empty:
        return {};
    case ValueKind::Characters:
        return byte_scan::characterData(QByteArrayView(m_sheet).sliced(cell.at, cell.size));
    case ValueKind::SharedString:
        return m_sharedStrings[cell.at];
    case ValueKind::TextRuns: {
        const QByteArrayView fragment = QByteArrayView(m_sheet).sliced(cell.at, cell.size);
        QString joined;
        for (std::optional<byte_scan::TextRun> run = byte_scan::nextTextRun(fragment, 0); run;
             run = byte_scan::nextTextRun(fragment, run->end)) {
            joined += byte_scan::characterData(fragment.sliced(run->at, run->size));
        }
        return joined;
    }
    }
    return {};
}

QString ColumnCells::text(int row, int column) const {
    const Cell* cell = find(row, column);
    return cell ? text(*cell) : QString();
}

} // namespace corvane::xlsx
