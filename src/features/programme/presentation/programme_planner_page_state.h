#pragma once

#include "features/programme/domain/planner_calendar_settings.h"
#include "features/programme/domain/planner_dialog_values.h"
#include "features/programme/domain/planner_displayed_rows.h"
#include "features/programme/domain/programme_state_application.h"
#include "features/programme/domain/programme_state_document.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/domain/programme_undo_step.h"
#include "features/programme/presentation/planner_services.h"
#include "features/programme/presentation/programme_save_loop.h"

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace corvane {
class Clock;
class ProviderContainer;
} // namespace corvane

namespace corvane::programme {

class PlannerSummaryRows;

// What the planner page is opened with.
struct ProgrammePlannerPageArguments {
    QString projectId;
    QString projectName;
    std::optional<QString> projectAddress;
    std::optional<QDate> projectStartDate;
    // The project's company workspace, where its standard trade template is kept.
    std::optional<QString> projectWorkspaceId;
    // The starting rows came from a programme PDF import.
    bool fromPdfImport = false;
    // Rows to start from: a PDF import draft, or the tasks of the project being copied.
    QList<ProgrammeTask> programmeTasks;
    // The copied project's programme document.
    std::optional<QString> sourceStateJson;
    bool blankProgramme = false;
    // This project's saved programme is loaded (no copy, no blank start, no import).
    bool loadSavedProgramme = false;
    // The starting rows keep their own dates and are moved onto the project start through their
    // start-on-site row.
    bool alignToStartOnSite = false;
};

// "/projects/<id>/programme": the project's programme setup page.
QString programmeSetupRoute(const QString& projectId);

// The services the State uses; none is owned, each must outlive the State.
struct ProgrammePlannerServices {
    Clock* clock = nullptr; // "today" is the local calendar date of its now
    PlannerMessages* messages = nullptr;
    PlannerDialogs* dialogs = nullptr;
    PlannerTradeTemplates* tradeTemplates = nullptr; // without it no template is read or written
    PlannerFrames* frames = nullptr; // without it "after the next frame" is the next event loop turn
    // Without it the page counts as current, nobody types, and leaving the page does nothing.
    PlannerPagePlace* place = nullptr;
    // The app's data sources and repositories; without it nothing is stored (scheduled texts
    // wait as pending) and no data source is told of a change.
    ProviderContainer* container = nullptr;
};

// The planner page's State: the whole programme of one project in memory, and every operation
// the chart, grid, toolbar and dialogs call. It holds no widget. Every change goes through
// recordChange() (an undo step and a save when the document text changed) or rebuild() (not
// recorded); each emits changed() once. The document keys are held as the document they are
// written to; the other fields are the page's own and never saved.
class ProgrammePlannerPageState : public QObject {
    Q_OBJECT

public:
    static constexpr int kUndoLimit = 50;
    static constexpr const char* kRestartFailedText =
        "The shared programme could not be restarted. Nothing was removed; please check the connection and "
        "try again.";

    // `startingRows` are the programme's first rows.
    ProgrammePlannerPageState(ProgrammePlannerPageArguments arguments, ProgrammePlannerServices services,
                              QList<PlannerItem> startingRows = {}, QObject* parent = nullptr);
    ~ProgrammePlannerPageState() override;

    const ProgrammePlannerPageArguments& arguments() const { return m_arguments; }
    // Closing stands for the page closing: the background refresher and draft guard go, and a
    // load, refresh or dialog answered afterwards changes nothing. A save already scheduled is
    // left to the save loop, which stores it without applying anything here.
    void close();
    bool isOpen() const { return m_open; }

    // --- Start-up and loading -------------------------------------------------------------
    // The page's start-up, once, right after construction (the rows given to the constructor are
    // replaced): the refresher registered with the background sync; the first rows (the given
    // tasks, the blank programme on the project start or today, else the starter programme); the
    // project's name and address; a copied document taken in as a copy; the next id and the
    // anchor; a new programme placed on the project start; the revision; the trade styles. Then
    // either the saved programme is loaded, or the company template is adopted (not for a copy)
    // and a save is scheduled at once. Rows that keep their own dates are last moved onto the
    // project start through their start-on-site row (saved again, and said after the first
    // frame), or the start-on-site chooser opens once after the first frame. Loading and the
    // template run on by themselves.
    void startUp();
    // The saved programme: the device's copy at once (the shared copy follows by a refresh after
    // the next frame), else the loaded one, applied without a recorded change. A programme that
    // is absent, unreadable or without a trade key then adopts the company template; over an
    // unreadable stored document that adoption schedules no save, so the document is left as it
    // is until the user edits.
    QCoro::Task<void> loadExistingProgramme();
    // Takes in a former project's programme as this project's new one: progress reset, this
    // project's name and address, "Draft 1", all trades shown, no summary filter, no selection
    // and no movements. Records and schedules nothing itself.
    void applyDuplicatedProgrammeState(const SavedProgrammeState& state);
    // Takes in a stored document keeping the page's own view: the trade and summary filters
    // while they still apply, the mode, the timeline and the critical and baseline toggles, the
    // columns and widths, and the collapsed summaries that are still summaries. Records and
    // schedules nothing itself.
    void applySharedProgrammeData(const SavedProgrammeState& state);
    // The background sync's refresher: takes in a shared copy changed elsewhere, unless the page
    // is loading, saving, restarting or refreshing, someone types, the page is not the current
    // one, or it changed meanwhile; the undo history then starts again. A shared programme that
    // has gone (restarted elsewhere) blocks every further save and leaves for programme setup.
    QCoro::Task<void> refreshSharedProgramme();
    // "Restart programme": once confirmed, nothing more is saved, a save under way is waited
    // for, and the programme is deleted everywhere; then the import draft is emptied and the page
    // leaves for programme setup. A failed delete keeps the programme, says so for 4 s and
    // stores the page's programme again.
    QCoro::Task<void> restartProgramme();

    // --- Fields ---------------------------------------------------------------------------
    // The document keys, as written to the programme state document.
    const ProgrammeStateDocument& document() const { return m_document; }
    const QList<PlannerItem>& tasks() const { return m_document.tasks; }
    const QString& tradeName() const { return m_tradeName; }
    bool tradeKeyVisible() const { return m_tradeKeyVisible; }
    bool programmeSettingsVisible() const { return m_programmeSettingsVisible; }
    bool toolsVisible() const { return m_toolsVisible; }
    quint32 newTradeColor() const { return m_newTradeColor; }
    BarPattern newTradePattern() const { return m_newTradePattern; }
    const std::optional<int>& selectedItemId() const { return m_selectedItemId; }
    bool dependencyLinking() const { return m_dependencyLinking; }
    const std::optional<DependencyLinkPoint>& pendingLinkPoint() const { return m_pendingLinkPoint; }
    bool loadingProgramme() const { return m_loadingProgramme; }
    bool programmeUnread() const { return m_programmeUnread; }
    // The programme shown is the one kept on this computer: the last look for the shared copy
    // found no backend. False again once a look reaches it.
    bool shownFromDeviceCopy() const { return m_shownFromDeviceCopy; }
    void setLoadingProgramme(bool loading) { m_loadingProgramme = loading; }
    const QList<ProgrammeUndoStep>& undoHistory() const { return m_undoHistory; }
    bool restoringUndo() const { return m_restoringUndo; }
    bool anchorPromptShown() const { return m_anchorPromptShown; }
    PlannerSaveLoopState& saveLoop() { return m_saveLoop->state(); }
    const PlannerSaveLoopState& saveLoop() const { return m_saveLoop->state(); }
    // A transient message at the bottom of the page.
    void showMessage(const QString& text);

    // --- Change recording -----------------------------------------------------------------
    // Runs a change as one recorded step: when the document differs afterwards, the rows and
    // fields it had before become an undo step (the 50 newest kept) and a save is scheduled. Nothing
    // is recorded while loading or restoring an undo step. A change made inside another is part
    // of it.
    void recordChange(const std::function<void()>& change);
    // Runs a change that is not recorded and schedules no save.
    void rebuild(const std::function<void()>& change);
    // Nothing while loading or restarting; otherwise the compact text becomes the pending text
    // of the save loop, which stores it behind the current event, and
    // programmeStateSaveScheduled() is emitted.
    void scheduleProgrammeStateSave();

    // --- The document ---------------------------------------------------------------------
    Json programmeStateToJson() const;
    QString programmeStateText() const;
    // Replaces the programme by a decoded document and clears the row selection; records and
    // schedules nothing itself (the caller wraps it).
    void applyProgrammeState(const SavedProgrammeState& state);
    // Restores the newest undo step (one whose rows were replaced since is dropped), ends link
    // mode and schedules a save; not itself recorded.
    void undoLastProgrammeChange();

    // --- View (recomputed on every call) --------------------------------------------------
    QDate today() const;
    PlannerCalendarSettings calendar() const;
    QSet<QDate> nonWorkingDates() const;
    bool isSectionRow(const PlannerItem& row) const;
    QList<PlannerItem> sections() const;
    QList<PlannerItem> activeTasks() const;
    QList<QString> tradeOptions() const;
    QString activeTradeFilter() const;
    bool matchesTrade(const PlannerItem& row) const;
    QList<int> summaryFilterOptions() const;
    QString summaryFilterLabel(int value) const;
    // The value the summary filter control shows: the filter, or -1 for none.
    int summaryFilterValue() const;
    QList<PlannerItem> filteredProgrammeItems(bool respectCollapse) const;
    // The grid's and chart's rows.
    QList<PlannerItem> visibleItems() const { return filteredProgrammeItems(true); }
    // The rows of the status figures and the printed programme.
    QList<PlannerItem> filteredOutputItems() const { return filteredProgrammeItems(false); }
    PlannerItem sectionSummary(const PlannerItem& summary, const QList<PlannerItem>& members) const;
    int plannedProgress(const PlannerItem& row, const QDate& date) const;
    DateWindow dateWindow() const;
    // The same over `shown`, the rows visibleItems() gave.
    DateWindow dateWindow(const QList<PlannerItem>& shown) const;
    PlannerStatusFigures statusFigures() const;
    QList<PlannerColumn> activeColumnOrder() const;

    // --- View operations ------------------------------------------------------------------
    void setSelectedTrade(const QString& trade);
    void setSummaryFilter(int value);
    void resizeColumn(PlannerColumn column, double change);
    void reorderColumn(PlannerColumn moved, PlannerColumn target);
    void normaliseColumnOrder();
    void toggleColumn(PlannerColumn column);
    void resetColumns();
    void selectItem(const PlannerItem& row);
    // None leaves neither a summary nor a row selected.
    void selectSummary(std::optional<int> id);
    void toggleSummaryCollapsed(int id);
    void setToolsVisible(bool visible);
    void setProgrammeSettingsVisible(bool visible);
    void setTradeKeyVisible(bool visible);
    // The screen's view settings, each one recorded change.
    void setPlannerMode(PlannerMode mode);
    void setShowCritical(bool show);
    void setShowBaseline(bool show);
    void setCompactTimeline(bool compact);
    // The calendar setting and the programme refitted to it, in one recorded change.
    void setWorkingWeekDays(int days);
    void setWorkBankHolidays(bool work);
    // A row's trade picker asked for the trade key: shown, with a message saying why.
    void openTradeKeyForRow();
    // The grid's columns: the fixed progress set in progress mode, else the chosen ones.
    InsertionOrderedSet<PlannerColumn> shownColumns() const;

    // --- Start on site --------------------------------------------------------------------
    QDate startOnSiteDate() const;
    QDate programmeStartDate() const;
    QDate startOnSiteDateForItem(const PlannerItem& row) const;
    QList<PlannerItem> programmeItemsForAnchorSelection() const;
    // Opens the start-on-site chooser (nothing when no row can be offered) and applies its
    // answer while the State is open.
    QCoro::Task<void> chooseStartOnSiteAnchor();
    // Moves the programme so the start-on-site date falls on the date: one recorded change.
    void shiftProgrammeStart(const QDate& date);
    // The same without a recorded change and keeping the selection (used while the page starts).
    void shiftProgrammeStartInPlace(const QDate& date);
    void shiftProgrammeDatesBy(int days);

    // --- Dependencies ---------------------------------------------------------------------
    QDate dependencyEndpointDate(const PlannerItem& row, DependencyEndpoint endpoint,
                                 const std::optional<int>& segmentIndex) const;
    // None when the link's predecessor does not exist.
    std::optional<QDate> requiredStartFromDependency(const PlannerItem& row,
                                                     const TaskDependency& link) const;
    PlannerItem alignItemToDependencies(const PlannerItem& row) const;
    // Realigns every row depending on the row; see PlannerDependencies::alignSuccessors.
    void alignSuccessors(int id, QSet<int>& visited, const ProgrammeMovement* source = nullptr,
                         QList<ProgrammeMovement>* linked = nullptr);
    bool dependsOn(int a, int b) const;
    void removeReverseDependencyPath(int a, int b);
    // The "Task dependencies" dialog for the row.
    QCoro::Task<void> editDependencies(PlannerItem row);
    void startDependencyLinking(const PlannerItem& row);
    void selectDependencyLinkPoint(const DependencyLinkPoint& point);
    QCoro::Task<void> finishDependencyLink(PlannerItem predecessor,
                                           std::optional<int> predecessorSegmentIndex, PlannerItem successor,
                                           std::optional<int> successorSegmentIndex, DependencyType type);
    void cancelDependencyLinking();

    // --- Row updates ----------------------------------------------------------------------
    // The single entry of a row edit: tidied, styled and aligned, then applied, or first
    // confirmed with a reason when it is a movement.
    void updateTask(const PlannerItem& edited);
    // One recorded change: the row, repaired bar references, realigned successors and, with a
    // movement, the movement followed by the linked ones.
    void applyTaskUpdate(const PlannerItem& next,
                         const std::optional<ProgrammeMovement>& movement = std::nullopt);
    bool shouldCaptureProgrammeMovement(const PlannerItem& previous, const PlannerItem& next) const;
    QCoro::Task<void> confirmProgrammeMovement(PlannerItem previous, PlannerItem next);
    void moveTaskDays(const PlannerItem& row, int days);
    QCoro::Task<void> splitTask(PlannerItem row);

    // --- Working calendar -----------------------------------------------------------------
    // Refits every row that is not a section to the calendar (start on a worked date, as many
    // worked days as its span holds), then realigns the rows' dependants.
    void normaliseProgrammeToWorkingCalendar();
    void toggleExtraWorkingDate(const QDate& date);
    // "Non-working dates": the shutdown dialog. Its saved periods replace the stored ones in one
    // recorded change, worked dates inside them go and the programme is refitted; then the
    // change is said. "Cancel" changes nothing.
    QCoro::Task<void> manageNonWorkingDays();
    // "Working dates": the worked-dates dialog. Its saved dates replace the stored ones (less
    // those inside a shutdown) in one recorded change and the programme is refitted.
    QCoro::Task<void> manageExtraWorkingDates();

    // --- Row structure --------------------------------------------------------------------
    // A new empty summary at the end, starting and finishing on the latest finish of all rows
    // (the programme start without rows), coloured from the palette by the count of summaries.
    void addSection();
    // A new row after the last row of the selected summary (else the first summary), or of the
    // programme when there is no summary.
    void addTask();
    // A new one-day row below the row, or at the end of the summary when the row is a summary.
    void addTaskBelow(const std::optional<PlannerItem>& row);
    std::optional<PlannerItem> sectionForNewTask(const std::optional<PlannerItem>& row) const;
    QDate newTaskStartDate(const std::optional<PlannerItem>& row,
                           const std::optional<PlannerItem>& summary) const;
    int insertOrderForNewTask(const std::optional<PlannerItem>& row,
                              const std::optional<PlannerItem>& summary) const;
    // 0 without rows, else the highest order + 1.
    int nextOrder() const;
    // After the highest order of the summary and its rows; nextOrder() when no row has the id.
    int nextOrderWithinSummary(int summaryId) const;
    // Every row at or after the order moves down by one.
    void shiftOrdersFrom(int order);
    // Removes the row without asking (undo brings it back): a summary's rows stay without a
    // summary; links into a deleted row go with it.
    void deleteTask(const PlannerItem& row);
    // Moves the row (a summary with its rows) by whole visible positions, negative up, then
    // renumbers and re-parents every row by its place. Refused with a message under a filter.
    void moveRowBy(const PlannerItem& row, int delta);
    // Reorders the rows inside each summary (and the loose rows) by compareProgrammeItems.
    void sortProgrammeByDate();
    // Earlier start first, then shorter working duration, then lower order.
    int compareProgrammeItems(const PlannerItem& a, const PlannerItem& b) const;

    // --- Trade styles ---------------------------------------------------------------------
    PlannerItem applyTradeStyle(const PlannerItem& row) const;
    void syncTasksToTradeStyles();

    // --- Trade key and the company standard -----------------------------------------------
    // The project's workspace, else the active one; none when neither is known.
    QCoro::Task<std::optional<QString>> tradeTemplateWorkspaceId();
    // A new programme (one without a trade key of its own) adopts the standard template as a
    // recorded change, or without one (no undo step, no save) when `saveAdoption` is false; an
    // administrator's adopted key is stored back as the standard in its current form.
    QCoro::Task<void> loadTradeTemplate(bool saveAdoption = true);
    // "Use company standard": the standard template, else the built-in key.
    QCoro::Task<void> loadStandardTradeTemplate();
    // "Save trade key": this project only, or the standard for future projects.
    QCoro::Task<void> chooseTradeKeySaveScope();
    // Stores the trade key as the company standard; only a company administrator may.
    QCoro::Task<void> saveTradeTemplate(bool showMessage = true);
    // The text of the "Add trade" field.
    void setTradeName(const QString& name) { m_tradeName = name; }
    void setNewTradeColor(quint32 color);
    void setNewTradePattern(BarPattern pattern);
    // Appends the typed trade in the new-trade style; nothing for a blank or known name.
    void addTrade();
    void updateTrade(const TradeStyle& trade, const TradeEditResult& result);
    void deleteTrade(const TradeStyle& trade);
    // The rows of a PDF import take the key's spelling and style of their trade, else none.
    void clearUnknownImportedTrades();

signals:
    // Once per recorded change or rebuild.
    void changed();
    // A save was scheduled; the pending text is in saveLoop().pendingStateJson.
    void programmeStateSaveScheduled();

private:
    // The predecessor whose exact link keeps a moved row where it is; none when it moves.
    std::optional<QString> predecessorHolding(const PlannerItem& row, const PlannerItem& moved) const;
    // Takes in that the shared programme was removed elsewhere.
    void leaveRemovedProgramme();
    void invalidateProgrammeSources();
    static ProgrammeStateDocument initialDocument(QList<PlannerItem> rows);
    QList<PlannerItem> startingRows() const;
    void alignToStartOnSiteAfterStartUp();
    // Runs the callback after the page's next frame unless the State is gone or closed by then.
    void afterNextFrame(std::function<void()> callback);

    ProgrammePlannerPageArguments m_arguments;
    ProgrammePlannerServices m_services;
    bool m_open = true;
    int m_changeDepth = 0;

    ProgrammeStateDocument m_document;
    QString m_tradeName;
    bool m_tradeKeyVisible = false;
    bool m_programmeSettingsVisible = true;
    bool m_toolsVisible = true;
    quint32 m_newTradeColor = 0xFF6C63FF;
    BarPattern m_newTradePattern = BarPattern::solid;
    std::optional<int> m_selectedItemId;
    bool m_dependencyLinking = false;
    std::optional<DependencyLinkPoint> m_pendingLinkPoint;
    bool m_loadingProgramme = false;
    // Opened with no device copy while the backend could not be reached: nothing is saved until
    // the stored programme has been read, so nothing can be written over it.
    bool m_programmeUnread = false;
    bool m_shownFromDeviceCopy = false;
    std::shared_ptr<ProgrammeSaveLoop> m_saveLoop;
    QList<ProgrammeUndoStep> m_undoHistory;
    bool m_restoringUndo = false;
    bool m_anchorPromptShown = false;
    // The rows whose movement reason is being asked, with the change asked about: the same
    // change committed again meanwhile (one Enter commits, then the field loses its focus) is
    // no second change.
    QHash<int, PlannerItem> m_movementsAsked;
};

} // namespace corvane::programme
