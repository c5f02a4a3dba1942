/*
 * Keeps the state two controllers share and emits `changed` whenever a part of it moves. Provider
 * values arrive through the watches, which hang on `m_watchers` and stop with it. The week moves
 * through the step methods or the picker, and each path leaves `m_firstWeek` set before the signal
 * goes out, so a listener can read it at once.
 */
#include "features/master_programme/presentation/master_programme_view_controller.h"

#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "core/time/calendar.h"
#include "core/time/clock.h"
#include "features/master_programme/data/master_programme_providers.h"
#include "features/master_programme/domain/master_programme_visible_rows.h"
#include "features/permissions/data/permissions_providers.h"

namespace corvane::master_programme {

// The picker's parent is kept in a guarded pointer, so a page closed meanwhile reads as null.
MasterProgrammeViewController::MasterProgrammeViewController(QWidget* page, WeekPick pick)
    : QObject(page), m_watchers(new QObject(this)), m_pickerPage(page), m_pick(std::move(pick)),
      m_firstWeek(calendar::mondayOf(Clock::instance().today())) {}

void MasterProgrammeViewController::watchRows(ProviderContainer& container, std::function<void()> arrived) {
    watchWith(m_watchers, container, companyMasterProgrammeProvider,
              [this, arrived](const AsyncValue<QList<MasterProgrammeProjectRow>>& value) {
                  m_rows = value;
                  // A failure that brings no value takes neither branch, so the last rows stay.
                  if (const auto* rows = value.valueIfAny()) {
                      m_lastRows = *rows;
                  } else if (value.isLoading()) {
                      // A first load (or one for another workspace) shows the loading panel.
                      m_lastRows.reset();
                  }
                  // Runs after `m_rows` and `m_lastRows` are set, on every update, including
                  // loading and failure.
                  if (arrived) {
                      arrived();
                  }
                  emit changed();
              });
}

void MasterProgrammeViewController::watchMember(ProviderContainer& container) {
    watchWith(m_watchers, container, permissions::currentWorkspaceMemberProvider,
              [this](const AsyncValue<std::optional<permissions::WorkspaceMember>>& value) {
                  m_member = value;
                  emit changed();
              });
}

bool MasterProgrammeViewController::managerOrAdmin() const {
    const auto* member = m_member.valueIfAny();
    // Two cases: no value yet, or a value that holds no member.
    if (!member || !*member) {
        return false;
    }
    return (*member)->companyRole == permissions::CompanyRole::Manager || (*member)->isCompanyAdmin();
}

// `error` must not be null: rethrowing a null pointer is undefined.
QString MasterProgrammeViewController::failureText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void MasterProgrammeViewController::previousWeek() {
    // Steps of seven days keep the date on a Monday.
    m_firstWeek = calendar::addDays(m_firstWeek, -7);
    emit changed();
}

void MasterProgrammeViewController::nextWeek() {
    m_firstWeek = calendar::addDays(m_firstWeek, 7);
    emit changed();
}

void MasterProgrammeViewController::thisWeek() {
    m_firstWeek = calendar::mondayOf(Clock::instance().today());
    emit changed();
}

QCoro::Task<void> MasterProgrammeViewController::chooseFirstWeek() {
    QPointer<MasterProgrammeViewController> self(this);
    // Copied so the function outlives the controller while the picker is open.
    auto pick = m_pick;
    const QDate initial = m_firstWeek;
    const std::optional<QDate> chosen = co_await pick(m_pickerPage, initial);
    if (!self || !m_pickerPage || !chosen) {
        co_return;
    }
    m_firstWeek = timelineStartForChosenDay(*chosen);
    emit changed();
}

} // namespace corvane::master_programme
