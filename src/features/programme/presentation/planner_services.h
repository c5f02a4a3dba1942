#pragma once

#include "features/programme/domain/planner_calendar_settings.h"
#include "features/programme/domain/planner_dialog_values.h"
#include "features/programme/domain/planner_item.h"
#include "features/programme/domain/programme_movement.h"
#include "features/programme/domain/programme_working_calendar.h"

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

// What the planner page State asks of its surroundings: short messages at the foot of the page,
// its frames and the modal decisions. The page provides the real ones; tests answer them directly.
namespace corvane::programme {

class PlannerMessages {
public:
    virtual ~PlannerMessages() = default;
    // A transient message at the bottom of the page.
    virtual void showMessage(const QString& text) = 0;
    // The same, shown for `duration`.
    virtual void showMessageFor(const QString& text, std::chrono::milliseconds duration) = 0;
};

// Where the page stands in its window: whether it is what the user sees and works in, and the way
// out of it.
class PlannerPagePlace {
public:
    virtual ~PlannerPagePlace() = default;
    // The page's route is the current one and no modal dialog covers the page.
    virtual bool isCurrent() const = 0;
    // The keyboard focus is in an editable text: the user is typing.
    virtual bool textFieldHasFocus() const = 0;
    // Leaves the page for another route ("/projects/p1/programme").
    virtual void go(const QString& location) = 0;
};

// When the page has been drawn: what start-up shows waits for the page's first frame.
class PlannerFrames {
public:
    virtual ~PlannerFrames() = default;
    // Runs `callback` once, after the page's next frame.
    virtual void afterNextFrame(std::function<void()> callback) = 0;
};

// One row the start-on-site chooser offers.
struct StartOnSiteAnchorChoice {
    PlannerItem row;
    bool summary = false;  // shown as "Summary", else "Activity"
    QDate startOnSiteDate; // the date the row gives as the anchor
};

// What the start-on-site chooser opens with.
struct StartOnSiteAnchorRequest {
    QList<StartOnSiteAnchorChoice> rows;
    int chosenId = 0;
    QDate chosenDate;
    // The page was given the project's start date (the chooser then says it came from the
    // master programme).
    bool projectStartDateGiven = false;
};

// "Use as Start on Site": the chosen row and date.
struct StartOnSiteAnchorAnswer {
    int itemId = 0;
    QDate date;
};

// One candidate of the "Task dependencies" dialog.
struct DependencyCandidate {
    PlannerItem row;
    std::optional<TaskDependency> link; // its current link into the edited row
    bool closesLoop = false;            // the candidate already depends on the edited row
};

// What the "Task dependencies" dialog opens with.
struct DependencyEditorRequest {
    PlannerItem row;
    QList<DependencyCandidate> candidates; // by start date, then order
    // The working links, one per predecessor, by predecessor id; links to rows that are no
    // candidates are among them and must come back unchanged.
    QList<TaskDependency> links;
};

// What the "Set dependency timing" dialog opens with.
struct DependencyTimingRequest {
    QString predecessorName;
    QString successorName;
    DependencyType type = DependencyType::finishStart;
    // The successor's start and finish for a lag; nothing is stored.
    std::function<std::pair<QDate, QDate>(int lag)> preview;
};

// What the "Edit row bars" dialog opens with.
struct SplitTaskRequest {
    PlannerItem row;
    PlannerCalendarSettings calendar;
};

// What the "No working days" dialog opens with.
struct NonWorkingPeriodsRequest {
    QList<NonWorkingPeriod> periods; // the stored shutdowns, in their stored order
    QDate startOnSiteDate;           // where the first-day picker opens
};

// What the "Individual working dates" dialog opens with.
struct ExtraWorkingDatesRequest {
    QList<QDate> dates; // the worked dates, in the order they were added
    QDate startOnSiteDate; // where the picker opens while no date is listed
};

class PlannerDialogs {
public:
    virtual ~PlannerDialogs() = default;
    // "Choose the Start on Site row"; none when cancelled.
    virtual QCoro::Task<std::optional<StartOnSiteAnchorAnswer>>
    chooseStartOnSiteAnchor(StartOnSiteAnchorRequest request) = 0;
    // "Programme date movement": the record (programmeMovementFor()) with the typed reason; none
    // for "Cancel change".
    virtual QCoro::Task<std::optional<ProgrammeMovement>> confirmProgrammeMovement(PlannerItem previous,
                                                                                   PlannerItem next) = 0;
    // "Task dependencies": the working links after editing, by predecessor id; none for "Cancel".
    virtual QCoro::Task<std::optional<QList<TaskDependency>>>
    editDependencies(DependencyEditorRequest request) = 0;
    // "Set dependency timing": the lag; none for "Cancel link".
    virtual QCoro::Task<std::optional<int>> chooseDependencyTiming(DependencyTimingRequest request) = 0;
    // "Edit row bars"; none for "Cancel".
    virtual QCoro::Task<std::optional<SplitTaskResult>> editRowBars(SplitTaskRequest request) = 0;
    // "No working days": the edited shutdown periods, sorted by start whenever one was added;
    // none for "Cancel".
    virtual QCoro::Task<std::optional<QList<NonWorkingPeriod>>>
    editNonWorkingPeriods(NonWorkingPeriodsRequest request) = 0;
    // "Individual working dates": the edited worked dates in the order they were added; none for
    // "Cancel".
    virtual QCoro::Task<std::optional<QList<QDate>>> editExtraWorkingDates(ExtraWorkingDatesRequest request) = 0;
    // "Save trade key": "This project only" or "Standard for future projects"; none for "Cancel".
    virtual QCoro::Task<std::optional<TradeKeySaveScope>> chooseTradeKeySaveScope() = 0;
    // "Restart this programme?": true for "Restart programme", false for "Keep current programme"
    // or a dismissed dialog.
    virtual QCoro::Task<bool> confirmProgrammeRestart() = 0;
};

// Where the company's standard trade template is kept and who may change it.
class PlannerTradeTemplates {
public:
    virtual ~PlannerTradeTemplates() = default;
    // The signed-in user's active workspace; none without one or when it cannot be read.
    virtual QCoro::Task<std::optional<QString>> activeWorkspaceId() = 0;
    // Whether the signed-in user administers the company of the workspace.
    virtual QCoro::Task<bool> isCompanyAdministrator(QString workspaceId) = 0;
    // The stored template (the workspace's, else the user's own); none when there is none.
    virtual QCoro::Task<std::optional<QString>> loadTemplate(std::optional<QString> workspaceId) = 0;
    virtual QCoro::Task<void> saveTemplate(QString templateJson, std::optional<QString> workspaceId) = 0;
};

} // namespace corvane::programme
