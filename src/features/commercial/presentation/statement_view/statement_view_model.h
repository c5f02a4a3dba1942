#pragma once

#include "core/money/money.h"
#include "features/actions/domain/project_action_item.h"
#include "features/commercial/domain/commercial_statement.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/projects/domain/project.h"
#include "features/variations/data/variation_resource_estimate.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace corvane::commercial {

// What the page hands the statement view on every redraw. `statement` is the page's own
// document and must outlive the call it is handed to; the view keeps no copy of it.
struct StatementViewInputs {
    projects::Project project;
    const CommercialStatement* statement = nullptr;
    // None: the combined project.
    std::optional<QString> selectedStatementId;
    // Empty until the page's list of site records has arrived.
    QList<actions::ProjectActionItem> siteRecords;
    bool recordsLoading = false;
    // By source record id; empty until the live estimates have arrived.
    variations::VariationResourceEstimates internalEstimates;
};

// One funding package card: a named statement, or the combined project (no id).
struct WorkPackageCardFigures {
    std::optional<QString> statementId;
    QString name;
    Money authorised;
    Money netInvoiced;
    Money agreedOutstanding;
    QColor colour;
    bool selected = false;

    friend bool operator==(const WorkPackageCardFigures&, const WorkPackageCardFigures&) = default;
};

// One headline figure.
struct MetricData {
    QString label;
    QString value;
    QString caption;
    QColor accent;

    friend bool operator==(const MetricData&, const MetricData&) = default;
};

// Everything the statement view shows, worked out from its inputs without a window.
struct StatementViewModel {
    // The first named statement of the selected id; none for the combined project or an id no
    // named statement has.
    std::optional<ProjectFinancialStatement> namedStatement;
    bool statementSelected = false;
    CommercialLines provisionalSums;
    CommercialLines variations;
    CommercialValuationEntries valuationEntries;
    QList<actions::ProjectActionItem> siteRecords;
    // Only while a statement is selected.
    QList<actions::ProjectActionItem> pendingRecords;

    CommercialTotals totals;
    Money currentAgreedValue;
    Money forecastFinalValue;
    Money vatTotal;
    Money agreedOutstanding;

    bool hasFundingPackages = false;
    QString fundingSubtitle;
    std::vector<WorkPackageCardFigures> fundingCards;
    std::vector<MetricData> metrics;
    QString allowancesSubtitle;
    QString changeControlSubtitle;
    // New lines and entries always belong to one statement.
    bool canAdd() const { return statementSelected; }
    bool hasValuationEntries() const { return !valuationEntries.empty(); }
    // The money of the scoped entries, or "Not set" without any.
    QString scheduleTotalText() const;
    QString agreedOutstandingText() const;

    static StatementViewModel from(const StatementViewInputs& inputs);
};

} // namespace corvane::commercial
