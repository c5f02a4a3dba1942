/*
 * Supplies the text, tooltips, colours and enabled flags of a flat table with one row per project,
 * worked out on request from a single set of inputs. setInputs replaces that set and derives the
 * timeline window and one list of site manager cover per row, which the later reads share. data()
 * then chooses by column first and by role second, handing the larger columns to helpers that read
 * the same inputs by row number. EnabledRole carries the rule for whether a cell is live, and that
 * rule differs from column to column.
 */
#include "features/master_programme/presentation/master_programme_table_model.h"

#include "core/time/clock.h"
#include "features/master_programme/domain/master_programme_display.h"
#include "features/master_programme/domain/master_programme_row_cover.h"
#include "features/programme/domain/purchase_order_status.h"
#include "features/master_programme/presentation/master_programme_theme.h"
#include "features/projects/domain/project_status.h"

#include <QColor>
#include <QStringList>

namespace corvane::master_programme {

namespace {

// teamData compares names with this exact text to choose the muted colour, so a label built
// elsewhere is muted only if its wording is identical.
const QString kNotAssigned = QStringLiteral("Not assigned");
const QString kDateFormat = QStringLiteral("dd MMM yy");

// A missing figure gives a dash, which keeps it distinct from a real zero, shown as "0%".
QString percentText(const std::optional<int>& value) {
    return value ? QString::number(*value) + QLatin1Char('%') : QStringLiteral("—");
}

} // namespace

// An absent, empty or blank job number becomes "TBC"; any other is returned without its outer
// spaces.
QString projectJobNumber(const projects::Project& project) {
    const QString job = project.jobNumber.value_or(QString()).trimmed();
    return job.isEmpty() ? QStringLiteral("TBC") : job;
}

QString masterTeamName(const std::optional<QString>& name) {
    const QString trimmed = name.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? kNotAssigned : trimmed;
}

MasterProgrammeTableModel::MasterProgrammeTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Everything derived is rebuilt between the begin and end of the reset, so attached views drop
// their old indexes and don't read new rows beside old cover. The argument is moved from first, so
// the steps after that read m_inputs.
void MasterProgrammeTableModel::setInputs(MasterProgrammeTableInputs inputs) {
    beginResetModel();
    m_inputs = std::move(inputs);
    m_window = TimelineWindow::fromStart(m_inputs.timelineStart);
    m_cover.clear();
    m_cover.reserve(m_inputs.rows.size());
    // One entry is appended per row, in row order, even when a row has no cover. That keeps
    // m_cover the same length as the rows, and m_cover.at(row) relies on it.
    for (const MasterProgrammeProjectRow& row : m_inputs.rows) {
        m_cover.append(effectiveSiteManagerCoverPeriods(row, m_inputs.leave));
    }
    endResetModel();
}

// The row must be in range, as at() does no recovery. The reference points into m_cover, so it
// must not be kept across a setInputs call.
const QList<SiteManagerCoverPeriod>& MasterProgrammeTableModel::effectiveCover(int row) const {
    return m_cover.at(row);
}

QString MasterProgrammeTableModel::resourceHeading() const {
    QStringList names;
    for (const MasterProgrammeResourceColumn& column : m_inputs.resources.columns) {
        names.append(column.name);
    }
    const QString joined = names.join(QStringLiteral("  •  "));
    // The fallback covers both an empty column list and a single column with a blank name. The
    // test trims, but the heading itself is returned untrimmed.
    return joined.trimmed().isEmpty() ? QStringLiteral("No resource fields") : joined;
}

int MasterProgrammeTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells in a table have no children, hence zero.
    return parent.isValid() ? 0 : static_cast<int>(m_inputs.rows.size());
}

int MasterProgrammeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MasterProgrammeTableModel::data(const QModelIndex& index, int role) const {
    // This check protects the at(row) calls here and in the helpers, which do no range check of
    // their own.
    if (!index.isValid() || index.row() >= m_inputs.rows.size()) {
        return {};
    }
    const int row = index.row();
    const projects::Project& project = m_inputs.rows.at(row).project();
    const bool canEdit = m_inputs.canEdit;
    switch (index.column()) {
    case ProjectColumn: return projectData(row, role);
    case StatusColumn:
        switch (role) {
        case Qt::DisplayRole: return statusLabel(project.status);
        case AccentColourRole: return master_theme::argb(projects::projectStatusColour(project.status));
        case Qt::ToolTipRole:
            return canEdit ? QStringLiteral("Change project status")
                           : QStringLiteral("Admin or Manager access is required to change project status.");
        case EnabledRole: return canEdit;
        }
        // Roles not handled above yield an empty value, and returning here stops the case running
        // on into the next column.
        return {};
    case PoColumn: {
        // Label and colour both come from this one parsed status, so they can't disagree.
        const programme::PurchaseOrderStatus status = programme::purchaseOrderStatusFromStored(project.purchaseOrderReference);
        switch (role) {
        case Qt::DisplayRole: return purchaseOrderStatusLabel(status);
        case AccentColourRole: return master_theme::argb(purchaseOrderStatusColour(status));
        case Qt::ToolTipRole:
            return canEdit ? QStringLiteral("Change PO status")
                           : QStringLiteral("Admin or Manager access is required to update this status.");
        case EnabledRole: return canEdit;
        }
        return {};
    }
    case AmColumn:
    case PmColumn:
    case QsColumn:
    case SmColumn: return teamData(row, index.column(), role);
    case ResourcesColumn: return resourcesData(row, role);
    case HealthColumn: return healthData(row, role);
    case StartColumn:
    case FinishColumn: return dateData(row, index.column(), role);
    case GanttColumn:
        switch (role) {
        case Qt::DisplayRole: return project.projectName;
        case Qt::ToolTipRole: {
            const MasterProgrammeProjectRow& source = m_inputs.rows.at(row);
            // The bar is worked out afresh for each tooltip with the current date, so the text
            // follows the clock even if the inputs haven't been set again.
            const GanttBarGeometry bar = ganttBarGeometry(source, m_window, m_cover.at(row),
                                                          master_theme::timelineWidth, Clock::instance().today());
            return ganttBarToolTip(source, bar);
        }
        // Live for everyone, unlike the status cells, because it doesn't depend on canEdit.
        case EnabledRole: return true;
        }
        return {};
    }
    return {};
}

QVariant MasterProgrammeTableModel::projectData(int row, int role) const {
    const projects::Project& project = m_inputs.rows.at(row).project();
    const QString job = QStringLiteral("Job no. ") + projectJobNumber(project);
    switch (role) {
    case Qt::DisplayRole: return project.projectName;
    case SecondaryTextRole: return job;
    case Qt::ToolTipRole: return project.projectName + QLatin1Char('\n') + job;
    case AccentColourRole: return master_theme::argb(projects::projectStatusColour(project.status));
    case EnabledRole: return true;
    }
    return {};
}

QVariant MasterProgrammeTableModel::teamData(int row, int column, int role) const {
    const MasterProgrammeProjectRow& source = m_inputs.rows.at(row);
    const projects::Project& project = source.project();
    QString code;
    QString name;
    // Slate remains only for a site manager cell with neither cover nor a named manager; the other
    // three roles have fixed colours.
    quint32 colour = master_theme::slate;
    switch (column) {
    case AmColumn:
        code = QStringLiteral("AM");
        name = masterTeamName(source.allocatedManager());
        colour = master_theme::amColour;
        break;
    case PmColumn:
        code = QStringLiteral("PM");
        name = masterTeamName(project.projectManagerName);
        colour = master_theme::pmColour;
        break;
    case QsColumn:
        code = QStringLiteral("QS");
        name = masterTeamName(project.quantitySurveyorName);
        colour = master_theme::qsColour;
        break;
    // data() sends only the four team columns here, so this branch is the site manager.
    default: {
        code = QStringLiteral("SM");
        const QList<SiteManagerCoverPeriod>& cover = m_cover.at(row);
        name = siteManagerCellLabel(source, cover);
        const QString siteManager = project.siteManagerName.value_or(QString()).trimmed();
        // Cover outranks the project's own manager: the first period's manager sets the colour,
        // and the named manager is used only when the list is empty.
        if (!cover.isEmpty()) {
            colour = siteManagerGanttColor(cover.first().managerName);
        } else if (!siteManager.isEmpty()) {
            colour = siteManagerGanttColor(siteManager);
        }
        break;
    }
    }
    switch (role) {
    case Qt::DisplayRole: return name;
    case SecondaryTextRole: return code;
    case AccentColourRole: return master_theme::argb(colour);
    case TextColourRole:
        return master_theme::argb(name == kNotAssigned ? master_theme::notAssigned : master_theme::titleText);
    case Qt::ToolTipRole: {
        QString tip = code + QStringLiteral(" • ") + name;
        if (m_inputs.canEdit) {
            tip += QStringLiteral(" • Click to change");
        }
        return tip;
    }
    case EnabledRole: return m_inputs.canEdit;
    }
    return {};
}

QVariant MasterProgrammeTableModel::resourcesData(int row, int role) const {
    const QString projectId = m_inputs.rows.at(row).project().id;
    QStringList pairs;
    int active = 0;
    for (const MasterProgrammeResourceColumn& column : m_inputs.resources.columns) {
        const QString value = m_inputs.resources.valueFor(column.id, projectId);
        if (value.trimmed().isEmpty()) {
            continue;
        }
        // Every non-blank value is counted, but only the first two in column order are spelled
        // out. With values in three of five columns, the cell reads "3 resource fields active"
        // above two "name: value" pairs.
        ++active;
        if (pairs.size() < 2) {
            pairs.append(column.name + QStringLiteral(": ") + value);
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        if (active == 0) {
            return QStringLiteral("No resources recorded");
        }
        return QStringLiteral("%1 resource field%2 active").arg(active).arg(active == 1 ? QString() : QStringLiteral("s"));
    case SecondaryTextRole: return pairs.join(QStringLiteral("  •  "));
    // Depends on columns existing, not on canEdit or on this project having values, so a row with
    // nothing recorded can still be opened.
    case EnabledRole: return !m_inputs.resources.columns.isEmpty();
    case Qt::ToolTipRole:
        return m_inputs.resources.columns.isEmpty() ? QVariant() : QVariant(QStringLiteral("Site resources"));
    }
    return {};
}

QVariant MasterProgrammeTableModel::healthData(int row, int role) const {
    const MasterProgrammeProjectRow& source = m_inputs.rows.at(row);
    const std::optional<int> planned = source.projectedProgress();
    const std::optional<int> actual = source.actualProgress();
    std::optional<int> variance;
    // Both figures are needed for a variance; with either one missing the cell reads "No report",
    // though the known figure still shows through its own role.
    if (planned && actual) {
        variance = *actual - *planned;
    }
    switch (role) {
    case Qt::DisplayRole:
        if (!variance) {
            return QStringLiteral("No report");
        }
        if (*variance == 0) {
            return QStringLiteral("On plan");
        }
        // The variance is actual minus planned, in percentage points. Planned 40 and actual 55
        // gives "+15% ahead"; planned 55 and actual 40 gives -15, negated to read "15% behind".
        // The second percent sign has no digit after it, so arg() leaves it as text.
        return *variance > 0 ? QStringLiteral("+%1% ahead").arg(*variance) : QStringLiteral("%1% behind").arg(-*variance);
    case PlanTextRole: return percentText(planned);
    case ActualTextRole: return percentText(actual);
    case AccentColourRole:
        // Being exactly on plan shares the colour of being ahead.
        return master_theme::argb(!variance         ? master_theme::healthNone
                                  : *variance < 0 ? master_theme::healthBehind
                                                  : master_theme::healthOn);
    case EnabledRole: return false;
    }
    return {};
}

QVariant MasterProgrammeTableModel::dateData(int row, int column, int role) const {
    const MasterProgrammeProjectRow& source = m_inputs.rows.at(row);
    const bool start = column == StartColumn;
    // Editors can always change the start date, but the completion date only while the project has
    // no detailed programme, since the programme then controls it.
    const bool editable = m_inputs.canEdit && (start || !source.hasProgramme());
    switch (role) {
    case Qt::DisplayRole: return (start ? source.startDate() : source.endDate()).toString(kDateFormat);
    case EnabledRole: return editable;
    case Qt::ToolTipRole:
        if (start) {
            return QStringLiteral("Change start date and move the full programme");
        }
        return source.hasProgramme() ? QStringLiteral("Controlled by the detailed project programme")
                                     : QStringLiteral("Set expected completion date");
    }
    return {};
}

} // namespace corvane::master_programme
