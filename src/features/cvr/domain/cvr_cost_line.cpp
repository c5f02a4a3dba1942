/*
 * Works out the figures of a CVR cost line in whole pence and converts the line to and from JSON.
 * Revised budget, forecast and variance are derived from the stored amounts on each call, so they
 * cannot fall out of date. fromJson and toJson use the same member names, so a member added to one
 * needs adding to the other.
 */
#include "features/cvr/domain/cvr_cost_line.h"

#include "features/cvr/domain/cvr_document_fields.h"

#include <algorithm>

namespace corvane::cvr {

// A custom id that is set but empty still wins over the base section's name.
QString CvrCostLine::sectionId() const {
    return customSectionId ? *customSectionId : cvrSectionName(section);
}

qint64 CvrCostLine::manualClientVariationsPence() const {
    qint64 total = 0;
    for (const CvrClientVariationEntry& entry : clientVariationEntries) {
        total += entry.amount.pence();
    }
    return total;
}

qint64 CvrCostLine::revisedBudgetPence() const {
    return originalBudgetPence() + approvedChangesPence() + budgetTransferPence();
}

// The contra charge is added after the max, so it can take the result below the costs to date:
// actual 50000, accrued -8000 and 3000 to complete give max(50000, 45000), and a contra charge of
// -2000 leaves 48000. Committed cost is not part of the sum.
qint64 CvrCostLine::forecastFinalCostPence() const {
    const qint64 actual = actualCostPence();
    const qint64 forecast = std::max(actual, actual + accruedCostPence() + forecastToCompletePence()) +
                            contraChargeAdjustmentPence();
    return forecast < 1 ? 0 : forecast;
}

// A negative result means the forecast is over the budget: 45000 less 48000 gives -3000.
qint64 CvrCostLine::variancePence() const {
    return revisedBudgetPence() - forecastFinalCostPence();
}

CvrCostLine CvrCostLine::fromJson(const Json& json) {
    const auto text = [&json](std::string_view key) {
        return cvrText(json::member(json, key));
    };
    // The initialisers have to keep the order in which the struct declares its members. Stored
    // totals such as the actual cost are read as they stand and not summed again from their
    // entries. A null id is replaced by a new one.
    return {.id = cvrIdOrNew(json::member(json, "id")),
            .section = cvrSectionFromKey(text("section")),
            .description = text("description"),
            .reference = text("reference"),
            .sourceKey = cvrOptionalText(json::member(json, "source_key")),
            .customSectionId = cvrOptionalText(json::member(json, "custom_section_id")),
            .sourceManaged = cvrFlag(json::member(json, "source_managed")),
            .clientValue = cvrAmount(json, "client_value"),
            .clientVariationEntries =
                readCvrObjects<CvrClientVariationEntry>(json, "client_variation_entries"),
            .originalBudget = cvrAmount(json, "original_budget"),
            .approvedChanges = cvrAmount(json, "approved_changes"),
            .approvedChangeEntries = readCvrObjects<CvrApprovedChangeEntry>(json, "approved_change_entries"),
            .budgetTransfer = cvrAmount(json, "budget_transfer"),
            .incomeTransfer = cvrAmount(json, "income_transfer"),
            .contraChargeAdjustment = cvrAmount(json, "contra_charge_adjustment"),
            .committedCost = cvrAmount(json, "committed_cost"),
            .actualCost = cvrAmount(json, "actual_cost"),
            .costEntries = readCvrObjects<CvrCostEntry>(json, "cost_entries"),
            .accruedCost = cvrAmount(json, "accrued_cost"),
            .accrualManualOverride = cvrFlag(json::member(json, "accrual_manual_override")),
            .forecastToComplete = cvrAmount(json, "forecast_to_complete"),
            .forecastManualOverride = cvrFlag(json::member(json, "forecast_manual_override")),
            .notes = text("notes")};
}

Json CvrCostLine::toJson() const {
    Json json = Json::object();
    json["id"] = cvrJsonText(id);
    // Written by name and read back through cvrSectionFromKey, so that function has to know each
    // name given here.
    json["section"] = cvrJsonText(cvrSectionName(section));
    json["description"] = cvrJsonText(description);
    json["reference"] = cvrJsonText(reference);
    // Left out when unset, so that reading gives no value again; a key that is set but empty is
    // still written.
    if (sourceKey) {
        json["source_key"] = cvrJsonText(*sourceKey);
    }
    if (customSectionId) {
        json["custom_section_id"] = cvrJsonText(*customSectionId);
    }
    json["source_managed"] = sourceManaged;
    writeCvrAmount(json, "client_value", clientValue);
    json["client_variation_entries"] = writeCvrObjects(clientVariationEntries);
    writeCvrAmount(json, "original_budget", originalBudget);
    writeCvrAmount(json, "approved_changes", approvedChanges);
    json["approved_change_entries"] = writeCvrObjects(approvedChangeEntries);
    writeCvrAmount(json, "budget_transfer", budgetTransfer);
    writeCvrAmount(json, "income_transfer", incomeTransfer);
    writeCvrAmount(json, "contra_charge_adjustment", contraChargeAdjustment);
    writeCvrAmount(json, "committed_cost", committedCost);
    writeCvrAmount(json, "actual_cost", actualCost);
    json["cost_entries"] = writeCvrObjects(costEntries);
    writeCvrAmount(json, "accrued_cost", accruedCost);
    json["accrual_manual_override"] = accrualManualOverride;
    writeCvrAmount(json, "forecast_to_complete", forecastToComplete);
    json["forecast_manual_override"] = forecastManualOverride;
    json["notes"] = cvrJsonText(notes);
    return json;
}

} // namespace corvane::cvr
