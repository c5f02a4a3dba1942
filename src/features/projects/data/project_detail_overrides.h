#pragma once

// The device's own copy of a project's details, kept in the preferences store under
// "corvane.projectDetails.v1." + project id. The repository writes it after every create and
// edit made here, so values a lagging backend refused (missing optional columns, an older status
// rule) still show on this device.
//
// The object holds 30 detail keys and one more, "saved_with_all_columns": true when the write
// behind it reached the backend with every column. Only an object from a minimal-column write
// (false), or an older object without the key, is applied to what is read; after a full write
// the row holds the same values and wins, so edits made later on other devices are not undone by
// an old copy here.

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/projects/domain/project.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::projects {

// How the write behind a stored object reached the backend.
enum class ProjectWriteColumns { Full, Minimal };

// The values a create or edit stores; texts are trimmed (blank: null) when written.
struct ProjectStoredDetails {
    std::optional<QString> projectName;
    std::optional<QString> jobNumber;
    std::optional<QString> clientName;
    std::optional<QString> clientContactName;
    std::optional<QString> clientPhone;
    std::optional<QString> clientEmail;
    std::optional<QString> clientAddress;
    std::optional<QString> siteAddress;
    std::optional<DateTime> projectStartDate;
    std::optional<DateTime> proposedHandoverDate;
    std::optional<DateTime> defectsStartDate;
    std::optional<DateTime> defectsEndDate;
    std::optional<DateTime> defectsInspectionDate;
    std::optional<qint64> defectsLiabilityMonths;
    ProjectStatus status = ProjectStatus::Planned;
    std::optional<ProjectNumber> contractValue;
    std::optional<ProjectNumber> originalTenderSum;
    std::optional<ProjectNumber> purchaseOrderValue;
    std::optional<ProjectNumber> letterOfIntentValue;
    std::optional<ProjectNumber> retentionPercentage;
    std::optional<QString> purchaseOrderReference;
    std::optional<QString> projectManagerName;
    std::optional<QString> projectManagerPhone;
    std::optional<QString> projectManagerEmail;
    std::optional<QString> siteManagerName;
    std::optional<QString> siteManagerPhone;
    std::optional<QString> siteManagerEmail;
    std::optional<QString> quantitySurveyorName;
    std::optional<QString> quantitySurveyorPhone;
    std::optional<QString> quantitySurveyorEmail;
};

// "corvane.projectDetails.v1." + project id.
QString projectDetailOverrideKey(const QString& projectId);
// The key whose true value says the backend took every column of the write behind the object.
inline constexpr const char* kSavedWithAllColumnsKey = "saved_with_all_columns";

// Plain read and write of the stored text.
std::optional<QString> loadProjectDetailOverrideJson(const QString& projectId);
QCoro::Task<void> saveProjectDetailOverrideJson(QString projectId, QString jsonText);

// The 30 detail keys in their stored order (dates "yyyy-MM-dd", status as its label), then the
// write marker.
Json storedProjectDetailsObject(const ProjectStoredDetails& details, ProjectWriteColumns written);

// Replaces the stored object; failures propagate.
QCoro::Task<void> saveStoredProjectDetails(QString projectId, ProjectStoredDetails details, ProjectWriteColumns written);
// The same with every failure swallowed.
QCoro::Task<void> trySaveStoredProjectDetails(QString projectId, ProjectStoredDetails details, ProjectWriteColumns written);
// Sets the given keys in the stored object (adding keys it lacks, starting from an empty object
// when there is none); never fails, a failure leaves the store as it was.
QCoro::Task<void> patchStoredProjectDetails(QString projectId, Json values);

// `project` with the stored details applied; never fails.
Project applyStoredProjectDetails(const Project& project);
// The same against a given stored text: absent, blank or bad JSON, an object from a full write,
// or a wrong kind of value under a text key leave the record as read.
Project applyProjectDetailOverrides(const Project& project, const std::optional<QString>& storedText);

} // namespace corvane::projects
