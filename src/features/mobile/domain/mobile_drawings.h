#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

namespace corvane::mobile {

// A plan drawing chosen for import: its display name and its image as a data URL.
struct PickedDrawing {
    QString name;
    QString dataUrl;

    bool operator==(const PickedDrawing&) const = default;
};

// The two kinds of plan drawing: snag or project drawings ("DRG") and site-survey drawings ("SSD").
enum class MobileDrawingVariant { Snag, SiteSurvey };

// The drawing record an import creates for `picked`, numbered past every reference of its prefix
// among `records` (so a number freed by a delete is never handed out again).
actions::ProjectActionItem mobileDrawingRecord(MobileDrawingVariant variant, const projects::Project& project,
                                               const PickedDrawing& picked,
                                               const QList<actions::ProjectActionItem>& records, const DateTime& now);

} // namespace corvane::mobile
