/*
 * Lets tests read the mails in the outbox folder and follow the links inside them. Each search
 * lists the folder again and parses every mail file, so a test may simply ask again while it waits
 * for a mail. An address picked out of a mail's text can then be opened, which blocks in a local
 * event loop until the answer or the timeout. The network manager is the only state kept between
 * calls.
 */
#include "backend/mail_support/outbox_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace corvane::testing {

QString OutboxMail::link(const QString& prefix) const {
    // The prefix is escaped because the dots and question marks of an address would otherwise act
    // as pattern characters.
    const QRegularExpression pattern(QRegularExpression::escape(prefix) + QStringLiteral("[^\\s\"<>]*"));
    const auto match = pattern.match(text);
    return match.hasMatch() ? match.captured(0) : QString();
}

QString outboxFolder() {
    if (!qEnvironmentVariableIsEmpty("CORVANE_MAIL_OUTBOX")) {
        return qEnvironmentVariable("CORVANE_MAIL_OUTBOX");
    }
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../backend-data/outbox"));
}

QList<OutboxMail> mailsTo(const QString& address) {
    QList<OutboxMail> mails;
    const QDir folder(outboxFolder());
    // File names start with the time written, so name order is the order of sending.
    for (const QString& name : folder.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString content = QString::fromUtf8(file.readAll());
        const qsizetype split = content.indexOf(QStringLiteral("\r\n\r\n"));
        OutboxMail mail;
        mail.fileName = name;
        // Without a blank line there is no body; left(-1) below then returns the whole content, so
        // the headers are still read.
        mail.text = split < 0 ? QString() : content.mid(split + 4);
        for (const QString& line : content.left(split).split(QStringLiteral("\r\n"))) {
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            const QString key = line.left(colon).trimmed().toLower();
            const QString value = line.mid(colon + 1).trimmed();
            if (key == QLatin1String("to")) mail.to = value;
            else if (key == QLatin1String("subject")) mail.subject = value;
            else if (key == QLatin1String("x-corvane-mail-kind")) mail.kind = value;
        }
        if (mail.to.compare(address, Qt::CaseInsensitive) == 0) {
            mails.append(mail);
        }
    }
    return mails;
}

LinkVisit openLink(const QString& url) {
    // Created on first use and owned by the application object, which must therefore exist before
    // the first call.
    static QNetworkAccessManager* manager = new QNetworkAccessManager(QCoreApplication::instance());
    QNetworkRequest request{QUrl::fromEncoded(url.toUtf8())};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(30000);
    QNetworkReply* reply = manager->get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    LinkVisit visit;
    // Stays 0 when no HTTP answer came, for example after a timeout.
    visit.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    visit.location = QString::fromUtf8(reply->rawHeader("Location"));
    reply->deleteLater();
    return visit;
}

} // namespace corvane::testing
