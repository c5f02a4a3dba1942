/*
 * Decides whether a feed address may be used, turns the reply's bytes into text and extracts one
 * platform's release from the parsed feed. Reading separates two outcomes: a platform that
 * publishes nothing gives none, while a malformed feed or a broken published release throws.
 */
#include "core/updates/update_feed.h"

#include "core/json/json.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace corvane {

namespace {

// Only the parameter's name is matched without regard to case; the value keeps its case and loses
// one pair of quotes, so Charset="UTF-8" gives UTF-8. Empty when no charset is named.
QString charsetOf(const QByteArray& contentType) {
    for (const QByteArray& piece : contentType.split(';')) {
        const QByteArray item = piece.trimmed();
        if (item.toLower().startsWith("charset=")) {
            QByteArray name = item.mid(8).trimmed();
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"')) {
                name = name.mid(1, name.size() - 2);
            }
            return QString::fromLatin1(name);
        }
    }
    return {};
}

} // namespace

UpdateFeedSettings UpdateFeedSettings::fromBuild() {
    UpdateFeedSettings settings;
    settings.feedUrl = QUrl(QStringLiteral(CORVANE_UPDATE_FEED_URL_DEFAULT));
    for (const QString& host : QStringLiteral(CORVANE_UPDATE_TRUSTED_HOSTS_DEFAULT).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        settings.trustedHosts.append(host.trimmed().toLower());
    }
    return settings;
}

void requireTrustedFeed(const UpdateFeedSettings& settings) {
    const QUrl& url = settings.feedUrl;
    // The whole host must match a list entry, so a subdomain of a listed host is refused unless
    // listed itself.
    if (!url.isValid() || url.scheme().toLower() != QStringLiteral("https") || url.host().isEmpty()
        || !settings.trustedHosts.contains(url.host().toLower(), Qt::CaseInsensitive)) {
        throw UpdateCheckError(QStringLiteral("Untrusted update feed"));
    }
}

QString decodeFeedBody(const QByteArray& body, const QByteArray& contentType) {
    const QString charset = charsetOf(contentType);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.toLatin1().constData());
        // A name Qt does not know falls through to Latin-1 at the end, even for application/json,
        // because the UTF-8 branch requires that no charset was named.
        if (decoder.isValid()) {
            return decoder.decode(body);
        }
    }
    const QByteArray mime = contentType.split(';').value(0).trimmed().toLower();
    if (charset.isEmpty() && mime == "application/json") {
        return QString::fromUtf8(body);
    }
    return QString::fromLatin1(body);
}

std::optional<AppRelease> readUpdateFeed(const Json& feed, const QString& platform) {
    const Json& schema = json::member(feed, "schema_version");
    // Read as a double so that 1 and 1.0 both pass; the text "1" is no number and is refused.
    const bool schemaOne = schema.is_number() && schema.get<double>() == 1.0;
    if (!feed.is_object() || !schemaOne || !json::member(feed, "platforms").is_object()) {
        throw UpdateCheckError(QStringLiteral("Invalid update information"));
    }
    const Json& entry = json::member(json::member(feed, "platforms"), platform.toStdString());
    const Json& channel = entry.is_object() ? json::member(entry, "testing") : entry;
    // A platform the feed does not list, or one without a testing channel, is an ordinary "no
    // release", not an error.
    if (!entry.is_object() || !channel.is_object()) {
        return std::nullopt;
    }
    const Json& published = json::member(channel, "published");
    // Tested before the other fields are read, so an incomplete entry that is not yet published
    // raises no error.
    if (!published.is_boolean() || !published.get<bool>()) {
        return std::nullopt;
    }

    // Exactly three numeric parts, the ones compareAppVersions reads: "1.2" and "1.2.3+4" are both
    // refused.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+\\.[0-9]+\\.[0-9]+$"));
    const QString version = json::text(json::member(channel, "version")).value_or(QString());
    bool buildRead = false;
    const qint64 build = json::text(json::member(channel, "build")).value_or(QString()).toLongLong(&buildRead);
    const std::optional<QString> address = json::text(json::member(channel, "url"));
    const QUrl url = address ? QUrl(*address, QUrl::StrictMode) : QUrl();
    // Absent fields have become an empty version, an unreadable build or an invalid address by
    // now, so this one test refuses missing and malformed values alike. Notes are the only field
    // with a fallback.
    if (!pattern.match(version).hasMatch() || !buildRead || build < 1 || !url.isValid()
        || url.scheme().toLower() != QStringLiteral("https") || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        throw UpdateCheckError(QStringLiteral("Invalid release"));
    }
    const std::optional<QString> notes = json::text(json::member(channel, "notes"));
    return AppRelease{{version, build}, url, notes.value_or(QStringLiteral("The latest Corvane improvements and fixes."))};
}

} // namespace corvane
