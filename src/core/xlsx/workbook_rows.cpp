/*
 * Reads the first worksheet out of a zipped workbook as rows of plain texts.
 * readFirstWorksheetRows opens the archive, finds the sheet's part through the workbook and its
 * relationships, loads the shared strings, and only then reads the cells, whose texts need those
 * strings. The cells are then grouped by row number and placed by column. Date numbers stay as
 * text here: the result carries the workbook's date1904 flag, which a caller hands to
 * spreadsheetSerialDate together with the number.
 */
#include "core/xlsx/workbook_rows.h"

#include "core/xlsx/sheet_cells.h"

#include <QRegularExpression>

#include <cmath>
#include <map>

namespace corvane::xlsx {

namespace {

const QString kWorkbookPart = QStringLiteral("xl/workbook.xml");
const QString kWorkbookRelationsPart = QStringLiteral("xl/_rels/workbook.xml.rels");
const QString kSharedStringsPart = QStringLiteral("xl/sharedStrings.xml");
const QString kFirstSheetPart = QStringLiteral("xl/worksheets/sheet1.xml");

// Each caller checks that the part exists first, so the error raised here concerns the encoding
// alone.
QString partText(const zip::ZipReader& archive, const QString& part) {
    const std::optional<QString> text = strictUtf8Text(archive.read(part));
    if (!text) {
        throw WorkbookReadError(QStringLiteral("The workbook part \"%1\" is not valid UTF-8.").arg(part));
    }
    return *text;
}

// The relationship id of the first <sheet> of the workbook part.
QString firstSheetRelation(const QString& workbookXml) {
    // The word boundary after "sheet" keeps the enclosing <sheets> element from matching. The
    // element may carry a namespace prefix, but the attribute must be spelled r:id; without a
    // match the result is empty and firstSheetPart falls back to its default.
    static const QRegularExpression sheet(QStringLiteral(R"re(<(?:\w+:)?sheet\b[^>]*?\br:id="([^"]+)")re"));
    return sheet.match(workbookXml).captured(1);
}

// Works in two steps, whole element first and then its attributes, because Id and Target may come
// in either order. An unknown id gives an empty target.
QString relationTarget(const QString& relationsXml, const QString& id) {
    static const QRegularExpression relation(QStringLiteral(R"re(<(?:\w+:)?Relationship\b[^>]*>)re"));
    static const QRegularExpression idAttribute(QStringLiteral(R"re(\bId="([^"]+)")re"));
    static const QRegularExpression targetAttribute(QStringLiteral(R"re(\bTarget="([^"]+)")re"));
    QRegularExpressionMatchIterator found = relation.globalMatch(relationsXml);
    while (found.hasNext()) {
        const QString element = found.next().captured(0);
        if (idAttribute.match(element).captured(1) == id) {
            return xmlDecode(targetAttribute.match(element).captured(1));
        }
    }
    return {};
}

// The first sheet's part name: through the workbook and its relationships, else sheet1.xml.
QString firstSheetPart(const zip::ZipReader& archive) {
    if (archive.contains(kWorkbookPart) && archive.contains(kWorkbookRelationsPart)) {
        const QString id = firstSheetRelation(partText(archive, kWorkbookPart));
        QString target = id.isEmpty() ? QString() : relationTarget(partText(archive, kWorkbookRelationsPart), id);
        // A target with a leading slash counts from the package root, others from the workbook's
        // folder: "/xl/worksheets/sheet2.xml" and "worksheets/sheet2.xml" both become
        // "xl/worksheets/sheet2.xml".
        if (target.startsWith(u'/')) {
            target = target.mid(1);
        } else if (!target.isEmpty()) {
            target = QStringLiteral("xl/") + target;
        }
        // A target that names no part in the archive is ignored in favour of sheet1.xml.
        if (!target.isEmpty() && archive.contains(target)) {
            return target;
        }
    }
    return kFirstSheetPart;
}

bool usesDate1904(const zip::ZipReader& archive) {
    if (!archive.contains(kWorkbookPart)) {
        return false;
    }
    static const QRegularExpression flag(QStringLiteral(R"re(<(?:\w+:)?workbookPr\b[^>]*\bdate1904="(1|true)")re"));
    return flag.match(partText(archive, kWorkbookPart)).hasMatch();
}

// Skips the letters and parses the rest: "AB12" gives 12, while "AB" and "A0" give none.
std::optional<int> referenceRow(QStringView reference) {
    qsizetype at = 0;
    while (at < reference.size() && reference[at].isLetter()) {
        ++at;
    }
    bool ok = false;
    const int row = reference.sliced(at).toInt(&ok);
    return ok && row > 0 ? std::optional<int>(row) : std::nullopt;
}

} // namespace

WorkbookReadError::WorkbookReadError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message) {}

// Letters are digits from 1 to 26 in base 26. "AB" runs 1, then 1 * 26 + 2 = 28, and returns 27.
// The limit of 16384 is column XFD; testing it inside the loop also stops a long run of letters
// before the int can overflow.
std::optional<int> referenceColumn(QStringView reference) {
    int column = 0;
    qsizetype at = 0;
    while (at < reference.size() && reference[at] >= u'A' && reference[at] <= u'Z') {
        column = column * 26 + (reference[at].unicode() - u'A' + 1);
        if (column > 16384) {
            return std::nullopt;
        }
        ++at;
    }
    return at > 0 ? std::optional<int>(column - 1) : std::nullopt;
}

WorkbookRows readFirstWorksheetRows(const QByteArray& workbook, const zip::ZipLimits& limits) {
    const zip::ZipReader archive(workbook, limits);
    const QString sheetPart = firstSheetPart(archive);
    // firstSheetPart returns its default name unchecked, so the part's existence has to be tested
    // here.
    if (!archive.contains(sheetPart)) {
        throw WorkbookReadError(QStringLiteral("The Excel workbook has no worksheet."));
    }
    QStringList sharedStrings;
    if (archive.contains(kSharedStringsPart)) {
        sharedStrings = readSharedStrings(partText(archive, kSharedStringsPart));
    }
    const SheetCells cells = readWorksheetCells(partText(archive, sheetPart), sharedStrings);

    // The map sorts by row number, so the result is in row order whatever order the references
    // come in.
    std::map<int, QStringList> byRow;
    for (const QString& reference : cells.references()) {
        const std::optional<int> row = referenceRow(reference);
        const std::optional<int> column = referenceColumn(reference);
        if (!row || !column) {
            continue;
        }
        QStringList& rowCells = byRow[*row];
        // Pads up to the cell's own column: C5 in a new row first makes three empty texts, then
        // fills index 2. A cell that comes later but lies further left finds its place already
        // there.
        while (rowCells.size() <= *column) {
            rowCells << QString();
        }
        rowCells[*column] = cells.text(reference);
    }
    WorkbookRows result;
    result.date1904 = usesDate1904(archive);
    for (auto& [number, rowCells] : byRow) {
        // Rows left with no text are dropped, so row numbers in the result can have gaps.
        while (!rowCells.isEmpty() && rowCells.last().isEmpty()) {
            rowCells.removeLast();
        }
        if (!rowCells.isEmpty()) {
            result.rows << WorkbookRow{number, rowCells};
        }
    }
    return result;
}

std::optional<QDate> spreadsheetSerialDate(double serial, bool date1904) {
    if (!std::isfinite(serial)) {
        return std::nullopt;
    }
    // Floor drops the time of day: 45292.75 becomes 45292, which is 1 Jan 2024.
    const qint64 days = qint64(std::floor(serial));
    if (date1904) {
        const QDate date = QDate(1904, 1, 1).addDays(days);
        // Day 0 is valid in this count, being 1 Jan 1904 itself.
        return days >= 0 && date.year() <= 9999 ? std::optional<QDate>(date) : std::nullopt;
    }
    // Within this range, 60 and 61 both come out as 1 Mar 1900, since the base date moves back one
    // day at 61.
    if (days < 1 || days > 2958465) {
        return std::nullopt;
    }
    // Before 1 Mar 1900 the count is one day behind: the day 60 (29 Feb 1900) never was.
    return QDate(1899, 12, days < 61 ? 31 : 30).addDays(days);
}

} // namespace corvane::xlsx
