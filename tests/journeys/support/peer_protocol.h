#pragma once

// The journey peer's command lines: fields separated by tabs, each field's backslashes, tabs and
// line breaks escaped, one command or reply a line.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvane::testing::peer {

// Starts each reply line, apart from anything else the application writes to its output.
inline const QByteArray kReplyMark = QByteArrayLiteral("@peer\t");

// Starts a line on which the peer's contrast walk tells an unreadable text it found: its fields
// are the finding and the path of the window's picture.
inline const QByteArray kUnreadableMark = QByteArrayLiteral("@unreadable\t");

inline QByteArray encodeLine(const QStringList& fields) {
    QStringList escaped;
    for (QString field : fields) {
        field.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        field.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
        field.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        field.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
        escaped << field;
    }
    return escaped.join(QLatin1Char('\t')).toUtf8() + '\n';
}

inline QStringList decodeLine(const QByteArray& line) {
    const QString text = QString::fromUtf8(line).remove(QLatin1Char('\n'));
    QStringList fields;
    QString field;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\t')) {
            fields << field;
            field.clear();
        } else if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(++i);
            field += next == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                     : next == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                     : next == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                                : next;
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

} // namespace corvane::testing::peer
