#pragma once

#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/dashboard/domain/feature_breakdown_type.h"
#include "shared/widgets/shaded_page_ground.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QFrame;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::dashboard {

class FeatureBreakdownRow;

// Goes to a module page of a project (the router's go).
using FeatureBreakdownGo = std::function<void(const QString& location)>;

// The project-by-project breakdown of one Project Controls card, over its parent's window: at most
// 680 high and the kind's largest width, 28 from the window's edges; the heading and close, the
// header band and the rows grouped by status. A press outside the card closes it; a row closes it
// and goes to the row's module page. The defects kind lists the dashboard's whole feature summary
// as it reloads (`summary` until it has one), and gives managers and company admins the stage
// change. `container` must outlive the dialog. Named "featureBreakdownDialog".
class FeatureBreakdownDialog : public QDialog {
    Q_OBJECT

public:
    FeatureBreakdownDialog(ProviderContainer& container, DashboardFeatureSummary summary, FeatureBreakdownType type,
                           FeatureBreakdownGo go, QWidget* parent);

    FeatureBreakdownType type() const { return m_type; }
    QFrame* card() const { return m_card; }
    QList<FeatureBreakdownRow*> rows() const;
    // Whether the stage cells are buttons: a manager or company admin, once the member has loaded.
    bool offersStageChange() const { return m_stageChanger; }

    static constexpr int kLargestHeight = 680;
    static constexpr int kWindowMargin = 28;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildList();
    void placeCard();
    void openRow(const QString& projectId);

    ProviderContainer& m_container;
    FeatureBreakdownType m_type;
    FeatureBreakdownGo m_go;
    QList<DashboardFeatureProjectRow> m_sourceRows;
    bool m_stageChanger = false;
    bool m_dark = false;
    QFrame* m_card = nullptr;
    ShadedPageGround m_ground;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
};

// Opens the breakdown as a modal dialog over `parent`'s window; it deletes itself once closed.
FeatureBreakdownDialog* showFeatureBreakdownDialog(QWidget* parent, ProviderContainer& container,
                                                   DashboardFeatureSummary summary, FeatureBreakdownType type,
                                                   FeatureBreakdownGo go);

} // namespace corvane::dashboard
