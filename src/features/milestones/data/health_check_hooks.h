#pragma once

// What the health check reads and builds through the review and actions log and the design
// register, which stand above this feature: the design register fills these at start-up
// (design::registerHealthCheckHooks). With nothing registered the page shows its checks as not
// loaded and offers no edits.

#include "features/actions/domain/project_action_item.h"
#include "features/design/domain/design_record.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include "core/json/json.h"
#include "core/state/ref.h"
#include "core/time/date_time.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvane {
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::milestones {

struct HealthCheckHooks {
    // The project's review and actions log with the checks' sources resolved; the build watches
    // what it reads, so the page's source follows the log.
    std::function<QCoro::Task<QList<actions::ProjectActionItem>>(Ref ref, QString projectId)> log;
    // Fetches the log again.
    std::function<void(ProviderContainer& container, QString projectId)> reloadLog;
    // Whether the signed-in member may edit the project's actions.
    std::function<QCoro::Task<bool>(Ref ref, QString projectId)> mayEdit;
    // The check as a row of the log.
    std::function<design::DesignRecord(const actions::ProjectActionItem& check,
                                       const projects::Project& project)>
        row;
    // The columns a change of a log row writes; throws when the log refuses the change.
    std::function<Json(const actions::ProjectActionItem& check, const Json& changes, const DateTime& now,
                       const std::optional<QString>& userId)>
        patch;
    // The health check register PDF of the rows, headed by the labels of their ids.
    std::function<QCoro::Task<QByteArray>(programme::ProgrammeTitleDefaults defaults,
                                          projects::Project project, QList<design::DesignRecord> rows,
                                          QMap<QString, QString> groupLabels)>
        pdf;
    // Pushes the project's design register and finishes once it has closed.
    std::function<QCoro::Task<void>(ProviderContainer& container, PageNavigator& navigator,
                                    QString projectId)>
        openDesignWorkspace;
};

// The hooks in use; none registered at first.
const HealthCheckHooks& healthCheckHooks();
// Replaces the registered hooks; reads started afterwards use them.
void setHealthCheckHooks(HealthCheckHooks hooks);

} // namespace corvane::milestones
