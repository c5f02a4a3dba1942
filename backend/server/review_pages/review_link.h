#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace corvane::backend::review_pages {

enum class ReviewLinkKind { SiteRecords, Commercial, ReportPack };

// What a mailed review link names, read from its path and query as the desktop application reads
// its launch address.
struct ReviewLink {
    ReviewLinkKind kind = ReviewLinkKind::SiteRecords;
    QString projectId; // empty for a report pack, whose token alone names it
    QString token;
    // Site records: "rfi", "action", "snag", "trade-snag", or empty for a review of every kind.
    QString reviewType;
};

enum class ReviewLinkReading { Review, NoReview, Malformed };

struct ReadReviewLink {
    ReviewLinkReading reading = ReviewLinkReading::NoReview;
    ReviewLink link;
};

// `path` is the request's decoded path, `query` its pairs in order. A link whose id or token is
// blank, or given twice, is Malformed; an address that names no review at all is NoReview.
ReadReviewLink readReviewLink(const QString& path, const QList<QPair<QString, QString>>& query);

// The review type a link's word names ("rfi", "action", "snag", "trade-snag"), else `fallback`.
QString reviewTypeOfWord(const QString& word, const QString& fallback);

// The path segments the review origin answers as site-record reviews ("/client-snag-list/<id>").
const QList<QString>& siteRecordReviewPaths();
inline constexpr char kCommercialReviewPath[] = "client-commercial-review";

} // namespace corvane::backend::review_pages
