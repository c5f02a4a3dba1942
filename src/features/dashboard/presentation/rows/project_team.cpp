/*
 * Turns a project and its account manager into team widgets at construction: a column of separate
 * label and value lines, or one wrapped text. Both run every name through teamMemberName first.
 * The account manager arrives as its own argument, while the other two names are read from the
 * project. The names are read once, so showing a changed project takes a new widget.
 */
#include "features/dashboard/presentation/rows/project_team.h"

#include "features/dashboard/domain/project_row_figures.h"
#include "features/dashboard/presentation/rows/row_stacks.h"
#include "features/dashboard/presentation/rows/row_text.h"
#include "shared/badges/preconstruction_workflow_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane::dashboard {

// The colour comes from an exact, case-sensitive match on the whole value: "Unallocated" gives
// amber, "unallocated" gives the dark text colour. The placeholder for an unnamed role must
// therefore stay spelled like this literal.
ProjectTeamLine::ProjectTeamLine(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_value(value)
    , m_valueColour(QColor::fromRgba(value == QLatin1String("Unallocated") ? kUnallocatedAmber : kRowDarkText)) {
    setObjectName(QStringLiteral("projectTeamLine"));
    setToolTip(label + QStringLiteral(" · ") + value);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    auto* labelText = rowCaption(label, this, QColor::fromRgba(kRowMutedText));
    labelText->setFixedWidth(27);
    auto* valueText = new ElidedLabel(value, this);
    valueText->setObjectName(QStringLiteral("projectTeamLineValue"));
    valueText->setFont(rowFont(12, QFont::DemiBold));
    valueText->setStyleSheet(rowColourStyle(m_valueColour));
    // Ignored keeps the name's own width out of the layout's sums, so a long name is cut rather
    // than widening the row. With stretch 1 it gets what the label leaves: 123 of a 150-wide line.
    valueText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(labelText);
    line->addWidget(valueText, 1);
}

ProjectTeamStack::ProjectTeamStack(const projects::Project& project, const std::optional<QString>& accountManager,
                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("projectTeamStack"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(rowCaption(QStringLiteral("Project team"), this));
    // The list order is the order on screen and the order lines() returns. The stack owns the
    // lines as their parent, so the pointers last only as long as it does.
    m_lines = {
        new ProjectTeamLine(QStringLiteral("AM"), teamMemberName(accountManager), this),
        new ProjectTeamLine(QStringLiteral("PM"), teamMemberName(project.projectManagerName), this),
        new ProjectTeamLine(QStringLiteral("QS"), teamMemberName(project.quantitySurveyorName), this),
    };
    for (ProjectTeamLine* line : m_lines) {
        column->addWidget(line);
    }
}

// With nobody named this reads "AM Unallocated  ·  PM Unallocated  ·  QS Unallocated"; no role is
// left out.
QString projectTeamInlineText(const projects::Project& project, const std::optional<QString>& accountManager) {
    return QStringLiteral("AM ") + teamMemberName(accountManager) + QStringLiteral("  ·  PM ") +
           teamMemberName(project.projectManagerName) + QStringLiteral("  ·  QS ") +
           teamMemberName(project.quantitySurveyorName);
}

ProjectTeamInline::ProjectTeamInline(const projects::Project& project, const std::optional<QString>& accountManager,
                                     QWidget* parent)
    : QWidget(parent)
    , m_text(projectTeamInlineText(project, accountManager)) {
    setObjectName(QStringLiteral("projectTeamInline"));
    // The tooltip holds the whole text, which the two-line limit below may cut.
    setToolTip(m_text);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(2);
    column->addWidget(rowCaption(QStringLiteral("PROJECT TEAM"), this, QColor::fromRgba(kRowMutedText)));
    column->addWidget(new RowText(m_text, {11, QFont::Medium, 2, QColor::fromRgba(kRowDarkText)}, this));
}

} // namespace corvane::dashboard
