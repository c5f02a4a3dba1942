#pragma once

#include "core/zip/zip_reader.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// The first worksheet of a workbook from outside, read as rows of texts for an import.
namespace corvane::xlsx {

// A workbook that cannot be read as one; the message is for the user.
class WorkbookReadError : public std::runtime_error {
public:
    explicit WorkbookReadError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct WorkbookRow {
    int number = 0;    // the sheet's row number, from 1
    QStringList cells; // column A first; a missing cell is empty, trailing empty cells left off
};

struct WorkbookRows {
    QList<WorkbookRow> rows; // rows holding at least one cell, in row order
    bool date1904 = false;   // the workbook counts its date numbers from 1904
};

// The first sheet in the workbook's order. Dates come as the numbers the sheet stores (see
// spreadsheetSerialDate). Throws WorkbookReadError for a package without a readable sheet, and
// corvane::zip::ZipError for a damaged archive.
WorkbookRows readFirstWorksheetRows(const QByteArray& workbook, const zip::ZipLimits& limits = {});

// The calendar day a date number stands for: days since 30 Dec 1899 (so 1 is 1 Jan 1900 and
// 61 is 1 Mar 1900, past the 29 Feb 1900 spreadsheets count), or since 1 Jan 1904. The time of
// day is dropped. None outside 1 to 2958465 (31 Dec 9999).
std::optional<QDate> spreadsheetSerialDate(double serial, bool date1904 = false);

// The 0-based column of a cell reference's letters ("A12" 0, "AB3" 27); none without letters.
std::optional<int> referenceColumn(QStringView reference);

} // namespace corvane::xlsx
