#pragma once
// What each cell of the master programme table shows, as roles over the visible rows: texts,
// colours, tooltips and whether the cell reacts. It reads and saves nothing.
#include "features/master_programme/data/master_programme_resource_repository.h"
#include "features/master_programme/domain/master_programme_people.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/master_programme/domain/master_programme_timeline.h"
#include "features/team_sheet/domain/resource_leave_period.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>

namespace corvane::master_programme {

struct MasterProgrammeTableInputs {
    QList<MasterProgrammeProjectRow> rows;
    QList<team_sheet::ResourceLeavePeriod> leave;
    MasterProgrammeResourceData resources;
    QDate timelineStart;
    bool canEdit = false;
};

class MasterProgrammeTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // One model column per painted element of a row.
    enum Column {
        ProjectColumn,
        StatusColumn,
        PoColumn,
        AmColumn,
        PmColumn,
        QsColumn,
        SmColumn,
        ResourcesColumn,
        HealthColumn,
        StartColumn,
        FinishColumn,
        GanttColumn,
        ColumnCount
    };
    enum Role {
        // Display: the main text. Secondary: the second line (job number, resource pairs,
        // chip code). Accent: the element's colour. TextColour: the main text's colour.
        SecondaryTextRole = Qt::UserRole + 1,
        AccentColourRole,
        TextColourRole,
        EnabledRole,
        PlanTextRole,
        ActualTextRole,
    };

    explicit MasterProgrammeTableModel(QObject* parent = nullptr);

    void setInputs(MasterProgrammeTableInputs inputs);
    const MasterProgrammeTableInputs& inputs() const { return m_inputs; }
    TimelineWindow window() const { return m_window; }
    const MasterProgrammeProjectRow& rowAt(int row) const { return m_inputs.rows.at(row); }
    // Worked out once per row per input change.
    const QList<SiteManagerCoverPeriod>& effectiveCover(int row) const;
    // The column names joined with "  •  ", or "No resource fields".
    QString resourceHeading() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QVariant projectData(int row, int role) const;
    QVariant teamData(int row, int column, int role) const;
    QVariant resourcesData(int row, int role) const;
    QVariant healthData(int row, int role) const;
    QVariant dateData(int row, int column, int role) const;

    MasterProgrammeTableInputs m_inputs;
    TimelineWindow m_window;
    QList<QList<SiteManagerCoverPeriod>> m_cover;
};

// The trimmed job number, or "TBC".
QString projectJobNumber(const projects::Project& project);
// The trimmed name, or "Not assigned".
QString masterTeamName(const std::optional<QString>& name);

} // namespace corvane::master_programme
