/*
 * Fetches and submits the password page over HTTP with a blocking call, so a test can read the
 * reply on its next line. Both public functions end in send(), which picks POST or GET by whether
 * a form is given and copies status, body and headers into a PageReply. The page's address carries
 * the token and type that the submission needs, so the address that was opened is also the one to
 * pass when submitting.
 */
#include "backend/mail_support/password_page.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

namespace corvane::testing {
namespace {

PageReply send(const QUrl& url, const QByteArray* form) {
    // Made on the first call and kept, so cookies set when the page is opened go back with the
    // later post. The application object must exist by then, as it becomes the parent.
    static QNetworkAccessManager* manager = new QNetworkAccessManager(QCoreApplication::instance());
    QNetworkRequest request(url);
    // Redirects are left unfollowed so that the caller sees the 3xx status and its Location
    // header.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(30000);
    QNetworkReply* reply = nullptr;
    if (form) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = manager->post(request, *form);
    } else {
        reply = manager->get(request);
    }
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    PageReply result;
    // With no HTTP response, as after a timeout, the attribute is empty and the status becomes 0.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.html = QString::fromUtf8(reply->readAll());
    for (const auto& pair : reply->rawHeaderPairs()) {
        result.headers.append(pair);
    }
    reply->deleteLater();
    return result;
}

QByteArray formValue(const QString& value) {
    return QUrl::toPercentEncoding(value);
}

} // namespace

// Names match in any letter case; the first match wins, and an absent header gives an empty value.
QByteArray PageReply::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

PageReply openPasswordPage(const QString& url) {
    return send(QUrl::fromEncoded(url.toUtf8()), nullptr);
}

PageReply submitPasswordPage(const QString& pageUrl, const QString& password, const QString& confirmation) {
    QUrl url = QUrl::fromEncoded(pageUrl.toUtf8());
    const QUrlQuery query(url);
    // Values are decoded and then encoded again for the body: a token a%2Bb becomes a+b and goes
    // out as a%2Bb, since a bare plus would read as a space in a form.
    const QByteArray form = "token=" + formValue(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded))
        + "&type=" + formValue(query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded))
        + "&password=" + formValue(password) + "&confirmation=" + formValue(confirmation);
    // The fields were copied out above, so the token now travels in the body and not in the
    // address.
    url.setQuery(QString());
    return send(url, &form);
}

} // namespace corvane::testing
