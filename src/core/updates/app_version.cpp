/*
 * Reads the host's version answer, formats versions for display and orders them. Text from "+" on
 * is cut when reading and displaying, since the build travels as its own number; the comparison
 * splits the version at its dots and falls back to that number on a tie.
 */
#include "core/updates/app_version.h"

#include "core/json/json.h"

#include <QStringList>

namespace corvane {

namespace {

// A part that is no whole number counts as 0, so a malformed version never outranks a sound one.
qint64 part(const QStringList& parts, int index) {
    // Lets "1.2" tie with "1.2.0", leaving the build to decide.
    if (index >= parts.size()) {
        return 0;
    }
    bool ok = false;
    const qint64 value = parts[index].trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

InstalledAppVersion InstalledAppVersion::fromHostAnswer(const Json& answer) {
    const QString unavailable = QStringLiteral("Installed version unavailable");
    if (!answer.is_object()) {
        throw UpdateCheckError(unavailable);
    }
    const std::optional<QString> version = json::text(json::member(answer, "version"));
    const std::optional<QString> build = json::text(json::member(answer, "build"));
    if (!version || !build) {
        throw UpdateCheckError(unavailable);
    }
    // "1.0.0+96" gives "1.0.0"; a text that starts with "+" gives nothing and is refused below.
    const QString cut = version->section(QLatin1Char('+'), 0, 0);
    bool ok = false;
    const qint64 number = build->trimmed().toLongLong(&ok);
    if (cut.isEmpty() || !ok) {
        throw UpdateCheckError(unavailable);
    }
    return {cut, number};
}

QString versionBuildText(const QString& version, const std::optional<QString>& build) {
    return version.section(QLatin1Char('+'), 0, 0) + QStringLiteral(" \u00b7 Build ") + build.value_or(QStringLiteral("\u2014"));
}

QString versionBuildText(const InstalledAppVersion& version) {
    return versionBuildText(version.version, QString::number(version.build));
}

// Parts compare as numbers, not text: "1.10.0" is newer than "1.9.0" because 10 > 9 at the second
// part, and the build is not looked at.
int compareAppVersions(const InstalledAppVersion& a, const InstalledAppVersion& b) {
    const QStringList left = a.version.split(QLatin1Char('.'));
    const QStringList right = b.version.split(QLatin1Char('.'));
    for (int index = 0; index < 3; ++index) {
        const qint64 x = part(left, index);
        const qint64 y = part(right, index);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.build == b.build ? 0 : (a.build < b.build ? -1 : 1);
}

} // namespace corvane
