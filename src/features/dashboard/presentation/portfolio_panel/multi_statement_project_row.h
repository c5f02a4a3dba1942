#pragma once

#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace corvane {
class StatusBadge;
}

namespace corvane::dashboard {

class DashboardFinancialStatementRow;

// A project with two or more named financial statements: its identity and status at the left
// (600 pixels wide from 1,750 pixels of row width, else 470), then one 86-pixel strip for each of
// its first two statements. A tap outside the status badge opens "/projects/<id>" with the
// project. Named "dashboardMultiStatementProjectRow".
class DashboardMultiStatementProjectRow : public QWidget {
    Q_OBJECT

public:
    DashboardMultiStatementProjectRow(projects::Project project, const commercial::CommercialStatementSummary& summary,
                                      std::optional<DashboardFeatureProjectRow> featureRow,
                                      std::optional<QString> accountManager, DashboardRouteOpener openRoute,
                                      std::function<void(const projects::Project&)> changeStatus = {},
                                      QWidget* parent = nullptr);

    const projects::Project& project() const { return m_project; }
    StatusBadge* statusBadge() const { return m_statusBadge; }
    QList<DashboardFinancialStatementRow*> strips() const { return m_strips; }
    int leftBlockWidth() const;
    // The statements' figures are wider than the room beside the identity and scroll sideways.
    bool stripsScroll() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitHeight();

    projects::Project m_project;
    DashboardRouteOpener m_openRoute;
    QWidget* m_left = nullptr;
    StatusBadge* m_statusBadge = nullptr;
    QList<DashboardFinancialStatementRow*> m_strips;
    QScrollArea* m_stripScroll = nullptr;
    int m_stripsHeight = 0;
    bool m_pressed = false;
};

} // namespace corvane::dashboard
