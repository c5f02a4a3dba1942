/*
 * Turns one status bucket into a collapsible group: the heading fields are computed at once, while
 * the rows come from a callback handed to the group. That callback looks up each project's figures
 * by id and picks the row type.
 */
#include "features/dashboard/presentation/portfolio_panel/status_project_group.h"

#include "features/dashboard/presentation/portfolio_panel/multi_statement_project_row.h"
#include "features/dashboard/presentation/portfolio_panel/portfolio_group.h"
#include "features/dashboard/presentation/rows/dashboard_project_row.h"

#include <QVBoxLayout>

namespace corvane::dashboard {

using projects::ProjectStatus;

namespace {

// Keeps a missing entry apart from a default one: QMap::value() would return an empty summary or
// name that looks like real data.
template <typename Value>
std::optional<Value> statusGroupLookup(const QMap<QString, Value>& map, const QString& id) {
    const auto found = map.constFind(id);
    if (found == map.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace

QString statusGroupGlyph(ProjectStatus status) {
    switch (status) {
    case ProjectStatus::Planned:
        return QStringLiteral("\u2691");
    case ProjectStatus::Active:
        return QStringLiteral("\u25B6");
    case ProjectStatus::DefectsPeriod:
        return QStringLiteral("\u2692");
    case ProjectStatus::OnHold:
        return QStringLiteral("\u2016");
    case ProjectStatus::Completed:
        return QStringLiteral("\u2714");
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new status lacks a glyph.
    return {};
}

PortfolioGroup* createStatusProjectGroup(const StatusProjectGroupInputs& inputs, DashboardRouteOpener openRoute,
                                         bool open, std::function<void(bool)> onToggled, QWidget* parent) {
    const ProjectStatus status = inputs.bucket.status;
    PortfolioGroup::Fields fields;
    fields.glyph = statusGroupGlyph(status);
    fields.colour = QColor::fromRgba(projects::projectStatusColour(status));
    fields.title = statusGroupTitle(status);
    fields.subtitle = statusGroupSubtitle(int(inputs.bucket.projects.size()), contractTotal(inputs.bucket.projects));
    fields.onToggled = std::move(onToggled);
    // Captures copies, since the group may run this after the caller's inputs are gone.
    fields.buildRows = [inputs, openRoute](QWidget* body, QVBoxLayout* rows) {
        for (const auto& project : inputs.bucket.projects) {
            const auto summary = statusGroupLookup(inputs.commercialSummaries, project.id);
            const auto featureRow = statusGroupLookup(inputs.featureRows, project.id);
            const auto manager = statusGroupLookup(inputs.accountManagerNames, project.id);
            // The summary is tested first, as a project may have none. Two named statements on an
            // active project give the multi-statement row; one statement, or a completed project
            // with three, falls through to the single row.
            if (summary && summary->namedStatements.size() >= 2 && project.status != ProjectStatus::Completed) {
                rows->addWidget(new DashboardMultiStatementProjectRow(project, *summary, featureRow, manager, openRoute,
                                                                      inputs.changeStatus, body));
                continue;
            }
            DashboardStatusAction onStatusTap;
            // Left empty without a changeStatus callback, so the row can tell that the status may
            // not be changed.
            if (inputs.changeStatus) {
                // Holds its own copy of the project, because the loop variable is only a reference
                // into the bucket.
                onStatusTap = [change = inputs.changeStatus, project] { change(project); };
            }
            rows->addWidget(new DashboardProjectRow(project, summary, featureRow, manager, openRoute, onStatusTap, body));
        }
    };
    return new PortfolioGroup(std::move(fields), open, parent);
}

} // namespace corvane::dashboard
