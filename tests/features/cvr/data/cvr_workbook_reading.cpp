/*
 * Writes a generated workbook to disk and gives tests three views of it: the JSON that openpyxl
 * reads, the raw worksheet XML and LibreOffice's recalculated text. The constructor fills the
 * path, bytes and JSON once, and the lookups only read them. Cell values come from the JSON, while
 * style indexes and row elements are searched for in the XML. The free functions work on a saved
 * path or compare a recalculation with the book's cached values.
 */
#include "cvr_workbook_reading.h"

#include "core/zip/zip_reader.h"
#include "core/xlsx/support/workbook_inspection.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace corvane::cvr::reading {

namespace {
namespace CORVANE_UNIT_ID {

// Splits a reference at its first digit and reads the letters as a base-26 number with A as 1, so
// "C12" gives {12, 3} and "AA10" gives {10, 27}. Expects upper-case letters without dollar signs.
std::pair<int, int> cellPosition(const QString& reference) {
    const int split = int(reference.indexOf(QRegularExpression(QStringLiteral("\\d"))));
    int column = 0;
    for (QChar letter : reference.left(split)) {
        column = column * 26 + (letter.unicode() - u'A' + 1);
    }
    return {reference.mid(split).toInt(), column};
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

CvrBook::CvrBook(const QTemporaryDir& dir, const QString& name, QByteArray bytes)
    : m_path(dir.filePath(name)), m_bytes(std::move(bytes)) {
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_bytes) != m_bytes.size()) {
        throw std::runtime_error("cannot write the workbook");
    }
    // Closing flushes the buffered bytes, which must be on disk before openpyxl opens the path.
    file.close();
    m_json = corvane::testing::readWorkbookWithOpenpyxl(m_path);
}

QStringList CvrBook::sheetNames() const {
    QStringList names;
    for (const Json& sheet : m_json["sheets"]) {
        names << QString::fromStdString(sheet["name"].get<std::string>());
    }
    return names;
}

const Json& CvrBook::sheet(const QString& name) const {
    for (const Json& sheet : m_json["sheets"]) {
        if (sheet["name"] == name.toStdString()) {
            return sheet;
        }
    }
    throw std::runtime_error("no sheet " + name.toStdString());
}

const Json& CvrBook::cell(const QString& sheetName, const QString& reference) const {
    // Static, so the reference returned for an absent cell outlives the call. An unknown sheet
    // still throws in sheet().
    static const Json none = Json::object();
    const Json& cells = sheet(sheetName)["cells"];
    const auto found = cells.find(reference.toStdString());
    return found == cells.end() ? none : *found;
}

QByteArray CvrBook::sheetXml(const QString& sheetName) const {
    // indexOf gives -1 for an unknown name, which becomes 0 here. Otherwise the position counted
    // from 1 picks the part, so parts must be numbered in sheet order.
    const int number = int(sheetNames().indexOf(sheetName)) + 1;
    if (number == 0) {
        throw std::runtime_error("no sheet " + sheetName.toStdString());
    }
    return zip::ZipReader(m_bytes).read(QStringLiteral("xl/worksheets/sheet%1.xml").arg(number));
}

std::optional<int> CvrBook::styleIndex(const QString& sheetName, const QString& reference) const {
    // Needs the s attribute straight after r, so a cell written without a style also gives no
    // index.
    const QRegularExpression pattern(QStringLiteral("<c r=\"%1\" s=\"(\\d+)\"").arg(reference));
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(sheetXml(sheetName)));
    return match.hasMatch() ? std::optional(match.captured(1).toInt()) : std::nullopt;
}

bool CvrBook::hasRowElement(const QString& sheetName, int row) const {
    // The closing quote keeps row 1 from matching row 12.
    return sheetXml(sheetName).contains(QStringLiteral("<row r=\"%1\"").arg(row).toUtf8());
}

QStringList CvrBook::allTexts() const {
    QStringList texts;
    for (const Json& sheet : m_json["sheets"]) {
        for (const auto& [reference, c] : sheet["cells"].items()) {
            if (c["value"].is_string()) {
                texts << QString::fromStdString(c["value"].get<std::string>());
            }
        }
    }
    return texts;
}

std::map<QString, QList<QStringList>> recalculated(const QString& path, const QString& outputDir) {
    return corvane::testing::libreOfficeSheetsAsCsv(path, outputDir);
}

QString recalculatedCell(const std::map<QString, QList<QStringList>>& sheets, const QString& sheet, const QString& reference) {
    const auto found = sheets.find(sheet);
    if (found == sheets.end()) {
        return {};
    }
    const auto [row, column] = cellPosition(reference);
    // QList::value gives an empty default outside the list, so short rows and missing rows need no
    // check.
    return found->second.value(row - 1).value(column - 1);
}

// A failed ASSERT leaves only this function, and the calling test carries on.
void expectRecalculationMatchesCache(const CvrBook& book, const std::map<QString, QList<QStringList>>& sheets) {
    int formulas = 0;
    for (const QString& name : book.sheetNames()) {
        ASSERT_TRUE(sheets.count(name)) << "no recalculation of " << name.toStdString();
        for (const auto& [reference, c] : book.sheet(name)["cells"].items()) {
            if (!c["value"].is_string() || !c["value"].get<std::string>().starts_with("=")) {
                continue;
            }
            ++formulas;
            const QString computed = recalculatedCell(sheets, name, QString::fromStdString(reference));
            const std::string where = name.toStdString() + "!" + reference;
            if (c["cached"].is_number()) {
                const double expected = c["cached"].get<double>();
                const bool percent = computed.endsWith(QLatin1Char('%'));
                bool ok = false;
                // "72.0%" is read as 72.0 and divided to 0.72. The 0.0005 tolerance is half of the
                // last digit shown at one decimal.
                const double actual = (percent ? computed.chopped(1) : computed).toDouble(&ok) / (percent ? 100 : 1);
                ASSERT_TRUE(ok) << where << " computed " << computed.toStdString();
                // A percentage comes out rounded as shown.
                EXPECT_NEAR(actual, expected, percent ? 0.0005 : 1e-9 * std::max(1.0, std::fabs(expected))) << where;
            } else {
                EXPECT_EQ(computed.toStdString(), c["cached"].get<std::string>()) << where;
            }
        }
    }
    // Without this, a book with no formulas would pass having compared nothing.
    EXPECT_GT(formulas, 0);
}

// The formulas in the saved copy carry no cached results, as openpyxl does not calculate, so its
// values must come from a recalculation.
void addToCell(const QString& path, const QString& sheet, const QString& reference, double delta, const QString& outputPath) {
    QProcess python;
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import openpyxl, sys\n"
                                 "book = openpyxl.load_workbook(sys.argv[1])\n"
                                 "cell = book[sys.argv[2]][sys.argv[3]]\n"
                                 "cell.value = float(cell.value) + float(sys.argv[4])\n"
                                 "book.save(sys.argv[5])\n"),
                  path, sheet, reference, QString::number(delta), outputPath});
    // Also true when Python cannot start or runs past a minute. The merged channels put its
    // traceback in the message.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        throw std::runtime_error("openpyxl could not edit the workbook: " + python.readAll().toStdString());
    }
}

} // namespace corvane::cvr::reading
