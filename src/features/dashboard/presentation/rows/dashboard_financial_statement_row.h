#pragma once

#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/projects/domain/project.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace corvane::dashboard {

// One named financial statement of a project on the multi-statement row: the statement's name,
// the project team and the stage's figures taken from this statement alone (retention rate,
// retention release and open snags stay the project's). At least 86 high; with `topBorder` a
// 1-pixel light grey rule along its top. It has no click of its own: the row around it opens
// the project. Named "dashboardFinancialStatementRow".
class DashboardFinancialStatementRow : public QWidget {
    Q_OBJECT

public:
    DashboardFinancialStatementRow(projects::Project project, commercial::CommercialNamedStatementSummary statement,
                                   std::optional<DashboardFeatureProjectRow> featureRow,
                                   std::optional<QString> accountManager, bool topBorder, QWidget* parent = nullptr);

    bool hasTopBorder() const { return m_topBorder; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_topBorder = false;
};

} // namespace corvane::dashboard
