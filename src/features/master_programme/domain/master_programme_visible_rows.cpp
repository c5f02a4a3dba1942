/*
 * Narrows a list of master programme rows to those that pass a status filter, an optional team
 * filter and a typed query, and turns rows into records for the PDF. The query is tested last,
 * against the texts searchTexts gathers for a row. masterProgrammePdfRows does no filtering
 * itself, so its caller passes the rows already kept; it orders a copy of them by start and takes
 * leave into account when it works out their cover. No state is kept between calls.
 */
#include "features/master_programme/domain/master_programme_visible_rows.h"

#include "core/time/calendar.h"
#include "features/master_programme/domain/master_programme_row_cover.h"
#include "features/programme/domain/purchase_order_status.h"
#include "features/projects/domain/project_status.h"
#include "features/projects/domain/project_team_display.h"

#include <QStringList>

#include <algorithm>

namespace corvane::master_programme {

namespace {

// A status outside the three named ones appears only under All. The return after the switch keeps
// the row for a value that is no listed enumerator, so such a filter hides nothing.
bool keptByFilter(projects::ProjectStatus status, MasterProgrammeFilter filter) {
    switch (filter) {
    case MasterProgrammeFilter::All: return true;
    case MasterProgrammeFilter::Planned: return status == projects::ProjectStatus::Planned;
    case MasterProgrammeFilter::Live: return status == projects::ProjectStatus::Active;
    case MasterProgrammeFilter::DefectsPeriod: return status == projects::ProjectStatus::DefectsPeriod;
    }
    return true;
}

void addIfPresent(QStringList& texts, const std::optional<QString>& text) {
    if (text) {
        texts.append(*text);
    }
}

// Each field is its own entry, so a query has to lie inside one of them: a project name typed
// together with its job number finds nothing unless a single text holds both. The purchase order
// label is added even when the project has no reference.
QStringList searchTexts(const MasterProgrammeProjectRow& row) {
    const projects::Project& project = row.project();
    QStringList texts{project.projectName};
    addIfPresent(texts, project.jobNumber);
    addIfPresent(texts, project.purchaseOrderReference);
    addIfPresent(texts, row.allocatedManager());
    addIfPresent(texts, project.projectManagerName);
    addIfPresent(texts, project.quantitySurveyorName);
    addIfPresent(texts, project.siteManagerName);
    // The stored periods are read here, without the leave list that the PDF rows take into
    // account.
    for (const SiteManagerCoverPeriod& period : row.siteManagerCoverPeriods()) {
        texts.append(period.managerName);
    }
    texts.append(projects::projectStatusLabel(project.status));
    texts.append(programme::poStatusSearchLabel(project.purchaseOrderReference));
    const QString dateFormat = QStringLiteral("dd/MM/yyyy");
    texts.append(row.startDate().toString(dateFormat));
    texts.append(row.endDate().toString(dateFormat));
    // Progress is added as bare digits, so the query 5 finds 5, 50 and 75.
    if (row.projectedProgress()) {
        texts.append(QString::number(*row.projectedProgress()));
    }
    if (row.actualProgress()) {
        texts.append(QString::number(*row.actualProgress()));
    }
    return texts;
}

} // namespace

QString masterProgrammeFilterLabel(MasterProgrammeFilter filter) {
    switch (filter) {
    case MasterProgrammeFilter::All: return QStringLiteral("All current");
    case MasterProgrammeFilter::Planned: return QStringLiteral("Planned");
    case MasterProgrammeFilter::Live: return QStringLiteral("Live");
    case MasterProgrammeFilter::DefectsPeriod: return QStringLiteral("Defects Period");
    }
    return {};
}

QList<MasterProgrammeProjectRow> visibleMasterProgrammeRows(const QList<MasterProgrammeProjectRow>& rows,
                                                            const QString& searchText, MasterProgrammeFilter filter,
                                                            const std::optional<ResourcePersonFilter>& teamFilter) {
    // Lower-casing here and in the comparison makes the search ignore case. Trimming makes a query
    // of spaces count as empty, which keeps every row the filters let through.
    const QString query = searchText.trimmed().toLower();
    QList<MasterProgrammeProjectRow> kept;
    for (const MasterProgrammeProjectRow& row : rows) {
        if (!keptByFilter(row.project().status, filter)) {
            continue;
        }
        if (teamFilter && !teamFilter->matches(row)) {
            continue;
        }
        if (!query.isEmpty()) {
            const QStringList texts = searchTexts(row);
            const bool found = std::any_of(texts.begin(), texts.end(),
                                           [&](const QString& text) { return text.toLower().contains(query); });
            if (!found) {
                continue;
            }
        }
        kept.append(row);
    }
    return kept;
}

// Wednesday 17 December 2025 gives Monday 15 December 2025.
QDate timelineStartForChosenDay(const QDate& chosen) {
    return calendar::mondayOf(chosen);
}

QList<MasterProgrammePdfRow>
masterProgrammePdfRows(const QList<MasterProgrammeProjectRow>& visibleRows,
                       const QList<team_sheet::ResourceLeavePeriod>& leave,
                       const QList<std::pair<QString, QString>>& columnIdsAndNames,
                       const QMap<QString, QMap<QString, QString>>& values) {
    QList<MasterProgrammeProjectRow> sorted = visibleRows;
    // Ties keep their order from visibleRows; an unstable sort could reorder rows that start on
    // the same day.
    std::stable_sort(sorted.begin(), sorted.end(), [](const MasterProgrammeProjectRow& a, const MasterProgrammeProjectRow& b) {
        return a.startDate() < b.startDate();
    });
    QList<MasterProgrammePdfRow> result;
    result.reserve(sorted.size());
    for (const MasterProgrammeProjectRow& row : sorted) {
        const projects::Project& project = row.project();
        MasterProgrammePdfRow pdf;
        pdf.projectName = project.projectName;
        pdf.jobNumber = project.jobNumber.value_or(QString());
        pdf.poStatus = programme::poStatusSearchLabel(project.purchaseOrderReference);
        pdf.accountManager = projects::externalProjectTeamValue(row.allocatedManager());
        pdf.projectManager = projects::externalProjectTeamValue(project.projectManagerName);
        pdf.quantitySurveyor = projects::externalProjectTeamValue(project.quantitySurveyorName);
        for (const SiteManagerCoverPeriod& period : effectiveSiteManagerCoverPeriods(row, leave)) {
            // A cover not yet confirmed prints as the screen shows it: "Not assigned" would say
            // nobody is planned.
            const QString manager = projects::isUnconfirmedProjectTeamValue(period.managerName)
                                        ? QStringLiteral("TBC")
                                        : projects::externalProjectTeamValue(period.managerName);
            pdf.siteManagerPeriods.append({manager, period.startDate, period.endDate});
        }
        pdf.startDate = row.startDate();
        pdf.completionDate = row.endDate();
        pdf.plannedProgress = row.projectedProgress();
        pdf.actualProgress = row.actualProgress();
        // value() returns an empty string for an unknown column id or a project without an entry,
        // so the record still gets a key for that column's name.
        for (const auto& [id, name] : columnIdsAndNames) {
            pdf.resourceValues.insert(name, values.value(id).value(project.id));
        }
        result.append(pdf);
    }
    return result;
}

} // namespace corvane::master_programme
