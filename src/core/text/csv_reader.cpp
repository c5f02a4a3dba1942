/*
 * Decodes the bytes, picks the separator from the first line, then builds records in one pass over
 * the characters, with the quote state deciding whether a separator or line break is data or
 * structure. Records are finished in endRecord, at a line break or at the end of the text. The
 * line count runs on inside quoted fields, so later records still carry their true line.
 */
#include "core/text/csv_reader.h"

#include <QStringDecoder>

namespace corvane {

namespace {

QString csvText(const QByteArray& bytes) {
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF")) {
        body.remove(0, 3);
    }
    // Stateless makes a sequence cut off at the end an error instead of leaving it pending for
    // more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString does the decoding, so hasError() means something only after it.
    QString text = utf8.decode(body);
    if (!utf8.hasError()) {
        return text;
    }
    // Latin-1 has a character for every byte, so this cannot fail; one invalid byte switches the
    // whole file, not just its line.
    return QString::fromLatin1(body);
}

// The separator the first line uses: a comma unless it holds none and has semicolons or tabs.
QChar csvSeparator(const QString& text) {
    int commas = 0;
    int semicolons = 0;
    int tabs = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"') {
            // A doubled quote flips this twice and so changes nothing.
            quoted = !quoted;
        } else if (!quoted && (c == u'\n' || c == u'\r')) {
            break;
        } else if (!quoted) {
            commas += c == u',';
            semicolons += c == u';';
            tabs += c == u'\t';
        }
    }
    if (commas > 0 || (semicolons == 0 && tabs == 0)) {
        return u',';
    }
    // A tie goes to the semicolon.
    return semicolons >= tabs ? QChar(u';') : QChar(u'\t');
}

// A line holding only "" also gives one empty field and is dropped; a lone comma gives two and is
// kept.
bool isBlank(const QStringList& fields) {
    return fields.size() == 1 && fields.first().isEmpty();
}

} // namespace

CsvReadError::CsvReadError(int line, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_line(line)
    , m_message(message) {}

QList<CsvRecord> readCsv(const QByteArray& bytes) {
    const QString text = csvText(bytes);
    const QChar separator = csvSeparator(text);
    QList<CsvRecord> records;
    CsvRecord record{1, {}};
    QString field;
    bool quoted = false;
    int line = 1;
    int quoteLine = 1;
    const auto endRecord = [&](int nextLine) {
        record.fields << field;
        field.clear();
        if (!isBlank(record.fields)) {
            records << record;
        }
        record = CsvRecord{nextLine, {}};
    };
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        const bool lineBreak = c == u'\n' || c == u'\r';
        // CRLF is one break.
        const bool secondHalf = c == u'\n' && at > 0 && text[at - 1] == u'\r';
        if (quoted) {
            if (c == u'"') {
                if (at + 1 < text.size() && text[at + 1] == u'"') {
                    field += u'"';
                    ++at;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
                if (lineBreak && !secondHalf) {
                    ++line;
                }
            }
            continue;
        }
        // A quote opens a quoted field only at its start: 5" pipe keeps its quote as text.
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
            quoteLine = line;
        } else if (c == separator) {
            record.fields << field;
            field.clear();
        } else if (lineBreak) {
            if (!secondHalf) {
                ++line;
                endRecord(line);
            }
        } else {
            field += c;
        }
    }
    if (quoted) {
        throw CsvReadError(quoteLine, QStringLiteral("Line %1: a quoted field is not closed.").arg(quoteLine));
    }
    // Takes in a last line without a break. For "a," the field is empty but the record is not,
    // giving a and an empty field; after a final break both are empty and nothing is added.
    if (!field.isEmpty() || !record.fields.isEmpty()) {
        endRecord(line + 1);
    }
    return records;
}

} // namespace corvane
