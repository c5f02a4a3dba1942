#pragma once

// Reading a CVR workbook back for its tests: openpyxl's view, the style index each cell names,
// and LibreOffice's recalculation compared with the cached values.
#include "core/json/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <optional>

namespace corvane::cvr::reading {

class CvrBook {
public:
    // Saves the bytes under `name` in `dir` and reads them with openpyxl.
    CvrBook(const QTemporaryDir& dir, const QString& name, QByteArray bytes);

    const QString& path() const { return m_path; }
    QStringList sheetNames() const;
    const Json& sheet(const QString& name) const;
    // The cell's "value" (a formula as "=..."), "cached" and "style"; an empty object when absent.
    const Json& cell(const QString& sheet, const QString& reference) const;
    // The style index the worksheet part gives the cell; none when the cell is not written.
    std::optional<int> styleIndex(const QString& sheet, const QString& reference) const;
    // Whether the worksheet part holds a row element with that number.
    bool hasRowElement(const QString& sheet, int row) const;
    // Every text cell of every sheet.
    QStringList allTexts() const;

private:
    QByteArray sheetXml(const QString& sheet) const;

    QString m_path;
    QByteArray m_bytes;
    Json m_json;
};

// LibreOffice's values of every sheet after recalculating on load, by sheet name.
std::map<QString, QList<QStringList>> recalculated(const QString& path, const QString& outputDir);
// The recalculated text of one cell ("C12"); empty when outside the sheet.
QString recalculatedCell(const std::map<QString, QList<QStringList>>& sheets, const QString& sheet, const QString& reference);
// Every formula that LibreOffice recalculated shows the value the workbook cached.
void expectRecalculationMatchesCache(const CvrBook& book, const std::map<QString, QList<QStringList>>& sheets);
// Adds `delta` to a number cell of a sheet with openpyxl and saves the book at `outputPath`.
void addToCell(const QString& path, const QString& sheet, const QString& reference, double delta, const QString& outputPath);

} // namespace corvane::cvr::reading
