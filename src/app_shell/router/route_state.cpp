/*
 * Converts between address text and QUrl, and reads or encodes single query values.
 */
#include "app_shell/router/route_state.h"

#include <QUrlQuery>

namespace corvane {

std::optional<QString> queryParameter(const QUrl& address, const QString& key) {
    // Stays encoded until "+" is replaced, so that it differs from "%2B": "a+b%2Bc" gives "a b+c".
    const QUrlQuery query(address.query(QUrl::FullyEncoded));
    const QString encodedKey = QString::fromLatin1(QUrl::toPercentEncoding(key));
    // The first match wins when a key is repeated. A key without a value gives empty text, not
    // none.
    for (const auto& [name, value] : query.queryItems(QUrl::FullyEncoded)) {
        QString decodedName = name;
        decodedName.replace(QLatin1Char('+'), QLatin1Char(' '));
        if (QUrl::fromPercentEncoding(decodedName.toUtf8()) == key || name == encodedKey) {
            QString raw = value;
            raw.replace(QLatin1Char('+'), QLatin1Char(' '));
            return QUrl::fromPercentEncoding(raw.toUtf8());
        }
    }
    return std::nullopt;
}

std::optional<QString> RouteState::query(const QString& key) const {
    return queryParameter(uri, key);
}

QString RouteState::location() const {
    QString text = uri.path(QUrl::FullyEncoded);
    // An address with only a query still gets a path: "?c=d" becomes "/?c=d".
    if (text.isEmpty()) {
        text = QStringLiteral("/");
    }
    if (uri.hasQuery()) {
        text += QLatin1Char('?') + uri.query(QUrl::FullyEncoded);
    }
    return text;
}

QString encodeQueryComponent(const QString& text) {
    // A space becomes "%20" and "+" becomes "%2B", so queryParameter() restores the text exactly.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!~*'()")));
}

QUrl locationUrl(const QString& location) {
    QUrl url(location, QUrl::TolerantMode);
    // Only the path and query belong to a location.
    url.setScheme(QString());
    url.setAuthority(QString());
    url.setFragment(QString());
    return url;
}

} // namespace corvane
