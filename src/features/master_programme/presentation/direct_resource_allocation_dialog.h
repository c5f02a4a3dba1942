#pragma once
// Giving a person of the resource plan a project without going through a week: the project, and
// for site managers whether they replace the cover or work alongside it, over which dates. It only
// chooses: it closes with the allocation, or none.
#include "features/master_programme/domain/master_programme_people.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/master_programme/domain/master_programme_row_cover.h"
#include "features/master_programme/domain/site_manager_cover_period.h"
#include "features/master_programme/presentation/site_manager_cover_dialogs.h"

#include <QDate>
#include <QDialog>
#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace corvane::master_programme {

struct DirectResourceAllocation {
    MasterProgrammeProjectRow row;
    QDate start;
    QDate end;
    SiteManagerAllocationMode mode = SiteManagerAllocationMode::Replace;
};

struct DirectResourceAllocationInputs {
    QString person;
    ResourceRole role = ResourceRole::SiteManager;
    // All master programme rows, in their order.
    QList<MasterProgrammeProjectRow> rows;
};

class DirectResourceAllocationDialog : public QDialog {
    Q_OBJECT

public:
    DirectResourceAllocationDialog(DirectResourceAllocationInputs inputs, CoverDatePick pick, QWidget* parent = nullptr);

    QComboBox* projectBox() const { return m_project; }
    // Site managers with a project only; null otherwise.
    QPushButton* replaceButton() const { return m_replace; }
    QPushButton* alongsideButton() const { return m_alongside; }
    // Shown when replacing on a row with gaps; null otherwise.
    QComboBox* gapBox() const { return m_gapBox; }
    QPushButton* fromButton() const { return m_from; }
    QPushButton* toButton() const { return m_to; }
    QLabel* hint() const { return m_hint; }
    QPushButton* allocateButton() const { return m_allocate; }

    const QList<SiteManagerCoverGap>& gaps() const { return m_gaps; }
    int gapIndex() const { return m_gapIndex; }
    QDate coverStart() const { return m_start; }
    QDate coverEnd() const { return m_end; }
    SiteManagerAllocationMode mode() const { return m_mode; }
    // The selected row with the chosen dates (the row's own when none); none without a project.
    std::optional<DirectResourceAllocation> result() const;

    void selectProject(int index);
    void setMode(SiteManagerAllocationMode mode);
    void selectGap(int index);
    QCoro::Task<void> pickStart();
    QCoro::Task<void> pickEnd();

    static QCoro::Task<std::optional<DirectResourceAllocation>> ask(QWidget* context, DirectResourceAllocationInputs inputs,
                                                                    CoverDatePick pick = standardCoverDatePick());

private:
    void setCoverDates(QDate start, QDate end);
    const MasterProgrammeProjectRow* selectedRow() const;
    void resetDates();
    void render();

    DirectResourceAllocationInputs m_inputs;
    CoverDatePick m_pick;
    int m_selected = -1;
    int m_gapIndex = 0;
    SiteManagerAllocationMode m_mode = SiteManagerAllocationMode::Replace;
    QList<SiteManagerCoverGap> m_gaps;
    QDate m_start;
    QDate m_end;
    QComboBox* m_project = nullptr;
    QVBoxLayout* m_cover = nullptr;
    QPushButton* m_replace = nullptr;
    QPushButton* m_alongside = nullptr;
    QComboBox* m_gapBox = nullptr;
    QPushButton* m_from = nullptr;
    QPushButton* m_to = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_allocate = nullptr;
};

} // namespace corvane::master_programme
