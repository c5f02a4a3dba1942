// The planner page State's calendar dialogs: shutdown periods and single worked dates, edited on
// a copy and taken in only when the dialog is saved.
#include "features/programme/presentation/programme_planner_page_state.h"

#include <QPointer>

namespace corvane::programme {

namespace {

// A worked date inside a shutdown would say the site is both open and closed that day.
void dropWorkedDatesInside(InsertionOrderedSet<QDate>& worked, const QSet<QDate>& shut) {
    const QList<QDate> dates = worked.values();
    for (const QDate& date : dates) {
        if (shut.contains(date)) {
            worked.remove(date);
        }
    }
}

} // namespace

QCoro::Task<void> ProgrammePlannerPageState::manageNonWorkingDays() {
    if (!m_services.dialogs || !m_open) {
        co_return;
    }
    NonWorkingPeriodsRequest request{m_document.nonWorkingPeriods, startOnSiteDate()};
    const QPointer<ProgrammePlannerPageState> self(this);
    QCoro::Task<std::optional<QList<NonWorkingPeriod>>> asked =
        m_services.dialogs->editNonWorkingPeriods(std::move(request));
    const std::optional<QList<NonWorkingPeriod>> saved = co_await std::move(asked);
    if (!self || !self->m_open || !saved) {
        co_return;
    }
    recordChange([&] {
        m_document.nonWorkingPeriods = *saved;
        dropWorkedDatesInside(m_document.extraWorkingDates, nonWorkingDates());
        normaliseProgrammeToWorkingCalendar();
    });
    showMessage(saved->isEmpty()
                    ? QStringLiteral("No-working periods cleared.")
                    : QStringLiteral("Programme calendar updated. Shutdown dates are excluded from working durations."));
}

QCoro::Task<void> ProgrammePlannerPageState::manageExtraWorkingDates() {
    if (!m_services.dialogs || !m_open) {
        co_return;
    }
    ExtraWorkingDatesRequest request{m_document.extraWorkingDates.values(), startOnSiteDate()};
    const QPointer<ProgrammePlannerPageState> self(this);
    QCoro::Task<std::optional<QList<QDate>>> asked = m_services.dialogs->editExtraWorkingDates(std::move(request));
    const std::optional<QList<QDate>> saved = co_await std::move(asked);
    if (!self || !self->m_open || !saved) {
        co_return;
    }
    recordChange([&] {
        InsertionOrderedSet<QDate> worked;
        for (const QDate& date : *saved) {
            worked.insert(date);
        }
        dropWorkedDatesInside(worked, nonWorkingDates());
        m_document.extraWorkingDates = worked;
        normaliseProgrammeToWorkingCalendar();
    });
}

} // namespace corvane::programme
