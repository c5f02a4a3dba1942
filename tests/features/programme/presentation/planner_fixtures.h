#pragma once

#include "features/programme/domain/planner_filters.h"
#include "features/programme/domain/planner_row_updates.h"
#include "features/programme/domain/programme_state_document.h"
#include "features/programme/presentation/programme_planner_page_state.h"
#include "support/fake_clock.h"
#include "support/next_timeout.h"
#include "support/wait_for.h"

#include <QHash>
#include <QTimer>

#include <chrono>

#include <memory>
#include <optional>
#include <utility>

// Small programmes for the planner State's tests: rows built in one line, a State over them
// with a fake clock, and recording stand-ins for its messages and dialogs.
namespace corvane::programme::testing {

// The section and task helpers both end here, so a field set here reaches their rows too. The
// colour is the same for every row, so it cannot tell rows apart.
inline PlannerItem row(int id, const QString& name, ItemType type, QDate start, QDate end, int order,
                       std::optional<int> sectionId = std::nullopt,
                       const QString& trade = QStringLiteral("Joinery")) {
    PlannerItem::Fields fields;
    fields.id = id;
    fields.name = name;
    fields.trade = trade;
    fields.type = type;
    fields.startDate = start;
    fields.endDate = end;
    fields.order = order;
    fields.color = 0xFF123456;
    fields.sectionId = sectionId;
    return PlannerItem(fields);
}

// Starts and ends on the same day and belongs to no section itself. Tasks join it by passing its
// id as their sectionId, as in taskRow(2, ..., 1, 1) for a task at order 1 under section 1.
inline PlannerItem summaryRow(int id, const QString& name, int order, QDate day = QDate(2026, 3, 2)) {
    return row(id, name, ItemType::section, day, day, order, std::nullopt, QStringLiteral("Summary"));
}

inline PlannerItem taskRow(int id, const QString& name, QDate start, QDate end, int order,
                           std::optional<int> sectionId = std::nullopt,
                           const QString& trade = QStringLiteral("Joinery")) {
    return row(id, name, ItemType::task, start, end, order, sectionId, trade);
}

// Timed and untimed messages share one list, so shown keeps the order in which they arrived.
class RecordedMessages final : public PlannerMessages {
public:
    void showMessage(const QString& text) override { shown.append(text); }
    void showMessageFor(const QString& text, std::chrono::milliseconds duration) override {
        shown.append(text);
        // Keyed by the text: showing the same text twice leaves two entries in shown but one here,
        // with the later duration.
        durations.insert(text, duration);
    }
    QList<QString> shown;
    QHash<QString, std::chrono::milliseconds> durations; // of the messages shown for a set time
};

// The page's place in the window, as the test sets it, and where it was sent.
class HeldPagePlace final : public PlannerPagePlace {
public:
    bool isCurrent() const override { return current; }
    bool textFieldHasFocus() const override { return typing; }
    void go(const QString& location) override { visited.append(location); }

    // Both flags are plain fields read at the moment of the call, so a test can change them
    // between two actions.
    bool current = true; // false also while a modal dialog covers the page
    bool typing = false;
    QList<QString> visited;
};

// Answers the start-on-site chooser: at once, or when release() is called.
class ScriptedDialogs final : public PlannerDialogs {
public:
    // Single shot, so one release() gives one timeout and the timer does not go on firing for
    // dialogs opened later.
    ScriptedDialogs() { gate->setSingleShot(true); }

    QCoro::Task<std::optional<StartOnSiteAnchorAnswer>>
    chooseStartOnSiteAnchor(StartOnSiteAnchorRequest request) override {
        // Recorded before the wait, so a test can check the request while the dialog is still held
        // open.
        requests.append(request);
        // The coroutine keeps its own share of the timer, because the raw pointer given to
        // NextTimeout must stay valid for as long as the wait lasts.
        const std::shared_ptr<QTimer> held = gate;
        if (hold) {
            co_await corvane::testing::NextTimeout(held.get());
        }
        // Read after the wait, so an answer set while the dialog is held is the one returned.
        co_return anchorAnswer;
    }
    QCoro::Task<std::optional<ProgrammeMovement>> confirmProgrammeMovement(PlannerItem previous,
                                                                           PlannerItem next) override {
        movementRequests.append({previous, next});
        const std::shared_ptr<QTimer> held = gate;
        if (hold) {
            co_await corvane::testing::NextTimeout(held.get());
        }
        // No reason stands for a cancelled change. Otherwise the movement is built from the two
        // rows just passed in, the scripted reason and movementTime, which does not follow the
        // harness clock.
        if (!movementReason) {
            co_return std::nullopt;
        }
        co_return programmeMovementFor(previous, next, *movementReason, movementTime);
    }
    QCoro::Task<std::optional<QList<TaskDependency>>>
    editDependencies(DependencyEditorRequest request) override {
        // Answers at once even when hold is set, as do the timing, extra dates, save scope and
        // restart dialogs. The anchor, movement, bars and periods dialogs are the ones that wait.
        editorRequests.append(request);
        co_return editorAnswer;
    }
    QCoro::Task<std::optional<int>> chooseDependencyTiming(DependencyTimingRequest request) override {
        timingRequests.append(request);
        co_return timingAnswer;
    }
    QCoro::Task<std::optional<SplitTaskResult>> editRowBars(SplitTaskRequest request) override {
        // Keeps the row's id and not the whole request, so tests compare plain numbers.
        barRequests.append(request.row.id());
        const std::shared_ptr<QTimer> held = gate;
        if (hold) {
            co_await corvane::testing::NextTimeout(held.get());
        }
        co_return barsAnswer;
    }
    QCoro::Task<std::optional<QList<NonWorkingPeriod>>>
    editNonWorkingPeriods(NonWorkingPeriodsRequest request) override {
        periodRequests.append(request);
        const std::shared_ptr<QTimer> held = gate;
        if (hold) {
            co_await corvane::testing::NextTimeout(held.get());
        }
        co_return periodsAnswer;
    }
    QCoro::Task<std::optional<QList<QDate>>> editExtraWorkingDates(ExtraWorkingDatesRequest request) override {
        workedDateRequests.append(request);
        co_return workedDatesAnswer;
    }
    QCoro::Task<std::optional<TradeKeySaveScope>> chooseTradeKeySaveScope() override {
        ++scopeRequests;
        co_return scopeAnswer;
    }
    QCoro::Task<bool> confirmProgrammeRestart() override {
        ++restartRequests;
        co_return restartAnswer;
    }
    // The timeout comes from the event loop, not from inside this call, so a test has to let
    // events run before it looks for the result. The dialogs that can be held share this one
    // timer. hold stays as it was, so a dialog opened afterwards waits for another release().
    void release() { gate->start(0); }

    std::optional<QList<NonWorkingPeriod>> periodsAnswer; // none: "Cancel"
    QList<NonWorkingPeriodsRequest> periodRequests;
    std::optional<QList<QDate>> workedDatesAnswer; // none: "Cancel"
    QList<ExtraWorkingDatesRequest> workedDateRequests;
    std::optional<TradeKeySaveScope> scopeAnswer; // none: "Cancel"
    int scopeRequests = 0;
    bool restartAnswer = false; // "Keep current programme"
    int restartRequests = 0;

    std::optional<QString> movementReason; // none: "Cancel change"
    DateTime movementTime = DateTime::parse(QStringLiteral("2026-03-04T09:30:00Z")).value();
    QList<std::pair<PlannerItem, PlannerItem>> movementRequests;
    std::optional<QList<TaskDependency>> editorAnswer;
    QList<DependencyEditorRequest> editorRequests;
    std::optional<int> timingAnswer;
    QList<DependencyTimingRequest> timingRequests;
    std::optional<SplitTaskResult> barsAnswer;
    QList<int> barRequests;
    std::optional<StartOnSiteAnchorAnswer> anchorAnswer;
    bool hold = false;
    QList<StartOnSiteAnchorRequest> requests;
    std::shared_ptr<QTimer> gate = std::make_shared<QTimer>();
};

// The company's template held in memory, for a user who administers it or not.
class HeldTradeTemplates final : public PlannerTradeTemplates {
public:
    QCoro::Task<std::optional<QString>> activeWorkspaceId() override { co_return activeWorkspace; }
    // The same answer for whichever workspace is asked about.
    QCoro::Task<bool> isCompanyAdministrator(QString) override { co_return administrator; }
    // There is one stored template for all workspaces: the id is recorded in loadedFor but does
    // not choose what comes back.
    QCoro::Task<std::optional<QString>> loadTemplate(std::optional<QString> workspaceId) override {
        loadedFor.append(workspaceId);
        co_return stored;
    }
    QCoro::Task<void> saveTemplate(QString templateJson, std::optional<QString> workspaceId) override {
        saves.append({templateJson, workspaceId});
        // A later load returns what was saved, even when it names another workspace.
        stored = templateJson;
        co_return;
    }

    std::optional<QString> activeWorkspace = QStringLiteral("w-active");
    bool administrator = true;
    std::optional<QString> stored;
    QList<std::optional<QString>> loadedFor;
    QList<std::pair<QString, std::optional<QString>>> saves;
};

// The page's frames, drawn when the test says.
class HeldFrames final : public PlannerFrames {
public:
    void afterNextFrame(std::function<void()> callback) override { waiting.append(std::move(callback)); }
    // Draws one frame: runs what waited for it.
    void draw() {
        // The list is emptied before the callbacks run. A callback that asks for another frame
        // then lands in the new list and waits for the next draw(), instead of changing the list
        // being walked or running in this frame.
        const QList<std::function<void()>> due = std::exchange(waiting, {});
        for (const std::function<void()>& callback : due) {
            callback();
        }
    }

    QList<std::function<void()>> waiting;
};

// A State over the rows, opened for "Riverside Flats" at "1 Quay Street".
struct PlannerHarness {
    explicit PlannerHarness(QList<PlannerItem> rows = {},
                            ProgrammePlannerPageArguments arguments = defaults())
        : state(std::move(arguments), ProgrammePlannerServices{&clock, &messages, &dialogs, &templates, &frames},
                std::move(rows)) {
        // Connected in the body, after the State is built, so signals raised by its constructor
        // are not counted. The lambdas capture this, which ties them to the harness staying at one
        // address.
        QObject::connect(&state, &ProgrammePlannerPageState::programmeStateSaveScheduled, &state,
                         [this] { ++savesScheduled; });
        QObject::connect(&state, &ProgrammePlannerPageState::changed, &state, [this] { ++changes; });
    }

    static ProgrammePlannerPageArguments defaults() {
        return {QStringLiteral("p-1"), QStringLiteral("Riverside Flats"), QStringLiteral("1 Quay Street"),
                std::nullopt};
    }

    // Applies the document as loading does (not recorded) and forgets what that counted.
    bool load(const QString& text) {
        const auto decoded = decodeProgrammeState(text);
        if (decoded) {
            // Applied inside rebuild(), so the change goes through the State's own rebuilding
            // step.
            state.rebuild([&] { state.applyProgrammeState(*decoded); });
        }
        // Zeroed even when the text could not be decoded. In that case the State keeps its earlier
        // rows and the result is false, so a test should check it.
        savesScheduled = 0;
        changes = 0;
        return decoded.has_value();
    }
    // Goes through text on purpose: the document passes the same decoder as a stored one.
    bool load(const Json& document) { return load(json::dump(document)); }

    // Same day as the 4 March 2026 that the panel tests count their offsets from.
    corvane::testing::FakeClock clock{DateTime::parse(QStringLiteral("2026-03-04T09:00:00")).value()};
    RecordedMessages messages;
    ScriptedDialogs dialogs;
    HeldTradeTemplates templates;
    HeldFrames frames;
    ProgrammePlannerPageState state;
    int savesScheduled = 0;
    int changes = 0;
};

// The first row of the State with the name; none without one.
inline const PlannerItem* rowNamed(const ProgrammePlannerPageState& state, const QString& name) {
    for (const PlannerItem& row : state.tasks()) {
        if (row.name() == name) {
            return &row;
        }
    }
    return nullptr;
}

// A stored document over the rows, as the planner writes it.
inline Json documentOf(const QList<PlannerItem>& rows) {
    ProgrammeStateDocument document;
    document.tasks = rows;
    document.trades = defaultTradeKey();
    return programmeStateToJson(document);
}

} // namespace corvane::programme::testing
