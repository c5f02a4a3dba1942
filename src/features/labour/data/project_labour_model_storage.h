#pragma once

// A project's labour model: one row of the backend table project_labour_models, with a copy in
// the device's preferences so the labour page opens at once and still shows the last known model
// when the backend cannot be reached. Works on the process-wide backend client. No offline queue:
// a save that cannot reach the backend fails.

#include "features/labour/domain/labour_model.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace corvane::labour {

// "corvane.projectLabourModel.v1." followed by the project id: the device's copy.
QString projectLabourModelCacheKey(const QString& projectId);

// Where a loaded model came from.
enum class LabourModelSource {
    // The backend's row.
    Backend,
    // The backend answered that the project has no model (no row, or a row without a document).
    BackendHasNone,
    // The backend could not be read, or its document could not be read.
    ReadFailed,
};

struct LoadedProjectLabourModel {
    // The backend's model; else the device's copy; else the blank model.
    ProjectLabourModel model;
    LabourModelSource source = LabourModelSource::ReadFailed;
};

// The backend's model (4 s), refreshing the device's copy; else the device's copy; else the blank
// model. Never fails, so a page cannot tell an unreachable backend from a project without a model.
QCoro::Task<ProjectLabourModel> loadProjectLabourModel(QString projectId);
// As loadProjectLabourModel, also telling where the model came from.
QCoro::Task<LoadedProjectLabourModel> loadProjectLabourModelWithSource(QString projectId);

// Stamps the model's update time, upserts the row (4 s), then writes the device's copy, then runs
// the registered after-save hook (labour_model_save_hooks.h: the CVR records brought up to date).
// The first failure ends the save: when the row could not be stored, the device's copy is left as
// it was.
QCoro::Task<void> saveProjectLabourModel(ProjectLabourModel model);

// The device's copy, without the network; none when absent, unreadable or of another project.
std::optional<ProjectLabourModel> readCachedProjectLabourModel(const QString& projectId);

// Follows the project's row in the backend: calls `changed` once each time the subscription is
// joined (also after a dropped connection, as changes made meanwhile are not replayed) and once per
// change of the row. Stops when destroyed.
class ProjectLabourModelWatch {
public:
    ProjectLabourModelWatch(QString projectId, std::function<void()> changed);
    ~ProjectLabourModelWatch();
    ProjectLabourModelWatch(const ProjectLabourModelWatch&) = delete;
    ProjectLabourModelWatch& operator=(const ProjectLabourModelWatch&) = delete;

private:
    struct Subscription;
    std::unique_ptr<Subscription> m_subscription;
};

std::unique_ptr<ProjectLabourModelWatch> watchProjectLabourModel(QString projectId, std::function<void()> changed);

} // namespace corvane::labour
