#pragma once

#include "core/state/async_value.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/team_sheet/domain/resource_leave_period.h"
#include "features/master_programme/domain/team_plan_managers.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"
#include "features/team_sheet/domain/team_sheet_week_edits.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace corvane {
class PageNavigator;
class ProviderContainer;
class Subscription;
} // namespace corvane

namespace corvane::team_plan {

inline const QString kTeamSheetRoute = QStringLiteral("/master-programme/site-deployment-plan");

// Everything the page draws, computed once an event-loop turn after a source changed.
struct TeamSheetPageView {
    enum class Body { Loading, Failed, Plan };
    Body body = Body::Loading;
    QString loadError;
    bool canEdit = false;
    QDate week;
    QList<master_programme::MasterProgrammeProjectRow> weekProjects;
    QList<permissions::WorkspaceMember> teamPeople;
    QList<permissions::WorkspaceMember> availableOperatives;
    // Project id → role name and planned people this week, in the order of weekProjects.
    std::vector<std::pair<QString, std::vector<std::pair<QString, int>>>> allowanceByProject;
    QList<team_sheet::TeamSheetAssignment> weekAssignments;
    QList<team_sheet::ResourceLeavePeriod> leavePeriods;
    team_sheet::TeamSheetHoursSettings hours;
    bool published = false;
    bool isSaving = false;
    bool isPublishing = false;
    bool isPreparingPdf = false;
    team_sheet::TeamSheetProposal proposal;
    QString operativeSearch;
    bool showHoursKey = true;
};

// The Team Plan page's state: the chosen week, its sources, the list it shows and every edit,
// each saved at once as the whole week.
class TeamSheetPageController : public QObject {
    Q_OBJECT

public:
    struct Options {
        ProviderContainer* container = nullptr;
        QPointer<PageNavigator> navigator;
        // The "week" query; read once.
        std::optional<QString> weekQuery;
        // Today; the current date when empty.
        std::function<QDate()> today;
        // Where the week picker opens; null in tests that set weeks directly.
        QWidget* window = nullptr;
    };

    explicit TeamSheetPageController(Options options, QObject* parent = nullptr);
    ~TeamSheetPageController() override;

    const TeamSheetPageView& view() const { return m_view; }
    QDate selectedWeek() const { return m_selectedWeek; }
    std::optional<QString> shownWeekKey() const { return m_shownWeekKey; }
    const std::optional<QList<team_sheet::TeamSheetAssignment>>& shownAssignments() const {
        return m_shownAssignments;
    }
    const std::optional<QList<team_sheet::TeamSheetAssignment>>& pendingAssignments() const {
        return m_pending;
    }
    bool isSaving() const { return m_view.isSaving; }

    // Week choice; the address never changes.
    void setWeek(const QDate& date);
    void moveWeek(int days);
    void thisWeek();
    QCoro::Task<void> chooseWeek();

    // The list every edit starts from.
    QList<team_sheet::TeamSheetAssignment> currentAssignments() const;

    // The edits; each saves the whole week unless it refuses.
    QCoro::Task<bool> addOperative(permissions::WorkspaceMember member, QString projectId);
    QCoro::Task<bool> toggleAssignmentDay(team_sheet::TeamSheetAssignment assignment, int day);
    QCoro::Task<bool> moveAssignment(team_sheet::TeamSheetAssignment assignment, QString projectId);
    QCoro::Task<bool> removeAssignment(team_sheet::TeamSheetAssignment assignment);
    QCoro::Task<bool> updateAssignmentWorkingHours(team_sheet::TeamSheetAssignment assignment, QString text);
    QCoro::Task<bool> updateAssignmentComments(team_sheet::TeamSheetAssignment assignment, QString text);
    // The training days dialog over the member's free and training days, then its choice saved.
    QCoro::Task<bool> allocateTraining(permissions::WorkspaceMember member,
                                       team_sheet::TeamSheetDays available,
                                       team_sheet::TeamSheetDays training);
    QCoro::Task<bool> applyTraining(permissions::WorkspaceMember member, team_sheet::TeamSheetDays days);
    QCoro::Task<bool> updateUnplacedComments(permissions::WorkspaceMember member, QString text);

    void setWeekendAvailability(bool value);
    void setSplitWeek(bool value);
    void toggleProposedDay(int day);
    void setProposedShift(const QString& shift);
    void setOperativeSearch(const QString& text);
    void toggleHoursKey();

    // A manager line's week on a project: day steps, hours, comments.
    QCoro::Task<bool> toggleSiteManagerDay(master_programme::SiteManagerDisplay line, QString projectId, int day);
    QCoro::Task<bool> updateSiteManagerWorkingHours(master_programme::SiteManagerDisplay line, QString projectId, QString text);
    QCoro::Task<bool> updateSiteManagerComments(master_programme::SiteManagerDisplay line, QString projectId, QString text);
    // The manager's cover, project records and week entry moved to the target for this week.
    QCoro::Task<void> moveSiteManagerToProject(QString managerName, master_programme::MasterProgrammeProjectRow source,
                                               master_programme::MasterProgrammeProjectRow target);
    std::optional<permissions::WorkspaceMember> memberNamed(const QString& name) const;

    // The week saved, then published by the backend.
    QCoro::Task<void> publishWeek();
    // The week as shown, printed through the save dialog.
    QCoro::Task<void> previewPdf();

    // Maintenance dialogs, then their saves and the week's clean-up.
    QCoro::Task<void> manageOperatives();
    QCoro::Task<void> manageOperativeLeave(permissions::WorkspaceMember member);
    QCoro::Task<void> manageStandardHours();

    // The whole week written now; false when closed, without a workspace or on failure.
    QCoro::Task<bool> save(QList<team_sheet::TeamSheetAssignment> assignments);

    // The page is going: nothing it starts afterwards touches the state.
    void close();

    // Draws now instead of at the next turn (tests).
    void recomputeNow();

signals:
    void viewChanged();
    void messageRequested(const QString& text);

private:
    void scheduleRecompute();
    void recompute();
    void watchSources();
    void watchWeekSources();
    QCoro::Task<bool> runEdit(team_sheet::TeamSheetWeekEdit edit);
    void onManualRefresh();
    QDate today() const;
    QList<team_sheet::ResourceLeavePeriod> leavePeriods() const;
    QList<team_sheet::TeamSheetAssignment> storedAssignments() const;
    // What the page shows of the week, from the given sources.
    QList<team_sheet::TeamSheetAssignment>
    shownWeek(const QList<team_sheet::TeamSheetAssignment>& stored,
              const QList<master_programme::MasterProgrammeProjectRow>& weekProjects,
              const QList<permissions::WorkspaceMember>& available,
              const QList<team_sheet::ResourceLeavePeriod>& leave) const;
    void setBusy(bool TeamSheetPageView::*flag, bool value);

    Options m_options;
    ProviderContainer& m_container;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QDate m_selectedWeek;
    bool m_weekQueryApplied = false;
    std::optional<QString> m_pendingWeekKey;
    std::optional<QList<team_sheet::TeamSheetAssignment>> m_pending;
    std::optional<QString> m_shownWeekKey;
    std::optional<QList<team_sheet::TeamSheetAssignment>> m_shownAssignments;
    // What the week's next save merges into: the stored week its list came from, then each
    // successful save's answer.
    std::optional<QList<team_sheet::TeamSheetAssignment>> m_base;
    int m_saveGeneration = 0;
    int m_runningSaves = 0;
    bool m_recomputeScheduled = false;
    TeamSheetPageView m_view;

    AsyncValue<QList<master_programme::MasterProgrammeProjectRow>> m_rows;
    QList<permissions::WorkspaceMember> m_staff;
    std::optional<QList<team_sheet::TeamSheetAssignment>> m_stored;
    QList<team_sheet::TeamSheetOperative> m_operatives;
    team_sheet::TeamSheetHoursSettings m_hours;
    QList<team_sheet::ResourceLeavePeriod> m_leave;
    std::optional<QString> m_workspaceId;
    std::optional<permissions::WorkspaceMember> m_member;
    bool m_published = false;
    std::map<QString, std::vector<std::pair<QString, int>>> m_allowances;

    std::vector<std::unique_ptr<Subscription>> m_sources;
    std::unique_ptr<Subscription> m_publication;
    std::map<QString, std::unique_ptr<Subscription>> m_labourModels;
    std::optional<int> m_lastPulse;
};

} // namespace corvane::team_plan
