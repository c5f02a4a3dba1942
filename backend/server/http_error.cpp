/*
 * Turns a database error into an HTTP answer: the SQLSTATE picks the status, and the error's code,
 * message, detail and hint travel in an HttpError until body() renders them as JSON.
 */
#include "http_error.h"

#include "pg.h"

namespace corvane::backend {
namespace {

// Empty text becomes JSON null, so the key stays in the body.
Json textOrNull(const QString& text) {
    return text.isEmpty() ? Json(nullptr) : Json(text.toStdString());
}

} // namespace

// The base class is initialised first, so it copies the message before the move into m_message
// empties it.
HttpError::HttpError(int status, QString code, QString message, QString details, QString hint)
    : std::runtime_error(message.toStdString()),
      m_status(status),
      m_code(std::move(code)),
      m_message(std::move(message)),
      m_details(std::move(details)),
      m_hint(std::move(hint)) {}

Json HttpError::body() const {
    return Json{{"code", m_code.toStdString()},
                {"details", textOrNull(m_details)},
                {"hint", textOrNull(m_hint)},
                {"message", m_message.toStdString()}};
}

int statusForSqlState(const QString& state, bool signedIn) {
    // Exact codes must be tested before the class prefixes below: 23505 gives 409 here, while
    // 23502 falls through to the "23" prefix and gives 400. 42501 would likewise lose its 401 or
    // 403 to the "42" prefix.
    if (state == QLatin1String("23503") || state == QLatin1String("23505")) return 409;
    if (state == QLatin1String("25006")) return 405;
    if (state == QLatin1String("42501")) return signedIn ? 403 : 401;
    if (state == QLatin1String("42883") || state == QLatin1String("42P01")) return 404;
    if (state == QLatin1String("57014")) return 500;
    if (state == QLatin1String("P0001")) return 400;
    if (state.startsWith(QLatin1String("08"))) return 503;
    if (state.startsWith(QLatin1String("53"))) return 503;
    if (state.startsWith(QLatin1String("54"))) return 413;
    if (state.startsWith(QLatin1String("22")) || state.startsWith(QLatin1String("23"))
        || state.startsWith(QLatin1String("42"))) {
        return 400;
    }
    if (state.startsWith(QLatin1String("28")) || state.startsWith(QLatin1String("0L"))
        || state.startsWith(QLatin1String("0P"))) {
        return 403;
    }
    // Unlisted states end here, 40001 for example.
    return 500;
}

HttpError httpErrorFrom(const PgError& error, bool signedIn) {
    return HttpError(statusForSqlState(error.sqlState(), signedIn), error.sqlState(), error.message(),
                     error.detail(), error.hint());
}

} // namespace corvane::backend
