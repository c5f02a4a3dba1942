/*
 * Puts the planner's questions on screen and returns each answer as the result of a coroutine. A
 * method first tests the page pointer and gives the cancelled answer when the page is gone;
 * otherwise it starts one dialog with the page as parent and awaits it. Three methods create a
 * dialog widget and read its answer through a lambda, two show a row of buttons and translate the
 * index pressed, and four hand their arguments to an ask function. An empty optional means that
 * nothing was chosen; the restart question says the same with false.
 */
#include "features/programme/presentation/programme_planner_dialogs.h"

#include "features/programme/presentation/extra_working_dates_dialog.h"
#include "features/programme/presentation/non_working_periods_dialog.h"
#include "features/programme/presentation/planner_dialogs/dependency_timing_dialog.h"
#include "features/programme/presentation/planner_dialogs/movement_reason_dialog.h"
#include "features/programme/presentation/planner_dialogs/split_task_dialog.h"
#include "features/programme/presentation/planner_dialogs/task_dependencies_dialog.h"
#include "features/programme/presentation/programme_calendar_dialog.h"
#include "features/programme/presentation/start_on_site_anchor_dialog.h"

#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/question_dialog.h"

namespace corvane::programme {

namespace {

// The planner's questions: a wider message, and Enter presses no button unless one has the focus.
QCoro::Task<std::optional<int>> askPlannerQuestion(QWidget* parent, QString objectName, QString title, QString message,
                                                   QList<QuestionButton> buttons) {
    QuestionOptions question;
    question.objectName = std::move(objectName);
    question.title = std::move(title);
    question.message = std::move(message);
    question.messageMinimumWidth = 420;
    question.buttonSpacing = 8;
    question.buttonsAutoDefault = false;
    question.buttons = std::move(buttons);
    // Hands back the running task without awaiting it. That is sound because all the texts and
    // buttons have been moved into `question`, which is itself moved on, so nothing refers to this
    // function's locals. The callers read the number as a position in `buttons`, counted from
    // zero.
    return askQuestion(parent, std::move(question));
}

} // namespace

// The request comes by value: a coroutine keeps its parameters in its own frame, so they outlast
// the caller's variables while the dialog is open.
QCoro::Task<std::optional<StartOnSiteAnchorAnswer>> ProgrammePlannerDialogs::chooseStartOnSiteAnchor(
    StartOnSiteAnchorRequest request) {
    // The QPointer turns null when the page widget is destroyed, so this test also covers a call
    // made after the page has closed.
    if (!m_page) {
        co_return std::nullopt;
    }
    auto* dialog = new StartOnSiteAnchorDialog(std::move(request), m_page);
    // The lambda captures nothing and gets the dialog as its argument, so it holds no pointer of
    // its own that could outlive the widget.
    QCoro::Task<std::optional<StartOnSiteAnchorAnswer>> asking =
        answerOfDialog<StartOnSiteAnchorAnswer>(dialog, [](const StartOnSiteAnchorDialog& shown) { return shown.answer(); });
    co_return co_await std::move(asking);
}

// A returned list that is empty is still an answer, "no periods"; nullopt alone stands for a
// cancelled dialog. Callers must test the optional, not the list.
QCoro::Task<std::optional<QList<NonWorkingPeriod>>> ProgrammePlannerDialogs::editNonWorkingPeriods(
    NonWorkingPeriodsRequest request) {
    if (!m_page) {
        co_return std::nullopt;
    }
    // Moving the periods out leaves `request.startOnSiteDate` intact, since the two are separate
    // fields.
    auto* dialog = new NonWorkingPeriodsDialog(std::move(request.periods), request.startOnSiteDate, m_page);
    QCoro::Task<std::optional<QList<NonWorkingPeriod>>> asking = answerOfDialog<QList<NonWorkingPeriod>>(
        dialog, [](const NonWorkingPeriodsDialog& shown) { return shown.periods(); });
    co_return co_await std::move(asking);
}

// As with the periods, an empty list of dates and nullopt are different answers.
QCoro::Task<std::optional<QList<QDate>>> ProgrammePlannerDialogs::editExtraWorkingDates(ExtraWorkingDatesRequest request) {
    if (!m_page) {
        co_return std::nullopt;
    }
    auto* dialog = new ExtraWorkingDatesDialog(request.dates, request.startOnSiteDate, m_page);
    QCoro::Task<std::optional<QList<QDate>>> asking =
        answerOfDialog<QList<QDate>>(dialog, [](const ExtraWorkingDatesDialog& shown) { return shown.dates(); });
    co_return co_await std::move(asking);
}

QCoro::Task<std::optional<TradeKeySaveScope>> ProgrammePlannerDialogs::chooseTradeKeySaveScope() {
    if (!m_page) {
        co_return std::nullopt;
    }
    // The order of this list is part of the logic: the tests below know the buttons by position,
    // Cancel 0, project 1, standard 2. A button inserted or moved here means changing those
    // numbers too.
    QList<QuestionButton> buttons{
        {QStringLiteral("Cancel"), QStringLiteral("tradeKeyScopeCancel"), QStringLiteral("text"), {}},
        {QStringLiteral("This project only"), QStringLiteral("tradeKeyScopeProject"), QStringLiteral("outlined"), {}},
        {QStringLiteral("Standard for future projects"), QStringLiteral("tradeKeyScopeStandard"), QStringLiteral("filled"), {}},
    };
    QCoro::Task<std::optional<int>> asking =
        askPlannerQuestion(m_page, QStringLiteral("tradeKeyScopeDialog"), QStringLiteral("Save trade key"),
                           QStringLiteral("Where should these trade key changes apply?"), std::move(buttons));
    const std::optional<int> pressed = co_await std::move(asking);
    // Comparing an empty optional with a number gives false, so a question closed without a button
    // passes both tests and ends at nullopt, just like Cancel with index 0.
    if (pressed == 1) {
        co_return TradeKeySaveScope::projectOnly;
    }
    if (pressed == 2) {
        co_return TradeKeySaveScope::futureProjects;
    }
    co_return std::nullopt;
}

// Answers with a plain bool, so keeping the programme, dismissing the question and a missing page
// all look the same to the caller: false.
QCoro::Task<bool> ProgrammePlannerDialogs::confirmProgrammeRestart() {
    if (!m_page) {
        co_return false;
    }
    // The button that keeps the programme stands first, at index 0, and the one that restarts it
    // at index 1, the number tested at the end.
    QList<QuestionButton> buttons{
        {QStringLiteral("Keep current programme"), QStringLiteral("restartProgrammeKeep"), QStringLiteral("text"), {}},
        {QStringLiteral("Restart programme"), QStringLiteral("restartProgrammeConfirm"), QStringLiteral("filled"),
         glyphIcon(QStringLiteral("\u21BB"), Qt::white)},
    };
    QCoro::Task<std::optional<int>> asking = askPlannerQuestion(
        m_page, QStringLiteral("restartProgrammeDialog"), QStringLiteral("Restart this programme?"),
        QStringLiteral("This removes the current programme and returns to programme setup so you can build a fresh programme "
                       "or import a new PDF. The project record, tender history and labour model remain unchanged."),
        std::move(buttons));
    const std::optional<int> pressed = co_await std::move(asking);
    // Index 1 gives true; index 0 and an empty optional both give false, so the programme is
    // removed on an explicit press and not on a dismissal.
    co_return pressed == 1;
}

// Takes the row as it was and as it would become; nullopt tells the caller that the movement was
// not confirmed.
QCoro::Task<std::optional<ProgrammeMovement>> ProgrammePlannerDialogs::confirmProgrammeMovement(PlannerItem previous,
                                                                                                 PlannerItem next) {
    if (!m_page) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<ProgrammeMovement>> asking =
        askProgrammeMovementReason(m_page, std::move(previous), std::move(next));
    co_return co_await std::move(asking);
}

QCoro::Task<std::optional<QList<TaskDependency>>> ProgrammePlannerDialogs::editDependencies(DependencyEditorRequest request) {
    if (!m_page) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QList<TaskDependency>>> asking = askTaskDependencies(m_page, std::move(request));
    co_return co_await std::move(asking);
}

// The number is a lag in working days, and 0 is a valid choice. Test whether the optional holds a
// value, never whether the number is zero.
QCoro::Task<std::optional<int>> ProgrammePlannerDialogs::chooseDependencyTiming(DependencyTimingRequest request) {
    if (!m_page) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<int>> asking = askDependencyTiming(m_page, std::move(request));
    co_return co_await std::move(asking);
}

// Works on the request alone and writes nothing to the programme; applying the result is left to
// the caller.
QCoro::Task<std::optional<SplitTaskResult>> ProgrammePlannerDialogs::editRowBars(SplitTaskRequest request) {
    if (!m_page) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<SplitTaskResult>> asking = askSplitTaskBars(m_page, std::move(request));
    co_return co_await std::move(asking);
}

} // namespace corvane::programme
