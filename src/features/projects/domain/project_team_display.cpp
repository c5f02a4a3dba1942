/*
 * Filters team names through one chain: the nullable form relies on the text form, which relies on
 * the placeholder test, so all agree on what counts as no name.
 */
#include "features/projects/domain/project_team_display.h"

namespace corvane::projects {

bool isUnconfirmedProjectTeamValue(const QString& text) {
    const QString value = text.trimmed().toLower();
    // The whole text must match, so "TBC - J" is kept as a name.
    return value == QStringLiteral("tbc") || value == QStringLiteral("to be confirmed");
}

QString externalProjectTeamValue(const std::optional<QString>& text) {
    const QString value = text.value_or(QString()).trimmed();
    if (value.isEmpty() || isUnconfirmedProjectTeamValue(value)) {
        return {};
    }
    return value;
}

std::optional<QString> externalProjectTeamNullable(const std::optional<QString>& text) {
    const QString value = externalProjectTeamValue(text);
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

} // namespace corvane::projects
