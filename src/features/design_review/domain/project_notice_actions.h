#pragma once

// The live notices of a project's delay and extension-of-time document as review log rows.

#include "features/actions/domain/project_action_item.h"

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>

namespace corvane::design {

inline const QString kNoticeRegisterUnreadable = QStringLiteral("Notice register could not be read");

// One row per issued, unfinished event with an id, in the document's order; `updatedAt` is the
// document row's update time.
QList<actions::ProjectActionItem> projectNoticeActions(const QString& projectId, const Json& document,
                                                       const DateTime& updatedAt);

} // namespace corvane::design
