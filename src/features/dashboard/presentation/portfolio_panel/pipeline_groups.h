#pragma once

#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"
#include "features/preconstruction/domain/potential_lead_summary.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::dashboard {

class PortfolioGroup;

// A tender group, "Tendering" or "Tender submitted" (blue, out-tray; any other title orange,
// calculator): the count and value of its tenders, one tender row each.
PortfolioGroup* createPreconstructionProjectGroup(const QList<preconstruction::PreconstructionTenderSummary>& tenders,
                                                  const QString& title, ProviderContainer& container,
                                                  DashboardRouteOpener openRoute, bool open,
                                                  std::function<void(bool)> onToggled, QWidget* parent);

// The teal "Leads" group: the count and estimated value of the shown leads, one lead row each.
PortfolioGroup* createPotentialLeadProjectGroup(
    const QList<preconstruction::PotentialLeadSummary>& leads,
    std::function<void(const preconstruction::PotentialLeadSummary&)> leadAction, DashboardRouteOpener openRoute,
    bool open, std::function<void(bool)> onToggled, QWidget* parent);

} // namespace corvane::dashboard
