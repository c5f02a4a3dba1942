#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/design/domain/procurement_route.h"
#include "features/projects/domain/project_field_readers.h"
#include "features/projects/domain/project_status.h"

#include <QString>

#include <optional>

namespace corvane::projects {

// One row of the projects table, read into an immutable value.
struct Project {
    design::ProcurementRoute procurementRoute = design::ProcurementRoute::Unconfirmed;
    bool contractorDesign = false;
    QString designStage;
    QString designApproach;
    QString id;
    std::optional<QString> workspaceId;
    // The planning project of a tender: never listed with delivery projects.
    bool isTenderWorkspace = false;
    QString projectName;
    std::optional<QString> jobNumber;
    std::optional<QString> clientName;
    std::optional<QString> clientContactName;
    std::optional<QString> clientPhone;
    std::optional<QString> clientEmail;
    std::optional<QString> clientAddress;
    std::optional<QString> siteAddress;
    std::optional<DateTime> projectStartDate;
    std::optional<DateTime> proposedHandoverDate;
    std::optional<DateTime> forecastHandoverDate;
    std::optional<DateTime> defectsStartDate;
    std::optional<DateTime> defectsEndDate;
    std::optional<DateTime> defectsInspectionDate;
    std::optional<qint64> defectsLiabilityMonths;
    std::optional<QString> handoverStatus;
    std::optional<QString> delayNotes;
    ProjectStatus status = ProjectStatus::Planned;
    std::optional<DateTime> createdAt;
    std::optional<QString> createdBy;
    std::optional<ProjectNumber> contractValue;
    std::optional<ProjectNumber> originalTenderSum;
    std::optional<ProjectNumber> purchaseOrderValue;
    std::optional<ProjectNumber> letterOfIntentValue;
    std::optional<QString> purchaseOrderReference;
    std::optional<ProjectNumber> currentValuation;
    std::optional<ProjectNumber> retentionPercentage;
    std::optional<ProjectNumber> certifiedPercentage;
    std::optional<QString> projectManagerName;
    std::optional<QString> projectManagerPhone;
    std::optional<QString> projectManagerEmail;
    std::optional<QString> siteManagerName;
    std::optional<QString> siteManagerPhone;
    std::optional<QString> siteManagerEmail;
    std::optional<QString> quantitySurveyorName;
    std::optional<QString> quantitySurveyorPhone;
    std::optional<QString> quantitySurveyorEmail;
    std::optional<DateTime> archivedAt;
    std::optional<QString> archivedBy;

    // From a projects row or a toCacheJson() object. Throws std::invalid_argument when id or
    // project_name is missing or not text, or a text column holds another kind of value;
    // unreadable dates and numbers read as absent.
    static Project fromJson(const Json& row);
    // The row's shape with its 46 keys, status as the label (the dashboard's project cache).
    Json toCacheJson() const;
    // A copy with the given status; nothing else ever changes.
    Project copyWith(std::optional<ProjectStatus> newStatus = std::nullopt) const;

    bool isArchived() const { return archivedAt.has_value(); }

    friend bool operator==(const Project&, const Project&) = default;
};

} // namespace corvane::projects
