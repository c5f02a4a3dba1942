#pragma once

#include "features/actions/presentation/section_overview_inputs.h"

#include <QList>
#include <QWidget>

#include <optional>

// The Site Survey section: the survey counts, the survey drawings while no report is open, then
// the no-records text, the chooser of survey reports, or the open report's header and a register
// of its records. It holds no state; which report is open is the page's.
namespace corvane::actions {

class ActionRegister;
class DesktopSiteSurveyReportChooser;
class DesktopSiteSurveyReportDetailHeader;
class SiteSurveyDrawingPanel;
class SnagMetricCard;

// Named "desktopSiteSurveyOverview"; the header "surveyOverviewHeader", the no-records text
// "surveyOverviewEmpty".
class DesktopSiteSurveyOverview : public QWidget {
    Q_OBJECT

public:
    explicit DesktopSiteSurveyOverview(DesktopSiteSurveyOverviewInputs inputs, QWidget* parent = nullptr);

    const DesktopSiteSurveyOverviewInputs& inputs() const { return m_inputs; }
    // The report whose key is the open key; none when no key is given or none matches.
    const std::optional<SiteSurveyReportGroup>& openReport() const { return m_openReport; }
    QList<SnagMetricCard*> metricCards() const { return m_metrics; }
    // Null when not shown.
    SiteSurveyDrawingPanel* drawingPanel() const { return m_drawings; }
    DesktopSiteSurveyReportChooser* chooser() const { return m_chooser; }
    DesktopSiteSurveyReportDetailHeader* detailHeader() const { return m_detailHeader; }
    ActionRegister* reportRegister() const { return m_register; }

private:
    QWidget* buildHeader();
    ActionRegister* buildRegister(const SiteSurveyReportGroup& report);

    DesktopSiteSurveyOverviewInputs m_inputs;
    std::optional<SiteSurveyReportGroup> m_openReport;
    QList<SnagMetricCard*> m_metrics;
    SiteSurveyDrawingPanel* m_drawings = nullptr;
    DesktopSiteSurveyReportChooser* m_chooser = nullptr;
    DesktopSiteSurveyReportDetailHeader* m_detailHeader = nullptr;
    ActionRegister* m_register = nullptr;
};

} // namespace corvane::actions
