#pragma once
// A person's week on the resource plan: the projects they carry, whether they clash, and for the
// staff roles the free colleagues of that specialism, one button each to hand a project over (for
// site managers as dated cover). It only chooses: it closes with the hand-over, or none.
#include "features/master_programme/domain/master_programme_people.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/master_programme/domain/resource_loads.h"
#include "features/master_programme/presentation/site_manager_cover_dialogs.h"

#include <QDate>
#include <QDialog>
#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

class QPushButton;
class QVBoxLayout;

namespace corvane::master_programme {

struct ResourceReallocation {
    MasterProgrammeProjectRow row;
    StaffCandidate candidate;
    QDate start;
    QDate end;
};

struct ResourceWeekDetailInputs {
    ResourcePersonLoad person;
    ResourceWeekLoad week;
    ResourceRole role = ResourceRole::SiteManager;
    QList<StaffCandidate> candidates;
    QList<MasterProgrammeProjectRow> rows;
    bool mayManage = false;
};

class ResourceWeekDetailDialog : public QDialog {
    Q_OBJECT

public:
    ResourceWeekDetailDialog(ResourceWeekDetailInputs inputs, CoverDatePick pick, QWidget* parent = nullptr);

    const QString& selectedProjectId() const { return m_selectedId; }
    QDate coverStart() const { return m_start; }
    QDate coverEnd() const { return m_end; }
    // The project tiles in order ("week-project-<id>"); a tap selects with a staff role.
    QList<QWidget*> projectTiles() const;
    // One per free candidate, in candidate order.
    QList<QPushButton*> candidateButtons() const;
    QPushButton* fromButton() const { return m_from; }
    QPushButton* toButton() const { return m_to; }
    const std::optional<ResourceReallocation>& choice() const { return m_choice; }

    void selectProject(const QString& projectId);
    QCoro::Task<void> pickStart();
    QCoro::Task<void> pickEnd();

    static QCoro::Task<std::optional<ResourceReallocation>> ask(QWidget* context, ResourceWeekDetailInputs inputs,
                                                                CoverDatePick pick = standardCoverDatePick());

private:
    void setCoverDates(QDate start, QDate end);
    void render();
    const MasterProgrammeProjectRow* selectedRow() const;
    void resetCoverDates();

    ResourceWeekDetailInputs m_inputs;
    std::optional<ProjectStaffRole> m_staffRole;
    CoverDatePick m_pick;
    QString m_selectedId;
    QDate m_start;
    QDate m_end;
    QVBoxLayout* m_content = nullptr;
    QPushButton* m_from = nullptr;
    QPushButton* m_to = nullptr;
    std::optional<ResourceReallocation> m_choice;
};

} // namespace corvane::master_programme
