/*
 * Fills a process environment from two small text files in the data folder: `operator-email`,
 * whose text is used whole, and `auth-limits`, which holds three values on one line.
 */
#include "backend/support/shared_service_settings.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace corvane::testing {

namespace {

// A file that can't be opened gives the same empty text as a blank one.
QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

} // namespace

void useRunningServiceSettings(QProcessEnvironment& environment, const QString& dataFolder) {
    const QDir data(dataFolder);
    environment.insert(QStringLiteral("CORVANE_OPERATOR_EMAIL"), fileText(data.filePath(QStringLiteral("operator-email"))));
    // "<mail interval> <mails per source an hour> <sign-ups per source an hour>"
    const QStringList limits = fileText(data.filePath(QStringLiteral("auth-limits"))).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The limits are taken all together or not at all: with any other number of parts, as from an
    // absent file, the environment keeps the limits it came with.
    if (limits.size() == 3) {
        environment.insert(QStringLiteral("CORVANE_AUTH_MAIL_INTERVAL_SECONDS"), limits[0]);
        environment.insert(QStringLiteral("CORVANE_AUTH_MAILS_PER_SOURCE_HOUR"), limits[1]);
        environment.insert(QStringLiteral("CORVANE_AUTH_SIGNUPS_PER_SOURCE_HOUR"), limits[2]);
    }
}

} // namespace corvane::testing
