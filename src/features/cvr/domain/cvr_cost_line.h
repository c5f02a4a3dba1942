#pragma once

#include "core/json/json.h"
#include "core/money/cvr_money.h"
#include "features/cvr/domain/cvr_line_entries.h"
#include "features/cvr/domain/cvr_section.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::cvr {

// One cost line of a CVR record. Its budget transfer, income transfer and contra charge
// adjustment are the running effect of the record's ledgers, changed only by the ledger
// operations (cvr_ledger.h).
struct CvrCostLine {
    QString id;
    CvrSection section = CvrSection::preliminaries;
    QString description;
    QString reference;
    // The outside source the line follows ("trade:", "provisional:", "labour:" ... keys).
    std::optional<QString> sourceKey;
    // The section the line belongs to when that is not its base section's default one.
    std::optional<QString> customSectionId;
    bool sourceManaged = false;
    CvrMoney clientValue;
    QList<CvrClientVariationEntry> clientVariationEntries;
    CvrMoney originalBudget;
    CvrMoney approvedChanges;
    QList<CvrApprovedChangeEntry> approvedChangeEntries;
    CvrMoney budgetTransfer;
    CvrMoney incomeTransfer;
    CvrMoney contraChargeAdjustment;
    CvrMoney committedCost;
    CvrMoney actualCost;
    QList<CvrCostEntry> costEntries;
    CvrMoney accruedCost;
    bool accrualManualOverride = false;
    CvrMoney forecastToComplete;
    bool forecastManualOverride = false;
    QString notes;

    // The custom section id when set, else the base section's name.
    QString sectionId() const;

    qint64 clientValuePence() const { return clientValue.pence(); }
    qint64 originalBudgetPence() const { return originalBudget.pence(); }
    qint64 approvedChangesPence() const { return approvedChanges.pence(); }
    qint64 budgetTransferPence() const { return budgetTransfer.pence(); }
    qint64 incomeTransferPence() const { return incomeTransfer.pence(); }
    qint64 contraChargeAdjustmentPence() const { return contraChargeAdjustment.pence(); }
    qint64 committedCostPence() const { return committedCost.pence(); }
    qint64 actualCostPence() const { return actualCost.pence(); }
    qint64 accruedCostPence() const { return accruedCost.pence(); }
    qint64 forecastToCompletePence() const { return forecastToComplete.pence(); }
    // The sum of the manual client variation entries.
    qint64 manualClientVariationsPence() const;

    // Original budget + approved changes + budget transfer.
    qint64 revisedBudgetPence() const;
    // max(actual, actual + accrued + forecast to complete) + contra charge adjustment, so a
    // negative accrual or forecast never takes the forecast below the costs to date; 0 when that
    // is below one penny.
    qint64 forecastFinalCostPence() const;
    // Revised budget − forecast final cost.
    qint64 variancePence() const;
    double revisedBudget() const { return CvrMoney::fromPence(revisedBudgetPence()).pounds(); }
    double forecastFinalCost() const { return CvrMoney::fromPence(forecastFinalCostPence()).pounds(); }

    // The dated entries behind the costs to date and the approved changes: each total moves in
    // whole pence with its entries. Removing takes every entry with the id, and its amounts.
    void addCostEntry(const CvrCostEntry& entry);
    void removeCostEntry(const QString& entryId);
    void addApprovedChangeEntry(const CvrApprovedChangeEntry& entry);
    void removeApprovedChangeEntry(const QString& entryId);
    // Client variation entries keep no stored total (manualClientVariationsPence sums them).
    void removeClientVariationEntry(const QString& entryId);

    // A new line with a new id and the same base section, description, reference and custom
    // section; every value 0, no entries, no notes, no source, no overrides.
    CvrCostLine copyStructure() const;

    // Throws CvrRecordFormatError when one of the entry lists holds something other than a list.
    static CvrCostLine fromJson(const Json& json);
    Json toJson() const;

    friend bool operator==(const CvrCostLine&, const CvrCostLine&) = default;
};

} // namespace corvane::cvr
