/*
 * Turns lists of tenders and leads into collapsible groups by filling in PortfolioGroup::Fields.
 * Title, colour and subtitle are settled at once, while the rows wait in a buildRows closure that
 * the group runs when it first opens. An empty list still gives a group, with no rows in its body.
 */
#include "features/dashboard/presentation/portfolio_panel/pipeline_groups.h"

#include "features/dashboard/domain/portfolio_panel_lists.h"
#include "features/dashboard/presentation/portfolio_panel/lead_project_row.h"
#include "features/dashboard/presentation/portfolio_panel/portfolio_group.h"
#include "features/dashboard/presentation/rows/preconstruction_tender_row.h"

#include <QVBoxLayout>

namespace corvane::dashboard {

PortfolioGroup* createPreconstructionProjectGroup(const QList<preconstruction::PreconstructionTenderSummary>& tenders,
                                                  const QString& title, ProviderContainer& container,
                                                  DashboardRouteOpener openRoute, bool open,
                                                  std::function<void(bool)> onToggled, QWidget* parent) {
    // The look is chosen by an exact match on the title shown to the user, so rewording "Tender
    // submitted" at the caller without changing it here gives the other glyph and colour.
    const bool submitted = title == QLatin1String("Tender submitted");
    PortfolioGroup::Fields fields;
    fields.glyph = submitted ? QStringLiteral("\U0001F4E4") : QStringLiteral("\u229E");
    fields.colour = submitted ? QColor(0x15, 0x70, 0xEF) : QColor(0xF7, 0x90, 0x09);
    fields.title = title;
    fields.subtitle = tenderGroupSubtitle(tenders);
    fields.onToggled = std::move(onToggled);
    // Runs long after this function has returned, so the tenders and the opener are captured by
    // value. The container is captured by reference and has to outlive the group.
    fields.buildRows = [tenders, &container, openRoute](QWidget* body, QVBoxLayout* rows) {
        for (const auto& tender : tenders) {
            rows->addWidget(new PreconstructionTenderRow(tender, container, openRoute, body));
        }
    };
    return new PortfolioGroup(std::move(fields), open, parent);
}

PortfolioGroup* createPotentialLeadProjectGroup(
    const QList<preconstruction::PotentialLeadSummary>& leads,
    std::function<void(const preconstruction::PotentialLeadSummary&)> leadAction, DashboardRouteOpener openRoute,
    bool open, std::function<void(bool)> onToggled, QWidget* parent) {
    PortfolioGroup::Fields fields;
    fields.glyph = QStringLiteral("\u25CE");
    fields.colour = QColor(0x0E, 0x93, 0x84);
    fields.title = QStringLiteral("Leads");
    fields.subtitle = leadGroupSubtitle(leads);
    fields.onToggled = std::move(onToggled);
    // Copies of the list and both callbacks keep the closure valid until the first open; each row
    // then gets its own lead from that copy.
    fields.buildRows = [leads, leadAction, openRoute](QWidget* body, QVBoxLayout* rows) {
        for (const auto& lead : leads) {
            rows->addWidget(new PotentialLeadProjectRow(lead, leadAction, openRoute, body));
        }
    };
    return new PortfolioGroup(std::move(fields), open, parent);
}

} // namespace corvane::dashboard
