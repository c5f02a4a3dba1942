#pragma once
// A project's Site Manager cover plan: the dated cover periods, edited through a second dialog
// that adds, replaces or edits one period, beside the locked cover that annual leave applies.
// Neither writes anything: the plan closes with the whole edited list, sorted by start, or none.
#include "features/master_programme/domain/master_programme_people.h"
#include "features/master_programme/domain/master_programme_row_cover.h"
#include "features/master_programme/domain/site_manager_cover_period.h"
#include "features/master_programme/presentation/master_programme_dialog_kit.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QComboBox;

namespace corvane::master_programme {

struct SiteManagerCoverPeriodResult {
    SiteManagerCoverPeriod period;
    SiteManagerAllocationMode mode = SiteManagerAllocationMode::Replace;
};

class SiteManagerCoverPeriodDialog : public QDialog {
    Q_OBJECT

public:
    SiteManagerCoverPeriodDialog(QList<StaffCandidate> candidates, QDate projectStart, QDate projectEnd,
                                 bool hasExistingPeriods, std::optional<SiteManagerCoverPeriod> editing,
                                 CoverDatePick pick, QWidget* parent = nullptr);

    QComboBox* managerBox() const { return m_manager; }
    QPushButton* fromButton() const { return m_from; }
    QPushButton* toButton() const { return m_to; }
    QPushButton* confirmButton() const { return m_confirm; }
    // Null without existing periods.
    QPushButton* replaceButton() const { return m_replace; }
    QPushButton* concurrentButton() const { return m_concurrent; }
    QLabel* modeHint() const { return m_hint; }
    QDate start() const { return m_start; }
    QDate end() const { return m_end; }
    SiteManagerAllocationMode mode() const { return m_mode; }
    std::optional<SiteManagerCoverPeriodResult> result() const;

    // The pickers span the earlier of the project's and the period's starts to the later of the ends.
    QDate pickerFirst() const;
    QDate pickerLast() const;

    QCoro::Task<void> pickStart();
    QCoro::Task<void> pickEnd();

private:
    void update();
    void setCoverDates(QDate start, QDate end);

    QList<StaffCandidate> m_candidates;
    QDate m_projectStart;
    QDate m_projectEnd;
    std::optional<SiteManagerCoverPeriod> m_editing;
    CoverDatePick m_pick;
    std::optional<int> m_selected;
    QDate m_start;
    QDate m_end;
    SiteManagerAllocationMode m_mode = SiteManagerAllocationMode::Replace;
    QComboBox* m_manager = nullptr;
    QPushButton* m_replace = nullptr;
    QPushButton* m_concurrent = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_from = nullptr;
    QPushButton* m_to = nullptr;
    QPushButton* m_confirm = nullptr;
};

struct SiteManagerCoverPlanInputs {
    QString projectName;
    QDate projectStart;
    QDate projectEnd;
    std::optional<QString> currentSiteManager;
    QList<SiteManagerCoverPeriod> periods;
    // Applied by annual leave; shown locked, never returned.
    QList<SiteManagerCoverPeriod> annualLeaveCover;
    QList<StaffCandidate> candidates;
};

class SiteManagerCoverDialog : public QDialog {
    Q_OBJECT

public:
    SiteManagerCoverDialog(SiteManagerCoverPlanInputs inputs, CoverDatePick pick, QWidget* parent = nullptr);

    // The working list, sorted by start: what is shown and what saving returns.
    QList<SiteManagerCoverPeriod> periods() const;
    QPushButton* addButton() const { return m_add; }
    QPushButton* saveButton() const { return m_save; }
    // Each shown period's entry, in order ("cover-period-<index>"), with its edit and remove
    // buttons ("cover-period-edit", "cover-period-remove").
    QList<QWidget*> periodEntries() const;
    QList<QWidget*> leaveEntries() const;
    // The period dialog while one is open.
    SiteManagerCoverPeriodDialog* openPeriodDialog() const;

    QCoro::Task<void> addPeriod();
    QCoro::Task<void> editPeriod(SiteManagerCoverPeriod period);
    void removePeriod(const SiteManagerCoverPeriod& period);

    static QCoro::Task<std::optional<QList<SiteManagerCoverPeriod>>> ask(QWidget* context, SiteManagerCoverPlanInputs inputs,
                                                                         CoverDatePick pick = standardCoverDatePick());

private:
    QCoro::Task<std::optional<SiteManagerCoverPeriodResult>> askPeriod(std::optional<SiteManagerCoverPeriod> editing,
                                                                       bool hasExisting);
    void renderPeriods();

    SiteManagerCoverPlanInputs m_inputs;
    CoverDatePick m_pick;
    QList<SiteManagerCoverPeriod> m_periods;
    QVBoxLayout* m_list = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_save = nullptr;
    QPointer<SiteManagerCoverPeriodDialog> m_periodDialog;
};

} // namespace corvane::master_programme
