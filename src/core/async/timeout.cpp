/*
 * Builds the text of a time-out error from the operation's name and its limit.
 */
#include "core/async/timeout.h"

namespace corvane {

namespace {

QString describeLimit(std::chrono::milliseconds limit) {
    // 12000 gives "12 s", while 1500 gives "1500 ms" rather than a rounded figure.
    if (limit.count() % 1000 == 0) {
        return QStringLiteral("%1 s").arg(limit.count() / 1000);
    }
    return QStringLiteral("%1 ms").arg(limit.count());
}

QString timeoutText(const QString& what, std::chrono::milliseconds limit) {
    const QString operation = what.trimmed().isEmpty() ? QStringLiteral("The operation") : what;
    return QStringLiteral("%1 timed out after %2").arg(operation, describeLimit(limit));
}

} // namespace

// operation() returns `what` unchanged, even when blank text was replaced in the message.
TimeoutError::TimeoutError(const QString& what, std::chrono::milliseconds limit)
    : std::runtime_error(timeoutText(what, limit).toStdString())
    , m_operation(what)
    , m_limit(limit) {}

} // namespace corvane
