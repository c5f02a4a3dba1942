/*
 * Builds the three complete HTML pages a review address can be answered with, each paired with the
 * content security policy to send with it. All of them pass through reviewPage, which wraps a body
 * fragment in the shared frame and escapes the title but not the body, so escaping values inside
 * the body is left to the function that builds it. The policy admits the style by its hash, so the
 * style text, the markup directly around it and the policy have to agree.
 */
#include "review_page_html.h"

#include <QCryptographicHash>

namespace corvane::backend::review_pages {
namespace {

// Used twice, as the content of the style element and as the input of the hash in
// reviewPagePolicy, so an edit here changes both together.
const QString kReviewPageStyle = QStringLiteral(
    "body{margin:0;background:#070B1F;color:#0F172A;font:15px/1.5 system-ui,sans-serif}"
    "main{max-width:460px;margin:64px auto;background:#fff;border-radius:14px;padding:28px 32px}"
    "h1{font-size:22px;margin:0 0 8px}p{margin:0 0 16px;color:#334155}"
    ".project{font-size:18px;font-weight:700;color:#0F172A}"
    ".open{display:block;text-align:center;padding:11px;border-radius:8px;background:#6C63FF;color:#fff;"
    "font-weight:700;text-decoration:none}"
    ".hint{font-size:13px;color:#64748B}"
    ".error{background:#FFF1F2;border:1px solid #EF4444;color:#991B1B;border-radius:8px;padding:10px;font-weight:600}");

QByteArray reviewPagePolicy() {
    static const QByteArray value = [] {
        // The hash has to cover exactly the bytes between the style tags; a space or line break
        // added around %2 in reviewPage would make browsers refuse the style.
        const QByteArray hash = QCryptographicHash::hash(kReviewPageStyle.toUtf8(), QCryptographicHash::Sha256).toBase64();
        // form-action, frame-ancestors and base-uri do not fall back to default-src, so each has
        // to be named.
        return "default-src 'none'; style-src 'sha256-" + hash
            + "'; form-action 'none'; frame-ancestors 'none'; base-uri 'none'";
    }();
    return value;
}

// Stored names may hold anything: control characters are dropped before escaping.
QString shownText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        // Line breaks and tabs go too, so "North", a line break and "Wing" show as "NorthWing".
        // The format characters include direction overrides, which can reorder the text displayed
        // around them.
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format) {
            shown.append(c);
        }
    }
    return shown.trimmed().toHtmlEscaped();
}

ReviewPage reviewPage(const QString& title, const QString& body) {
    // All three values go in with one arg call, which does not search inserted text for markers
    // again, so a "%1" or "%3" inside the body stays as it is. Chained calls would replace it.
    const QString html = QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                                        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                                        "<meta name=\"referrer\" content=\"no-referrer\">"
                                        "<meta name=\"robots\" content=\"noindex\">"
                                        "<title>%1 \u00b7 Corvane</title><style>%2</style></head>"
                                        "<body><main><h1>%1</h1>%3</main></body></html>")
                             .arg(title.toHtmlEscaped(), kReviewPageStyle, body);
    return ReviewPage{html.toUtf8(), reviewPagePolicy()};
}

// Kind is tested before type, since reviewType has meaning only for site records. An empty or
// unknown type gets the general sentence at the end. A new type needs a branch here and in
// reviewPurpose, or its page shows the general wording.
QString purposeSentence(const ReviewLink& link) {
    if (link.kind == ReviewLinkKind::ReportPack) {
        return QStringLiteral("This link opens the progress report pack shared with you, to read and download its reports.");
    }
    if (link.kind == ReviewLinkKind::Commercial) {
        return QStringLiteral("This link opens the financial statement shared with you, to review its lines and send your answers.");
    }
    if (link.reviewType == QLatin1String("rfi")) {
        return QStringLiteral("This link opens the RFI schedule shared with you, to answer its open RFIs.");
    }
    if (link.reviewType == QLatin1String("action")) {
        return QStringLiteral("This link opens the action tracker shared with you, to answer its open actions.");
    }
    if (link.reviewType == QLatin1String("snag")) {
        return QStringLiteral("This link opens the snag list shared with you, to check each snag and sign the list off.");
    }
    if (link.reviewType == QLatin1String("trade-snag")) {
        return QStringLiteral("This link opens the snags given to your trade, to report each one as completed.");
    }
    return QStringLiteral("This link opens the project records shared with you for your review.");
}

} // namespace

QString reviewPurpose(const ReviewLink& link) {
    if (link.kind == ReviewLinkKind::ReportPack) {
        return QStringLiteral("Progress report pack");
    }
    if (link.kind == ReviewLinkKind::Commercial) {
        return QStringLiteral("Financial statement review");
    }
    if (link.reviewType == QLatin1String("rfi")) {
        return QStringLiteral("RFI schedule");
    }
    if (link.reviewType == QLatin1String("action")) {
        return QStringLiteral("Action tracker");
    }
    if (link.reviewType == QLatin1String("snag")) {
        return QStringLiteral("Snag list sign-off");
    }
    if (link.reviewType == QLatin1String("trade-snag")) {
        return QStringLiteral("Trade snag list");
    }
    return QStringLiteral("Client review");
}

ReviewPage openReviewPage(const ReviewLink& link, const QString& projectName, const QString& corvaneLink) {
    // Already escaped by shownText, so it goes into the body without a second escape, which would
    // show the entity for "&" instead of the character. A name with nothing left after the filter
    // is empty and becomes "Unnamed project" below.
    const QString project = shownText(projectName);
    // The link is escaped for the href attribute: an "&" between query pairs is written as an
    // entity, and the browser turns it back before it opens the link.
    const QString body =
        QStringLiteral("<p class=\"project\">%1</p><p>%2</p>"
                       "<p><a class=\"open\" href=\"%3\" rel=\"noreferrer\">Open in Corvane</a></p>"
                       "<p class=\"hint\">Nothing opens? Install Corvane on this computer and let it open corvane: links "
                       "(on Linux: scripts/install-link-handler, as its README says), then choose Open in Corvane again.</p>")
            .arg(project.isEmpty() ? QStringLiteral("Unnamed project") : project, purposeSentence(link).toHtmlEscaped(),
                 corvaneLink.toHtmlEscaped());
    return reviewPage(reviewPurpose(link), body);
}

// The caller chooses the HTTP status; the wording for false also answers addresses that are too
// long or malformed, so it names several possible causes.
ReviewPage unusableReviewPage(bool ended) {
    const QString reason = ended
        ? QStringLiteral("This review link has ended. Ask the person who sent it for a new link.")
        : QStringLiteral("This review link is not valid: it may have been replaced or withdrawn, or copied incompletely. "
                         "Ask the person who sent it for a new link.");
    return reviewPage(QStringLiteral("This review link cannot be opened"),
                      QStringLiteral("<p class=\"error\" role=\"alert\">%1</p>").arg(reason.toHtmlEscaped()));
}

ReviewPage noReviewPage() {
    return reviewPage(QStringLiteral("No review here"),
                      QStringLiteral("<p>This address opens no review. Open the review link from your email as it was sent.</p>"));
}

} // namespace corvane::backend::review_pages
