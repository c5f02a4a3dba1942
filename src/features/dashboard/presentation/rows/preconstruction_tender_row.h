#pragma once

#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

class QPushButton;

namespace corvane {
class ProviderContainer;
}

namespace corvane::dashboard {

class RowCellsLayout;

// One live tender of the dashboard's tender groups: sector badge, identity, stage pill, return
// position, value, estimator and readiness (or, once submitted or won, the proposed value, the
// latest client follow-up with its two links and the likelihood of securing), tinted blue for a
// submitted or won tender and orange otherwise. Clicking the card outside the two links opens
// "/pre-construction?tender=<id>". The links read the pre-construction repository from
// `container` when used, and their waits hold only the container's life, so a row or container
// gone meanwhile is safe. Named "preconstructionTenderRow".
class PreconstructionTenderRow : public QWidget {
    Q_OBJECT

public:
    PreconstructionTenderRow(preconstruction::PreconstructionTenderSummary tender, ProviderContainer& container,
                             DashboardRouteOpener openRoute, QWidget* parent = nullptr);

    const preconstruction::PreconstructionTenderSummary& tender() const { return m_tender; }
    // Null for a tender that is neither submitted nor won.
    QPushButton* updateFollowUpButton() const { return m_updateFollowUpButton; }
    QPushButton* viewJournalButton() const { return m_viewJournalButton; }
    // Whether the figures sit below the identity, the row being too narrow for one line.
    bool figuresWrapped() const;
    QSize sizeHint() const override;

    // The tender's journal dialog; a failed read shows a snack bar instead. Ends when the dialog
    // closes.
    QCoro::Task<void> viewJournal();
    // The client follow-up dialog, then the save; ends after the save, a refusal or a cancel.
    QCoro::Task<void> updateFollowUp();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    preconstruction::PreconstructionTenderSummary m_tender;
    ProviderContainer& m_container;
    DashboardRouteOpener m_openRoute;
    QPushButton* m_updateFollowUpButton = nullptr;
    QPushButton* m_viewJournalButton = nullptr;
    RowCellsLayout* m_cells = nullptr;
    bool m_pressed = false;
};

} // namespace corvane::dashboard
