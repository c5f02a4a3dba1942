/*
 * Polls the outbox for a mail and walks a mailed link hop by hop with GET requests. Redirects are
 * followed by hand, so that onThisMachine can judge each address before it is asked for. The
 * FollowedLink is filled along the way and returned wherever the walk ends.
 */
#include "journeys/support/mail_reader.h"

#include "support/wait_for.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace corvane::testing {
namespace {

bool onThisMachine(const QUrl& address) {
    if (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https")) {
        return false;
    }
    const QString host = address.host();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

} // namespace

OutboxMail waitForMail(const QString& address, int count, int limitMs) {
    QList<OutboxMail> mails;
    waitFor([&] {
        mails = mailsTo(address);
        return mails.size() >= count;
    }, limitMs);
    // The wait may have run out: with `count` 2 and one mail there, the result is the empty mail,
    // not the first one.
    return mails.size() >= count ? mails.last() : OutboxMail{};
}

FollowedLink followLink(const QString& link) {
    static QNetworkAccessManager* manager = new QNetworkAccessManager(QCoreApplication::instance());
    FollowedLink followed;
    followed.address = QUrl::fromEncoded(link.toUtf8());
    // Hop 0 is the link itself, so ten redirects make eleven requests. If the eleventh answer
    // redirects again, the loop ends with `address` set to a target that was not asked for.
    for (int hop = 0; hop <= 10; ++hop) {
        if (!onThisMachine(followed.address)) {
            followed.stoppedAt = followed.address.toString();
            // Status and body still hold the redirect that led here, so they are cleared.
            followed.status = 0;
            followed.body.clear();
            return followed;
        }
        followed.hops << followed.address.toString();
        QNetworkRequest request(followed.address);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(30000);
        QNetworkReply* reply = manager->get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // Without an HTTP answer the attribute is invalid and the status becomes 0, which ends the
        // walk below with `stoppedAt` empty.
        followed.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        followed.body = QString::fromUtf8(reply->readAll());
        const QByteArray location = reply->rawHeader("Location");
        reply->deleteLater();
        const bool redirect = followed.status == 301 || followed.status == 302 || followed.status == 303 ||
                              followed.status == 307 || followed.status == 308;
        if (!redirect || location.isEmpty()) {
            return followed;
        }
        followed.address = followed.address.resolved(QUrl::fromEncoded(location));
    }
    followed.stoppedAt = QStringLiteral("too many redirects");
    return followed;
}

} // namespace corvane::testing
