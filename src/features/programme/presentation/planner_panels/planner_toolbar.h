#pragma once

#include "features/programme/domain/planner_enums.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace corvane::programme {

// What the planner page hands the ribbon on each change of its state.
struct PlannerToolbarInputs {
    QList<QString> tradeOptions; // "All trades", then the planner's trades
    bool settingsOpen = false;
    QString tradeFilter;
    QList<int> summaryFilterOptions; // -1, then every summary's id
    int summaryFilter = -1;
    std::function<QString(int)> summaryFilterLabel;
    QDate startOnSiteDate;
    QString startOnSiteRowLabel; // "Choose SOS row" when none
    int workingWeekDays = 5;
    bool workBankHolidays = false;
    bool showCritical = false;
    bool showBaseline = false;
    PlannerMode mode = PlannerMode::build;
    bool compactTimeline = false;
    bool showTradeKey = false;
    QSet<PlannerColumn> visibleColumns;
    bool undoAvailable = false;
};

// "Programme tools": the top row, the filter, view and edit tools and, while the settings are
// open, the START ON SITE, WORKING CALENDAR and RESET groups. It keeps no state: each control asks
// for a planner operation or view change through its signal and shows what it is given next.
class PlannerToolbar : public QWidget {
    Q_OBJECT

public:
    explicit PlannerToolbar(QWidget* parent = nullptr);

    void setInputs(const PlannerToolbarInputs& inputs);

signals:
    void setPlannerModeRequested(PlannerMode mode);
    void addTaskRequested();
    void addSectionRequested();
    void hideToolsRequested();
    void setProgrammeSettingsVisibleRequested(bool visible);
    void showPrintPreviewRequested();
    void setSelectedTradeRequested(const QString& trade);
    void setSummaryFilterRequested(int summaryId); // -1 clears it
    void toggleColumnRequested(PlannerColumn column);
    void resetColumnsRequested();
    void setShowCriticalRequested(bool show);
    void setShowBaselineRequested(bool show);
    void setCompactTimelineRequested(bool compact);
    void undoLastProgrammeChangeRequested();
    void sortProgrammeByDateRequested();
    void setTradeKeyVisibleRequested(bool visible);
    void shiftProgrammeStartRequested(const QDate& date);
    void chooseStartOnSiteAnchorRequested();
    // The page then refits the programme to the calendar.
    void setWorkingWeekDaysRequested(int days);
    void setWorkBankHolidaysRequested(bool work);
    void manageExtraWorkingDatesRequested();
    void manageNonWorkingDaysRequested();
    void restartProgrammeRequested();

private:
    QWidget* topRow(const PlannerToolbarInputs& inputs, QWidget* parent);
    QWidget* toolsBand(const PlannerToolbarInputs& inputs, QWidget* parent);
    QWidget* settingsBand(const PlannerToolbarInputs& inputs, QWidget* parent);

    QVBoxLayout* m_bodyLayout;
    QPointer<QWidget> m_content;
};

} // namespace corvane::programme
