#pragma once

#include "review_link.h"

#include <QString>

namespace corvane::backend {
class PgConnection;
}

namespace corvane::backend::review_pages {

enum class ReviewLinkState {
    Usable,
    // No such link: a wrong token, a token of another project, one withdrawn with its records.
    Unknown,
    // A link that was issued for the project and has run out or been ended by a manager.
    Ended,
};

struct ReviewLinkCheck {
    ReviewLinkState state = ReviewLinkState::Unknown;
    // The project's name, for a usable link only.
    QString projectName;
};

// Whether `link`'s token opens what it names. The review pages ask here and nowhere else, and
// this asks the same live-link lookups the review procedures check their callers with, so the
// page and the review it opens agree on every token.
ReviewLinkCheck checkReviewLink(PgConnection& db, const ReviewLink& link);

} // namespace corvane::backend::review_pages
