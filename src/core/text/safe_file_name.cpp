/*
 * Reduces a name to a small ASCII set by replacing, collapsing and then trimming hyphens.
 */
#include "core/text/safe_file_name.h"

#include <QRegularExpression>

namespace corvane {

QString safeFileNamePart(const QString& name, const QString& fallback) {
    static const QRegularExpression outsideAllowed(QStringLiteral("[^A-Za-z0-9._-]+"));
    static const QRegularExpression hyphenRun(QStringLiteral("-+"));
    QString safe = name.trimmed();
    safe.replace(outsideAllowed, QStringLiteral("-"));
    // Hyphens already in the name join those just put in: "a - b" becomes "a---b", then "a-b".
    // Each end then has one hyphen at most to remove.
    safe.replace(hyphenRun, QStringLiteral("-"));
    if (safe.startsWith(QLatin1Char('-'))) {
        safe.remove(0, 1);
    }
    if (safe.endsWith(QLatin1Char('-'))) {
        safe.chop(1);
    }
    return safe.isEmpty() ? fallback : safe;
}

} // namespace corvane
