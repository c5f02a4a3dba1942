#pragma once

#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"
#include "features/projects/domain/project.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace corvane {
class StatusBadge;
}

namespace corvane::dashboard {

class RowCellsLayout;

// One project of the dashboard's project list: sector badge, identity, status badge and the
// figures of the project's stage (dates, contract and variation figures while it runs,
// commercial position and retention in its defects period), tinted with the status colour.
// Clicking the card outside the status badge opens "/projects/<id>" with the project as the
// extra value; clicking the badge runs `onStatusTap`, and without it the badge does nothing.
// The figures are worked out once, from the inputs given. Named "dashboardProjectRow".
class DashboardProjectRow : public QWidget {
    Q_OBJECT

public:
    // `featureRow` is absent when the dashboard's feature summary failed to load.
    DashboardProjectRow(projects::Project project, std::optional<commercial::CommercialStatementSummary> summary,
                        std::optional<DashboardFeatureProjectRow> featureRow, std::optional<QString> accountManager,
                        DashboardRouteOpener openRoute, DashboardStatusAction onStatusTap = {},
                        QWidget* parent = nullptr);

    const projects::Project& project() const { return m_project; }
    StatusBadge* statusBadge() const { return m_statusBadge; }
    // Whether the figures sit below the identity, the row being too narrow for one line.
    bool figuresWrapped() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    projects::Project m_project;
    DashboardRouteOpener m_openRoute;
    StatusBadge* m_statusBadge = nullptr;
    RowCellsLayout* m_cells = nullptr;
    bool m_pressed = false;
};

} // namespace corvane::dashboard
