// The start-on-site operations of the planner page State, the programme shifts and the trade
// styling of rows.
#include "features/programme/presentation/programme_planner_page_state.h"

#include "features/programme/domain/planner_summary_rows.h"
#include "features/programme/domain/planner_trade_styling.h"
#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/domain/start_on_site_anchor.h"
#include "features/programme/domain/start_on_site_date.h"

#include <QPointer>

namespace corvane::programme {

// Worked out afresh from the document on each call, with no stored result, so a change to the
// tasks or the anchor id shows in the next call.
QDate ProgrammePlannerPageState::startOnSiteDate() const {
    return programme::startOnSiteDate(m_document.tasks, PlannerSummaryRows(m_document.tasks),
                                      m_document.startOnSiteAnchorItemId, today());
}

QDate ProgrammePlannerPageState::programmeStartDate() const {
    return programme::programmeStartDate(m_document.tasks, PlannerSummaryRows(m_document.tasks), today());
}

QDate ProgrammePlannerPageState::startOnSiteDateForItem(const PlannerItem& row) const {
    const PlannerSummaryRows summaries(m_document.tasks);
    return StartOnSiteDates(m_document.tasks, summaries).forItem(row);
}

QList<PlannerItem> ProgrammePlannerPageState::programmeItemsForAnchorSelection() const {
    return programme::programmeItemsForAnchorSelection(m_document.tasks,
                                                       PlannerSummaryRows(m_document.tasks));
}

// Offers the rows that can serve as anchor, waits for the answer, then records the new anchor and
// moves the programme if the chosen date asks for it.
QCoro::Task<void> ProgrammePlannerPageState::chooseStartOnSiteAnchor() {
    const PlannerSummaryRows summaries(m_document.tasks);
    const QList<PlannerItem> offered =
        programme::programmeItemsForAnchorSelection(m_document.tasks, summaries);
    if (offered.isEmpty() || !m_services.dialogs) {
        co_return;
    }
    StartOnSiteAnchorRequest request;
    const StartOnSiteDates dates(m_document.tasks, summaries);
    for (const PlannerItem& row : offered) {
        request.rows.append({row, summaries.isSummary(row), dates.forItem(row)});
    }
    // The recorded anchor comes first, then the suggestion, then the first row offered. The
    // arguments of value_or are evaluated even when unused, so first() relies on the empty check
    // above.
    request.chosenId = m_document.startOnSiteAnchorItemId.value_or(
        suggestStartOnSiteAnchorId(offered).value_or(offered.first().id()));
    request.chosenDate = startOnSiteDate();
    request.projectStartDateGiven = m_arguments.projectStartDate.has_value();

    const QPointer<ProgrammePlannerPageState> self(this);
    QCoro::Task<std::optional<StartOnSiteAnchorAnswer>> asked =
        m_services.dialogs->chooseStartOnSiteAnchor(std::move(request));
    const std::optional<StartOnSiteAnchorAnswer> answer = co_await std::move(asked);
    // The page may have been deleted or closed while the dialog was up, and a cancelled dialog
    // gives no answer; each case leaves the document untouched.
    if (!self || !self->m_open || !answer) {
        co_return;
    }
    // The anchor is set before the dates are compared, because startOnSiteDate() depends on it.
    // Accepting the date the new anchor already gives therefore shifts nothing.
    recordChange([&] { m_document.startOnSiteAnchorItemId = answer->itemId; });
    if (startOnSiteDate() != answer->date) {
        shiftProgrammeStart(answer->date);
    }
    // An id that matches no task shows no message.
    for (const PlannerItem& row : m_document.tasks) {
        if (row.id() == answer->itemId) {
            showMessage(QStringLiteral("Start on Site is anchored to \u201C") + row.name() +
                        QStringLiteral("\u201D."));
            break;
        }
    }
}

// A date equal to the current start returns early, so no change is recorded and the selection
// stays.
void ProgrammePlannerPageState::shiftProgrammeStart(const QDate& date) {
    const int days = programmeCalendarDayDifference(date, startOnSiteDate());
    if (days == 0) {
        return;
    }
    recordChange([&] {
        m_selectedItemId.reset();
        shiftProgrammeDatesBy(days);
    });
}

// The same shift without recordChange, and the selected row is kept.
void ProgrammePlannerPageState::shiftProgrammeStartInPlace(const QDate& date) {
    const int days = programmeCalendarDayDifference(date, startOnSiteDate());
    if (days != 0) {
        shiftProgrammeDatesBy(days);
    }
}

void ProgrammePlannerPageState::shiftProgrammeDatesBy(int days) {
    // The qualified name is needed: this member hides the free function of the same name.
    programme::shiftProgrammeDatesBy(m_document.tasks, m_document.extraWorkingDates,
                                     m_document.nonWorkingPeriods, days);
}

// Returns the styled row and leaves the document as it is; syncTasksToTradeStyles works on the
// document's own tasks.
PlannerItem ProgrammePlannerPageState::applyTradeStyle(const PlannerItem& row) const {
    return programme::applyTradeStyle(row, m_document.trades);
}

void ProgrammePlannerPageState::syncTasksToTradeStyles() {
    programme::syncTasksToTradeStyles(m_document.tasks, m_document.trades);
}

} // namespace corvane::programme
