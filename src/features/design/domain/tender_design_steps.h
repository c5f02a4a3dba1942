#pragma once

// What a tender's design steps block says: its heading by procurement route, and the design
// register row's description and fallback status from the planning project's design records
// (none while they have never loaded, or after a failure with nothing loaded before).

#include "features/design/domain/design_record.h"
#include "features/design/domain/procurement_route.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::design {

inline constexpr const char* kTenderDesignStepKey = "design:team";

QString tenderDesignStepsHeading(ProcurementRoute route);
// The base text; " · Not started" for no records; " · <n> records · <m> open / in review".
QString tenderDesignStepsDescription(const std::optional<QList<DesignRecord>>& records);
// "Unavailable" without records, "View records" with one or more, "To complete" with none.
QString tenderDesignStepsFallbackStatus(const std::optional<QList<DesignRecord>>& records);

} // namespace corvane::design
