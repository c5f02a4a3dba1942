/*
 * Turns a projects row into a Project and a Project back into JSON under the same column names, so
 * that one reader serves both the database and the cache. Most columns are copied one to one
 * through small helpers that keep absent values absent. The status is the exception: when none is
 * stored, it may be inferred from the defects columns. Reading fails as a whole when a required or
 * wrongly typed text column throws, so no half-filled project is returned.
 */
#include "features/projects/domain/project.h"

#include <stdexcept>

namespace corvane::projects {
namespace {

// Stands in for an absent design stage or approach. Both fields are plain strings, so toCacheJson
// writes this text out and it reads back as an ordinary value.
const QString kNotYetConfirmed = QStringLiteral("Not yet confirmed");

// Demands only that the value is text; an empty string passes. The column name goes into the
// message, as in "projects row: id is missing or not text".
QString requiredText(const Json& row, const char* column) {
    const Json& value = json::member(row, column);
    if (!value.is_string()) {
        throw std::invalid_argument(std::string("projects row: ") + column + " is missing or not text");
    }
    return QString::fromStdString(value.get<std::string>());
}

std::optional<QString> text(const Json& row, const char* column) { return readText(json::member(row, column), column); }
std::optional<DateTime> date(const Json& row, const char* column) { return readDate(json::member(row, column)); }
std::optional<ProjectNumber> number(const Json& row, const char* column) { return readNumber(json::member(row, column)); }

// Absent becomes JSON null, so the key is still written; an empty string stays an empty string.
Json textJson(const std::optional<QString>& value) { return value ? json::fromText(*value) : Json(nullptr); }
Json dateJson(const std::optional<DateTime>& value) {
    // A date that is set but invalid is written as null, so it reads back as absent.
    return value && value->isValid() ? json::fromText(cacheDateText(*value)) : Json(nullptr);
}

} // namespace

Project Project::fromJson(const Json& row) {
    Project p;
    // Only text reaches the parser. A null or a value of another type leaves the Unconfirmed
    // default and does not throw, unlike the columns read through text().
    if (const Json& raw = json::member(row, "procurement_route"); raw.is_string()) {
        p.procurementRoute = design::parseProcurementRoute(QString::fromStdString(raw.get<std::string>()));
    }
    // Only a JSON true counts; 1 or "true" reads as false. The type is checked first because
    // get<bool>() throws on another type.
    p.contractorDesign = json::member(row, "contractor_design").is_boolean() && json::member(row, "contractor_design").get<bool>();
    p.designStage = text(row, "design_stage").value_or(kNotYetConfirmed);
    p.designApproach = text(row, "design_approach").value_or(kNotYetConfirmed);
    p.id = requiredText(row, "id");
    p.workspaceId = text(row, "workspace_id");
    // An absent visibility compares unequal to the text, so it gives false, as does any value but
    // this one.
    p.isTenderWorkspace = text(row, "project_visibility") == QStringLiteral("tender_workspace");
    p.projectName = requiredText(row, "project_name");
    p.jobNumber = text(row, "job_number");
    p.clientName = text(row, "client_name");
    p.clientContactName = text(row, "client_contact_name");
    p.clientPhone = text(row, "client_phone");
    p.clientEmail = text(row, "client_email");
    p.clientAddress = text(row, "client_address");
    p.siteAddress = text(row, "site_address");
    p.projectStartDate = date(row, "project_start_date");
    p.proposedHandoverDate = date(row, "proposed_handover_date");
    p.forecastHandoverDate = date(row, "forecast_handover_date");
    p.defectsStartDate = date(row, "defects_start_date");
    p.defectsEndDate = date(row, "defects_end_date");
    p.defectsInspectionDate = date(row, "defects_inspection_date");
    p.defectsLiabilityMonths = readInteger(json::member(row, "defects_liability_months"));
    p.handoverStatus = text(row, "handover_status");
    p.delayNotes = text(row, "delay_notes");
    const std::optional<QString> storedStatus = text(row, "status");
    p.status = projectStatusFromDatabase(storedStatus);
    // Rows written before the defects status existed carry only the defects columns.
    const bool noStoredStatus = !storedStatus || storedStatus->trimmed().isEmpty();
    // Tests whether each optional is set, not what it holds, so a liability period of 0 months is
    // enough.
    const bool hasDefectsDetails = p.defectsStartDate || p.defectsEndDate || p.defectsInspectionDate || p.defectsLiabilityMonths;
    // Without a status but with, say, 12 liability months, a Planned result becomes DefectsPeriod.
    // The same columns beside a stored status change nothing: text that is not blank, even if
    // unknown, keeps what projectStatusFromDatabase made of it.
    if (noStoredStatus && p.status == ProjectStatus::Planned && hasDefectsDetails) {
        p.status = ProjectStatus::DefectsPeriod;
    }
    p.createdAt = date(row, "created_at");
    p.createdBy = text(row, "created_by");
    p.contractValue = number(row, "contract_value");
    p.originalTenderSum = number(row, "original_tender_sum");
    p.purchaseOrderValue = number(row, "purchase_order_value");
    p.letterOfIntentValue = number(row, "letter_of_intent_value");
    p.purchaseOrderReference = text(row, "purchase_order_reference");
    p.currentValuation = number(row, "current_valuation");
    p.retentionPercentage = number(row, "retention_percentage");
    p.certifiedPercentage = number(row, "certified_percentage");
    p.projectManagerName = text(row, "project_manager_name");
    p.projectManagerPhone = text(row, "project_manager_phone");
    p.projectManagerEmail = text(row, "project_manager_email");
    p.siteManagerName = text(row, "site_manager_name");
    p.siteManagerPhone = text(row, "site_manager_phone");
    p.siteManagerEmail = text(row, "site_manager_email");
    p.quantitySurveyorName = text(row, "quantity_surveyor_name");
    p.quantitySurveyorPhone = text(row, "quantity_surveyor_phone");
    p.quantitySurveyorEmail = text(row, "quantity_surveyor_email");
    // Whether this is set alone decides isArchived(); archived_by has no say in it.
    p.archivedAt = date(row, "archived_at");
    p.archivedBy = text(row, "archived_by");
    return p;
}

// The keys must stay the column names that fromJson reads, so a new or renamed column has to
// change in both places. An optional column whose key differs would silently read back as absent,
// while id and project_name would make the read throw.
Json Project::toCacheJson() const {
    Json out = Json::object();
    out["id"] = json::fromText(id);
    // The name written here goes back through parseProcurementRoute when the cache is read, so the
    // two must agree.
    out["procurement_route"] = json::fromText(design::procurementRouteName(procurementRoute));
    out["contractor_design"] = contractorDesign;
    out["design_stage"] = json::fromText(designStage);
    out["design_approach"] = json::fromText(designApproach);
    out["workspace_id"] = textJson(workspaceId);
    // Every project that is no tender workspace is written as "delivery"; the visibility text it
    // was read from is not kept.
    out["project_visibility"] = isTenderWorkspace ? "tender_workspace" : "delivery";
    out["project_name"] = json::fromText(projectName);
    out["job_number"] = textJson(jobNumber);
    out["client_name"] = textJson(clientName);
    out["client_contact_name"] = textJson(clientContactName);
    out["client_phone"] = textJson(clientPhone);
    out["client_email"] = textJson(clientEmail);
    out["client_address"] = textJson(clientAddress);
    out["site_address"] = textJson(siteAddress);
    out["project_start_date"] = dateJson(projectStartDate);
    out["proposed_handover_date"] = dateJson(proposedHandoverDate);
    out["forecast_handover_date"] = dateJson(forecastHandoverDate);
    out["defects_start_date"] = dateJson(defectsStartDate);
    out["defects_end_date"] = dateJson(defectsEndDate);
    out["defects_inspection_date"] = dateJson(defectsInspectionDate);
    // Both branches are wrapped in Json because the conditional operator needs a common type. A
    // period of 0 is written as 0, not as null.
    out["defects_liability_months"] = defectsLiabilityMonths ? Json(*defectsLiabilityMonths) : Json(nullptr);
    out["handover_status"] = textJson(handoverStatus);
    out["delay_notes"] = textJson(delayNotes);
    // On reading, the label passes through projectStatusFromDatabase, which therefore has to
    // accept labels. A DefectsPeriod that was inferred is written like any stored status.
    out["status"] = json::fromText(projectStatusLabel(status));
    out["created_at"] = dateJson(createdAt);
    out["created_by"] = textJson(createdBy);
    out["contract_value"] = numberJson(contractValue);
    out["original_tender_sum"] = numberJson(originalTenderSum);
    out["purchase_order_value"] = numberJson(purchaseOrderValue);
    out["letter_of_intent_value"] = numberJson(letterOfIntentValue);
    out["purchase_order_reference"] = textJson(purchaseOrderReference);
    out["current_valuation"] = numberJson(currentValuation);
    out["retention_percentage"] = numberJson(retentionPercentage);
    out["certified_percentage"] = numberJson(certifiedPercentage);
    out["project_manager_name"] = textJson(projectManagerName);
    out["project_manager_phone"] = textJson(projectManagerPhone);
    out["project_manager_email"] = textJson(projectManagerEmail);
    out["site_manager_name"] = textJson(siteManagerName);
    out["site_manager_phone"] = textJson(siteManagerPhone);
    out["site_manager_email"] = textJson(siteManagerEmail);
    out["quantity_surveyor_name"] = textJson(quantitySurveyorName);
    out["quantity_surveyor_phone"] = textJson(quantitySurveyorPhone);
    out["quantity_surveyor_email"] = textJson(quantitySurveyorEmail);
    out["archived_at"] = dateJson(archivedAt);
    out["archived_by"] = textJson(archivedBy);
    return out;
}

// The status is taken as given: the inference in fromJson does not run again, so a project with
// defects dates can be set to Planned and stays so.
Project Project::copyWith(std::optional<ProjectStatus> newStatus) const {
    Project copy = *this;
    copy.status = newStatus.value_or(status);
    return copy;
}

} // namespace corvane::projects
