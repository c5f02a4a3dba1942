#pragma once
// A person's annual leave in one role of the resource plan: the list of periods, each edited in a
// second dialog that names who covers the person's projects meanwhile. Neither writes anything:
// the list closes with the whole new list, sorted by start, or none.
#include "features/master_programme/domain/master_programme_people.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/team_sheet/domain/resource_leave_period.h"
#include "features/master_programme/presentation/master_programme_dialog_kit.h"
#include "features/master_programme/presentation/site_manager_cover_dialogs.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

class QComboBox;

namespace corvane::master_programme {

struct AnnualLeaveInputs {
    QString person;
    ResourceRole role = ResourceRole::SiteManager;
    QList<MasterProgrammeProjectRow> rows;
    // The names available for the role.
    QStringList availableNames;
    // Every leave period of the workspace.
    QList<team_sheet::ResourceLeavePeriod> allLeave;
};

class AnnualLeavePeriodDialog : public QDialog {
    Q_OBJECT

public:
    AnnualLeavePeriodDialog(AnnualLeaveInputs inputs, std::optional<team_sheet::ResourceLeavePeriod> editing,
                            CoverDatePick pick, QWidget* parent = nullptr);

    QPushButton* fromButton() const { return m_from; }
    QPushButton* toButton() const { return m_to; }
    QLabel* statusBox() const { return m_status; }
    QLabel* coverLabel() const { return m_coverLabel; }
    QComboBox* coverBox() const { return m_coverBox; }
    // Shown only when projects are affected and nobody can cover.
    QLabel* noCoverText() const { return m_noCover; }
    QPushButton* confirmButton() const { return m_confirm; }

    QDate start() const { return m_start; }
    QDate end() const { return m_end; }
    const std::optional<QString>& cover() const { return m_cover; }
    const QList<MasterProgrammeProjectRow>& affectedProjects() const { return m_affected; }
    const QStringList& coverNames() const { return m_names; }
    std::optional<team_sheet::ResourceLeavePeriod> result() const;

    void chooseCover(const QString& name);
    QCoro::Task<void> pickStart();
    QCoro::Task<void> pickEnd();

    static QCoro::Task<std::optional<team_sheet::ResourceLeavePeriod>>
    ask(QWidget* context, AnnualLeaveInputs inputs, std::optional<team_sheet::ResourceLeavePeriod> editing,
        CoverDatePick pick);

private:
    void update();
    void setLeaveDates(QDate start, QDate end);

    AnnualLeaveInputs m_inputs;
    CoverDatePick m_pick;
    QDate m_start;
    QDate m_end;
    std::optional<QString> m_cover;
    QList<MasterProgrammeProjectRow> m_affected;
    QStringList m_names;
    QPushButton* m_from = nullptr;
    QPushButton* m_to = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_coverLabel = nullptr;
    QComboBox* m_coverBox = nullptr;
    QLabel* m_noCover = nullptr;
    QPushButton* m_confirm = nullptr;
    bool m_filling = false;
};

class AnnualLeavePlanDialog : public QDialog {
    Q_OBJECT

public:
    // `periods`: the person's stored periods in the role.
    AnnualLeavePlanDialog(AnnualLeaveInputs inputs, QList<team_sheet::ResourceLeavePeriod> periods,
                          CoverDatePick pick, QWidget* parent = nullptr);

    // The working periods as listed, sorted by start.
    const QList<team_sheet::ResourceLeavePeriod>& working() const { return m_working; }
    // One per listed period: "leave-period-<n>" with its "leave-edit" and "leave-remove" buttons.
    QList<QWidget*> items() const;
    QLabel* emptyText() const { return m_empty; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* saveButton() const { return m_save; }

    QCoro::Task<void> addPeriod();
    QCoro::Task<void> editPeriod(int index);
    void removePeriod(int index);

    static QCoro::Task<std::optional<QList<team_sheet::ResourceLeavePeriod>>>
    ask(QWidget* context, AnnualLeaveInputs inputs, QList<team_sheet::ResourceLeavePeriod> periods,
        CoverDatePick pick = standardCoverDatePick());

private:
    void render();

    AnnualLeaveInputs m_inputs;
    CoverDatePick m_pick;
    QList<team_sheet::ResourceLeavePeriod> m_working;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_save = nullptr;
    bool m_editing = false;
};

} // namespace corvane::master_programme
