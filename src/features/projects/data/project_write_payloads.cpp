/*
 * Builds the JSON rows sent to the backend when a project is created or edited, the matching
 * details for the device copy, and tests that sort backend error texts. An edit first has its
 * defects dates settled by effectiveDefectsPeriod, whose result goes into projectUpdatePayload;
 * storedDetailsOfUpdate then reads the device details back out of the payload sent. Both payload
 * builders have a minimal form with fewer columns, for a backend without the optional ones. The
 * functions keep no state between calls, and sending is left to the caller.
 */
#include "features/projects/data/project_write_payloads.h"

#include "core/time/calendar.h"
#include "features/projects/data/project_write_values.h"

#include <QStringList>

namespace corvane::projects {
namespace {

// An absent value becomes an explicit null, so the key is still in the payload and the column is
// written as empty.
Json textJson(const std::optional<QString>& text) { return text ? json::fromText(*text) : Json(nullptr); }
Json tidyJson(const std::optional<QString>& text) { return textJson(tidyText(text)); }
Json dateJson(const std::optional<DateTime>& value) { return textJson(isoDatePart(value)); }
Json monthsJson(const std::optional<qint64>& months) { return months ? Json(*months) : Json(nullptr); }

// An empty "given" means "not changed", so a value cannot be removed through this helper. That is
// why the changes carry separate clear flags for the defects period, the purchase order value and
// the letter of intent value.
template<typename T>
std::optional<T> givenElseKept(const std::optional<T>& given, const std::optional<T>& kept) {
    return given ? given : kept;
}

// A blank new text keeps the old one.
std::optional<QString> tidyElseKept(const std::optional<QString>& given, const std::optional<QString>& kept) {
    // With "J-104" kept, a given "  " leaves "J-104", while " J-105 " gives "J-105".
    const std::optional<QString> tidy = tidyText(given);
    return tidy ? tidy : kept;
}

// Works on the calendar date alone, so the anchor's time of day is dropped. The month count is
// narrowed to int and has to fit one.
std::optional<DateTime> monthsAfter(const DateTime& anchor, qint64 months) {
    return DateTime::fromDate(calendar::addMonths(anchor.date(), static_cast<int>(months)));
}

// A null or any other non-text value gives none, so a column sent as null comes back as an absent
// detail.
std::optional<QString> payloadText(const Json& payload, const char* key) {
    const Json& value = json::member(payload, key);
    return value.is_string() ? std::optional<QString>(QString::fromStdString(value.get<std::string>())) : std::nullopt;
}

} // namespace

// Settles the four defects values an edit should leave on the project, from what the edit gives,
// what the project has and what can be computed. The result is complete: projectUpdatePayload
// writes it as it stands, and an empty member there empties its column.
DefectsPeriod effectiveDefectsPeriod(const Project& project, const ProjectChanges& changes) {
    // Clearing wins over every other defects change in the same edit; all four values come back
    // empty.
    if (changes.clearDefectsPeriod) {
        return {};
    }
    const ProjectStatus status = changes.status.value_or(project.status);
    const auto forecast = givenElseKept(changes.forecastHandoverDate, project.forecastHandoverDate);
    const auto proposed = givenElseKept(changes.proposedHandoverDate, project.proposedHandoverDate);
    // The forecast handover outranks the proposed one, even when the edit changes only the
    // proposed date and the forecast is an old one on the project.
    const auto handover = forecast ? forecast : proposed;

    DefectsPeriod result;
    result.liabilityMonths = givenElseKept(changes.defectsLiabilityMonths, project.defectsLiabilityMonths);
    result.startDate = givenElseKept(changes.defectsStartDate, project.defectsStartDate);
    // A start date is filled in only when the project is, or is becoming, in its defects period.
    // Before that the handover is still a plan, so it is used for the arithmetic below but not
    // recorded as the start.
    if (!result.startDate && status == ProjectStatus::DefectsPeriod) {
        result.startDate = handover;
    }
    // A known start date is the base for the end date; the handover stands in when there is none.
    // With no start, a handover of 10 March 2025 and 12 months, the computed end is 10 March 2026.
    const auto anchor = result.startDate ? result.startDate : handover;
    std::optional<DateTime> computedEnd;
    if (anchor && result.liabilityMonths) {
        computedEnd = monthsAfter(*anchor, *result.liabilityMonths);
    }
    const bool handoverOrMonthsChanged = changes.defectsLiabilityMonths || changes.forecastHandoverDate ||
                                         changes.proposedHandoverDate;
    // An end date given in the edit always stands. Otherwise the computed one is used when a
    // handover date or the months are part of the edit, or when the project has no end yet. An
    // edit of, say, the client's phone therefore leaves an agreed end date alone.
    const bool recompute = !changes.defectsEndDate && computedEnd &&
                           (handoverOrMonthsChanged || !project.defectsEndDate);
    result.endDate = changes.defectsEndDate ? changes.defectsEndDate : recompute ? computedEnd : project.defectsEndDate;
    // The inspection date follows the end date only when that was recomputed. With a start of 10
    // March 2025 and months changed from 12 to 6, both become 10 September 2025 unless the edit
    // gives its own inspection date. An end date typed in by hand does not move the inspection.
    result.inspectionDate = changes.defectsInspectionDate ? changes.defectsInspectionDate
                            : recompute                   ? computedEnd
                                                          : project.defectsInspectionDate;
    return result;
}

// The minimal form has eight keys: id, workspace, name, site address, start and proposed handover
// dates, handover status and status. What it drops still reaches the device through
// storedDetailsOfCreate, apart from the procurement route and contractor design.
Json projectInsertPayload(const ProjectCreateRequest& r, bool minimal) {
    Json payload = Json::object();
    payload["id"] = json::fromText(r.id);
    payload["workspace_id"] = json::fromText(r.workspaceId);
    payload["project_name"] = json::fromText(r.projectName);
    if (!minimal) {
        payload["job_number"] = tidyJson(r.jobNumber);
        payload["client_name"] = tidyJson(r.clientName);
        payload["client_contact_name"] = tidyJson(r.clientContactName);
        payload["client_phone"] = tidyJson(r.clientPhone);
        payload["client_email"] = tidyJson(r.clientEmail);
        payload["client_address"] = tidyJson(r.clientAddress);
    }
    payload["site_address"] = tidyJson(r.siteAddress);
    payload["project_start_date"] = dateJson(r.projectStartDate);
    payload["proposed_handover_date"] = dateJson(r.proposedHandoverDate);
    if (!minimal) {
        payload["defects_start_date"] = dateJson(r.defectsStartDate);
        payload["defects_end_date"] = dateJson(r.defectsEndDate);
        payload["defects_inspection_date"] = dateJson(r.defectsInspectionDate);
        payload["defects_liability_months"] = monthsJson(r.defectsLiabilityMonths);
    }
    payload["handover_status"] = "on_track";
    payload["status"] = json::fromText(projectStatusStoredText(r.status));
    if (!minimal) {
        payload["contract_value"] = numberJson(r.contractValue);
        payload["original_tender_sum"] = numberJson(r.originalTenderSum);
        payload["purchase_order_value"] = numberJson(r.purchaseOrderValue);
        payload["letter_of_intent_value"] = numberJson(r.letterOfIntentValue);
        payload["retention_percentage"] = numberJson(r.retentionPercentage);
        payload["purchase_order_reference"] = tidyJson(r.purchaseOrderReference);
        // The create request supplies no people here, so these columns are sent as null;
        // storedDetailsOfCreate leaves the same nine details unset.
        for (const char* column : {"project_manager_name", "project_manager_phone", "project_manager_email",
                                   "site_manager_name", "site_manager_phone", "site_manager_email",
                                   "quantity_surveyor_name", "quantity_surveyor_phone", "quantity_surveyor_email"}) {
            payload[column] = nullptr;
        }
        payload["procurement_route"] = json::fromText(design::procurementRouteName(r.procurementRoute));
        payload["contractor_design"] = r.contractorDesign;
    }
    return payload;
}

// Merges the edit over the project and sends the merged value, not just the difference, so columns
// the edit did not touch are rewritten with what the given project holds. The defects argument has
// to be settled beforehand; defects values inside the changes are not looked at here.
Json projectUpdatePayload(const Project& p, const ProjectChanges& c, const DefectsPeriod& defects, bool minimal) {
    // The name is never sent as null: a blank new name falls back to the project's own.
    const std::optional<QString> name = tidyText(c.projectName);
    const Json projectName = json::fromText(name ? *name : p.projectName);
    // Any given site address replaces the old one, without trimming and even when blank, unlike
    // the other texts, which go through tidyElseKept.
    const Json siteAddress = textJson(c.siteAddress ? c.siteAddress : p.siteAddress);
    const Json startDate = dateJson(givenElseKept(c.projectStartDate, p.projectStartDate));
    const Json proposedDate = dateJson(givenElseKept(c.proposedHandoverDate, p.proposedHandoverDate));
    const Json status = json::fromText(projectStatusStoredText(c.status.value_or(p.status)));
    Json payload = Json::object();
    // Only these five columns go out, so the caller has to keep the rest of the edit on the device
    // if it is to show there.
    if (minimal) {
        payload["project_name"] = projectName;
        payload["site_address"] = siteAddress;
        payload["project_start_date"] = startDate;
        payload["proposed_handover_date"] = proposedDate;
        payload["status"] = status;
        return payload;
    }
    // The route and the contractor design are left out of the payload when unchanged, where the
    // other columns are repeated with their old value.
    if (c.procurementRoute) {
        payload["procurement_route"] = json::fromText(design::procurementRouteName(*c.procurementRoute));
    }
    if (c.contractorDesign) {
        payload["contractor_design"] = *c.contractorDesign;
    }
    payload["project_name"] = projectName;
    payload["job_number"] = textJson(tidyElseKept(c.jobNumber, p.jobNumber));
    payload["client_name"] = textJson(tidyElseKept(c.clientName, p.clientName));
    payload["client_contact_name"] = textJson(tidyElseKept(c.clientContactName, p.clientContactName));
    payload["client_phone"] = textJson(tidyElseKept(c.clientPhone, p.clientPhone));
    payload["client_email"] = textJson(tidyElseKept(c.clientEmail, p.clientEmail));
    payload["client_address"] = textJson(tidyElseKept(c.clientAddress, p.clientAddress));
    payload["site_address"] = siteAddress;
    payload["project_start_date"] = startDate;
    payload["proposed_handover_date"] = proposedDate;
    payload["forecast_handover_date"] = dateJson(givenElseKept(c.forecastHandoverDate, p.forecastHandoverDate));
    // These come from the settled period and not from the project, so a cleared period sends null
    // in all four columns.
    payload["defects_start_date"] = dateJson(defects.startDate);
    payload["defects_end_date"] = dateJson(defects.endDate);
    payload["defects_inspection_date"] = dateJson(defects.inspectionDate);
    payload["defects_liability_months"] = monthsJson(defects.liabilityMonths);
    payload["status"] = status;
    payload["contract_value"] = numberJson(givenElseKept(c.contractValue, p.contractValue));
    payload["original_tender_sum"] = numberJson(givenElseKept(c.originalTenderSum, p.originalTenderSum));
    payload["retention_percentage"] = numberJson(givenElseKept(c.retentionPercentage, p.retentionPercentage));
    // The clear flag beats a value given in the same edit. Without the flag, an empty change keeps
    // the old amount.
    payload["purchase_order_value"] =
        c.clearPurchaseOrderValue ? Json(nullptr) : numberJson(givenElseKept(c.purchaseOrderValue, p.purchaseOrderValue));
    payload["letter_of_intent_value"] =
        c.clearLetterOfIntentValue ? Json(nullptr) : numberJson(givenElseKept(c.letterOfIntentValue, p.letterOfIntentValue));
    payload["purchase_order_reference"] = textJson(tidyElseKept(c.purchaseOrderReference, p.purchaseOrderReference));
    // The project manager's details, and the quantity surveyor's below, are carried over from the
    // project; only the site manager's can change in this function.
    payload["project_manager_name"] = textJson(p.projectManagerName);
    payload["project_manager_phone"] = textJson(p.projectManagerPhone);
    payload["project_manager_email"] = textJson(p.projectManagerEmail);
    payload["site_manager_name"] = textJson(tidyElseKept(c.siteManagerName, p.siteManagerName));
    payload["site_manager_phone"] = textJson(tidyElseKept(c.siteManagerPhone, p.siteManagerPhone));
    payload["site_manager_email"] = textJson(tidyElseKept(c.siteManagerEmail, p.siteManagerEmail));
    payload["quantity_surveyor_name"] = textJson(p.quantitySurveyorName);
    payload["quantity_surveyor_phone"] = textJson(p.quantitySurveyorPhone);
    payload["quantity_surveyor_email"] = textJson(p.quantitySurveyorEmail);
    return payload;
}

// Copies the texts as entered; trimming happens later, in storedProjectDetailsObject. The request
// is used, not the payload, so the details are the same whether the full or the minimal row was
// sent.
ProjectStoredDetails storedDetailsOfCreate(const ProjectCreateRequest& r) {
    ProjectStoredDetails d;
    d.projectName = r.projectName;
    d.jobNumber = r.jobNumber;
    d.clientName = r.clientName;
    d.clientContactName = r.clientContactName;
    d.clientPhone = r.clientPhone;
    d.clientEmail = r.clientEmail;
    d.clientAddress = r.clientAddress;
    d.siteAddress = r.siteAddress;
    d.projectStartDate = r.projectStartDate;
    d.proposedHandoverDate = r.proposedHandoverDate;
    d.defectsStartDate = r.defectsStartDate;
    d.defectsEndDate = r.defectsEndDate;
    d.defectsInspectionDate = r.defectsInspectionDate;
    d.defectsLiabilityMonths = r.defectsLiabilityMonths;
    d.status = r.status;
    d.contractValue = r.contractValue;
    d.originalTenderSum = r.originalTenderSum;
    d.purchaseOrderValue = r.purchaseOrderValue;
    d.letterOfIntentValue = r.letterOfIntentValue;
    d.retentionPercentage = r.retentionPercentage;
    d.purchaseOrderReference = r.purchaseOrderReference;
    return d;
}

// Reads the merged values back from the payload, so the device copy matches what was built for the
// backend without repeating the merge rules. It needs the full payload: a minimal one has no
// client, defects or amount keys to read.
ProjectStoredDetails storedDetailsOfUpdate(const Json& sent, ProjectStatus status) {
    auto text = [&](const char* key) { return payloadText(sent, key); };
    auto date = [&](const char* key) { return readDate(json::member(sent, key)); };
    auto number = [&](const char* key) { return readNumber(json::member(sent, key)); };
    ProjectStoredDetails d;
    d.projectName = text("project_name");
    d.jobNumber = text("job_number");
    d.clientName = text("client_name");
    d.clientContactName = text("client_contact_name");
    d.clientPhone = text("client_phone");
    d.clientEmail = text("client_email");
    d.clientAddress = text("client_address");
    d.siteAddress = text("site_address");
    d.projectStartDate = date("project_start_date");
    d.proposedHandoverDate = date("proposed_handover_date");
    d.defectsStartDate = date("defects_start_date");
    d.defectsEndDate = date("defects_end_date");
    d.defectsInspectionDate = date("defects_inspection_date");
    d.defectsLiabilityMonths = readInteger(json::member(sent, "defects_liability_months"));
    // Passed in as an enum because the payload holds only the backend's text for the status, and
    // the device copy is written with the label.
    d.status = status;
    d.contractValue = number("contract_value");
    d.originalTenderSum = number("original_tender_sum");
    d.purchaseOrderValue = number("purchase_order_value");
    d.letterOfIntentValue = number("letter_of_intent_value");
    d.retentionPercentage = number("retention_percentage");
    d.purchaseOrderReference = text("purchase_order_reference");
    d.projectManagerName = text("project_manager_name");
    d.projectManagerPhone = text("project_manager_phone");
    d.projectManagerEmail = text("project_manager_email");
    d.siteManagerName = text("site_manager_name");
    d.siteManagerPhone = text("site_manager_phone");
    d.siteManagerEmail = text("site_manager_email");
    d.quantitySurveyorName = text("quantity_surveyor_name");
    d.quantitySurveyorPhone = text("quantity_surveyor_phone");
    d.quantitySurveyorEmail = text("quantity_surveyor_email");
    return d;
}

// Tells a caller whether the minimal payload is worth trying. PGRST204 is PostgREST's code for a
// column it does not know, and 42703 is PostgreSQL's for an undefined column.
bool looksLikeMissingOptionalProjectColumns(const QString& errorText) {
    // Column names are markers too, so an error that merely mentions one of them counts as a
    // missing column. A new optional column missing from this list is recognised only through the
    // codes or "schema cache".
    static const QStringList markers = {
        QStringLiteral("PGRST204"), QStringLiteral("schema cache"), QStringLiteral("42703"),
        QStringLiteral("client_name"), QStringLiteral("client_contact_name"), QStringLiteral("client_phone"),
        QStringLiteral("client_email"), QStringLiteral("client_address"), QStringLiteral("job_number"),
        QStringLiteral("forecast_handover_date"), QStringLiteral("contract_value"), QStringLiteral("original_tender_sum"),
        QStringLiteral("purchase_order_value"), QStringLiteral("purchase_order_reference"),
        QStringLiteral("project_manager_name"), QStringLiteral("project_manager_phone"),
        QStringLiteral("project_manager_email"), QStringLiteral("site_manager_name"), QStringLiteral("site_manager_phone"),
        QStringLiteral("site_manager_email"), QStringLiteral("quantity_surveyor_name"),
        QStringLiteral("quantity_surveyor_phone"), QStringLiteral("quantity_surveyor_email"),
        QStringLiteral("defects_start_date"), QStringLiteral("defects_end_date"), QStringLiteral("defects_inspection_date"),
        QStringLiteral("defects_liability_months")};
    for (const QString& marker : markers) {
        // The match is case-sensitive, as the codes are in capitals and the column names in lower
        // case; the two tests below lower the text first.
        if (errorText.contains(marker)) {
            return true;
        }
    }
    return false;
}

// Any failed check constraint matches, whichever column it guards: "violates check constraint" is
// enough, without the word status.
bool looksLikeUnsupportedProjectStatus(const QString& errorText) {
    const QString text = errorText.toLower();
    return text.contains(QStringLiteral("check constraint")) || text.contains(QStringLiteral("violates check")) ||
           text.contains(QStringLiteral("project_status")) || text.contains(QStringLiteral("projects_status_check"));
}

bool looksLikeMissingStatusUpdateRpc(const QString& errorText) {
    const QString text = errorText.toLower();
    // PGRST202 is PostgREST's code for a function it cannot find, so it settles the question
    // without the function's name. The marker is in lower case because the text has been lowered.
    if (text.contains(QStringLiteral("pgrst202"))) {
        return true;
    }
    // Without the code, the function's name has to appear together with a "not found" wording. An
    // error raised by update_project_status itself, such as a refused permission, names the
    // function but is not taken as its absence.
    return text.contains(QStringLiteral("update_project_status")) &&
           (text.contains(QStringLiteral("not find")) || text.contains(QStringLiteral("not found")) ||
            text.contains(QStringLiteral("schema cache")));
}

} // namespace corvane::projects
