/*
 * Shows one candidate predecessor with controls for its link, and turns each user action into the
 * complete link that should replace the current one. The pure functions in dependency_row work out
 * that new link, and the widgets only pass it to the changed callback. No control updates its own
 * stored values after a click, so the owner has to build a new row from the reported link before
 * the next change counts on top of it.
 */
#include "features/programme/presentation/planner_dialogs/dependency_editor_row.h"

#include "features/programme/domain/planner_date_formats.h"
#include "features/programme/presentation/planner_chart/planner_selects.h"
#include "features/programme/presentation/planner_chart/row_cell_controls.h"
#include "features/programme/presentation/planner_chart/row_tool_icons.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane::programme {

namespace dependency_row {

QString lagText(int lag) {
    // Just the plus is added by hand, since QString::number writes the minus itself and zero takes
    // no sign.
    return (lag > 0 ? QStringLiteral("+") : QString()) + QString::number(lag) + QStringLiteral("d");
}

std::optional<TaskDependency> ticked(int candidateId, bool linked) {
    if (!linked) {
        return std::nullopt;
    }
    // Starts from fixed values and knows nothing of an earlier link: a start-to-start link with
    // lag 4 that is unticked and ticked again comes back as finish-to-start with lag 0.
    return TaskDependency{.predecessorId = candidateId, .type = DependencyType::finishStart, .lagDays = 0};
}

TaskDependency withType(const TaskDependency& link, DependencyType type) {
    // Names just the field to replace; predecessor and lag come from the given link.
    return link.copyWith({.type = type});
}

TaskDependency withLag(const TaskDependency& link, int lag) {
    return link.copyWith({.lagDays = lag});
}

} // namespace dependency_row

// The lag is fixed at construction and the label is not rewritten on a click. With lag 2, plus
// reports 3, and a second plus on the same stepper reports 3 again, so the owner must replace the
// stepper to go on counting.
LagStepper::LagStepper(bool enabled, int lag, std::function<void(int)> changed, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dependencyLagStepper"));
    setFixedWidth(142);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QColor ink(0x2B, 0x25, 0x56);
    m_minus = new TinyButton(RowToolIcon::minus, ink, this);
    m_minus->setObjectName(QStringLiteral("dependencyLagStepperMinus"));
    m_value = new QLabel(dependency_row::lagText(lag), this);
    m_value->setObjectName(QStringLiteral("dependencyLagStepperValue"));
    m_value->setAlignment(Qt::AlignCenter);
    m_plus = new TinyButton(RowToolIcon::plus, ink, this);
    m_plus->setObjectName(QStringLiteral("dependencyLagStepperPlus"));
    // With both buttons disabled an unlinked row cannot report a lag, which would otherwise create
    // a link without the tick.
    m_minus->setEnabled(enabled);
    m_plus->setEnabled(enabled);
    layout->addWidget(m_minus);
    layout->addWidget(m_value, 1);
    layout->addWidget(m_plus);
    connect(m_minus, &TinyButton::clicked, this, [changed, lag] { changed(lag - 1); });
    connect(m_plus, &TinyButton::clicked, this, [changed, lag] { changed(lag + 1); });
}

// Reads candidate and link during construction only; the handlers keep copies, so neither argument
// has to outlive the call.
DependencyEditorRow::DependencyEditorRow(const PlannerItem& candidate, const std::optional<TaskDependency>& link,
                                         bool closesLoop, Changed changed, QWidget* parent)
    : QFrame(parent) {
    // Set before the style sheet below, which takes its selector from this name.
    setObjectName(QStringLiteral("dependencyEditorRow-%1").arg(candidate.id()));
    const bool linked = link.has_value();
    setProperty("linked", linked);
    // The selector names this one frame. QLabel is a QFrame too, so a bare QFrame rule would also
    // draw the border and background around each text in the row.
    setStyleSheet(linked ? QStringLiteral("QFrame#%1 { background: #F1ECFF; border: 1px solid #B8A9FF; border-radius: 12px; }")
                               .arg(objectName())
                         : QStringLiteral("QFrame#%1 { background: #F3F4F6; border: 1px solid #E5E7EB; border-radius: 12px; }")
                               .arg(objectName()));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    m_tick = new QCheckBox(this);
    m_tick->setObjectName(QStringLiteral("dependencyEditorTick"));
    m_tick->setChecked(linked);
    layout->addWidget(m_tick);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new QLabel(candidate.name(), this);
    name->setObjectName(QStringLiteral("dependencyEditorName"));
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("font-weight: 700;"));
    // Room for two lines of the wrapped name plus 2 px; a longer name is clipped.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    texts->addWidget(name);
    auto* detail = new QLabel(candidate.trade() + QStringLiteral(" | ") + plannerDateText(candidate.startDate()) +
                                  QStringLiteral(" - ") + plannerDateText(candidate.endDate()),
                              this);
    detail->setObjectName(QStringLiteral("dependencyEditorDetail"));
    texts->addWidget(detail);
    // An unticked candidate shows no warning even if it would close a loop, and m_reverse then
    // stays null.
    if (linked && closesLoop) {
        m_reverse = new QLabel(QStringLiteral("Reverse link will be replaced to keep the chain valid."), this);
        m_reverse->setObjectName(QStringLiteral("dependencyEditorReverseWarning"));
        m_reverse->setWordWrap(true);
        m_reverse->setStyleSheet(QStringLiteral("color: #B45309;"));
        texts->addWidget(m_reverse);
    }
    layout->addLayout(texts, 1);

    // An unlinked row still needs a type and a lag to display, so it borrows a default link with
    // the candidate's id. The linked flag goes to both controls alongside it.
    const TaskDependency shown = link.value_or(TaskDependency{.predecessorId = candidate.id()});
    auto* typeLabel = new QLabel(QStringLiteral("Link"), this);
    layout->addWidget(typeLabel);
    m_type = new DependencyTypeSelect(this);
    m_type->setFixedWidth(138);
    m_type->setType(shown.type, linked);
    layout->addWidget(m_type);
    // Holds its own copy of the callback and of the shown link, so a step changes the lag and
    // keeps the type.
    m_lag = new LagStepper(linked, shown.lagDays, [changed, shown](int lag) { changed(dependency_row::withLag(shown, lag)); },
                           this);
    layout->addWidget(m_lag);

    const int candidateId = candidate.id();
    // clicked fires on user action and not on setChecked, so setting the tick from code reports
    // nothing. Unticking passes an empty optional, which stands for no link.
    connect(m_tick, &QCheckBox::clicked, this, [changed, candidateId](bool on) { changed(dependency_row::ticked(candidateId, on)); });
    connect(m_type, &DependencyTypeSelect::typeChosen, this,
            [changed, shown](DependencyType type) { changed(dependency_row::withType(shown, type)); });
}

} // namespace corvane::programme
