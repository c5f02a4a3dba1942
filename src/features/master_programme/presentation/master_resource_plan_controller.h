#pragma once
// The weekly resource plan without its widgets: the role shown, the first of the twelve weeks,
// who may manage, the grid computed from the rows, staff and leave on every read, and the week
// detail with its hand-over writes. Operations that wait go on only while the page is open.
#include "core/state/async_value.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/master_programme/domain/master_programme_people.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/master_programme/domain/master_programme_row_cover.h"
#include "features/team_sheet/domain/resource_leave_period.h"
#include "features/master_programme/domain/resource_loads.h"
#include "features/master_programme/presentation/annual_leave_dialogs.h"
#include "features/master_programme/presentation/direct_resource_allocation_dialog.h"
#include "features/master_programme/presentation/resource_week_detail_dialog.h"
#include "features/master_programme/presentation/master_programme_view_controller.h"

#include <QDate>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace corvane {
class ProviderContainer;
}

namespace corvane::master_programme {

class MasterResourcePlanController : public MasterProgrammeViewController {
    Q_OBJECT

public:
    struct Dialogs {
        std::function<QCoro::Task<std::optional<QDate>>(QWidget* context, QDate initial)> firstWeek;
        std::function<QCoro::Task<std::optional<ResourceReallocation>>(QWidget* context, ResourceWeekDetailInputs inputs)>
            weekDetail;
        // Empty ones fall back to the application's dialogs.
        std::function<QCoro::Task<std::optional<DirectResourceAllocation>>(QWidget* context, DirectResourceAllocationInputs inputs)>
            directAllocation;
        std::function<QCoro::Task<std::optional<QList<team_sheet::ResourceLeavePeriod>>>(
            QWidget* context, AnnualLeaveInputs inputs, QList<team_sheet::ResourceLeavePeriod> periods)>
            annualLeave;
        // One leave period, asked again when an allocation falls into it without cover.
        std::function<QCoro::Task<std::optional<team_sheet::ResourceLeavePeriod>>(
            QWidget* context, AnnualLeaveInputs inputs, team_sheet::ResourceLeavePeriod period)>
            leavePeriod;
    };
    static Dialogs standardDialogs();

    MasterResourcePlanController(ProviderContainer& container, QWidget* page, Dialogs dialogs);
    ~MasterResourcePlanController() override;

    const AsyncValue<QList<MasterProgrammeProjectRow>>& rowsValue() const { return m_rows; }
    // The last rows that arrived, kept while a reload runs; null before any.
    const QList<MasterProgrammeProjectRow>* rows() const;
    // Empty while loading or failed.
    const QList<permissions::WorkspaceMember>& staff() const { return m_staff; }
    const QList<team_sheet::ResourceLeavePeriod>& leave() const { return m_leave; }

    ResourceRole role() const { return m_role; }
    // Manager or company admin.
    bool mayManage() const { return managerOrAdmin(); }
    QList<QDate> weeks() const;
    QList<ResourcePersonLoad> loads() const;

    void setRole(ResourceRole role);
    // Rows, staff and leave all read again.
    void refresh();
    bool buildingPdf() const { return m_buildingPdf; }
    // The grid as the print preview's weekly resource plan; a failure is reported.
    QCoro::Task<void> previewResourcePlanPdf();

    QCoro::Task<void> showWeekDetail(ResourcePersonLoad person, ResourceWeekLoad week);
    QCoro::Task<void> reallocateProjectStaff(QList<permissions::WorkspaceMember> staff, ProjectStaffRole role,
                                             MasterProgrammeProjectRow row, StaffCandidate candidate);
    // Throws the first failure; the caller reports it.
    QCoro::Task<void> addSiteManagerProjectCover(QDate start, QDate end, QString personName,
                                                 std::optional<permissions::WorkspaceMember> member,
                                                 SiteManagerAllocationMode mode, MasterProgrammeProjectRow row);
    QCoro::Task<void> removeSiteManagerAssignmentsWithoutCover(QList<SiteManagerCoverPeriod> periods, projects::Project project);

    // The person's allocate button: the dialog, then the role's writes and their report.
    QCoro::Task<void> allocateProjectToPerson(ResourcePersonLoad person);
    // A provisional allocation without a member; with one, the primary grant (their live grant
    // turned into it when they have one), every other primary grant revoked and the provisional
    // entry cleared. Throws the first failure.
    QCoro::Task<void> allocateSeniorManager(QString personName, std::optional<permissions::WorkspaceMember> member,
                                            MasterProgrammeProjectRow row);
    // The person's leave button: the leave list in the plan's role, saved as a whole.
    QCoro::Task<void> manageAnnualLeave(ResourcePersonLoad person);

private:
    void report(const QString& text);
    // Leave the allocated row falls into gets its cover first, through the leave dialog; false
    // when that dialog is cancelled or the leave could not be saved (reported).
    QCoro::Task<bool> coverLeaveOverAllocation(QString person, MasterProgrammeProjectRow before, MasterProgrammeProjectRow allocated);
    QCoro::Task<QString> actingMemberId();

    ProviderContainer& m_container;
    QPointer<QWidget> m_page;
    Dialogs m_dialogs;
    QList<permissions::WorkspaceMember> m_staff;
    QList<team_sheet::ResourceLeavePeriod> m_leave;
    ResourceRole m_role = ResourceRole::SiteManager;
    bool m_buildingPdf = false;
};

} // namespace corvane::master_programme
