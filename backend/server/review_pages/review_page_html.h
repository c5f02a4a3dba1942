#pragma once

#include "review_link.h"

#include <QByteArray>
#include <QString>

namespace corvane::backend::review_pages {

// A review link's page on the service's own web origin. It runs no script: everything it shows
// from a request or the database is HTML-escaped, and its policy admits only its own style.
struct ReviewPage {
    QByteArray html;
    QByteArray contentSecurityPolicy;
};

// What the link is for, as its page names it ("Snag list sign-off").
QString reviewPurpose(const ReviewLink& link);

// A usable link: the project, what the link is for, and "Open in Corvane" with `corvaneLink`.
ReviewPage openReviewPage(const ReviewLink& link, const QString& projectName, const QString& corvaneLink);
// The link cannot be opened: `ended` says it ran out, else it is not (or no longer) a link.
ReviewPage unusableReviewPage(bool ended);
// The address names no review at all.
ReviewPage noReviewPage();

} // namespace corvane::backend::review_pages
