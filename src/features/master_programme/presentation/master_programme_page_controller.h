#pragma once
// The master programme page without its widgets: what it shows (the loaded rows, leave, member
// and resource data, the search, filters and first week), who may edit, and every operation of
// the page. Operations that wait go on afterwards only while the page is open.
#include "core/state/async_value.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/master_programme/data/master_programme_resource_repository.h"
#include "features/master_programme/domain/master_programme_people.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/master_programme/domain/master_programme_visible_rows.h"
#include "features/team_sheet/domain/resource_leave_period.h"
#include "features/master_programme/presentation/master_programme_row_dialogs.h"
#include "features/master_programme/presentation/site_manager_cover_dialogs.h"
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

class MasterProgrammePageController : public MasterProgrammeViewController {
    Q_OBJECT

public:
    // The dialogs and sheets the operations open; tests replace them.
    struct Dialogs {
        std::function<QCoro::Task<void>(QWidget* context, QString workspaceId)> projectForm;
        std::function<QCoro::Task<std::optional<QString>>(QWidget* context)> columnName;
        std::function<QCoro::Task<bool>(QWidget* context, MasterProgrammeResourceColumn column)> confirmRemoval;
        std::function<QCoro::Task<std::optional<QDate>>(QWidget* context, QDate initial)> firstWeek;
        // Dates, status, deletion and authority of a row.
        MasterProgrammeRowDialogs rowEdits;
        // The delivery team's choosers.
        std::function<QCoro::Task<std::optional<permissions::WorkspaceMember>>(
            QWidget* context, QString projectName, std::optional<QString> currentManager,
            QList<permissions::WorkspaceMember> members)>
            allocatedManager;
        std::function<QCoro::Task<std::optional<StaffCandidate>>(QWidget* context, QString projectName, ProjectStaffRole role,
                                                                 std::optional<QString> currentName,
                                                                 QList<StaffCandidate> candidates)>
            staff;
        std::function<QCoro::Task<std::optional<QList<SiteManagerCoverPeriod>>>(QWidget* context,
                                                                               SiteManagerCoverPlanInputs inputs)>
            siteManagerCover;
    };
    static Dialogs standardDialogs(ProviderContainer& container);
    // Fills the delivery team's choosers with the real dialogs.
    static void addTeamEditorDialogs(Dialogs& dialogs);

    MasterProgrammePageController(ProviderContainer& container, QWidget* page, Dialogs dialogs);
    ~MasterProgrammePageController() override;

    const AsyncValue<QList<MasterProgrammeProjectRow>>& rows() const { return m_rows; }
    // The last rows that arrived, kept while a reload runs.
    const QList<MasterProgrammeProjectRow>* shownRows() const;
    const QList<team_sheet::ResourceLeavePeriod>& leave() const { return m_leave; }
    const MasterProgrammeResourceData& resources() const { return m_resources; }

    // Manager, company admin or the can-manage-programme flag; nobody while the member loads.
    bool canEdit() const;
    // Manager or company admin.
    bool canAddProjects() const { return managerOrAdmin(); }

    const QString& searchText() const { return m_searchText; }
    MasterProgrammeFilter filter() const { return m_filter; }
    const std::optional<ResourcePersonFilter>& teamFilter() const { return m_teamFilter; }
    // Built from all rows.
    QList<ResourcePersonFilter> teamFilters() const;
    const QDate& timelineStart() const { return firstWeek(); }
    bool buildingPdf() const { return m_buildingPdf; }
    bool openingProjectForm() const { return m_openingForm; }
    QList<MasterProgrammeProjectRow> visibleRows() const;

    void setSearchText(const QString& text);
    void setFilter(MasterProgrammeFilter filter);
    void setTeamFilter(std::optional<ResourcePersonFilter> filter);
    QCoro::Task<void> chooseTimelineStart() { return chooseFirstWeek(); }

    QCoro::Task<void> openProjectForm();
    // Only the rows reload.
    void refresh();
    QCoro::Task<void> previewMasterProgrammePdf();
    QCoro::Task<void> addResourceColumn();
    QCoro::Task<void> removeResourceColumn(MasterProgrammeResourceColumn column);
    // Reports a failure, then fails to the caller.
    QCoro::Task<void> saveResourceValue(MasterProgrammeResourceColumn column, MasterProgrammeProjectRow row, QString value);

    // A row's own edits (master_programme_row_edits.cpp). Each works on the row as last loaded,
    // writes in a fixed order, marks the sources it changed stale and reports in a snack bar.
    // Moves the start, the whole programme, the project dates and the cover by the same days.
    QCoro::Task<void> editStartDate(MasterProgrammeProjectRow row);
    // Only on rows without a programme.
    QCoro::Task<void> editCompletionDate(MasterProgrammeProjectRow row);
    QCoro::Task<void> changeProjectStatus(MasterProgrammeProjectRow row);
    QCoro::Task<void> deleteProject(MasterProgrammeProjectRow row);
    // Sets the authority to proceed, asking for the LOI or PO value, or removes a value.
    QCoro::Task<void> editPoStatus(MasterProgrammeProjectRow row);
    // "loi-works" or "main-works": the value, then its statement.
    QCoro::Task<void> removeMasterProgrammeAuthorisation(projects::Project project, QString statementId);
    // The delivery team (master_programme_team_edits.cpp): each keeps the project's access
    // grants and their audit in step, and reports its result.
    QCoro::Task<void> editAllocatedManager(MasterProgrammeProjectRow row);
    // The site manager goes to the cover plan.
    QCoro::Task<void> editStaff(MasterProgrammeProjectRow row, ProjectStaffRole role);
    QCoro::Task<void> editSiteManagerCover(QList<StaffCandidate> candidates, MasterProgrammeProjectRow row);

private:
    QCoro::Task<QString> activeWorkspaceId();
    void report(const QString& text, std::chrono::milliseconds duration = std::chrono::seconds(4));
    void keepTeamFilterOffered();
    // After a row edit: the project's own sources, the register and the rows.
    void markProjectChanged(const QString& projectId, bool programmeTasks);

    ProviderContainer& m_container;
    QPointer<QWidget> m_page;
    Dialogs m_dialogs;
    QList<team_sheet::ResourceLeavePeriod> m_leave;
    MasterProgrammeResourceData m_resources;
    QString m_searchText;
    MasterProgrammeFilter m_filter = MasterProgrammeFilter::All;
    std::optional<ResourcePersonFilter> m_teamFilter;
    bool m_buildingPdf = false;
    bool m_openingForm = false;
};

} // namespace corvane::master_programme
