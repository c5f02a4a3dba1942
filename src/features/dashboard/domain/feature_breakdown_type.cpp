/*
 * Converts breakdown kinds to their address names and back. The way back compares the value with
 * the name of each listed kind, so both directions share one set of spellings.
 */
#include "features/dashboard/domain/feature_breakdown_type.h"

#include <array>

namespace corvane::dashboard {

namespace {

// The lookup by name searches only this list: a kind added to the enum but not here would have a
// name yet could not be found by it.
constexpr std::array kFeatureBreakdownTypes = {FeatureBreakdownType::programme, FeatureBreakdownType::actions,
                                               FeatureBreakdownType::delay,     FeatureBreakdownType::site,
                                               FeatureBreakdownType::snags,     FeatureBreakdownType::defects};

} // namespace

QString featureBreakdownTypeName(FeatureBreakdownType type) {
    switch (type) {
    case FeatureBreakdownType::programme:
        return QStringLiteral("programme");
    case FeatureBreakdownType::actions:
        return QStringLiteral("actions");
    case FeatureBreakdownType::delay:
        return QStringLiteral("delay");
    case FeatureBreakdownType::site:
        return QStringLiteral("site");
    case FeatureBreakdownType::snags:
        return QStringLiteral("snags");
    case FeatureBreakdownType::defects:
        return QStringLiteral("defects");
    }
    // Reached only by a value outside the named enumerators.
    return {};
}

std::optional<FeatureBreakdownType> featureBreakdownTypeFromQuery(const QString& value) {
    for (FeatureBreakdownType type : kFeatureBreakdownTypes) {
        if (featureBreakdownTypeName(type) == value) {
            return type;
        }
    }
    return std::nullopt;
}

} // namespace corvane::dashboard
