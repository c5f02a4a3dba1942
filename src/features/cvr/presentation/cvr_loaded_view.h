#pragma once

#include "features/cvr/domain/cvr_page_metrics.h"
#include "features/cvr/presentation/cvr_page_seams.h"
#include "features/projects/domain/project.h"

#include <QHash>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace corvane::cvr {

class CvrColumnGuide;
class CvrCostSummaryPanel;
class CvrMetricGrid;
class CvrPageController;
class CvrSectionPanel;

struct CvrLoadedViewHandlers {
    // Copies the preliminaries headings of another project's CVR.
    std::function<void()> duplicatePrelims;
    CvrPageSeams seams;
};

// The loaded CVR page: header with scope and period, metric grid, proposed margin, then the live
// panels or the closed period's banner and review. Drawn again from the controller on every
// redraw; the parts holding typed text (the margin field, the section tables) are kept until the
// period they show changes.
class CvrLoadedView : public QWidget {
    Q_OBJECT

public:
    CvrLoadedView(CvrPageController* controller, CvrLoadedViewHandlers handlers, QScrollBar* pageScrollBar,
                  QWidget* parent = nullptr);

    void redraw(const projects::Project& project);

    CvrMetricGrid* metricGrid() const { return m_grid; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redrawHero(const projects::Project& project, const CvrRecord& record);
    void redrawMarginStrip(const CvrRecord& record, const CvrPageFigures& figures, const QString& periodKey);
    void redrawLive(const CvrRecord& record, const CvrPageFigures& figures);
    void redrawSections(const CvrRecord& record, const CvrPageFigures& figures);
    void showClosed(const CvrRecord& record);
    void clearRest();
    void closePeriod(const CvrPageFigures& figures);

    QPointer<CvrPageController> m_controller;
    CvrLoadedViewHandlers m_handlers;
    QPointer<QScrollBar> m_pageScrollBar;
    std::optional<projects::Project> m_lastProject;

    QVBoxLayout* m_layout = nullptr;
    QWidget* m_hero = nullptr;
    QBoxLayout* m_heroLayout = nullptr;
    QString m_heroKey;
    CvrMetricGrid* m_grid = nullptr;
    QWidget* m_marginStrip = nullptr;
    QLineEdit* m_marginField = nullptr;
    QLabel* m_marginError = nullptr;
    QLabel* m_forecastMargin = nullptr;
    QLabel* m_marginDistance = nullptr;
    QString m_marginKey;
    QWidget* m_rest = nullptr;
    QVBoxLayout* m_restLayout = nullptr;
    // What the rest shows: "live", or the closed record's period key.
    QString m_restKey;
    QWidget* m_riskPanel = nullptr;
    CvrCostSummaryPanel* m_costSummary = nullptr;
    QWidget* m_summariesRow = nullptr;
    QWidget* m_sections = nullptr;
    QVBoxLayout* m_sectionsLayout = nullptr;
    QHash<QString, QPointer<CvrSectionPanel>> m_sectionPanels;
    CvrColumnGuide* m_columnGuide = nullptr;
};

} // namespace corvane::cvr
