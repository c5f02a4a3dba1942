/*
 * Turns a message into an .eml file in the outbox folder. The whole text is built in memory first,
 * with the caller's header values flattened to one line and bodies brought to CRLF line ends; only
 * then is the folder made and the file written. One fresh UUID ties the result together: it is in
 * the Message-ID, the file name, the return value and, for HTML mail, the part boundary.
 */
#include "mail_outbox.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QSaveFile>
#include <QUuid>

#include <stdexcept>

namespace corvane::backend {
namespace {

// Header values never carry line breaks, so a recipient or subject cannot add headers.
QString headerValue(const QString& value) {
    QString flat = value;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return flat.trimmed();
}

// Plain header text is ASCII, so a subject with any character above 126 is sent whole as a base64
// encoded-word: "Café" becomes =?UTF-8?B?Q2Fmw6k=?=.
QString encodedSubject(const QString& subject) {
    const QString flat = headerValue(subject);
    bool ascii = true;
    for (const QChar c : flat) {
        if (c.unicode() > 126) {
            ascii = false;
            break;
        }
    }
    return ascii ? flat : QStringLiteral("=?UTF-8?B?%1?=").arg(QString::fromLatin1(flat.toUtf8().toBase64()));
}

QByteArray crlf(const QString& text) {
    QString normalised = text;
    // Without this step an existing CRLF would come out as CR CR LF below.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return normalised.toUtf8().replace('\n', "\r\n");
}

} // namespace

QString outboxFolder(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("outbox"));
}

MailOutbox::MailOutbox(QString folder) : m_folder(std::move(folder)) {}

QString MailOutbox::write(const OutgoingMail& mail) const {
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString messageId = QStringLiteral("<%1@corvane-backend.local>").arg(id);

    QByteArray out;
    auto headerLine = [&out](const char* name, const QString& value) {
        out += name;
        out += ": ";
        out += value.toUtf8();
        out += "\r\n";
    };
    headerLine("Message-ID", messageId);
    // The C locale keeps day and month names English on any system; the literal +0000 holds
    // because the time is taken in UTC.
    headerLine("Date", QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss +0000")));
    headerLine("From", QStringLiteral("Corvane <no-reply@corvane-backend.local>"));
    headerLine("To", headerValue(mail.to));
    headerLine("Subject", encodedSubject(mail.subject));
    headerLine("X-Corvane-Mail-Kind", headerValue(mail.kind));
    headerLine("MIME-Version", QStringLiteral("1.0"));
    if (mail.htmlBody.isEmpty()) {
        headerLine("Content-Type", QStringLiteral("text/plain; charset=utf-8"));
        headerLine("Content-Transfer-Encoding", QStringLiteral("8bit"));
        out += "\r\n";
        out += crlf(mail.textBody);
    } else {
        const QString boundary = QStringLiteral("corvane-") + id;
        headerLine("Content-Type", QStringLiteral("multipart/alternative; boundary=\"%1\"").arg(boundary));
        out += "\r\n";
        // Plain text goes first and HTML last, as mail readers prefer the last alternative they
        // can show.
        out += "--" + boundary.toUtf8() + "\r\nContent-Type: text/plain; charset=utf-8\r\n"
               "Content-Transfer-Encoding: 8bit\r\n\r\n";
        out += crlf(mail.textBody);
        out += "\r\n--" + boundary.toUtf8() + "\r\nContent-Type: text/html; charset=utf-8\r\n"
               "Content-Transfer-Encoding: 8bit\r\n\r\n";
        out += crlf(mail.htmlBody);
        out += "\r\n--" + boundary.toUtf8() + "--\r\n";
    }

    if (!QDir().mkpath(m_folder)) {
        throw std::runtime_error("cannot create the mail outbox folder");
    }
    const QString name = now.toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz")) + QLatin1Char('-') + id
        + QStringLiteral(".eml");
    // QSaveFile fills a temporary file and renames it on commit, so a failed open or short write
    // leaves no partial .eml under the final name.
    QSaveFile file(QDir(m_folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        throw std::runtime_error("cannot write to the mail outbox");
    }
    return id;
}

} // namespace corvane::backend
