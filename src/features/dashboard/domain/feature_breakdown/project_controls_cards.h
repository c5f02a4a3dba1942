#pragma once

// The six Project Controls cards: which totals they show while the feature summary loads, and
// each card's headline, caption and four detail lines.

#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/dashboard/domain/feature_breakdown_type.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::dashboard {

struct ProjectControlsTotals {
    DashboardFeatureTotals totals;
    // Every headline reads "Loading".
    bool loadingDisplay = false;
    // Figures whose source could not be read read "Unavailable" instead of a count.
    bool programmeUnavailable = false;
    bool siteNotesUnavailable = false;
    bool openDelaysUnavailable = false;
    bool progressRisksUnavailable = false;
    bool siteVisitsUnavailable = false;
};

// While loading, the stored totals when there are any (of the whole project list, not narrowed);
// otherwise the totals of the rows at hand, with "Loading" headlines while loading and the figures
// of sources the rows could not read unavailable.
ProjectControlsTotals projectControlsTotals(const DashboardFeatureSummary& summary, bool loading,
                                            const std::optional<DashboardFeatureTotals>& cached);

struct ProjectControlsCard {
    FeatureBreakdownType type = FeatureBreakdownType::programme;
    QString title;
    QString value;
    QString caption;
    QStringList details;
};

// The cards in their order, one per breakdown kind.
QList<ProjectControlsCard> projectControlsCards(const ProjectControlsTotals& chosen);

} // namespace corvane::dashboard
