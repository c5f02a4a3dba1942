#pragma once

#include <QString>

#include <optional>

namespace corvane::dashboard {

// The six project-control breakdowns, each named as in the dashboard's "breakdown" address value.
enum class FeatureBreakdownType { programme, actions, delay, site, snags, defects };

// "programme", "actions", ...
QString featureBreakdownTypeName(FeatureBreakdownType type);

// The type named exactly (case-sensitive) by `value`; none for anything else.
std::optional<FeatureBreakdownType> featureBreakdownTypeFromQuery(const QString& value);

} // namespace corvane::dashboard
