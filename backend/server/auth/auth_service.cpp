/*
 * Signs accounts up and in, renews sessions, and sends and accepts one-time mailed links. Bodies
 * are checked first; the account work then runs in one transaction, which is undone when its
 * lambda throws, so a refusal that must keep its writes is raised after the commit. Access tokens
 * are signed claims, while refresh tokens, links and PKCE codes are rows found by their SHA-256
 * hash. A link goes through usableLink, then consumeLink, and ends in a session, a PKCE code or a
 * new password. Link mail is written only after its transaction has finished.
 */
#include "auth_service.h"

#include "auth_body_checks.h"
#include "auth_error.h"
#include "auth_schema.h"
#include "jwt.h"
#include "mail_rate_limit.h"
#include "password_hash.h"
#include "pg.h"
#include "service_context.h"
#include "service_schema.h"
#include "service_transaction.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace corvane::backend::auth {
namespace {

// How long after a session began its token alone may change the account's password.
constexpr int kRecentSignInMinutes = 15;

// Unpadded base64url fits into a URL without escapes. 32 bytes become 43 characters, the length
// isLinkToken asks for.
constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// verifyLink and verifyToken refuse a type that is not listed here, so a new kind of link has to
// be added. verifyToken also takes "email", which is a request name and not a stored kind.
const QStringList kLinkKinds = {QStringLiteral("signup"), QStringLiteral("invite"), QStringLiteral("recovery"),
                                QStringLiteral("magiclink"), QStringLiteral("email_change")};

qint64 nowSeconds() {
    return QDateTime::currentSecsSinceEpoch();
}

// One answer for an unknown address and for a wrong password, so the reply does not tell which of
// the two it was.
AuthError invalidCredentials() {
    return AuthError(400, QStringLiteral("invalid_credentials"), QStringLiteral("Invalid login credentials"));
}

// One answer for a missing, spent, expired or wrong-kind link, so the reply does not tell which it
// was.
AuthError linkInvalid() {
    return AuthError(403, QStringLiteral("otp_expired"), QStringLiteral("Token has expired or is invalid"));
}

// PKCE methods as the hosted service accepts them: "s256" (any case) or "plain".
QString challengeMethod(const Json& body) {
    const QString method = bodyText(body, "code_challenge_method").trimmed().toLower();
    const QString challenge = bodyText(body, "code_challenge").trimmed();
    // Without a challenge the method is ignored, even an unsupported one. The empty result tells
    // callers that PKCE is not in use, and they then store no challenge either.
    if (challenge.isEmpty()) {
        return {};
    }
    // A challenge needs its method spelled out: a missing one is refused here too.
    if (method != QLatin1String("s256") && method != QLatin1String("plain")) {
        throw AuthError(400, QStringLiteral("validation_failed"),
                        QStringLiteral("Code challenge method not supported"));
    }
    // An S256 challenge, the unpadded base64url of a 32-byte digest, has exactly 43 characters.
    // The longer range serves "plain", where the challenge is the verifier itself.
    if (challenge.size() < 43 || challenge.size() > 128) {
        throw AuthError(400, QStringLiteral("validation_failed"),
                        QStringLiteral("code challenge has to be between 43 and 128 characters"));
    }
    return method;
}

bool challengeMatches(const QString& verifier, const QString& challenge, const QString& method) {
    // Derives the challenge from the verifier as the client did: unchanged for "plain", otherwise
    // hashed with SHA-256 and encoded as unpadded base64url. Padding would make the lengths differ
    // and no S256 verifier would match.
    const QByteArray expected = method == QLatin1String("plain")
        ? verifier.toUtf8()
        : QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256).toBase64(kBase64Url);
    const QByteArray actual = challenge.toUtf8();
    if (expected.size() != actual.size()) {
        return false;
    }
    // Differences are gathered over the whole length, so the time does not show where the first
    // one lies.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        difference |= static_cast<unsigned char>(expected[i] ^ actual[i]);
    }
    return difference == 0;
}

QString withQuery(const QString& address, const QString& key, const QString& value) {
    QUrl url(address);
    QUrlQuery query(url);
    // An item of the same name already in the address is dropped, so the reader finds one value;
    // the other items stay.
    query.removeAllQueryItems(key);
    // QUrlQuery expects values in encoded form. Encoding first keeps an & inside the value from
    // starting a new item.
    query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

// Puts the pairs into the fragment, replacing one the address already had. Browsers do not send
// the fragment with a request, so session tokens placed there do not reach the target's server
// that way.
QString withFragment(const QString& address, const QList<QPair<QString, QString>>& pairs) {
    QUrl url(address);
    QStringList parts;
    for (const auto& [key, value] : pairs) {
        // Only the value is encoded; the keys are fixed names without reserved characters.
        parts << key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    // The string is already percent-encoded, and StrictMode has it taken as such rather than
    // corrected.
    url.setFragment(parts.join(QLatin1Char('&')), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

// A successor refresh token sealed with a pad only the holder of `spent` can derive (the stored
// hash of `spent` is a different digest), and opened again; tokens are 32 random bytes.
QByteArray successorPad(const QString& spent) {
    // The prefix is what separates this digest from sha256Hex(spent), which stands in the row as
    // token_hash. Without it the stored row alone would yield the pad and so the successor.
    // Changing the text makes successors sealed earlier unreadable.
    return QCryptographicHash::hash("corvane refresh successor\n" + spent.toUtf8(), QCryptographicHash::Sha256);
}

QByteArray sealedSuccessor(const QString& spent, const QByteArray& successor) {
    // Back to the raw bytes: 43 characters become 32, the same length as the SHA-256 pad, so no
    // pad byte is used twice.
    const QByteArray raw = QByteArray::fromBase64(successor, QByteArray::Base64UrlEncoding);
    const QByteArray pad = successorPad(spent);
    QByteArray sealed(raw.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // XOR undoes itself, which is why openedSuccessor runs the same step: 0x5A with pad byte
        // 0x0F gives 0x55, and 0x55 with 0x0F gives 0x5A again.
        sealed[i] = char(raw[i] ^ pad[i % pad.size()]);
    }
    return sealed.toHex();
}

// Reverses sealedSuccessor, given the same spent token. The result is encoded as randomToken
// encodes it, so the client gets the very text whose hash is stored as successor_hash.
QByteArray openedSuccessor(const QString& spent, const QByteArray& sealedHex) {
    const QByteArray sealed = QByteArray::fromHex(sealedHex);
    const QByteArray pad = successorPad(spent);
    QByteArray raw(sealed.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < sealed.size(); ++i) {
        raw[i] = char(sealed[i] ^ pad[i % pad.size()]);
    }
    return raw.toBase64(kBase64Url);
}

// Mailed link tokens are 32 random bytes in base64url; anything else is no link of ours.
bool isLinkToken(const QString& token) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    return pattern.match(token).hasMatch();
}

// The one invitation a link was sent for becomes a membership; the address's other invitations
// wait for their own links.
void acceptInvitation(PgConnection& db, const QString& userId, const QString& invitationId) {
    // Links made without an invitation pass through here and change no membership.
    if (invitationId.isEmpty()) {
        return;
    }
    // to_regprocedure yields null for an unknown function instead of an error. A direct call to a
    // missing one would fail and abort the whole transaction, and with it the opening of the link.
    // "t" is PostgreSQL's text form of true.
    if (db.exec("SELECT to_regprocedure('app_private.accept_workspace_invitation(uuid,uuid)') IS NOT NULL").value(0, 0) == "t") {
        db.exec("SELECT app_private.accept_workspace_invitation($1::uuid, $2::uuid)", {userId.toUtf8(), invitationId.toUtf8()});
    }
}

// The password page's address for a link; without a token the page says the link is spent.
QString linkPageAddress(const QString& page, const QString& token, const QString& kind) {
    QUrl url(page);
    QUrlQuery query;
    if (!token.isEmpty()) {
        query.addQueryItem(QStringLiteral("token"), token);
    }
    // The page is told one of two types: "invite" stays as it is and any other kind is shown as
    // "recovery".
    query.addQueryItem(QStringLiteral("type"), kind == QLatin1String("invite") ? kind : QStringLiteral("recovery"));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

// The words that differ between kinds of mail. sendLinkMail puts the intro into both bodies and
// the button into the HTML one.
struct MailText {
    QString subject;
    QString intro;
    QString button;
};

MailText mailTextFor(const QString& kind) {
    if (kind == QLatin1String("recovery")) {
        return {QStringLiteral("Reset your Corvane password"),
                QStringLiteral("Someone asked to reset the password of your Corvane account. Open the link "
                               "below to choose a new password. If it was not you, ignore this mail."),
                QStringLiteral("Reset password")};
    }
    if (kind == QLatin1String("email_change")) {
        return {QStringLiteral("Confirm your new Corvane email address"),
                QStringLiteral("Open the link below to confirm this address for your Corvane login."),
                QStringLiteral("Confirm email address")};
    }
    if (kind == QLatin1String("magiclink")) {
        return {QStringLiteral("Your Corvane sign-in link"),
                QStringLiteral("Open the link below to sign in to Corvane."), QStringLiteral("Sign in")};
    }
    // The wording for "signup". "invite" would land here as well, but the invite route writes its
    // own text and does not go through sendLinkMail.
    return {QStringLiteral("Confirm your Corvane account"),
            QStringLiteral("Open the link below to confirm your email address and finish setting up Corvane."),
            QStringLiteral("Confirm account")};
}

// The schema's own procedures, when the migrations that define them have run.
bool hasProcedure(PgConnection& db, const char* signature) {
    // The signature includes the argument types, so a function of the same name with other
    // arguments does not count.
    return db.exec("SELECT to_regprocedure($1) IS NOT NULL", {QByteArray(signature)}).value(0, 0) == "t";
}

bool hasPendingInvitation(PgConnection& db, const QString& email) {
    // The order of the two halves matters: calling the function where it does not exist would
    // raise an error and abort the caller's transaction.
    return hasProcedure(db, "app_private.has_pending_invitation(text)")
        && db.exec("SELECT app_private.has_pending_invitation($1)", {email.toUtf8()}).value(0, 0) == "t";
}

// The invitation an invited address's sign-up waits for, "" when none.
QString signUpInvitation(PgConnection& db, const QString& email) {
    if (!hasProcedure(db, "app_private.signup_invitation(text)")) {
        return {};
    }
    const PgResult found = db.exec("SELECT app_private.signup_invitation($1)::text", {email.toUtf8()});
    // A null result becomes "", which createLink stores as a link without an invitation.
    return found.isNull(0, 0) ? QString() : found.text(0, 0);
}

void createSignUpWorkspace(PgConnection& db, const QString& userId) {
    // Where the function is missing, the sign-up goes on and creates just the account.
    if (hasProcedure(db, "app_private.create_signup_workspace(uuid)")) {
        db.exec("SELECT app_private.create_signup_workspace($1::uuid)", {userId.toUtf8()});
    }
}

} // namespace

// Lookups compare lower(email) with a parameter, so an address has to pass through here first. One
// with a capital letter left in it would match no row.
QString normalisedEmail(const QString& email) {
    return email.trimmed().toLower();
}

bool isValidEmail(const QString& email) {
    // A rough shape test: one @, no white space, and a dot in the part after it with text on both
    // sides. A bare host name without a dot fails.
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    return email.size() <= 255 && pattern.match(email).hasMatch();
}

// Gives 64 lower-case hex digits, the form kept in token_hash and code_hash. Callers hash the
// token's base64url text, not its raw bytes; hashing the bytes in one place would make the lookups
// miss.
QString sha256Hex(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

QByteArray randomToken(int bytes) {
    // fillRange writes whole 32-bit words, so the buffer is rounded up to a multiple of 4 and cut
    // afterwards: 32 bytes stay 32, while 30 are filled as 32 and truncated.
    QByteArray raw(((bytes + 3) / 4) * 4, Qt::Uninitialized);
    // system() draws on the operating system's generator. A seeded generator would make tokens
    // predictable.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), raw.size() / 4);
    raw.truncate(bytes);
    return raw.toBase64(kBase64Url);
}

AuthService::AuthService(ServiceContext& context)
    : m_context(context),
      m_settings(AuthSettings::get(context)),
      m_outbox(outboxFolder(context.config().dataDir)) {}

AuthService& AuthService::instance(ServiceContext& context) {
    // Built by the first call, once even when several threads arrive together, and tied to that
    // call's context. A different context passed later has no effect, and the first one must
    // outlive the service.
    static AuthService service(context);
    return service;
}

void AuthService::ensureSchema() {
    applyServiceSchema(m_context.database(), "auth", kAuthSchemaSql);
    storeMailRateLimits(m_context.database(), MailRateLimits::fromEnvironment([](const char* name) { return qEnvironmentVariable(name); }));
}

// Reads through the caller's connection, so it sees rows the open transaction has just written.
// The id must be a well-formed uuid, since the cast raises a database error for other text; an
// unknown uuid gives the 404.
Json AuthService::userJson(PgConnection& db, const QString& userId) {
    const PgResult result = db.exec(
        "SELECT corvane_internal.auth_user_json(u)::text FROM auth.users u WHERE u.id = $1::uuid",
        {userId.toUtf8()});
    if (result.rows() == 0) {
        throw AuthError(404, QStringLiteral("user_not_found"), QStringLiteral("User not found"));
    }
    return json::parse(result.value(0, 0));
}

// Opens a session with its first refresh token and returns the sign-in reply. It has to run inside
// the caller's transaction, so that a later failure leaves neither a session nor a token.
Json AuthService::issueSession(PgConnection& db, const QString& userId, const QString& method) {
    const PgResult session = db.exec(
        "INSERT INTO corvane_internal.auth_sessions (user_id, method) VALUES ($1::uuid, $2) RETURNING id::text",
        {userId.toUtf8(), method.toUtf8()});
    const QString sessionId = session.text(0, 0);
    const QByteArray refreshToken = randomToken();
    // The row gets the hash alone. The token itself leaves in the reply and cannot be read back
    // from this row.
    db.exec("INSERT INTO corvane_internal.auth_refresh_tokens (token_hash, session_id, user_id)"
            " VALUES ($1, $2::uuid, $3::uuid)",
            {sha256Hex(refreshToken).toUtf8(), sessionId.toUtf8(), userId.toUtf8()});

    return sessionReply(db, userId, sessionId, method, refreshToken);
}

// Builds the reply that issueSession and refreshGrant share. It stores nothing: the session and
// the hash of refreshToken must already be in place or be written in the same transaction.
Json AuthService::sessionReply(PgConnection& db, const QString& userId, const QString& sessionId, const QString& method,
                               const QByteArray& refreshToken) {
    const Json user = userJson(db, userId);
    const qint64 issuedAt = nowSeconds();
    // With a lifetime of 3600 seconds, a token issued at 1000 expires at 4600. The reply repeats
    // this value as expires_at, so the client need not decode the token.
    const qint64 expiresAt = issuedAt + m_settings.accessTokenSeconds;
    // The account's fields are copied in at signing, so a changed address or changed metadata
    // shows up in the claims only with the next token.
    const Json claims = {{"aud", "authenticated"},
                         {"exp", expiresAt},
                         {"iat", issuedAt},
                         {"iss", (m_settings.publicUrl + QStringLiteral("/auth/v1")).toStdString()},
                         {"sub", userId.toStdString()},
                         {"email", user.value("email", std::string())},
                         {"phone", user.value("phone", std::string())},
                         {"app_metadata", user.value("app_metadata", Json::object())},
                         {"user_metadata", user.value("user_metadata", Json::object())},
                         {"role", "authenticated"},
                         {"aal", "aal1"},
                         {"amr", Json::array({Json{{"method", method.toStdString()}, {"timestamp", issuedAt}}})},
                         {"session_id", sessionId.toStdString()},
                         {"is_anonymous", false}};
    return Json{{"access_token", m_context.signToken(claims).toStdString()},
                {"token_type", "bearer"},
                {"expires_in", m_settings.accessTokenSeconds},
                {"expires_at", expiresAt},
                {"refresh_token", refreshToken.toStdString()},
                {"user", user}};
}

QString AuthService::createLink(PgConnection& db, const QString& userId, const QString& kind,
                                const QString& redirectTo, const QString& challenge, const QString& method,
                                const QString& invitationId) {
    // A new link of a kind retires the older ones, so only the newest mail works; invitations of
    // different companies each keep their own newest link.
    const PgParam invitation = invitationId.isEmpty() ? PgParam() : PgParam(invitationId.toUtf8());
    // IS NOT DISTINCT FROM treats null as equal to null, so links without an invitation retire one
    // another. With a plain = the comparison would be null and the older ones would stay open.
    db.exec("UPDATE corvane_internal.auth_links SET used_at = now()"
            " WHERE user_id = $1::uuid AND kind = $2 AND used_at IS NULL AND invitation_id IS NOT DISTINCT FROM $3::uuid",
            {userId.toUtf8(), kind.toUtf8(), invitation});
    const QByteArray token = randomToken();
    // Checked before it is stored or mailed, so both places hold the same accepted target.
    const QString redirect = m_settings.safeRedirect(redirectTo);
    // The plain token goes into the returned address only. Empty challenge values become null, and
    // usableLink turns them back into "". The expiry is counted by the database clock, the same
    // one usableLink compares it with.
    db.exec("INSERT INTO corvane_internal.auth_links"
            " (token_hash, user_id, kind, redirect_to, code_challenge, code_challenge_method, expires_at, invitation_id)"
            " VALUES ($1, $2::uuid, $3, $4, $5, $6, now() + make_interval(secs => $7::int), $8::uuid)",
            {sha256Hex(token).toUtf8(), userId.toUtf8(), kind.toUtf8(), redirect.toUtf8(),
             challenge.isEmpty() ? PgParam() : PgParam(challenge.toUtf8()),
             method.isEmpty() ? PgParam() : PgParam(method.toUtf8()),
             QByteArray::number(kind == QLatin1String("invite") ? m_settings.invitationLifetimeSeconds
                                                                 : m_settings.linkLifetimeSeconds),
             invitation});
    QUrl url(m_settings.publicUrl + QStringLiteral("/auth/v1/verify"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("token"), QString::fromLatin1(token));
    query.addQueryItem(QStringLiteral("type"), kind);
    // Encoded beforehand so that a target with a query of its own, such as ?a=1&b=2, stays one
    // value and does not spill b into this query.
    query.addQueryItem(QStringLiteral("redirect_to"), QString::fromLatin1(QUrl::toPercentEncoding(redirect)));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

void AuthService::sendLinkMail(const QString& to, const QString& kind, const QString& link) {
    const MailText words = mailTextFor(kind);
    // Whole minutes, rounded down: 3600 seconds read as 60, 90 as 1. Invitations live for
    // invitationLifetimeSeconds instead, so this text would state the wrong time for them.
    const QString minutes = QString::number(m_settings.linkLifetimeSeconds / 60);
    OutgoingMail mail;
    mail.to = to;
    mail.kind = kind;
    mail.subject = words.subject;
    mail.textBody = words.intro + QStringLiteral("\n\n") + link + QStringLiteral("\n\nThe link works once and expires in ")
        + minutes + QStringLiteral(" minutes.\n");
    // One substitution pass: a link's own "%2F" escapes must not be read as placeholders.
    mail.htmlBody = QStringLiteral("<p>%1</p><p><a href=\"%2\">%3</a></p><p>The link works once and expires in %4 minutes.</p>")
                        .arg(words.intro.toHtmlEscaped(), link.toHtmlEscaped(), words.button.toHtmlEscaped(), minutes);
    m_outbox.write(mail);
}

// Refuses bad input first, then counts the attempt, hashes the password and creates the account in
// one transaction. The reply is a session when the account is confirmed at once, and otherwise the
// plain user.
Json AuthService::signUp(const Json& body, const QString& redirectTo, const QString& source) {
    const QString email = normalisedEmail(bodyText(body, "email"));
    const QString password = bodyText(body, "password");
    if (email.isEmpty()) {
        throw AuthError(422, QStringLiteral("validation_failed"), QStringLiteral("Signup requires a valid email"));
    }
    checkEmail(email);
    if (password.isEmpty()) {
        throw AuthError(422, QStringLiteral("validation_failed"), QStringLiteral("Signup requires a valid password"));
    }
    checkPasswordStrength(password, m_settings.minimumPasswordLength);
    // Every account comes with a company and mail allowances of its own.
    countSignUp(m_context.database(), source);
    const Json data = json::object(json::member(body, "data"));
    // Checked before the hashing and before an account exists. The method is empty exactly when
    // there is no challenge, so the link stores both or neither.
    const QString method = challengeMethod(body);
    const QString challenge = method.isEmpty() ? QString() : bodyText(body, "code_challenge").trimmed();
    // Hashed before the transaction opens, so this work does not lengthen it.
    const QByteArray hash = hashPassword(password);

    QString confirmationLink;
    Json answer = inServiceTransaction(m_context.database(), [&](PgConnection& db) {
        // An address a company has invited joins that company instead of getting one of its own;
        // joining needs proof of the mailbox, so such a sign-up always waits for the mailed link.
        const bool invited = hasPendingInvitation(db, email);
        // Both conditions must hold: with confirmation switched off, an uninvited address gets a
        // session now, while an invited one still has to open its link.
        const bool confirmNow = !m_settings.requireEmailConfirmation && !invited;
        const PgResult existing = db.exec("SELECT 1 FROM auth.users WHERE lower(email) = $1", {email.toUtf8()});
        if (existing.rows() > 0) {
            throw AuthError(422, QStringLiteral("user_already_exists"), QStringLiteral("User already registered"));
        }
        // One flag drives three columns. An account confirmed now gets its confirmation and
        // sign-in times; a waiting one gets confirmation_sent_at alone.
        const PgResult inserted = db.exec(
            "INSERT INTO auth.users (email, encrypted_password, raw_user_meta_data, raw_app_meta_data,"
            " email_confirmed_at, confirmation_sent_at, last_sign_in_at)"
            " VALUES ($1, $2, $3::jsonb, '{\"provider\":\"email\",\"providers\":[\"email\"]}'::jsonb,"
            " CASE WHEN $4::boolean THEN now() END, CASE WHEN $4::boolean THEN NULL ELSE now() END,"
            " CASE WHEN $4::boolean THEN now() END)"
            " RETURNING id::text",
            {email.toUtf8(), hash, json::dumpBytes(data), confirmNow ? "true" : "false"});
        const QString userId = inserted.text(0, 0);
        // The account's own company, in this transaction so that a failure leaves neither.
        if (!invited) {
            createSignUpWorkspace(db, userId);
        }
        if (confirmNow) {
            // Issued in the same transaction that inserted the account, so the new session can
            // refer to a row not yet committed.
            return issueSession(db, userId, QStringLiteral("password"));
        }
        // Kept in a variable outside the lambda, because the mail must wait until the link's row
        // is committed.
        confirmationLink = createLink(db, userId, QStringLiteral("signup"), redirectTo, challenge, method,
                                      invited ? signUpInvitation(db, email) : QString());
        return userJson(db, userId);
    });
    // Empty when the account was confirmed at once. A failed transaction throws past this point,
    // so no mail is written for an account that was not stored.
    if (!confirmationLink.isEmpty()) {
        sendLinkMail(email, QStringLiteral("signup"), confirmationLink);
    }
    return answer;
}

// Checks a password and opens a session. Failures are counted by address and source together, and
// the count is asked before the database is touched, so a throttled caller costs no query and no
// hashing.
Json AuthService::passwordGrant(const Json& body, const QString& source) {
    const QString email = normalisedEmail(bodyText(body, "email"));
    const QString password = bodyText(body, "password");
    if (email.isEmpty() || password.isEmpty()) {
        throw AuthError(400, QStringLiteral("validation_failed"),
                        QStringLiteral("A valid email or phone number and password are required"));
    }
    if (m_throttle.secondsToWait(email, source, nowSeconds()) > 0) {
        throw AuthError(429, QStringLiteral("over_request_rate_limit"), QStringLiteral("Request rate limit reached"));
    }
    return inServiceTransaction(m_context.database(), [&](PgConnection& db) {
        const PgResult found = db.exec(
            "SELECT id::text, encrypted_password, email_confirmed_at IS NOT NULL,"
            " coalesce(banned_until > now(), false) OR deleted_at IS NOT NULL"
            " FROM auth.users WHERE lower(email) = $1",
            {email.toUtf8()});
        if (found.rows() == 0) {
            // There is no stored hash to verify here, and this call takes that step's place.
            // Without it an unknown address would be answered sooner than a wrong password.
            spendVerificationTime(password);
            m_throttle.recordFailure(email, source, nowSeconds());
            throw invalidCredentials();
        }
        if (!verifyPassword(password, found.value(0, 1))) {
            // Recorded in the throttle and not through `db`, so the rollback caused by the throw
            // does not undo the count.
            m_throttle.recordFailure(email, source, nowSeconds());
            throw invalidCredentials();
        }
        // The password was right, so a refusal below for an unconfirmed or banned account is not
        // counted as a failure.
        m_throttle.recordSuccess(email, source);
        // This and the ban are tested after the password, so the account's state is told only to
        // someone who knows it.
        if (found.value(0, 2) != "t") {
            throw AuthError(400, QStringLiteral("email_not_confirmed"), QStringLiteral("Email not confirmed"));
        }
        if (found.value(0, 3) == "t") {
            throw AuthError(400, QStringLiteral("user_banned"), QStringLiteral("User is banned"));
        }
        const QString userId = found.text(0, 0);
        db.exec("UPDATE auth.users SET last_sign_in_at = now() WHERE id = $1::uuid", {userId.toUtf8()});
        return issueSession(db, userId, QStringLiteral("password"));
    });
}

// Exchanges a refresh token for its successor within the same session. An unspent token gets a new
// one, a token spent moments ago may get its successor again, and any other spent token ends the
// session. In the reply each token counts by its hash, so the client must send it back unchanged.
Json AuthService::refreshGrant(const Json& body) {
    const QString token = bodyText(body, "refresh_token").trimmed();
    if (token.isEmpty()) {
        throw AuthError(400, QStringLiteral("validation_failed"), QStringLiteral("refresh_token required"));
    }
    const QString tokenHash = sha256Hex(token.toUtf8());
    // Reuse is answered after the transaction so that revoking the session sticks.
    bool reused = false;
    Json answer = inServiceTransaction(m_context.database(), [&](PgConnection& db) -> Json {
        // Locked, so two refreshes of one token run one after the other: the second finds the
        // token spent and its successor active.
        const PgResult found = db.exec(
            "SELECT t.session_id::text, t.user_id::text, t.used_at IS NOT NULL, s.revoked_at IS NOT NULL,"
            " coalesce(u.banned_until > now(), false) OR u.deleted_at IS NOT NULL,"
            " t.used_at > now() - make_interval(secs => $2::int)"
            "   AND EXISTS (SELECT 1 FROM corvane_internal.auth_refresh_tokens n"
            "               WHERE n.token_hash = t.successor_hash AND n.used_at IS NULL),"
            " coalesce(t.successor_sealed, '')"
            " FROM corvane_internal.auth_refresh_tokens t"
            " JOIN corvane_internal.auth_sessions s ON s.id = t.session_id"
            " JOIN auth.users u ON u.id = t.user_id"
            " WHERE t.token_hash = $1 FOR UPDATE OF t, s",
            {tokenHash.toUtf8(), QByteArray::number(m_settings.refreshReuseSeconds)});
        // An unknown token, a revoked session and a banned or deleted account share one answer.
        // Once reuse has ended a session, even its active token is refused here.
        if (found.rows() == 0 || found.value(0, 3) == "t" || found.value(0, 4) == "t") {
            throw AuthError(400, QStringLiteral("refresh_token_not_found"),
                            QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
        }
        const QString sessionId = found.text(0, 0);
        const QString userId = found.text(0, 1);
        // The session row is already locked by the query above, so this reads the same session
        // that will be updated.
        const PgResult method = db.exec(
            "SELECT method FROM corvane_internal.auth_sessions WHERE id = $1::uuid", {sessionId.toUtf8()});
        if (found.value(0, 2) == "t") {
            // With a reuse interval of 10 seconds: A was exchanged for B at second 100. A again at
            // 105 returns B if B is unspent; if B has already been exchanged, or A comes at 111,
            // the session ends. A row without a sealed successor cannot be answered either and
            // takes the same path.
            if (found.value(0, 5) == "t" && !found.value(0, 6).isEmpty()) {
                // The immediate parent of the active token, back within the reuse interval: the
                // same refresh again (two windows, a retry after a lost reply). It gets the
                // session as it is now, with the active token.
                return sessionReply(db, userId, sessionId, method.text(0, 0), openedSuccessor(token, found.value(0, 6)));
            }
            // Any other spent token coming back means it was copied: end the whole session.
            db.exec("UPDATE corvane_internal.auth_sessions SET revoked_at = now() WHERE id = $1::uuid",
                    {sessionId.toUtf8()});
            reused = true;
            return Json();
        }
        // Spending the old token and storing the new one belong to one transaction. If a step
        // fails, the old token is still unspent and the client can try again.
        const QByteArray next = randomToken();
        db.exec("UPDATE corvane_internal.auth_refresh_tokens SET used_at = now(), successor_hash = $2, successor_sealed = $3"
                " WHERE token_hash = $1",
                {tokenHash.toUtf8(), sha256Hex(next).toUtf8(), sealedSuccessor(token, next)});
        // Moves refreshed_at and leaves created_at alone. updateUser measures a recent sign-in by
        // created_at, so refreshing must not make an old session look new.
        db.exec("UPDATE corvane_internal.auth_sessions SET refreshed_at = now() WHERE id = $1::uuid",
                {sessionId.toUtf8()});
        db.exec("INSERT INTO corvane_internal.auth_refresh_tokens (token_hash, session_id, user_id)"
                " VALUES ($1, $2::uuid, $3::uuid)",
                {sha256Hex(next).toUtf8(), sessionId.toUtf8(), userId.toUtf8()});
        // The new access token keeps the session; issueSession would open another one.
        return sessionReply(db, userId, sessionId, method.text(0, 0), next);
    });
    // Reached with the revocation already committed; `answer` is then an empty value that is not
    // sent.
    if (reused) {
        throw AuthError(400, QStringLiteral("refresh_token_already_used"),
                        QStringLiteral("Invalid Refresh Token: Already Used"));
    }
    return answer;
}

// Exchanges the code from verifyLink's redirect for a session. The client must also send the
// verifier behind the challenge it gave when it asked for the mail, so the code alone is not
// enough.
Json AuthService::pkceGrant(const Json& body) {
    const QString code = bodyText(body, "auth_code").trimmed();
    const QString verifier = bodyText(body, "code_verifier").trimmed();
    if (code.isEmpty() || verifier.isEmpty()) {
        throw AuthError(400, QStringLiteral("validation_failed"),
                        QStringLiteral("invalid request: both auth code and code verifier should be non-empty"));
    }
    // A code gets one try: the refusal is raised after the commit that spends it.
    std::optional<AuthError> refusal;
    Json answer = inServiceTransaction(m_context.database(), [&](PgConnection& db) -> Json {
        const QByteArray codeHash = sha256Hex(code.toUtf8()).toUtf8();
        // The row lock makes two exchanges of one code run in turn: the second finds used_at set
        // and gets the 404.
        const PgResult found = db.exec(
            "SELECT user_id::text, kind, code_challenge, code_challenge_method, used_at IS NOT NULL,"
            " expires_at <= now() FROM corvane_internal.auth_pkce_codes WHERE code_hash = $1 FOR UPDATE",
            {codeHash});
        // Thrown directly, since nothing has been written yet that would have to be kept.
        if (found.rows() == 0 || found.value(0, 4) == "t") {
            throw AuthError(404, QStringLiteral("flow_state_not_found"),
                            QStringLiteral("invalid flow state, no valid flow state found"));
        }
        db.exec("UPDATE corvane_internal.auth_pkce_codes SET used_at = now() WHERE code_hash = $1", {codeHash});
        if (found.value(0, 5) == "t") {
            // Returned with a refusal and not thrown, or the rollback would make the code unspent
            // again. The wrong verifier below is handled the same way.
            refusal = AuthError(400, QStringLiteral("flow_state_expired"),
                                QStringLiteral("invalid flow state, flow state has expired"));
            return Json();
        }
        if (!challengeMatches(verifier, found.text(0, 2), found.text(0, 3))) {
            refusal = AuthError(403, QStringLiteral("bad_code_verifier"),
                                QStringLiteral("code challenge does not match previously saved code verifier"));
            return Json();
        }
        const QString userId = found.text(0, 0);
        db.exec("UPDATE auth.users SET last_sign_in_at = now() WHERE id = $1::uuid", {userId.toUtf8()});
        // The name goes into the session row and from there into the amr claim: "otp" after a
        // recovery link, "email/signup" after any other kind.
        return issueSession(db, userId, found.text(0, 1) == QLatin1String("recovery") ? QStringLiteral("otp")
                                                                                      : QStringLiteral("email/signup"));
    });
    if (refusal) {
        throw *refusal;
    }
    return answer;
}

// Mails a recovery link when the address has an account. Nothing is returned, so the route's reply
// is the same either way.
void AuthService::recover(const Json& body, const QString& redirectTo, const QString& source) {
    const QString email = normalisedEmail(bodyText(body, "email"));
    if (email.isEmpty()) {
        throw AuthError(422, QStringLiteral("validation_failed"), QStringLiteral("Password recovery requires an email"));
    }
    checkEmail(email);
    // Counted whether or not the address has an account, so the limit tells nothing of that.
    countAuthMail(m_context.database(), QStringLiteral("recovery"), email, source);
    const QString method = challengeMethod(body);
    const QString challenge = method.isEmpty() ? QString() : bodyText(body, "code_challenge").trimmed();
    QString link;
    inServiceTransaction(m_context.database(), [&](PgConnection& db) {
        const PgResult found = db.exec(
            "SELECT id::text FROM auth.users WHERE lower(email) = $1 AND deleted_at IS NULL", {email.toUtf8()});
        if (found.rows() == 0) {
            // Leaves `link` empty, and that alone is what stops the mail below.
            return;
        }
        const QString userId = found.text(0, 0);
        db.exec("UPDATE auth.users SET recovery_sent_at = now() WHERE id = $1::uuid", {userId.toUtf8()});
        link = createLink(db, userId, QStringLiteral("recovery"), redirectTo, challenge, method);
    });
    // Sent after the commit, so the link in the mail can be opened as soon as it arrives.
    if (!link.isEmpty()) {
        sendLinkMail(email, QStringLiteral("recovery"), link);
    }
}

// Looks a link up and locks its row, but does not spend it. linkUsable just asks, while
// consumeLink goes on to spend. With the lock, the second of two simultaneous visits waits and
// then sees the link as used.
std::optional<AuthService::ConsumedLink> AuthService::usableLink(PgConnection& db, const QString& tokenHash,
                                                                 const QString& type) {
    const PgResult found = db.exec(
        "SELECT user_id::text, kind, coalesce(redirect_to, ''), coalesce(code_challenge, ''),"
        " coalesce(code_challenge_method, ''), used_at IS NOT NULL OR expires_at <= now(), coalesce(invitation_id::text, '')"
        " FROM corvane_internal.auth_links WHERE token_hash = $1 FOR UPDATE",
        {tokenHash.toUtf8()});
    // "email" is the generic name clients use for sign-up and invitation confirmations.
    const bool kindMatches = found.rows() > 0
        && (found.text(0, 1) == type
            || (type == QLatin1String("email")
                && (found.text(0, 1) == QLatin1String("signup") || found.text(0, 1) == QLatin1String("invite"))));
    // With no row found kindMatches is already false, so the used-or-expired column is read only
    // when a row exists. A link counts as expired from the very moment expires_at is reached.
    if (!kindMatches || found.value(0, 5) == "t") {
        return std::nullopt;
    }
    return ConsumedLink{found.text(0, 0), found.text(0, 1), found.text(0, 2),
                        found.text(0, 3), found.text(0, 4), found.text(0, 6)};
}

// Spends a link and draws the consequences of its having been opened: the address moves, the
// account may be handed over, an invitation is accepted or held, and the mailbox is recorded as
// proven. The order of these steps matters. The caller's transaction holds them together, so a
// later failure leaves the link unspent.
AuthService::ConsumedLink AuthService::consumeLink(PgConnection& db, const QString& tokenHash, const QString& type) {
    const std::optional<ConsumedLink> usable = usableLink(db, tokenHash, type);
    if (!usable) {
        throw linkInvalid();
    }
    const ConsumedLink link = *usable;
    db.exec("UPDATE corvane_internal.auth_links SET used_at = now() WHERE token_hash = $1", {tokenHash.toUtf8()});
    // Has to come before the proof check, which looks at the account's current address. The null
    // test matters when the change has been withdrawn meanwhile, as adminUpdateUser does: the
    // update would otherwise empty the address.
    if (link.kind == QLatin1String("email_change")) {
        db.exec("UPDATE auth.users SET email = email_change, email_change = NULL, updated_at = now()"
                " WHERE id = $1::uuid AND email_change IS NOT NULL",
                {link.userId.toUtf8()});
    }
    // Counts only a proof of the address the account has now, not one of an earlier address. It
    // must be read before the insert further down, which would make it true for each link.
    const bool provenBefore = db.exec("SELECT 1 FROM corvane_internal.auth_mailbox_proofs p JOIN auth.users u"
                                      " ON u.id = p.user_id AND lower(u.email) = p.email WHERE p.user_id = $1::uuid",
                                      {link.userId.toUtf8()})
                                  .rows() > 0;
    const PgParam invitation = link.invitationId.isEmpty() ? PgParam() : PgParam(link.invitationId.toUtf8());
    // Marks the account as waiting for a password and holds the invitation until then. Repeated
    // calls merge: a held {A} with B becomes {A,B}, and A once more changes nothing. The kind
    // "invite" is kept once set. passwordWasSet removes the mark.
    const auto awaitPassword = [&](const QString& kind) {
        db.exec("INSERT INTO corvane_internal.auth_password_required AS r (user_id, kind, invitation_ids)"
                " VALUES ($1::uuid, $2, CASE WHEN $3::uuid IS NULL THEN '{}'::uuid[] ELSE ARRAY[$3::uuid] END)"
                " ON CONFLICT (user_id) DO UPDATE SET"
                " kind = CASE WHEN r.kind = 'invite' THEN 'invite' ELSE excluded.kind END,"
                " invitation_ids = ARRAY(SELECT DISTINCT unnest(r.invitation_ids || excluded.invitation_ids))",
                {link.userId.toUtf8(), kind.toUtf8(), invitation});
    };
    // Read before awaitPassword can add a row, so it tells of an earlier link's handover and not
    // of this one.
    const bool awaitingPassword = db.exec("SELECT 1 FROM corvane_internal.auth_password_required WHERE user_id = $1::uuid",
                                          {link.userId.toUtf8()})
                                      .rows() > 0;
    // The cases in short: invite or recovery for an unproven address hands the account over;
    // invite for a proven one still without its password is held; any other invite, and each
    // signup, accepts its invitation now. A recovery for a proven address, a magiclink and an
    // email_change take no branch.
    if (!provenBefore && (link.kind == QLatin1String("invite") || link.kind == QLatin1String("recovery"))) {
        // Whoever set this account up never showed they hold the address (a local sign-up is
        // confirmed at once), and the address's owner just did: the account is theirs now. Its
        // sessions and password go; an invitation is accepted once the owner has set a password.
        db.exec("UPDATE corvane_internal.auth_sessions SET revoked_at = now() WHERE user_id = $1::uuid AND revoked_at IS NULL",
                {link.userId.toUtf8()});
        db.exec("UPDATE auth.users SET encrypted_password = NULL, updated_at = now() WHERE id = $1::uuid",
                {link.userId.toUtf8()});
        awaitPassword(link.kind);
    } else if (link.kind == QLatin1String("invite") && awaitingPassword) {
        // Handed over by an earlier link and still without the owner's password: this invitation
        // waits for it too.
        awaitPassword(link.kind);
    } else if (link.kind == QLatin1String("invite") || link.kind == QLatin1String("signup")) {
        // The account already proved this mailbox, or proves it now with its sign-up link: the
        // invitation the link was sent for becomes a membership.
        acceptInvitation(db, link.userId, link.invitationId);
    }
    // Opening a mailed link proves the address.
    db.exec("INSERT INTO corvane_internal.auth_mailbox_proofs (user_id, email)"
            " SELECT id, lower(email) FROM auth.users WHERE id = $1::uuid AND email IS NOT NULL ON CONFLICT DO NOTHING",
            {link.userId.toUtf8()});
    // The operator setting names an address; its holder is an administrator once the mailbox is proven.
    db.exec("SELECT app_private.apply_platform_operator()");
    // The coalesce keeps an earlier confirmation time, while the sign-in time moves with each
    // opened link.
    db.exec("UPDATE auth.users SET email_confirmed_at = coalesce(email_confirmed_at, now()),"
            " last_sign_in_at = now(), updated_at = now() WHERE id = $1::uuid",
            {link.userId.toUtf8()});
    // Goes back with the kind, target and challenge as stored, which decide how verifyLink ends.
    return link;
}

// To be called in the transaction that stores a new password. It releases the invitations
// awaitPassword held back; for an account that was not waiting it does nothing.
void AuthService::passwordWasSet(PgConnection& db, const QString& userId) {
    // Deleting and reading in one statement means that a second call finds no row, so the held
    // invitations are released once.
    const PgResult handedOver = db.exec(
        "DELETE FROM corvane_internal.auth_password_required WHERE user_id = $1::uuid"
        " RETURNING array_to_string(invitation_ids, ',')",
        {userId.toUtf8()});
    if (handedOver.rows() == 0) {
        return;
    }
    // The ids arrive as "A,B". An empty array arrives as "", which SkipEmptyParts turns into no
    // round at all instead of one with an empty id.
    for (const QString& invitationId : handedOver.text(0, 0).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        acceptInvitation(db, userId, invitationId);
    }
}

// Tells whether a link would still open, without spending it. The lock ends with this transaction,
// so the answer can be out of date a moment later; finishLinkWithPassword therefore checks again.
bool AuthService::linkUsable(const QString& token, const QString& type) {
    // Text of the wrong shape cannot be a token, so it is turned away without a query.
    if (!isLinkToken(token)) {
        return false;
    }
    return inServiceTransaction(m_context.database(), [&](PgConnection& db) {
        return usableLink(db, sha256Hex(token.toUtf8()), type).has_value();
    });
}

// Spends an invitation or recovery link together with the new password. This is the second half of
// a visit that verifyLink sent to the link page with the link unspent.
void AuthService::finishLinkWithPassword(const QString& token, const QString& type, const QString& password) {
    if (!isLinkToken(token) || (type != QLatin1String("invite") && type != QLatin1String("recovery"))) {
        throw linkInvalid();
    }
    // Checked before the link is touched, so a password that is too short leaves it usable for
    // another try.
    checkPasswordStrength(password, m_settings.minimumPasswordLength);
    const QByteArray hash = hashPassword(password);
    inServiceTransaction(m_context.database(), [&](PgConnection& db) {
        // Must come first: for an unproven address it clears the old password and marks the
        // account as waiting. The new password is stored next, and passwordWasSet then takes the
        // mark away and accepts what was held.
        const ConsumedLink link = consumeLink(db, sha256Hex(token.toUtf8()), type);
        db.exec("UPDATE auth.users SET encrypted_password = $2, updated_at = now() WHERE id = $1::uuid",
                {link.userId.toUtf8(), hash});
        passwordWasSet(db, link.userId);
    });
}

// Returns the address the browser is sent to. An AuthError also ends as a redirect, with the error
// in the address or on the link page; a database error passes through to the route.
QString AuthService::verifyLink(const QString& token, const QString& type, const QString& redirectTo) {
    // Worked out before the try block, because the catch needs a target even when no link was
    // found.
    QString fallback = m_settings.safeRedirect(redirectTo);
    try {
        if (token.trimmed().isEmpty() || !kLinkKinds.contains(type)) {
            throw linkInvalid();
        }
        return inServiceTransaction(m_context.database(), [&](PgConnection& db) {
            const QString tokenHash = sha256Hex(token.trimmed().toUtf8());
            // Looked at before it is spent, because the link page needs it unspent. The row stays
            // locked until the transaction ends, so consumeLink below meets the same link.
            const std::optional<ConsumedLink> usable = usableLink(db, tokenHash, type);
            if (!usable) {
                throw linkInvalid();
            }
            // A redirect_to in the opened address takes precedence over the one stored with the
            // link; both pass through safeRedirect.
            const QString target = redirectTo.trimmed().isEmpty() ? m_settings.safeRedirect(usable->redirectTo)
                                                                  : fallback;
            if (m_settings.endsOnLinkPage(usable->kind, target)) {
                // The page spends the link when the new password is posted, not on this visit.
                return linkPageAddress(m_settings.linkPageUrl(), token.trimmed(), usable->kind);
            }
            const ConsumedLink link = consumeLink(db, tokenHash, type);
            // With a challenge the address carries a code instead of tokens. No session exists
            // until pkceGrant gets the code with its verifier, so the address alone does not sign
            // anyone in.
            if (!link.challenge.isEmpty()) {
                const QByteArray code = randomToken();
                // The challenge is copied from the link to the code, since the link is spent by
                // now and pkceGrant looks at the code's row alone.
                db.exec("INSERT INTO corvane_internal.auth_pkce_codes"
                        " (code_hash, user_id, kind, code_challenge, code_challenge_method, expires_at)"
                        " VALUES ($1, $2::uuid, $3, $4, $5, now() + make_interval(secs => $6::int))",
                        {sha256Hex(code).toUtf8(), link.userId.toUtf8(), link.kind.toUtf8(), link.challenge.toUtf8(),
                         link.challengeMethod.toUtf8(), QByteArray::number(m_settings.pkceCodeLifetimeSeconds)});
                return withQuery(target, QStringLiteral("code"), QString::fromLatin1(code));
            }
            // Without PKCE the session is opened here and its tokens travel in the fragment.
            const Json session = issueSession(db, link.userId, QStringLiteral("otp"));
            return withFragment(target, {{QStringLiteral("access_token"), json::textOr(session["access_token"])},
                                         {QStringLiteral("expires_at"), QString::number(session["expires_at"].get<qint64>())},
                                         {QStringLiteral("expires_in"), QString::number(m_settings.accessTokenSeconds)},
                                         {QStringLiteral("refresh_token"), json::textOr(session["refresh_token"])},
                                         {QStringLiteral("token_type"), QStringLiteral("bearer")},
                                         {QStringLiteral("type"), link.kind}});
        });
    } catch (const AuthError&) {
        // The type from the request is used because there may be no row to read the kind from.
        if (m_settings.endsOnLinkPage(type, fallback)) {
            return linkPageAddress(m_settings.linkPageUrl(), QString(), type);
        }
        // The same three values whatever the refusal was, so the address does not tell an unknown
        // link from a spent one.
        return withFragment(fallback, {{QStringLiteral("error"), QStringLiteral("access_denied")},
                                       {QStringLiteral("error_code"), QStringLiteral("otp_expired")},
                                       {QStringLiteral("error_description"),
                                        QStringLiteral("Email link is invalid or has expired")}});
    }
}

Json AuthService::verifyToken(const Json& body) {
    const QString type = bodyText(body, "type").trimmed();
    // Despite its name, token_hash is read as the token from the link: it is hashed below just
    // like `token`, which is used only when token_hash is blank.
    QString token = bodyText(body, "token_hash").trimmed();
    if (token.isEmpty()) {
        token = bodyText(body, "token").trimmed();
    }
    // "email" is let through although it is no stored kind; usableLink takes it for a signup or an
    // invite.
    if (token.isEmpty() || (!kLinkKinds.contains(type) && type != QLatin1String("email"))) {
        throw AuthError(400, QStringLiteral("validation_failed"), QStringLiteral("Verify requires a token and a type"));
    }
    return inServiceTransaction(m_context.database(), [&](PgConnection& db) {
        // Spending the link and opening the session share one transaction, so if no session can be
        // made the link stays usable.
        const ConsumedLink link = consumeLink(db, sha256Hex(token.toUtf8()), type);
        return issueSession(db, link.userId, QStringLiteral("otp"));
    });
}

// Verifies the token and then asks the database whether its account and session still stand. A
// revoked session is therefore refused here at once, even though its token has not expired.
AuthenticatedUser AuthService::authenticate(const QByteArray& authorizationHeader) {
    const QByteArray value = authorizationHeader.trimmed();
    if (value.isEmpty()) {
        throw AuthError(401, QStringLiteral("no_authorization"), QStringLiteral("This endpoint requires a Bearer token"));
    }
    if (!value.startsWith("Bearer ") && !value.startsWith("bearer ")) {
        throw AuthError(401, QStringLiteral("bad_jwt"), QStringLiteral("This endpoint requires a Bearer token"));
    }
    Json claims;
    try {
        // "Bearer " is 7 characters with its space, so mid(7) leaves the token. The test above
        // accepts just "Bearer" and "bearer".
        claims = m_context.verifyToken(value.mid(7).trimmed());
    } catch (const JwtError& error) {
        const QString reason = error.kind() == JwtError::Kind::Expired
            ? QStringLiteral("token has invalid claims: token is expired")
            : QStringLiteral("signature is invalid");
        throw AuthError(403, QStringLiteral("bad_jwt"),
                        QStringLiteral("invalid JWT: unable to parse or verify signature, ") + reason);
    }
    AuthenticatedUser caller;
    caller.claims = claims;
    caller.role = json::textOr(json::member(claims, "role"));
    caller.userId = json::textOr(json::member(claims, "sub"));
    caller.sessionId = json::textOr(json::member(claims, "session_id"));
    // A service token need not name a user, so the lookups below are skipped and userId may be
    // empty. Callers that act on an account must test for that.
    if (caller.role == QLatin1String("service_role")) {
        return caller;
    }
    if (caller.userId.isEmpty()) {
        throw AuthError(403, QStringLiteral("bad_jwt"), QStringLiteral("invalid claim: missing sub claim"));
    }
    inServiceTransaction(m_context.database(), [&](PgConnection& db) {
        const PgResult user = db.exec(
            "SELECT 1 FROM auth.users WHERE id::text = $1 AND deleted_at IS NULL", {caller.userId.toUtf8()});
        if (user.rows() == 0) {
            throw AuthError(403, QStringLiteral("user_not_found"),
                            QStringLiteral("User from sub claim in JWT does not exist"));
        }
        // A token without a session_id claim is judged by its account alone.
        if (!caller.sessionId.isEmpty()) {
            const PgResult session = db.exec(
                "SELECT 1 FROM corvane_internal.auth_sessions WHERE id::text = $1 AND revoked_at IS NULL",
                {caller.sessionId.toUtf8()});
            if (session.rows() == 0) {
                throw AuthError(403, QStringLiteral("session_not_found"),
                                QStringLiteral("Session from session_id claim in JWT does not exist"));
            }
        }
    });
    return caller;
}

Json AuthService::user(const QString& userId) {
    return inServiceTransaction(m_context.database(), [&](PgConnection& db) { return userJson(db, userId); });
}

// Changes the caller's password, metadata and address, each only when the body carries it.
// Password and metadata take effect at once; a new address waits in email_change until its link is
// opened.
Json AuthService::updateUser(const AuthenticatedUser& caller, const Json& body, const QString& source) {
    if (caller.userId.isEmpty()) {
        throw AuthError(403, QStringLiteral("bad_jwt"), QStringLiteral("invalid claim: missing sub claim"));
    }
    const auto password = json::text(json::member(body, "password"));
    const Json& data = json::member(body, "data");
    const QString email = normalisedEmail(bodyText(body, "email"));
    if (password) {
        checkPasswordStrength(*password, m_settings.minimumPasswordLength);
    }
    if (!email.isEmpty()) {
        checkEmail(email);
        // Asked beforehand so that sending the present address again uses up none of the mail
        // allowance. It runs in a transaction of its own, which leaves the counting outside the
        // main one.
        const bool changes = inServiceTransaction(m_context.database(), [&](PgConnection& db) {
            return db.exec("SELECT 1 FROM auth.users WHERE id = $1::uuid AND lower(coalesce(email, '')) <> $2",
                           {caller.userId.toUtf8(), email.toUtf8()})
                       .rows() > 0;
        });
        if (changes) {
            countAuthMail(m_context.database(), QStringLiteral("email_change"), email, source);
        }
    }
    QString changeLink;
    QString previousEmail;
    Json answer = inServiceTransaction(m_context.database(), [&](PgConnection& db) {
        // Not FOR UPDATE: that also stops the account's rows that refer to it (a refresh recording
        // its new token holds its session and waits for the account), while this change waits for
        // those sessions to end them. No key column changes here.
        const PgResult current = db.exec(
            "SELECT encrypted_password, lower(coalesce(email, '')), raw_user_meta_data::text"
            " FROM auth.users WHERE id = $1::uuid FOR NO KEY UPDATE",
            {caller.userId.toUtf8()});
        if (current.rows() == 0) {
            throw AuthError(404, QStringLiteral("user_not_found"), QStringLiteral("User not found"));
        }
        if (password) {
            // An access token alone (a stolen one, a session left open) must not take the account:
            // the current password, or a session begun in the last minutes (a sign-in, a mailed link).
            const auto currentPassword = json::text(json::member(body, "current_password"));
            // An account may have no password, for example after consumeLink cleared it. The null
            // test makes such an account depend on recentSignIn alone.
            const bool knowsPassword = currentPassword && !current.isNull(0, 0) && verifyPassword(*currentPassword, current.value(0, 0));
            // Measured from the start of the session: one begun at 12:00 serves until 12:15.
            // Refreshing does not extend this, since refreshGrant leaves created_at as it is.
            const bool recentSignIn = !caller.sessionId.isEmpty()
                && db.exec("SELECT 1 FROM corvane_internal.auth_sessions WHERE id::text = $1 AND user_id = $2::uuid"
                           " AND created_at > now() - make_interval(mins => $3::integer)",
                           {caller.sessionId.toUtf8(), caller.userId.toUtf8(), QByteArray::number(kRecentSignInMinutes)})
                           .rows() > 0;
            if (!knowsPassword && !recentSignIn) {
                throw AuthError(400, QStringLiteral("reauthentication_needed"),
                                QStringLiteral("Changing the password needs the current password or a fresh sign-in."));
            }
            // Comes after the check above; the other way round, a bare access token could be used
            // to find out whether a guess is the current password.
            if (verifyPassword(*password, current.value(0, 0))) {
                throw AuthError(422, QStringLiteral("same_password"),
                                QStringLiteral("New password should be different from the old password."));
            }
            db.exec("UPDATE auth.users SET encrypted_password = $2, updated_at = now() WHERE id = $1::uuid",
                    {caller.userId.toUtf8(), hashPassword(*password)});
            // For an account handed over by a link, this is the moment its held invitations are
            // accepted.
            passwordWasSet(db, caller.userId);
            // The account's other sessions end with the old password; the caller's goes on.
            db.exec("UPDATE corvane_internal.auth_sessions SET revoked_at = now()"
                    " WHERE user_id = $1::uuid AND revoked_at IS NULL AND id::text IS DISTINCT FROM $2",
                    {caller.userId.toUtf8(), caller.sessionId.isEmpty() ? PgParam() : PgParam(caller.sessionId.toUtf8())});
        }
        if (data.is_object()) {
            // The base was read under the row lock, so a metadata change running at the same time
            // cannot be lost in the merge.
            const Json merged = mergedMetadata(json::tryParse(current.value(0, 2)), data);
            db.exec("UPDATE auth.users SET raw_user_meta_data = $2::jsonb, updated_at = now() WHERE id = $1::uuid",
                    {caller.userId.toUtf8(), json::dumpBytes(merged)});
        }
        // Both sides are in lower case, so the same address typed with capitals is no change and
        // sends no mail.
        if (!email.isEmpty() && email != current.text(0, 1)) {
            const PgResult taken = db.exec("SELECT 1 FROM auth.users WHERE lower(email) = $1 AND id <> $2::uuid",
                                           {email.toUtf8(), caller.userId.toUtf8()});
            if (taken.rows() > 0) {
                throw AuthError(422, QStringLiteral("email_exists"),
                                QStringLiteral("A user with this email address has already been registered"));
            }
            // The login moves only once the new mailbox's holder opens the mailed link, whether or
            // not sign-ups are confirmed by mail: an access token alone (a stolen one, or a
            // session left open) must not hand the account to another address.
            db.exec("UPDATE auth.users SET email_change = $2, email_change_sent_at = now() WHERE id = $1::uuid",
                    {caller.userId.toUtf8(), email.toUtf8()});
            // Retires earlier email_change links too. Opening one moves the login to whatever
            // email_change holds at that time, so a link mailed to a previously requested address
            // must no longer work.
            changeLink = createLink(db, caller.userId, QStringLiteral("email_change"), QString(), QString(), QString());
            previousEmail = current.text(0, 1);
        }
        // The email in this reply is still the old one; the requested address is added as
        // new_email below.
        return userJson(db, caller.userId);
    });
    if (!changeLink.isEmpty()) {
        sendLinkMail(email, QStringLiteral("email_change"), changeLink);
        // The old mailbox is told while the change can still be stopped. An account that had no
        // address has no one to tell.
        if (!previousEmail.isEmpty()) {
            OutgoingMail notice;
            notice.to = previousEmail;
            notice.kind = QStringLiteral("email_change_notice");
            notice.subject = QStringLiteral("Your Corvane login is being moved to another address");
            notice.textBody = QStringLiteral("A change of your Corvane login to %1 was asked for. It takes effect only once the "
                                             "link mailed to that address is opened. If you did not ask for it, change your "
                                             "password now.\n").arg(email);
            m_outbox.write(notice);
        }
        // As the hosted service answers: the address waiting for its confirmation.
        answer["new_email"] = email.toStdString();
    }
    return answer;
}

void AuthService::logout(const AuthenticatedUser& caller, const QString& scope) {
    // A service token without a user has no sessions to end, so the call succeeds and changes
    // nothing.
    if (caller.userId.isEmpty()) {
        return;
    }
    inServiceTransaction(m_context.database(), [&](PgConnection& db) {
        // Ends the caller's own session along with the others.
        if (scope == QLatin1String("global")) {
            db.exec("UPDATE corvane_internal.auth_sessions SET revoked_at = now()"
                    " WHERE user_id = $1::uuid AND revoked_at IS NULL",
                    {caller.userId.toUtf8()});
        } else if (scope == QLatin1String("others")) {
            // Without a session id the comparison is with "", which no uuid text equals, so all of
            // the account's open sessions end.
            db.exec("UPDATE corvane_internal.auth_sessions SET revoked_at = now()"
                    " WHERE user_id = $1::uuid AND revoked_at IS NULL AND id::text <> $2",
                    {caller.userId.toUtf8(), caller.sessionId.toUtf8()});
        } else if (!caller.sessionId.isEmpty()) {
            // Reached for "local" and for an empty scope. The session ends at once for
            // authenticate and refreshGrant, which both refuse a session with revoked_at set.
            db.exec("UPDATE corvane_internal.auth_sessions SET revoked_at = now() WHERE id::text = $1",
                    {caller.sessionId.toUtf8()});
        }
    });
}

} // namespace corvane::backend::auth
