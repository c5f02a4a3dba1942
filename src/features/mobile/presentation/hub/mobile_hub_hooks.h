#pragma once

#include "core/state/async_value.h"
#include "core/state/subscription.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_project_hub.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace corvane {
class ProviderContainer;
}

// What the project hub takes from the site app's later features, filled in from src/main.cpp.
// Without the change control feature's submissions the hub shows no submissions panel; without the
// records feature's floor plans manager its card opens a sheet saying what will open there.
namespace corvane::mobile {

struct MobileClientSubmissionSource {
    // The site records with a client answer, newest first, one per group.
    std::function<QList<MobileClientSubmission>(const QList<actions::ProjectActionItem>&)> forRecords;
    // Watches the commercial statement lines the client answered.
    std::function<Subscription(ProviderContainer&, const QString& projectId,
                               std::function<void(const AsyncValue<QList<MobileClientSubmission>>&)>)>
        watchCommercial;
    std::function<QString(const MobileClientSubmission&)> groupKey;
    // The stored review keys, read afresh at each call.
    std::function<QSet<QString>()> reviewedKeys;
    std::function<QCoro::Task<void>(ProviderContainer&, QString projectId, MobileClientSubmission)> markReviewed;
    // The panel "Client submissions" with one row per submission; a tap calls `open` with it.
    std::function<QWidget*(const QList<MobileClientSubmission>&, std::function<void(const MobileClientSubmission&)> open,
                           QWidget* parent)>
        panel;
};
void registerMobileClientSubmissions(MobileClientSubmissionSource source);
const std::optional<MobileClientSubmissionSource>& mobileClientSubmissionSource();

struct MobileSnagDrawingManager {
    // The drawings snag markers can be placed on, by title.
    std::function<QList<actions::ProjectActionItem>(const QList<actions::ProjectActionItem>&)> selectableDrawings;
    // The "Floor Plans" sheet over `context`; done when it closes.
    std::function<QCoro::Task<void>(QWidget* context, ProviderContainer&, projects::Project,
                                    QList<actions::ProjectActionItem> records, QList<actions::ProjectActionItem> drawings,
                                    QList<actions::ProjectActionItem> snags)>
        open;
};
void registerMobileSnagDrawingManager(MobileSnagDrawingManager manager);
const std::optional<MobileSnagDrawingManager>& mobileSnagDrawingManager();

// Tests: forget both.
void clearMobileHubRegistrations();

} // namespace corvane::mobile
