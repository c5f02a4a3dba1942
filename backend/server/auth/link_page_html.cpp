/*
 * Builds the HTML of the password page in its three states: the form, the notice for a link that
 * no longer works, and the confirmation after saving. Each builder picks its wording by link kind,
 * escapes what it inserts and hands the body to page(), which adds the shared frame and style and
 * pairs the result with its Content-Security-Policy. Nothing here checks a token or keeps state
 * between requests; the routes choose which page to send.
 */
#include "link_page_html.h"

#include <QCryptographicHash>

namespace corvane::backend::auth {
namespace {

const QString kStyle = QStringLiteral(
    "body{margin:0;background:#070B1F;color:#0F172A;font:15px/1.5 system-ui,sans-serif}"
    "main{max-width:420px;margin:64px auto;background:#fff;border-radius:14px;padding:28px 32px}"
    "h1{font-size:22px;margin:0 0 8px}p{margin:0 0 16px;color:#334155}"
    "label{display:block;margin:0 0 12px;font-weight:600}"
    "input[type=password]{display:block;box-sizing:border-box;width:100%;margin-top:4px;padding:10px;"
    "border:1px solid #CBD5E1;border-radius:8px;font:inherit}"
    "button{width:100%;padding:11px;border:0;border-radius:8px;background:#6C63FF;color:#fff;font:inherit;font-weight:700}"
    ".error{background:#FFF1F2;border:1px solid #EF4444;color:#991B1B;border-radius:8px;padding:10px;font-weight:600}");

// The browser applies the style element only if its text hashes to this value, so page() must
// insert kStyle unchanged, without even an extra space around it. The hash is computed once, on
// first use. The form, frame and base rules are spelled out because default-src does not cover
// them.
QByteArray policy() {
    static const QByteArray value = [] {
        const QByteArray hash = QCryptographicHash::hash(kStyle.toUtf8(), QCryptographicHash::Sha256).toBase64();
        return "default-src 'none'; style-src 'sha256-" + hash
            + "'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'";
    }();
    return value;
}

// `title` is escaped here but `body` goes in as markup, so callers must escape any outside text
// within it first.
LinkPage page(const QString& title, const QString& body) {
    const QString html = QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                                        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                                        "<meta name=\"referrer\" content=\"no-referrer\">"
                                        "<title>%1 \u00b7 Corvane</title><style>%2</style></head>"
                                        "<body><main><h1>%1</h1>%3</main></body></html>")
                             .arg(title.toHtmlEscaped(), kStyle, body);
    return LinkPage{html.toUtf8(), policy()};
}

// Any kind other than "invite" gets the password reset wording.
bool isInvitation(const QString& kind) {
    return kind == QLatin1String("invite");
}

} // namespace

LinkPage passwordFormPage(const QString& kind, const QString& token, const QString& error) {
    const QString intro = isInvitation(kind)
        ? QStringLiteral("Choose the password for your Corvane account to accept the invitation.")
        : QStringLiteral("Choose a new password for your Corvane account.");
    const QString errorLine =
        error.isEmpty() ? QString() : QStringLiteral("<p class=\"error\" role=\"alert\">%1</p>").arg(error.toHtmlEscaped());
    // savePassword reads these field names, and the action must stay equal to kLinkPagePath. The
    // hidden fields carry the link through the post, so a rejected form can be sent again. All
    // values go into one arg() call: with chained calls, a token containing "%4" would itself be
    // filled in.
    const QString form = QStringLiteral(
        "<p>%1</p>%2<form method=\"post\" action=\"/account/password\">"
        "<input type=\"hidden\" name=\"token\" value=\"%3\"><input type=\"hidden\" name=\"type\" value=\"%4\">"
        "<label>New password<input type=\"password\" name=\"password\" autocomplete=\"new-password\" minlength=\"8\" required></label>"
        "<label>Confirm new password<input type=\"password\" name=\"confirmation\" autocomplete=\"new-password\" minlength=\"8\" required></label>"
        "<button type=\"submit\">Save password</button></form>")
                             .arg(intro.toHtmlEscaped(), errorLine, token.toHtmlEscaped(), kind.toHtmlEscaped());
    return page(isInvitation(kind) ? QStringLiteral("Join your team on Corvane") : QStringLiteral("Create new password"), form);
}

// Also answers requests refused before their link is known; the routes then pass "recovery".
LinkPage spentLinkPage(const QString& kind) {
    const QString advice = isInvitation(kind)
        ? QStringLiteral("This invitation link has already been used or has expired. Ask your Corvane admin to send a fresh invite, "
                         "then open the newest link.")
        : QStringLiteral("This password link has already been used or has expired. Ask for a new reset email in Corvane, then "
                         "open the newest link.");
    return page(QStringLiteral("Password link expired"), QStringLiteral("<p class=\"error\">%1</p>").arg(advice.toHtmlEscaped()));
}

LinkPage passwordSavedPage(const QString& kind) {
    const QString done = isInvitation(kind) ? QStringLiteral("Your password is saved and you have joined the team.")
                                            : QStringLiteral("Your new password is saved.");
    return page(QStringLiteral("Open Corvane and sign in"),
                QStringLiteral("<p>%1 Open Corvane and sign in with your email address and this password.</p>")
                    .arg(done.toHtmlEscaped()));
}

} // namespace corvane::backend::auth
