#pragma once

// The pure part of the project writes: the request shapes, their column payloads, the derived
// defects period and the tests that tell a lagging backend's refusals from other errors.

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/projects/data/project_detail_overrides.h"
#include "features/projects/domain/project.h"

#include <QString>

#include <optional>

namespace corvane::projects {

struct ProjectCreateRequest {
    // Chosen by the caller and kept across retries, so a retried insert cannot make a second
    // project; empty: a new id is made.
    QString id;
    QString workspaceId;
    QString projectName;
    std::optional<QString> jobNumber;
    design::ProcurementRoute procurementRoute = design::ProcurementRoute::Unconfirmed;
    bool contractorDesign = false;
    std::optional<QString> clientName;
    std::optional<QString> clientContactName;
    std::optional<QString> clientPhone;
    std::optional<QString> clientEmail;
    std::optional<QString> clientAddress;
    std::optional<QString> siteAddress;
    std::optional<DateTime> projectStartDate;
    std::optional<DateTime> proposedHandoverDate;
    ProjectStatus status = ProjectStatus::Planned;
    std::optional<DateTime> defectsStartDate;
    std::optional<DateTime> defectsEndDate;
    std::optional<DateTime> defectsInspectionDate;
    std::optional<qint64> defectsLiabilityMonths;
    std::optional<ProjectNumber> contractValue;
    std::optional<ProjectNumber> originalTenderSum;
    std::optional<ProjectNumber> purchaseOrderValue;
    std::optional<ProjectNumber> letterOfIntentValue;
    std::optional<ProjectNumber> retentionPercentage;
    std::optional<QString> purchaseOrderReference;
};

// What an edit changes; anything not given keeps the project's value. Only the three flags clear.
struct ProjectChanges {
    std::optional<QString> projectName;
    std::optional<QString> jobNumber;
    std::optional<ProjectStatus> status;
    std::optional<design::ProcurementRoute> procurementRoute;
    std::optional<bool> contractorDesign;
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
    std::optional<ProjectNumber> contractValue;
    std::optional<ProjectNumber> originalTenderSum;
    std::optional<ProjectNumber> purchaseOrderValue;
    std::optional<ProjectNumber> letterOfIntentValue;
    std::optional<ProjectNumber> retentionPercentage;
    std::optional<QString> purchaseOrderReference;
    std::optional<QString> siteManagerName;
    std::optional<QString> siteManagerPhone;
    std::optional<QString> siteManagerEmail;
    bool clearDefectsPeriod = false;
    bool clearLetterOfIntentValue = false;
    bool clearPurchaseOrderValue = false;
};

struct DefectsPeriod {
    std::optional<DateTime> startDate;
    std::optional<DateTime> endDate;
    std::optional<DateTime> inspectionDate;
    std::optional<qint64> liabilityMonths;

    friend bool operator==(const DefectsPeriod&, const DefectsPeriod&) = default;
};

// The defects period an edit leaves: start from the handover when a project enters its defects
// period without one, end and inspection moved on by the liability months from the start (else
// the forecast, else the proposed handover) when the months or a handover date change or no end
// is set yet.
DefectsPeriod effectiveDefectsPeriod(const Project& project, const ProjectChanges& changes);

// Insert payloads in column order, absent values as null. The minimal one holds only the columns
// every schema has.
Json projectInsertPayload(const ProjectCreateRequest& request, bool minimal);
// The update payload in column order; `minimal` keeps project_name, site_address, the start and
// proposed handover dates and status, with the same values.
Json projectUpdatePayload(const Project& project, const ProjectChanges& changes, const DefectsPeriod& defects, bool minimal);

// What a create or an edit leaves on the device.
ProjectStoredDetails storedDetailsOfCreate(const ProjectCreateRequest& request);
ProjectStoredDetails storedDetailsOfUpdate(const Json& fullPayload, ProjectStatus status);

// The error's text names a column an older schema lacks, or a schema miss.
bool looksLikeMissingOptionalProjectColumns(const QString& errorText);
// An older status rule refused the status text.
bool looksLikeUnsupportedProjectStatus(const QString& errorText);
// The backend has no status procedure.
bool looksLikeMissingStatusUpdateRpc(const QString& errorText);

} // namespace corvane::projects
