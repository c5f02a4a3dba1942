#pragma once

#include <QString>

#include <optional>

// Team names printed or sent outside the company: placeholders and blanks are left out.
namespace corvane::projects {

// "tbc" or "to be confirmed", trimmed, in any case.
bool isUnconfirmedProjectTeamValue(const QString& text);
// The trimmed name; "" when blank, absent or unconfirmed.
QString externalProjectTeamValue(const std::optional<QString>& text);
// As externalProjectTeamValue, absent instead of "".
std::optional<QString> externalProjectTeamNullable(const std::optional<QString>& text);

} // namespace corvane::projects
