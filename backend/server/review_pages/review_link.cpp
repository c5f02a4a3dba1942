/*
 * Sorts a web address into one of three outcomes: a review with its kind, project id, token and
 * type, an address that names a review but is malformed, or no review at all. readReviewLink picks
 * the query form or the path form by the first path segment, and both hand the id to withToken,
 * which reads the token; a report pack skips that step because it has no id. Once a review key, or
 * a review path with its id segment, is recognised, a bad value ends as Malformed and is not tried
 * as another kind. Whether an id or token exists is not checked here.
 */
#include "review_link.h"

#include <QStringList>

namespace corvane::backend::review_pages {
namespace {

// Every value of `key`, in order.
QStringList valuesOf(const QList<QPair<QString, QString>>& query, const QString& key) {
    QStringList values;
    for (const auto& pair : query) {
        if (pair.first == key) {
            values << pair.second;
        }
    }
    return values;
}

// A key given with a blank value counts as present, so "?clientReview=" picks its own branch and
// ends as Malformed there.
bool has(const QList<QPair<QString, QString>>& query, const QString& key) {
    return !valuesOf(query, key).isEmpty();
}

// The one value of `key`, trimmed; none when it is missing, blank or given twice.
std::optional<QString> singleValue(const QList<QPair<QString, QString>>& query, const QString& key) {
    const QStringList values = valuesOf(query, key);
    // Two equal values are refused as well, since their number is tested and not their text.
    if (values.size() != 1 || values.first().trimmed().isEmpty()) {
        return std::nullopt;
    }
    return values.first().trimmed();
}

ReadReviewLink malformed(ReviewLinkKind kind) {
    ReadReviewLink read;
    read.reading = ReviewLinkReading::Malformed;
    read.link.kind = kind;
    return read;
}

ReadReviewLink review(ReviewLinkKind kind, QString projectId, QString token, QString type = {}) {
    ReadReviewLink read;
    read.reading = ReviewLinkReading::Review;
    read.link = ReviewLink{kind, std::move(projectId), std::move(token), std::move(type)};
    return read;
}

// A link with this key and this id (or token): both present once and not blank.
ReadReviewLink withToken(const QList<QPair<QString, QString>>& query, ReviewLinkKind kind, const std::optional<QString>& projectId,
                         const QString& type = {}) {
    const std::optional<QString> token = singleValue(query, QStringLiteral("token"));
    if (!projectId || !token) {
        return malformed(kind);
    }
    return review(kind, *projectId, *token, type);
}

} // namespace

const QList<QString>& siteRecordReviewPaths() {
    static const QList<QString> paths = {QStringLiteral("client-actions-review"), QStringLiteral("client-rfi-schedule"),
                                         QStringLiteral("client-action-tracker"), QStringLiteral("client-snag-list"),
                                         QStringLiteral("trade-snag-list")};
    return paths;
}

// The word may be a path segment or a short form from the type parameter. Case and outer spaces
// are ignored, so " RFIs " gives "rfi". "client-actions-review" matches nothing here and yields
// the fallback.
QString reviewTypeOfWord(const QString& word, const QString& fallback) {
    const QString normal = word.trimmed().toLower();
    if (normal == QLatin1String("client-rfi-schedule") || normal == QLatin1String("rfi") || normal == QLatin1String("rfis")) {
        return QStringLiteral("rfi");
    }
    if (normal == QLatin1String("client-action-tracker") || normal == QLatin1String("action") || normal == QLatin1String("actions")) {
        return QStringLiteral("action");
    }
    if (normal == QLatin1String("client-snag-list") || normal == QLatin1String("snag") || normal == QLatin1String("snags")
        || normal == QLatin1String("snag-list")) {
        return QStringLiteral("snag");
    }
    if (normal == QLatin1String("trade-snag-list") || normal == QLatin1String("trade-snag") || normal == QLatin1String("trade-snags")) {
        return QStringLiteral("trade-snag");
    }
    return fallback;
}

ReadReviewLink readReviewLink(const QString& path, const QList<QPair<QString, QString>>& query) {
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // "/" leaves no segments once empty parts are skipped, so it is read like "/client-review".
    // Segments after "client-review" are ignored.
    if (segments.isEmpty() || segments.first() == QLatin1String("client-review")) {
        // Query form, read in the order the desktop application reads its launch address.
        if (has(query, QStringLiteral("clientReportPack"))) {
            const std::optional<QString> token = singleValue(query, QStringLiteral("clientReportPack"));
            return token ? review(ReviewLinkKind::ReportPack, QString(), *token) : malformed(ReviewLinkKind::ReportPack);
        }
        static const QList<QPair<QString, QString>> siteKeys = {
            {QStringLiteral("clientActionsReview"), QString()},
            {QStringLiteral("clientRfiSchedule"), QStringLiteral("rfi")},
            {QStringLiteral("clientActionTracker"), QStringLiteral("action")},
            {QStringLiteral("clientSnagList"), QStringLiteral("snag")},
            {QStringLiteral("tradeSnagList"), QStringLiteral("trade-snag")},
        };
        // The first key present, in this list's order and not the address's, supplies the project
        // id.
        for (const auto& key : siteKeys) {
            if (!has(query, key.first)) {
                continue;
            }
            QString type;
            // The type is searched for over the whole list again because clientActionsReview comes
            // first and has none: "?clientActionsReview=P&clientSnagList=Q&token=T" gives project
            // P with type "snag".
            for (const auto& typed : siteKeys) {
                if (!typed.second.isEmpty() && has(query, typed.first)) {
                    type = typed.second;
                    break;
                }
            }
            // No typed key is present here, so the type parameter decides; a missing or unknown
            // word leaves the type empty, which means every kind.
            if (type.isEmpty()) {
                type = reviewTypeOfWord(valuesOf(query, QStringLiteral("type")).value(0), QString());
            }
            return withToken(query, ReviewLinkKind::SiteRecords, singleValue(query, key.first), type);
        }
        if (has(query, QStringLiteral("clientReview"))) {
            return withToken(query, ReviewLinkKind::Commercial, singleValue(query, QStringLiteral("clientReview")));
        }
        return {};
    }
    if (segments.size() != 2) {
        return {};
    }
    const QString projectId = segments.at(1).trimmed();
    if (segments.first() == QLatin1String(kCommercialReviewPath)) {
        return withToken(query, ReviewLinkKind::Commercial, projectId.isEmpty() ? std::nullopt : std::optional<QString>(projectId));
    }
    if (siteRecordReviewPaths().contains(segments.first())) {
        // The path's own word wins and the type parameter is only its fallback:
        // "/client-snag-list/P?type=rfi" gives "snag", while "/client-actions-review/P?type=rfi"
        // gives "rfi".
        const QString type = reviewTypeOfWord(segments.first(), reviewTypeOfWord(valuesOf(query, QStringLiteral("type")).value(0), QString()));
        return withToken(query, ReviewLinkKind::SiteRecords, projectId.isEmpty() ? std::nullopt : std::optional<QString>(projectId), type);
    }
    return {};
}

} // namespace corvane::backend::review_pages
