/*
 * Keeps the state of one Team Plan week and carries out its edits, saves, publishing and PDF.
 * Provider listeners copy their data into members and schedule a recompute, which builds a whole
 * new view and emits viewChanged. An edit takes the current assignments, passes them through a
 * team_sheet or team_plan function and hands the result to save, which shows the list at once as
 * pending and then writes it. The longer actions are coroutines, so after a wait they test a
 * shared alive flag and a QPointer before touching the controller again.
 */
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_controller.h"
#include "features/programme/domain/person_name_key.h"

#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "core/time/calendar.h"
#include "features/labour/data/project_labour_model_providers.h"
#include "features/labour/domain/labour_links.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/master_programme/data/company_staff_members_provider.h"
#include "features/master_programme/data/master_programme_providers.h"
#include "features/team_sheet/data/resource_leave_storage.h"
#include "features/team_sheet/data/team_plan_publication.h"
#include "features/team_sheet/data/team_sheet_providers.h"
#include "features/team_sheet/data/team_sheet_saves.h"
#include "features/master_programme/domain/team_sheet_pool.h"
#include "features/notifications/data/notifications_providers.h"
#include "features/master_programme/data/master_programme_pdf_service.h"
#include "features/master_programme/data/site_manager_cover_storage.h"
#include "features/master_programme/domain/master_programme_row_cover.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/data/projects_repository.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_dialogs.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_operations.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QLocale>

#include <QSet>
#include <QTimer>

#include <algorithm>

namespace corvane::team_plan {

namespace {

using team_sheet::TeamSheetAssignment;

// A project in any other status is left out of the week, even when its dates cover it.
bool isPlanStatus(projects::ProjectStatus status) {
    return status == projects::ProjectStatus::Planned || status == projects::ProjectStatus::Active ||
           status == projects::ProjectStatus::DefectsPeriod;
}

// The caller must pass a Monday, because the week's end is taken as that day plus 6: Monday the
// 1st gives Sunday the 7th. No matching row gives an empty list.
QList<master_programme::MasterProgrammeProjectRow> projectsForWeek(const QList<master_programme::MasterProgrammeProjectRow>& rows,
                                                            const QDate& monday) {
    const QDate sunday = calendar::addDays(monday, 6);
    QList<master_programme::MasterProgrammeProjectRow> kept;
    for (const master_programme::MasterProgrammeProjectRow& row : rows) {
        if (isPlanStatus(row.project().status) && row.isScheduledBetween(monday, sunday)) {
            kept.append(row);
        }
    }
    // A stable sort leaves rows with the same start date in the order they came in, so they do not
    // swap places between redraws.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.startDate() < b.startDate(); });
    return kept;
}

// Rethrows the stored exception to find its type, since an exception_ptr cannot be inspected
// directly. The pointer must not be null; the callers either test it first or pass
// current_exception from inside a handler.
QString failureText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

QString lowerTrimmed(const QString& text) {
    return programme::personNameKey(text);
}

// The moved-to or remaining manager's contact, else what the project holds.
projects::ProjectChanges siteManagerChanges(const projects::Project& project, const QString& name,
                                            const std::optional<permissions::WorkspaceMember>& member) {
    projects::ProjectChanges changes;
    changes.siteManagerName = name;
    const QString phone = member ? member->contactPhone.value_or(QString()).trimmed() : QString();
    // Phone and email fall back separately, and text that is blank after trimming counts as
    // missing. A member with a phone but no email gives the member's phone together with the
    // project's own email.
    changes.siteManagerPhone = phone.isEmpty() ? project.siteManagerPhone.value_or(QString()) : phone;
    const QString email = member ? member->invitedEmail.value_or(QString()).trimmed() : QString();
    changes.siteManagerEmail = email.isEmpty() ? project.siteManagerEmail.value_or(QString()) : email;
    return changes;
}

// Puts a subscription behind a unique_ptr, so it can sit in a vector, move from one map to another
// and be dropped by resetting its holder.
template<typename T>
std::unique_ptr<Subscription> held(Subscription subscription) {
    return std::make_unique<Subscription>(std::move(subscription));
}

} // namespace

// Options.container must not be null, since it is dereferenced in the initialiser list. The week
// has to be settled before the listeners are set up, because the publication key and the recompute
// both read it.
TeamSheetPageController::TeamSheetPageController(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_container(*m_options.container) {
    m_selectedWeek = calendar::mondayOf(today());
    // The query is read once: moving on to another week is never undone by it.
    if (m_options.weekQuery) {
        // The query may name any day of the week: a Wednesday leads to the Monday two days before
        // it. Text that is not an ISO date is ignored and the current week stays.
        const QDate parsed = QDate::fromString(m_options.weekQuery->trimmed(), Qt::ISODate);
        if (parsed.isValid()) {
            m_selectedWeek = calendar::mondayOf(parsed);
        }
    }
    m_weekQueryApplied = true;
    m_view.week = m_selectedWeek;
    watchSources();
    // The workspace listener calls this too, but only when the id changes. The call here makes
    // sure that a publication listener exists even if no workspace is known yet.
    watchWeekSources();
    // Run directly rather than scheduled, so the view is filled by the time the constructor
    // returns.
    recompute();
}

TeamSheetPageController::~TeamSheetPageController() {
    close();
}

// The flag is shared with the running coroutines through copies of the pointer, so they can read
// false after a wait even when the controller itself is gone. Clearing the holders then drops the
// listeners. Calling this twice does no more than calling it once, which matters because the
// destructor calls it as well.
void TeamSheetPageController::close() {
    *m_alive = false;
    m_sources.clear();
    m_publication.reset();
    m_labourModels.clear();
}

QDate TeamSheetPageController::today() const {
    return m_options.today ? m_options.today() : QDate::currentDate();
}

// The data listeners store their value and ask for a scheduled recompute, so several answers
// arriving together cause one redraw. They differ in what they do without a value: staff,
// assignments and leave keep the last list while loading and empty it on an error, whereas
// operatives and hours fall back to defaults in both cases.
void TeamSheetPageController::watchSources() {
    ProviderContainer& c = m_container;
    m_sources.push_back(held<void>(c.listen(
        master_programme::companyTeamPlanProjectsProvider,
        [this](const AsyncValue<QList<master_programme::MasterProgrammeProjectRow>>& value) {
            // The whole AsyncValue is kept, not just its rows, because recompute must tell
            // loading, failed and loaded apart to choose the body.
            m_rows = value;
            scheduleRecompute();
        },
        true)));
    m_sources.push_back(held<void>(c.listen(
        master_programme::companyStaffMembersProvider,
        [this](const AsyncValue<QList<permissions::WorkspaceMember>>& value) {
            if (const auto* staff = value.valueIfAny()) {
                m_staff = *staff;
            } else if (value.hasError()) {
                // Reached only on an error. A value that is neither data nor error is still
                // loading, and then the previous staff stay so that the people do not vanish
                // during a reload.
                m_staff.clear();
            }
            scheduleRecompute();
        },
        true)));
    m_sources.push_back(held<void>(c.listen(
        team_sheet::companyTeamSheetAssignmentsProvider,
        [this](const AsyncValue<QList<TeamSheetAssignment>>& value) {
            if (const auto* stored = value.valueIfAny()) {
                m_stored = *stored;
            } else if (value.hasError()) {
                // An error leaves an empty list rather than no list; storedAssignments gives its
                // callers the same result for both.
                m_stored = QList<TeamSheetAssignment>{};
            }
            scheduleRecompute();
        },
        true)));
    m_sources.push_back(held<void>(c.listen(
        team_sheet::companyTeamSheetOperativesProvider,
        [this](const AsyncValue<QList<team_sheet::TeamSheetOperative>>& value) {
            m_operatives = value.valueIfAny() ? *value.valueIfAny() : QList<team_sheet::TeamSheetOperative>{};
            scheduleRecompute();
        },
        true)));
    m_sources.push_back(held<void>(c.listen(
        team_sheet::companyTeamSheetHoursProvider,
        [this](const AsyncValue<team_sheet::TeamSheetHoursSettings>& value) {
            m_hours = value.valueIfAny() ? *value.valueIfAny() : team_sheet::TeamSheetHoursSettings{};
            scheduleRecompute();
        },
        true)));
    m_sources.push_back(held<void>(c.listen(
        team_sheet::companyResourceLeaveProvider,
        [this](const AsyncValue<QList<team_sheet::ResourceLeavePeriod>>& value) {
            if (const auto* leave = value.valueIfAny()) {
                m_leave = *leave;
            } else if (value.hasError()) {
                m_leave.clear();
            }
            scheduleRecompute();
        },
        true)));
    m_sources.push_back(held<void>(c.listen(
        workspaces::activeWorkspaceProvider,
        [this](const AsyncValue<std::optional<workspaces::Workspace>>& value) {
            std::optional<QString> id;
            if (const auto* workspace = value.valueIfAny(); workspace && *workspace) {
                id = (*workspace)->id;
            }
            // The publication key contains the workspace id, so a changed id needs a new listener.
            // An unchanged id is skipped, as resubscribing would clear the published flag for no
            // reason.
            if (id != m_workspaceId) {
                m_workspaceId = id;
                watchWeekSources();
            }
            scheduleRecompute();
        },
        true)));
    m_sources.push_back(held<void>(c.listen(
        permissions::currentWorkspaceMemberProvider,
        [this](const AsyncValue<std::optional<permissions::WorkspaceMember>>& value) {
            const auto* member = value.valueIfAny();
            // Without a member the view cannot be edited, because recompute derives canEdit from
            // this value.
            m_member = member ? *member : std::nullopt;
            scheduleRecompute();
        },
        true)));
    // The pulse's number carries no data here and is ignored. Its arrival is what starts a
    // refresh, and no recompute is scheduled because the invalidated providers report back through
    // their own listeners.
    m_sources.push_back(held<void>(c.listen(
        manualRefreshPulseProvider, [this](const int&) { onManualRefresh(); }, false)));
}

void TeamSheetPageController::watchWeekSources() {
    // Cleared before listening, so the flag of the previous week or workspace is not shown for the
    // new one while its answer is on the way.
    m_published = false;
    const team_sheet::TeamPlanWeekOfWorkspace key{team_sheet::teamSheetWeekKey(m_selectedWeek),
                                                  m_workspaceId.value_or(QString())};
    // Assigning replaces the earlier subscription, so one week of one workspace is watched at a
    // time.
    m_publication = held<void>(m_container.listen(
        team_sheet::teamPlanPublicationProvider(key),
        [this](const AsyncValue<std::optional<Json>>& value) {
            // A failed read counts as no publication.
            const auto* row = value.valueIfAny();
            // There are two levels of absence: the pointer is null when there is no value at all,
            // and the optional inside is empty when the read succeeded but found no publication.
            // Both count as not published.
            m_published = row && row->has_value();
            scheduleRecompute();
        },
        true));
}

void TeamSheetPageController::onManualRefresh() {
    // A refresh that comes during a save is dropped, not queued; a successful save invalidates the
    // workspace state itself.
    if (m_view.isSaving) {
        return;
    }
    // The refresh pulse is not tied to this page, so it is acted on only while the current
    // location starts with the page's route. Without a navigator this test is skipped and the
    // refresh goes ahead.
    if (m_options.navigator && !m_options.navigator->location().startsWith(kTeamSheetRoute)) {
        return;
    }
    m_container.invalidate(master_programme::companyTeamPlanProjectsProvider);
    m_container.invalidate(team_sheet::companyTeamSheetWorkspaceStateProvider);
    m_container.invalidate(master_programme::companyStaffMembersProvider);
    m_container.invalidate(team_sheet::companyResourceLeaveProvider);
}

// Joins many changes into one redraw. The zero timer fires when control returns to the event loop,
// so if four listeners report before that, the first sets the flag, the other three return early
// and recompute runs once. The timer has this object as its context, so it does not fire after
// destruction.
void TeamSheetPageController::scheduleRecompute() {
    if (m_recomputeScheduled) {
        return;
    }
    m_recomputeScheduled = true;
    QTimer::singleShot(0, this, [this] {
        // Reset before the recompute and not after it, because recompute can start labour
        // listeners that ask for another pass. With the flag still set, that request would be
        // lost.
        m_recomputeScheduled = false;
        recompute();
    });
}

void TeamSheetPageController::recomputeNow() {
    // This does not cancel a timer that is already queued, so one more recompute may follow with
    // the same data.
    m_recomputeScheduled = false;
    recompute();
}

QList<team_sheet::ResourceLeavePeriod> TeamSheetPageController::leavePeriods() const {
    return m_leave;
}

QList<TeamSheetAssignment> TeamSheetPageController::storedAssignments() const {
    return m_stored.value_or(QList<TeamSheetAssignment>{});
}

// Builds a complete new view from the members instead of patching the old one. State that lives
// only in m_view, such as the busy flags, the proposal and the search text, has to be copied
// across by hand. A new field of that kind that is not copied here would fall back to its default
// at the next redraw.
void TeamSheetPageController::recompute() {
    if (!*m_alive) {
        return;
    }
    TeamSheetPageView next;
    next.week = m_selectedWeek;
    next.canEdit = m_member && m_member->isManager();
    next.hours = m_hours;
    next.published = m_published;
    next.isSaving = m_view.isSaving;
    next.isPublishing = m_view.isPublishing;
    next.isPreparingPdf = m_view.isPreparingPdf;
    next.proposal = m_view.proposal;
    next.operativeSearch = m_view.operativeSearch;
    next.showHoursKey = m_view.showHoursKey;
    next.leavePeriods = m_leave;
    // Named staff and the workspace's own operatives are joined into one list, from which the
    // available people are picked further down.
    next.teamPeople = m_staff + master_programme::customOperativeMembers(m_operatives, m_workspaceId.value_or(QString()));

    // Reloading keeps the rows it had, so the previous body stays until new rows arrive.
    if (const auto* rows = m_rows.valueIfAny()) {
        next.body = TeamSheetPageView::Body::Plan;
        next.weekProjects = projectsForWeek(*rows, m_selectedWeek);
    } else if (m_rows.hasError()) {
        // The rows are tested first, so a failed reload that still holds earlier rows goes on
        // showing the plan; the failure body appears only when there is nothing to show.
        next.body = TeamSheetPageView::Body::Failed;
        next.loadError = m_rows.errorMessage();
    } else {
        next.body = TeamSheetPageView::Body::Loading;
    }

    // The labour models of the week's projects, watched so a changed model redraws.
    std::map<QString, std::unique_ptr<Subscription>> models;
    for (const master_programme::MasterProgrammeProjectRow& row : next.weekProjects) {
        const QString id = row.project().id;
        // A project can have more than one row in the week, and one listener for it is enough.
        if (models.count(id)) {
            continue;
        }
        auto found = m_labourModels.find(id);
        if (found != m_labourModels.end()) {
            // A listener that already exists is moved across, not created again, so its allowance
            // stays in place and the model is not subscribed to on each redraw. What is left
            // behind in the old map belongs to projects that are no longer in the week.
            models[id] = std::move(found->second);
            continue;
        }
        // The blank allowance must be stored before listening. If the listener answers during the
        // listen call, its real figures overwrite the blank; in the reverse order the blank would
        // wipe them out.
        m_allowances[id] = labour::labourAllowanceForWeek(labour::ProjectLabourModel::blank(id), m_selectedWeek);
        models[id] = held<void>(m_container.listen(
            labour::projectLabourModelProvider(id),
            [this, id](const AsyncValue<labour::ProjectLabourModel>& value) {
                if (const auto* model = value.valueIfAny()) {
                    m_allowances[id] = labour::labourAllowanceForWeek(*model, m_selectedWeek);
                    scheduleRecompute();
                }
            },
            true));
    }
    // Replacing the map drops the listeners of projects that left the week. Their figures remain
    // in m_allowances until the week changes, but are not shown, as the next loop looks up the
    // current projects only.
    m_labourModels = std::move(models);
    for (const master_programme::MasterProgrammeProjectRow& row : next.weekProjects) {
        const auto found = m_allowances.find(row.project().id);
        // Adds one entry per row in the order of weekProjects, so a project with two rows appears
        // twice. A project without stored figures gets an empty list, not a missing entry.
        next.allowanceByProject.emplace_back(row.project().id, found == m_allowances.end()
                                                                   ? std::vector<std::pair<QString, int>>{}
                                                                   : found->second);
    }

    // The order matters from here: the available people depend on the team and the week's
    // projects, and the shown assignments depend on those people in turn.
    next.availableOperatives = master_programme::availableTeamSheetOperatives(next.teamPeople, next.weekProjects, m_selectedWeek);
    const QString weekKey = team_sheet::teamSheetWeekKey(m_selectedWeek);
    next.weekAssignments = shownWeek(storedAssignments(), next.weekProjects, next.availableOperatives, m_leave);
    // The key and the list are stored as a pair, so currentAssignments can start an edit from
    // exactly what is on screen and can tell when the list belongs to another week.
    m_shownWeekKey = weekKey;
    m_shownAssignments = next.weekAssignments;
    // The view is replaced before the signal goes out, so a slot that reads the controller finds
    // the new state.
    m_view = std::move(next);
    emit viewChanged();
}

QList<TeamSheetAssignment>
TeamSheetPageController::shownWeek(const QList<TeamSheetAssignment>& stored,
                                   const QList<master_programme::MasterProgrammeProjectRow>& weekProjects,
                                   const QList<permissions::WorkspaceMember>& available,
                                   const QList<team_sheet::ResourceLeavePeriod>& leave) const {
    // A pending list takes precedence over the stored one, so an edit stays visible while it is
    // being written and until the week is changed. Leave is still taken out here, which lets leave
    // that arrives after the edit show up without another save.
    if (m_pendingWeekKey == team_sheet::teamSheetWeekKey(m_selectedWeek) && m_pending) {
        return team_sheet::assignmentsExcludingLeave(*m_pending, leave, available, m_selectedWeek);
    }
    QSet<QString> active;
    for (const auto& row : weekProjects) {
        active.insert(row.project().id);
    }
    return team_sheet::storedWeekAssignments(stored, m_selectedWeek,
                                             team_sheet::TeamSheetWeekSources{active, available, leave});
}

// Accepts any day and moves to its Monday. All that belongs to the old week is dropped first,
// including a pending list, so choosing the week already shown also returns to the stored
// assignments. The proposal, search text and hours key are not touched.
void TeamSheetPageController::setWeek(const QDate& date) {
    m_selectedWeek = calendar::mondayOf(date);
    m_pendingWeekKey.reset();
    m_pending.reset();
    m_shownWeekKey.reset();
    m_shownAssignments.reset();
    // The base must go together with the pending list, or the first save of the new week would be
    // merged against another week's assignments.
    m_base.reset();
    // The labour allowance belongs to the week: read the models again for it.
    m_labourModels.clear();
    m_allowances.clear();
    watchWeekSources();
    recompute();
}

void TeamSheetPageController::moveWeek(int days) {
    // The result is rounded to a Monday, so the number of days is not kept exactly. From a Monday,
    // 7 gives the next week and 1 gives the same week again, while -1 lands on Sunday and
    // therefore goes back a full week.
    setWeek(calendar::addDays(m_selectedWeek, days));
}

void TeamSheetPageController::thisWeek() {
    setWeek(today());
}

QCoro::Task<void> TeamSheetPageController::chooseWeek() {
    CorvaneDatePickerOptions options;
    options.initialDate = m_selectedWeek;
    options.firstDate = QDate(2000, 1, 1);
    options.lastDate = QDate(2100, 1, 1);
    options.helpText = QStringLiteral("Choose a week commencing date");
    // These copies live in the coroutine's frame and stay readable if the controller is destroyed
    // while the picker is open. The flag reports a close and the QPointer a destruction, so both
    // are tested before any member is used. The other coroutines that wait follow the same
    // pattern.
    const std::shared_ptr<bool> alive = m_alive;
    QPointer<TeamSheetPageController> self(this);
    const std::optional<QDate> chosen = co_await showCorvaneDatePicker(m_options.window, options);
    // An empty choice means that no date was picked, and the week then stays as it is, with its
    // pending edits.
    if (!*alive || !self || !chosen) {
        co_return;
    }
    setWeek(*chosen);
}

// Tries three sources in order: the pending list, the list last shown, then the stored week.
// Because the pending list comes first, a second edit made while the first is still being written
// builds on it instead of undoing it. The key tests keep a list from another week from being used.
QList<TeamSheetAssignment> TeamSheetPageController::currentAssignments() const {
    const QString key = team_sheet::teamSheetWeekKey(m_selectedWeek);
    if (m_pendingWeekKey == key && m_pending) {
        return *m_pending;
    }
    if (m_shownWeekKey == key && m_shownAssignments) {
        return *m_shownAssignments;
    }
    return team_sheet::storedWeekAssignments(storedAssignments(), m_selectedWeek);
}

// Shows the new list at once, then writes it. The cleaned list becomes pending and a recompute
// displays it before the first wait, so the user does not wait for storage. The result is true
// only when the write gave an answer and the controller is still open; a false result can also
// mean that there was no workspace or that the page closed meanwhile.
QCoro::Task<bool> TeamSheetPageController::save(QList<TeamSheetAssignment> assignments) {
    if (!*m_alive) {
        co_return false;
    }
    const std::shared_ptr<bool> alive = m_alive;
    QPointer<TeamSheetPageController> self(this);
    const QDate week = m_selectedWeek;
    const QString weekKey = team_sheet::teamSheetWeekKey(week);
    const QList<TeamSheetAssignment> cleaned =
        team_sheet::assignmentsCleanedOfLeave(assignments, m_leave, week);
    // The first save of a week merges into the stored week its list came from.
    if (!m_base) {
        // Later saves in the same week reuse this base until a successful answer replaces it or
        // setWeek clears it.
        m_base = team_sheet::storedWeekAssignments(storedAssignments(), week);
    }
    // Copied because another save may finish and replace m_base while this one waits.
    const QList<TeamSheetAssignment> base = *m_base;
    // Numbers the saves so that a late answer cannot overwrite newer work. Say one save takes 1
    // and a second takes 2 before the first has answered: the first then finds 1 against 2 and
    // leaves the pending list alone, and the second finds a match and puts its answer in place.
    const int generation = ++m_saveGeneration;
    m_pendingWeekKey = weekKey;
    m_pending = cleaned;
    m_view.isSaving = true;
    // A count is needed because saves can overlap. With two running, the first to finish brings it
    // from 2 to 1 and isSaving stays true; it turns false when the second brings it to 0.
    ++m_runningSaves;
    recompute();

    const std::optional<QString> workspaceId = m_workspaceId;
    // Must run once on each way out after the count was raised, or the page would keep showing a
    // save in progress. It tests the flag itself, as it may be called after a wait.
    auto finish = [this, self, alive]() {
        if (*alive && self) {
            m_runningSaves = std::max(0, m_runningSaves - 1);
            m_view.isSaving = m_runningSaves > 0;
            recompute();
        }
    };
    // Ends with no message of its own; a caller that needs the write, such as publishWeek, has to
    // test the result.
    if (!workspaceId) {
        finish();
        co_return false;
    }
    QString failure;
    std::optional<QList<TeamSheetAssignment>> answer;
    try {
        answer = co_await team_sheet::saveTeamSheetWeek(cleaned, week, *workspaceId, base);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!*alive || !self) {
        co_return false;
    }
    if (answer) {
        // Nobody started a later save of this week: what was written is the week now.
        if (generation == m_saveGeneration && m_pendingWeekKey == weekKey &&
            team_sheet::teamSheetWeekKey(m_selectedWeek) == weekKey) {
            // The answer may differ from what was sent because of the merge, so it becomes both
            // the list on screen and the base for the next save.
            m_pending = *answer;
            m_base = *answer;
        }
        // The parts re-derive from the held document: read the document again, so the other
        // weeks (the next one carries this one forward) see what was written.
        m_container.invalidate(team_sheet::companyTeamSheetWorkspaceStateProvider);
        m_container.invalidate(team_sheet::companyTeamSheetAssignmentsProvider);
        finish();
        co_return true;
    }
    // The pending list and the base are left in place after a failure. The user's edit therefore
    // stays on screen, and the next edit sends it again along with its own change.
    emit messageRequested(QStringLiteral("The Team Plan could not be saved. ") + failure);
    finish();
    co_return false;
}

// The message and the list are independent. An edit can warn and still be saved, or carry a
// message alone, in which case nothing is written and the result is false. The message goes out
// before the save begins.
QCoro::Task<bool> TeamSheetPageController::runEdit(team_sheet::TeamSheetWeekEdit edit) {
    if (!edit.message.isEmpty()) {
        emit messageRequested(edit.message);
    }
    if (!edit.assignments) {
        co_return false;
    }
    const QList<TeamSheetAssignment> list = *edit.assignments;
    co_return co_await save(list);
}

// The arguments are taken by value, here and in the other edits, because a coroutine can outlast
// the caller's variables. The days and shift for the new entry come from the proposal held in the
// view.
QCoro::Task<bool> TeamSheetPageController::addOperative(permissions::WorkspaceMember member, QString projectId) {
    team_sheet::TeamSheetWeekEdit edit = team_sheet::addOperativeToProject(
        currentAssignments(), member, projectId, m_view.proposal, m_leave, m_selectedWeek);
    co_return co_await runEdit(std::move(edit));
}

QCoro::Task<bool> TeamSheetPageController::toggleAssignmentDay(TeamSheetAssignment assignment, int day) {
    team_sheet::TeamSheetWeekEdit edit =
        team_sheet::toggleAssignmentDay(currentAssignments(), assignment, day, m_leave, m_selectedWeek);
    co_return co_await runEdit(std::move(edit));
}

QCoro::Task<bool> TeamSheetPageController::moveAssignment(TeamSheetAssignment assignment, QString projectId) {
    team_sheet::TeamSheetWeekEdit edit =
        team_sheet::moveAssignmentToProject(currentAssignments(), assignment, projectId, m_selectedWeek);
    co_return co_await runEdit(std::move(edit));
}

QCoro::Task<bool> TeamSheetPageController::removeAssignment(TeamSheetAssignment assignment) {
    team_sheet::TeamSheetWeekEdit edit = team_sheet::removeAssignment(currentAssignments(), assignment);
    co_return co_await runEdit(std::move(edit));
}

QCoro::Task<bool> TeamSheetPageController::updateAssignmentWorkingHours(TeamSheetAssignment assignment, QString text) {
    team_sheet::TeamSheetWeekEdit edit =
        team_sheet::updateAssignmentWorkingHours(currentAssignments(), assignment, text);
    co_return co_await runEdit(std::move(edit));
}

QCoro::Task<bool> TeamSheetPageController::updateAssignmentComments(TeamSheetAssignment assignment, QString text) {
    team_sheet::TeamSheetWeekEdit edit =
        team_sheet::updateAssignmentComments(currentAssignments(), assignment, text);
    co_return co_await runEdit(std::move(edit));
}

QCoro::Task<bool> TeamSheetPageController::allocateTraining(permissions::WorkspaceMember member,
                                                            team_sheet::TeamSheetDays available,
                                                            team_sheet::TeamSheetDays training) {
    if (!*m_alive) {
        co_return false;
    }
    const std::shared_ptr<bool> alive = m_alive;
    QPointer<TeamSheetPageController> self(this);
    StatusDaysDialog::Request request;
    request.title = QStringLiteral("Allocate training days");
    request.saveLabel = QStringLiteral("Save training");
    request.note = QStringLiteral("Only days not already allocated to a live project can be used.");
    request.personName = member.displayName();
    request.allowed = available;
    // Days already set as training are added to the free ones, since otherwise they could not be
    // kept or unticked in the dialog. With free days 3 and 4 and training on day 0, the dialog
    // allows 0, 3 and 4 and starts with 0 selected.
    request.allowed.insert(training.begin(), training.end());
    request.selected = training;
    const std::optional<team_sheet::TeamSheetDays> chosen =
        co_await StatusDaysDialog::ask(m_options.window, request);
    if (!*alive || !self || !chosen) {
        co_return false;
    }
    const team_sheet::TeamSheetDays days = *chosen;
    // The edit is worked out after the dialog closes, so it starts from the assignments as they
    // are then and not as they were when it opened.
    co_return co_await applyTraining(member, days);
}

// Kept apart from the dialog, so chosen days can also be applied without asking.
QCoro::Task<bool> TeamSheetPageController::applyTraining(permissions::WorkspaceMember member,
                                                         team_sheet::TeamSheetDays days) {
    team_sheet::TeamSheetWeekEdit edit =
        team_sheet::allocateTraining(currentAssignments(), member, days, m_selectedWeek);
    co_return co_await runEdit(std::move(edit));
}

QCoro::Task<bool> TeamSheetPageController::updateUnplacedComments(permissions::WorkspaceMember member, QString text) {
    team_sheet::TeamSheetWeekEdit edit =
        team_sheet::updateUnplacedComments(currentAssignments(), member, text, m_selectedWeek);
    co_return co_await runEdit(std::move(edit));
}

// Changes only the draft used for the next added operative; no assignment is altered and nothing
// is saved. The same holds for the split week, day and shift setters below.
void TeamSheetPageController::setWeekendAvailability(bool value) {
    m_view.proposal = m_view.proposal.withWeekendAvailability(value);
    recompute();
}

void TeamSheetPageController::setSplitWeek(bool value) {
    m_view.proposal = m_view.proposal.withSplitWeek(value);
    recompute();
}

void TeamSheetPageController::toggleProposedDay(int day) {
    m_view.proposal = m_view.proposal.withDayToggled(day);
    recompute();
}

void TeamSheetPageController::setProposedShift(const QString& shift) {
    // Only the exact text "night" selects the night shift. Any other text, including "Night" with
    // a capital, becomes "day", so the proposal holds one of two values.
    m_view.proposal.shift = shift == QLatin1String("night") ? QStringLiteral("night") : QStringLiteral("day");
    recompute();
}

void TeamSheetPageController::setOperativeSearch(const QString& text) {
    // The pool filters itself as the user types; the text is kept for the next drawing.
    m_view.operativeSearch = text;
}

void TeamSheetPageController::toggleHoursKey() {
    m_view.showHoursKey = !m_view.showHoursKey;
    recompute();
}

// The member pointer selects which busy flag is set. It is written to the current view first
// because recompute copies the flags from there into the next one and then emits the change.
void TeamSheetPageController::setBusy(bool TeamSheetPageView::*flag, bool value) {
    m_view.*flag = value;
    recompute();
}

// The team_plan prefix in the call is needed: inside this method the plain name finds the method
// itself and hides the free function. The two methods after it and memberNamed do the same.
QCoro::Task<bool> TeamSheetPageController::toggleSiteManagerDay(master_programme::SiteManagerDisplay line, QString projectId, int day) {
    team_sheet::TeamSheetWeekEdit edit =
        team_plan::toggleSiteManagerDay(currentAssignments(), line, projectId, m_selectedWeek, day);
    co_return co_await runEdit(std::move(edit));
}

QCoro::Task<bool> TeamSheetPageController::updateSiteManagerWorkingHours(master_programme::SiteManagerDisplay line, QString projectId,
                                                                         QString text) {
    team_sheet::TeamSheetWeekEdit edit =
        team_plan::updateSiteManagerWorkingHours(currentAssignments(), line, projectId, m_selectedWeek, text);
    co_return co_await runEdit(std::move(edit));
}

QCoro::Task<bool> TeamSheetPageController::updateSiteManagerComments(master_programme::SiteManagerDisplay line, QString projectId,
                                                                     QString text) {
    team_sheet::TeamSheetWeekEdit edit =
        team_plan::updateSiteManagerComments(currentAssignments(), line, projectId, m_selectedWeek, text);
    co_return co_await runEdit(std::move(edit));
}

std::optional<permissions::WorkspaceMember> TeamSheetPageController::memberNamed(const QString& name) const {
    return team_plan::memberNamed(m_staff, name);
}

// Moves a manager for the selected week in three stages: the cover periods of both projects, then
// the main manager on the project records where that applies, then the manager's entry in the
// week's assignments. The providers are invalidated last, so they read the finished result. An
// exception at any stage skips the rest and is reported at the end.
QCoro::Task<void> TeamSheetPageController::moveSiteManagerToProject(QString managerName,
                                                                    master_programme::MasterProgrammeProjectRow source,
                                                                    master_programme::MasterProgrammeProjectRow target) {
    // These refer to the coroutine's own row parameters, so they stay valid across the waits
    // below.
    const projects::Project& from = source.project();
    const projects::Project& to = target.project();
    // A move within one project, or to a project with a missing or different workspace, ends
    // quietly without a message.
    if (!*m_alive || from.id == to.id || !to.workspaceId || to.workspaceId->isEmpty() || from.workspaceId != to.workspaceId) {
        co_return;
    }
    const QDate week = m_selectedWeek;
    const QDate weekEnd = calendar::addDays(week, 6);
    // Limits the new cover to the days the target project runs. For a week from the 1st to the 7th
    // and a target from the 3rd to the 20th, the cover is the 3rd to the 7th. A date that is not
    // valid sets no limit on its side. A target starting on the 10th would give a start after the
    // end, and the move stops below.
    const QDate start = target.startDate().isValid() && target.startDate() > week ? target.startDate() : week;
    const QDate end = target.endDate().isValid() && target.endDate() < weekEnd ? target.endDate() : weekEnd;
    if (end < start) {
        co_return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    QPointer<TeamSheetPageController> self(this);
    const auto open = [alive, self] { return *alive && self; };
    const QString workspaceId = *to.workspaceId;
    setBusy(&TeamSheetPageView::isSaving, true);
    std::exception_ptr failure;
    try {
        const QList<master_programme::SiteManagerCoverPeriod> sourceBase = master_programme::baseSiteManagerCoverPeriods(source);
        const QList<master_programme::SiteManagerCoverPeriod> targetBase = master_programme::baseSiteManagerCoverPeriods(target);
        // The source gives up the manager for the whole week, even when the target takes them for
        // fewer days.
        const QList<master_programme::SiteManagerCoverPeriod> sourceCover =
            master_programme::removeNamedManagerRange(sourceBase, managerName, week, weekEnd);
        // The manager's existing cover in the range is removed first, so adding the new period
        // does not list the same person twice for the same days.
        QList<master_programme::SiteManagerCoverPeriod> targetCover =
            master_programme::removeNamedManagerRange(targetBase, managerName, start, end);
        master_programme::SiteManagerCoverPeriod added;
        added.managerName = managerName;
        added.startDate = start;
        added.endDate = end;
        targetCover.append(added);
        std::stable_sort(targetCover.begin(), targetCover.end(),
                         [](const auto& a, const auto& b) { return a.startDate < b.startDate; });
        // Both writes come before the first test of open, so closing the page between them does
        // not leave the manager removed from one project without being added to the other.
        co_await master_programme::saveSiteManagerCoverPeriods(sourceCover, from.id, workspaceId);
        co_await master_programme::saveSiteManagerCoverPeriods(targetCover, to.id, workspaceId);
        if (!open()) {
            co_return;
        }
        const QList<permissions::WorkspaceMember> staff = co_await m_container.future(master_programme::companyStaffMembersProvider);
        if (!open()) {
            co_return;
        }
        bool otherManager = false;
        for (const master_programme::SiteManagerCoverPeriod& period : targetBase) {
            // Both ends are inclusive: cover from the 5th to the 9th overlaps a range from the 3rd
            // to the 5th because they share the 5th. The target's cover before the move is
            // searched, and names are compared through the person name key, so the manager's own
            // earlier cover does not count as someone else.
            if (period.startDate <= end && period.endDate >= start &&
                lowerTrimmed(period.managerName) != lowerTrimmed(managerName)) {
                otherManager = true;
            }
        }
        const std::shared_ptr<projects::ProjectsRepository> repository = m_container.read(projects::projectsRepositoryProvider);
        // With nobody else covering those days, the moved manager becomes the main one on the
        // project record. Otherwise the record is left alone and the cover period alone shows the
        // additional manager.
        if (!otherManager) {
            const projects::ProjectChanges changes = siteManagerChanges(to, managerName, team_plan::memberNamed(staff, managerName));
            co_await repository->updateProject(to, changes);
            if (!open()) {
                co_return;
            }
        }
        // The source record changes only if it named the moved manager. The first remaining person
        // whose cover touches the week takes over; if there is none, the record keeps its present
        // name.
        if (lowerTrimmed(from.siteManagerName.value_or(QString())) == lowerTrimmed(managerName)) {
            QString remaining;
            for (const master_programme::SiteManagerCoverPeriod& period : sourceCover) {
                if (period.startDate <= weekEnd && period.endDate >= week && !period.managerName.trimmed().isEmpty()) {
                    remaining = period.managerName.trimmed();
                    break;
                }
            }
            if (!remaining.isEmpty()) {
                const projects::ProjectChanges changes = siteManagerChanges(from, remaining, team_plan::memberNamed(staff, remaining));
                co_await repository->updateProject(from, changes);
                if (!open()) {
                    co_return;
                }
            }
        }
        // A failed week save shows its own message; cover and records have moved regardless.
        const QList<TeamSheetAssignment> moved =
            siteManagerEntryMoved(currentAssignments(), from.id, to.id, managerName, week);
        co_await save(moved);
        if (!open()) {
            co_return;
        }
        // Cover and manager names were written directly to storage, so the providers that carry
        // them have to be read again.
        m_container.invalidate(projects::projectProvider(from.id));
        m_container.invalidate(projects::projectProvider(to.id));
        m_container.invalidate(projects::projectsProvider);
        m_container.invalidate(master_programme::companyMasterProgrammeProvider);
        m_container.invalidate(master_programme::companyTeamPlanProjectsProvider);
        emit messageRequested(managerName + QStringLiteral(" moved to ") + to.projectName +
                              (otherManager ? QStringLiteral(" for this week as an additional Site Manager.")
                                            : QStringLiteral(" for this week as its main Site Manager.")));
    } catch (...) {
        // Kept for later instead of being reported here, because the page may have closed while
        // the failing call ran and open must be asked before a signal is emitted.
        failure = std::current_exception();
    }
    if (!open()) {
        co_return;
    }
    if (failure) {
        emit messageRequested(QStringLiteral("Site Manager could not be moved. ") + failureText(failure));
    }
    // Set from the count and not simply to false, as an ordinary save started in the meantime may
    // still be running.
    setBusy(&TeamSheetPageView::isSaving, m_runningSaves > 0);
}

// Saves the list on screen before publishing, so what is published matches what the user sees. It
// does nothing while a save or another publish is running, which keeps a double click from
// publishing twice.
QCoro::Task<void> TeamSheetPageController::publishWeek() {
    if (!*m_alive || m_view.isSaving || m_view.isPublishing) {
        co_return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    QPointer<TeamSheetPageController> self(this);
    const auto open = [alive, self] { return *alive && self; };
    const QDate week = m_selectedWeek;
    setBusy(&TeamSheetPageView::isPublishing, true);
    bool failed = false;
    try {
        const QList<TeamSheetAssignment> shownList = currentAssignments();
        const bool saved = co_await save(shownList);
        if (!open()) {
            co_return;
        }
        if (!saved) {
            // Joins the path of the other failures. If the write itself failed, save has already
            // given its reason, and the general publishing message follows it.
            throw std::runtime_error("not saved");
        }
        const std::optional<QString> workspaceId = m_workspaceId;
        if (!workspaceId) {
            setBusy(&TeamSheetPageView::isPublishing, false);
            co_return;
        }
        const QString weekKey = team_sheet::teamSheetWeekKey(week);
        const team_sheet::TeamPlanPublishResult answer =
            co_await team_sheet::publishTeamPlan(*workspaceId, weekKey);
        if (!open()) {
            co_return;
        }
        m_container.invalidate(notifications::appNotificationsProvider);
        // Makes the publication listener read again, which is how the published flag in the view
        // changes; it is not set here directly.
        m_container.invalidate(team_sheet::teamPlanPublicationProvider(
            team_sheet::TeamPlanWeekOfWorkspace{weekKey, *workspaceId}));
        if (answer.published) {
            // The C locale gives English month names whatever the system's language, as in "1
            // Jun", to match the rest of the sentence. Only a count of exactly 1 uses the
            // singular, so 0 and 3 both read "managers".
            emit messageRequested(QStringLiteral("Team Plan published for w/c ") +
                                  QLocale::c().toString(week, QStringLiteral("d MMM")) +
                                  (answer.notified == 1 ? QStringLiteral(". 1 manager notified.")
                                                         : QStringLiteral(". %1 managers notified.").arg(answer.notified)));
        } else {
            // An answer without a new publication is a normal outcome and not a failure.
            emit messageRequested(QStringLiteral("This week’s Team Plan is already published. No duplicate notification sent."));
        }
    } catch (...) {
        failed = true;
    }
    if (!open()) {
        co_return;
    }
    if (failed) {
        emit messageRequested(QStringLiteral("The Team Plan could not be published. Please retry."));
    }
    setBusy(&TeamSheetPageView::isPublishing, false);
}

// Waits for each provider's data instead of using the view, so a PDF can be asked for before the
// page has finished loading. The same helpers as in recompute then build the week from that data.
QCoro::Task<void> TeamSheetPageController::previewPdf() {
    if (!*m_alive || m_view.isPreparingPdf) {
        co_return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    QPointer<TeamSheetPageController> self(this);
    const auto open = [alive, self] { return *alive && self; };
    const QDate week = m_selectedWeek;
    setBusy(&TeamSheetPageView::isPreparingPdf, true);
    std::exception_ptr failure;
    bool written = false;
    try {
        const QList<master_programme::MasterProgrammeProjectRow> rows = co_await m_container.future(master_programme::companyTeamPlanProjectsProvider);
        if (!open()) {
            co_return;
        }
        const std::optional<workspaces::Workspace> workspace = co_await m_container.future(workspaces::activeWorkspaceProvider);
        if (!open()) {
            co_return;
        }
        const QList<permissions::WorkspaceMember> staff = co_await m_container.future(master_programme::companyStaffMembersProvider);
        if (!open()) {
            co_return;
        }
        const QList<team_sheet::TeamSheetOperative> resources =
            co_await m_container.future(team_sheet::companyTeamSheetOperativesProvider);
        if (!open()) {
            co_return;
        }
        const QList<permissions::WorkspaceMember> people =
            staff + master_programme::customOperativeMembers(resources, workspace ? workspace->id : QString());
        const QList<TeamSheetAssignment> stored =
            co_await m_container.future(team_sheet::companyTeamSheetAssignmentsProvider);
        if (!open()) {
            co_return;
        }
        const QList<master_programme::MasterProgrammeProjectRow> weekProjects = projectsForWeek(rows, week);
        const QList<permissions::WorkspaceMember> available = master_programme::availableTeamSheetOperatives(people, weekProjects, week);
        const QList<team_sheet::ResourceLeavePeriod> leave = m_leave;
        // A pending edit takes precedence over the stored list here too, so the PDF shows the
        // change on screen even before it has been written.
        const QList<TeamSheetAssignment> weekAssignments = shownWeek(stored, weekProjects, available, leave);
        QCoro::Task<void> loading = m_container.notifier(programme::programmeTitleDefaultsProvider).load();
        co_await loading;
        if (!open()) {
            co_return;
        }
        const programme::ProgrammeTitleDefaults defaults = m_container.read(programme::programmeTitleDefaultsProvider);
        const team_sheet::TeamSheetHoursSettings hours =
            co_await m_container.future(team_sheet::companyTeamSheetHoursProvider);
        if (!open()) {
            co_return;
        }
        const QList<master_programme::TeamSheetPdfProject> projects = teamSheetPdfProjects(weekProjects, people, weekAssignments, week);
        const QList<master_programme::TeamSheetPdfUnplaced> unplaced = teamSheetUnplacedPdfRows(weekAssignments, leave, available, week);
        const master_programme::MasterProgrammePdfService service;
        QCoro::Task<bool> previewing = service.previewTeamSheet(defaults.companyLogoBytes(), defaults.companyName, projects,
                                                                hours.dayHours, hours.nightHours, unplaced, week);
        written = co_await previewing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!open()) {
        co_return;
    }
    if (failure) {
        emit messageRequested(QStringLiteral("The Team Plan PDF could not be downloaded. ") + failureText(failure));
    } else if (written) {
        // When the service returns false without throwing, neither message appears and the busy
        // flag is simply cleared.
        emit messageRequested(QStringLiteral("Team Plan PDF downloaded."));
    }
    setBusy(&TeamSheetPageView::isPreparingPdf, false);
}

// Loads the present operatives and staff, lets the user edit the list, saves it and then takes
// removed people out of the selected week. Loading and saving are caught separately so that each
// has its own message.
QCoro::Task<void> TeamSheetPageController::manageOperatives() {
    if (!*m_alive) {
        co_return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    QPointer<TeamSheetPageController> self(this);
    const auto open = [alive, self] { return *alive && self; };
    // Declared outside the try block because it is needed three times later: to fill the dialog,
    // to accompany the save and to find who was removed.
    QList<team_sheet::TeamSheetOperative> before;
    QList<permissions::WorkspaceMember> staff;
    try {
        before = co_await m_container.future(team_sheet::companyTeamSheetOperativesProvider);
        if (!open()) {
            co_return;
        }
        staff = co_await m_container.future(master_programme::companyStaffMembersProvider);
    } catch (...) {
        const QString text = failureText(std::current_exception());
        if (open()) {
            emit messageRequested(QStringLiteral("Site resources could not be loaded. ") + text);
        }
        co_return;
    }
    if (!open()) {
        co_return;
    }
    const std::optional<QList<team_sheet::TeamSheetOperative>> chosen =
        co_await ManageOperativesDialog::ask(m_options.window, before, staff);
    if (!open() || !chosen) {
        co_return;
    }
    const std::optional<workspaces::Workspace> workspace = co_await m_container.future(workspaces::activeWorkspaceProvider);
    if (!open() || !workspace) {
        co_return;
    }
    try {
        co_await team_sheet::saveTeamSheetOperatives(*chosen, workspace->id, before);
    } catch (...) {
        const QString text = failureText(std::current_exception());
        if (open()) {
            emit messageRequested(QStringLiteral("Site resources could not be saved. ") + text);
        }
        co_return;
    }
    if (!open()) {
        co_return;
    }
    // The removed people are those in the old list whose id is not in the new one. From a, b, c to
    // a, c, d this gives b; d is new and needs no cleaning. Comparing ids means that someone who
    // was only renamed keeps their assignments.
    QSet<QString> kept;
    for (const team_sheet::TeamSheetOperative& r : *chosen) {
        kept.insert(r.id);
    }
    QSet<QString> removed;
    for (const team_sheet::TeamSheetOperative& r : before) {
        if (!kept.contains(r.id)) {
            removed.insert(r.id);
        }
    }
    if (!removed.isEmpty()) {
        // Applied after the operatives were saved, so a failed save of that list leaves the week
        // as it was. With nobody removed, the week is not written at all.
        const QList<TeamSheetAssignment> cleaned = weekWithoutOperatives(currentAssignments(), removed);
        co_await save(cleaned);
        if (!open()) {
            co_return;
        }
    }
    // The parts follow the document: read it again, not only the part from the held copy.
    m_container.invalidate(team_sheet::companyTeamSheetWorkspaceStateProvider);
    m_container.invalidate(team_sheet::companyTeamSheetOperativesProvider);
    m_container.invalidate(master_programme::companyStaffMembersProvider);
    emit messageRequested(QStringLiteral("Site resources updated."));
}

// Edits one person's holiday and sickness together in a dialog, stores them under two role keys
// and then rebuilds the selected week around the chosen periods.
QCoro::Task<void> TeamSheetPageController::manageOperativeLeave(permissions::WorkspaceMember member) {
    if (!*m_alive) {
        co_return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    QPointer<TeamSheetPageController> self(this);
    const auto open = [alive, self] { return *alive && self; };
    const QString name = member.displayName();
    QList<team_sheet::ResourceLeavePeriod> own;
    for (const team_sheet::ResourceLeavePeriod& period : m_leave) {
        // Leave is tied to the person by name, ignoring case, and to the two operative role keys,
        // so periods with other role keys are neither shown nor changed here.
        if ((period.roleKey == QLatin1String("siteOperative") || period.roleKey == QLatin1String("siteOperativeSick")) &&
            period.personName.toLower() == name.toLower()) {
            own.append(period);
        }
    }
    const std::optional<QList<team_sheet::ResourceLeavePeriod>> chosen =
        co_await OperativeLeaveDialog::ask(m_options.window, name, own);
    if (!open() || !chosen) {
        co_return;
    }
    const std::optional<workspaces::Workspace> workspace = co_await m_container.future(workspaces::activeWorkspaceProvider);
    if (!open() || !workspace) {
        co_return;
    }
    QList<team_sheet::ResourceLeavePeriod> annual;
    QList<team_sheet::ResourceLeavePeriod> sick;
    // Splits the single list from the dialog by role key. Whatever is not marked as sickness
    // counts as annual leave.
    for (const team_sheet::ResourceLeavePeriod& period : *chosen) {
        (period.roleKey == QLatin1String("siteOperativeSick") ? sick : annual).append(period);
    }
    // Both lists are written even when empty, so that deleting the last period of a kind is passed
    // on as well. The page is tested only after the second write, so closing it does not stop
    // between the two.
    co_await team_sheet::saveResourceLeavePeriods(annual, name, QStringLiteral("siteOperative"),
                                                  workspace->id);
    co_await team_sheet::saveResourceLeavePeriods(sick, name, QStringLiteral("siteOperativeSick"),
                                                  workspace->id);
    if (!open()) {
        co_return;
    }
    m_container.invalidate(team_sheet::companyResourceLeaveProvider);
    // The chosen periods are passed in directly, because m_leave changes only when its listener
    // reports the new data. An empty result means the week needs no change, and no save is made.
    const std::optional<QList<TeamSheetAssignment>> rebuilt =
        weekAfterOperativeLeave(currentAssignments(), member, *chosen, m_selectedWeek);
    if (rebuilt) {
        co_await save(*rebuilt);
        if (!open()) {
            co_return;
        }
    }
    emit messageRequested(QStringLiteral("Holiday and sickness updated for ") + name + QStringLiteral("."));
}

// Needs a known workspace before the dialog opens and takes its id at that point, so the hours are
// saved to the workspace they were shown for even if the active one changes meanwhile.
QCoro::Task<void> TeamSheetPageController::manageStandardHours() {
    if (!*m_alive || !m_workspaceId) {
        co_return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    QPointer<TeamSheetPageController> self(this);
    const auto open = [alive, self] { return *alive && self; };
    const QString workspaceId = *m_workspaceId;
    // Copied before the dialog opens, since a listener can replace m_hours while it is up. The
    // dialog and the save both need the values the user started from.
    const team_sheet::TeamSheetHoursSettings shown = m_hours;
    const std::optional<team_sheet::TeamSheetHoursSettings> chosen =
        co_await StandardHoursDialog::ask(m_options.window, shown);
    if (!open() || !chosen) {
        co_return;
    }
    try {
        co_await team_sheet::saveTeamSheetHoursSettings(*chosen, workspaceId, shown);
    } catch (...) {
        const QString text = failureText(std::current_exception());
        if (open()) {
            emit messageRequested(QStringLiteral("Standard working hours could not be saved. ") + text);
        }
        co_return;
    }
    if (!open()) {
        co_return;
    }
    // As after saving a week, the underlying state is invalidated along with the hours, so the
    // hours are not derived again from the old copy.
    m_container.invalidate(team_sheet::companyTeamSheetWorkspaceStateProvider);
    m_container.invalidate(team_sheet::companyTeamSheetHoursProvider);
    emit messageRequested(QStringLiteral("Standard working hours saved."));
}

} // namespace corvane::team_plan
