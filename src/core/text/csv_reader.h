#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace corvane {

// A file that cannot be read as CSV; the message names the line and is for the user.
class CsvReadError : public std::runtime_error {
public:
    CsvReadError(int line, const QString& message);
    int line() const { return m_line; }
    QString message() const { return m_message; }

private:
    int m_line;
    QString m_message;
};

struct CsvRecord {
    int line = 0; // the file's line the record starts on, from 1
    QStringList fields;
};

// The records of a CSV file as a spreadsheet application saves it: fields separated by commas
// (or by semicolons or tabs when the first line holds those and no comma), a field in double
// quotes may hold separators, line breaks and doubled quotes. UTF-8 with or without its byte-order
// mark; bytes that are not UTF-8 read as Latin-1. Lines ending CRLF, LF or CR; blank lines are
// left out. A quoted field still open at the end throws CsvReadError naming its line.
QList<CsvRecord> readCsv(const QByteArray& bytes);

} // namespace corvane
