#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>
#include <utility>

namespace corvane::mobile {

// A JPEG inset of a drawing around a snag's pin, with the pin's place as fractions of the inset.
struct MobileSnagPlanSnapshot {
    QString image; // "data:image/jpeg;base64,..."
    QPointF marker;
};

// The inset of `drawing` around `location` (fractions of the drawing image); nothing without a
// drawing, a location or an inline image that decodes.
std::optional<MobileSnagPlanSnapshot> mobileSnagPlanSnapshot(const std::optional<actions::ProjectActionItem>& drawing,
                                                             const std::optional<QPointF>& location);
// The same, in the one-argument form a worker runs on its own copy.
std::optional<MobileSnagPlanSnapshot> prepareMobileSnagPlanSnapshot(
    const std::pair<actions::ProjectActionItem, std::optional<QPointF>>& input);

// The snag with a plan inset added when it has a place on a known drawing but no inset yet;
// otherwise unchanged. Stores nothing.
actions::ProjectActionItem mobileSnagWithPlanSnapshot(const actions::ProjectActionItem& snag,
                                                      const QList<actions::ProjectActionItem>& records,
                                                      const DateTime& now);

// A drawing's image read for the location sheet: its bytes (none when the reference gives none) and
// its width over height (1.6 when it cannot be measured).
struct MobileLocationPlan {
    std::optional<QByteArray> bytes;
    double ratio = 1.6;
};
MobileLocationPlan prepareLocationPlan(const QString& imageReference);

} // namespace corvane::mobile
