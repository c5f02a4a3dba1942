#pragma once

#include <QMap>
#include <QString>
#include <QUrl>

#include <any>
#include <optional>

namespace corvane {

// Where the router is: the address (path and query), the route that matched it, the path
// parameters and the navigation's extra value.
struct RouteState {
    QUrl uri;
    // The matched route's pattern with its parameters filled in ("/projects/P/actions"); empty
    // when no route matched.
    QString matchedLocation;
    QString pattern;
    QMap<QString, QString> pathParameters;
    std::any extra;

    QString path() const { return uri.path(QUrl::FullyDecoded); }
    // The decoded query value, none when the key is absent.
    std::optional<QString> query(const QString& key) const;
    QString pathParameter(const QString& name) const { return pathParameters.value(name); }
    // The address as text: the path, then "?" and the query when there is one (encoded).
    QString location() const;
};

// The decoded value of `key` in `address`'s query ("+" read as a space); none when absent.
std::optional<QString> queryParameter(const QUrl& address, const QString& key);
// Percent-encodes `text` as one query component (everything but letters, digits and -_.!~*'()).
QString encodeQueryComponent(const QString& text);
// An address text ("/a/b?c=d") as a URL.
QUrl locationUrl(const QString& location);

} // namespace corvane
