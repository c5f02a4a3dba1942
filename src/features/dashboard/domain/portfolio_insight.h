#pragma once

// The figures and drawings of the members' "Portfolio Performance" panel, as pure functions of the
// projects in view and their (period-scaled) commercial summaries: the status and value rings, the
// client concentration, the statement snapshot with its value bridge, and the commercial breakdown's
// groups. Colours are 32-bit ARGB.

#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/dashboard/domain/commercial_portfolio_summary.h"
#include "features/projects/domain/project.h"
#include "features/projects/domain/project_status.h"

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace corvane::dashboard {

// A ring slice, a legend line or a client bar.
struct DonutSegment {
    QString label;
    double value = 0;
    quint32 colour = 0;

    friend bool operator==(const DonutSegment&, const DonutSegment&) = default;
};

// Planned, active and defects period: the statuses whose projects are live.
bool isLiveProjectStatus(projects::ProjectStatus status);

// One segment per status in status order with its label, colour and project count; zeros dropped.
std::vector<DonutSegment> statusCountSegments(const QList<projects::Project>& projects);

// The summaries of the live projects in view, in the summary's order.
CommercialPortfolioSummary liveCommercialSummary(const QList<projects::Project>& projects,
                                                 const CommercialPortfolioSummary& summary);

// Planned, active and defects period, each with the contract sums of the live summaries of that
// status; only sums above 0 stay.
std::vector<DonutSegment> valueByStatusSegments(const CommercialPortfolioSummary& live);

inline const QString kNoClientRecorded = QStringLiteral("No client recorded");

struct ClientProjectBucket {
    QString clientName;
    // By project name in code-unit order.
    QList<projects::Project> projects;
};

// Groups by the client name trimmed (exact case; a missing or blank name as "No client recorded"),
// larger groups first, equal ones by name in code-unit order, "No client recorded" always last.
std::vector<ClientProjectBucket> projectsByClient(const QList<projects::Project>& projects);

// The first four groups in the palette by rank, then "Other clients" with the rest when above 0.
std::vector<DonutSegment> clientChartSegments(const QList<projects::Project>& projects);

// "£1.23m" (two decimals), "£1000k" (none), "£999"; half away from zero, the thresholds on the
// unrounded value, the minus after the pound sign.
QString compactMoney(double value);
// "£1.235m" (three decimals), "£1000.0k" (one), "£999".
QString compactMoneyPrecise(double value);
// A whole number without decimals, anything else with one.
QString compactNumber(double value);

// The statement snapshot's figures from its contract sum C, approved movement M1 and pending M2.
struct SnapshotFigures {
    // C + M1.
    double approved = 0;
    // C + M1 + M2.
    double potentialFinal = 0;
    // The summaries' net invoiced amounts, an absent one as 0.
    double netInvoiced = 0;
    // The largest of |C|, |A|, |P|, |N| and 1.
    double scaleMaximum = 1;
    // N over A as a whole percentage within 0 to 999; 0 when A is not above 0.
    int invoicedPercent = 0;
};

SnapshotFigures snapshotFigures(const std::vector<commercial::CommercialStatementSummary>& summaries,
                                double contract, double approvedMovement, double pendingMovement);

// "Impact not set" against a base of 0, else "+5.00% impact", "-1.90% impact", "0.00% impact".
QString impactText(double movement, double base);

// The value bridge drawn in a box of `size`: four bars (contract, approved move, pending move,
// potential final) over the zero line, with the three connectors between them.
struct BridgeBar {
    QRectF rect;
    quint32 colour = 0;
};
struct BridgeGeometry {
    double lo = 0;
    double hi = 0;
    double range = 1;
    double zeroLineY = 0;
    std::vector<BridgeBar> bars;
    std::vector<QLineF> connectors;
};

BridgeGeometry bridgeGeometry(QSizeF size, double contract, double approvedMovement, double pendingMovement);

// One stroked arc of a ring drawn in a box of `size`: angles in radians, from the top
// (−π/2) clockwise as screen y grows downwards.
struct DonutArc {
    QRectF rect;
    double startRadians = 0;
    double sweepRadians = 0;
    double strokeWidth = 0;
    quint32 colour = 0;
    double opacity = 0.92;
};

std::vector<DonutArc> donutArcs(QSizeF size, const std::vector<DonutSegment>& segments, bool empty);

// The placeholder slice of an empty ring.
DonutSegment emptyDonutSegment();

// The commercial breakdown's groups: one per status in status order, by each summary's own
// status, names in code-unit order; empty statuses left out.
struct FinancialStatusBucket {
    projects::ProjectStatus status = projects::ProjectStatus::Planned;
    std::vector<commercial::CommercialStatementSummary> rows;
};

std::vector<FinancialStatusBucket>
financialRowsByStatus(const std::vector<commercial::CommercialStatementSummary>& summaries);

} // namespace corvane::dashboard
