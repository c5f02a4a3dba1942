/*
 * Keeps the choice as a row index, a mode, a gap index and two dates, and redraws the cover area
 * from these fields after a change. A new project or mode recomputes gaps and dates through
 * resetDates; a chosen gap or picked date overwrites the dates only. These paths then go through
 * render, which throws the previous cover widgets away and builds new ones, while the project box
 * and the action buttons are built once in the constructor. result turns the same fields into the
 * answer that ask hands to its caller.
 */
#include "features/master_programme/presentation/direct_resource_allocation_dialog.h"

#include "core/async/tasks.h"
#include "features/master_programme/domain/resource_plan_cells.h"
#include "features/master_programme/presentation/master_programme_dialog_kit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::master_programme {

namespace {


// The checked colours mark the active mode. The From and To buttons share this style but are not
// checkable, so they stay outlined.
const QString kAllocationChoice =
    kDialogOutlinedButton + QStringLiteral("QPushButton:checked { background: #6C63FF; color: white; border-color: #6C63FF; }");
const QString kAllocationLabel = QStringLiteral("font-weight: 600; color: #475569;");

QString gapText(const SiteManagerCoverGap& gap) {
    return gap.start.toString(kDialogDate) + QStringLiteral(" – ") + gap.end.toString(kDialogDate);
}

} // namespace

// The members render touches, m_cover and m_allocate, must exist before the first render at the
// end, and resetDates must run before it because render prints the dates and lists the gaps.
DirectResourceAllocationDialog::DirectResourceAllocationDialog(DirectResourceAllocationInputs inputs, CoverDatePick pick, QWidget* parent)
    : QDialog(parent), m_inputs(std::move(inputs)), m_pick(std::move(pick)) {
    setWindowTitle(QStringLiteral("Allocate project to ") + m_inputs.person);
    QVBoxLayout* layout = dialogColumn(this, QStringLiteral("direct-allocation-dialog"), 620);
    layout->addWidget(dialogHeading(windowTitle(), QStringLiteral("direct-allocation-title")));
    auto* text = dialogText(m_inputs.role == ResourceRole::SiteManager
                                    ? QStringLiteral("Choose the project and exact Site Manager cover dates.")
                                    : QStringLiteral("Choose the project to allocate as ") + resourceRoleLabel(m_inputs.role) +
                                          QStringLiteral("."),
                                QStringLiteral("color: #475569;"));
    text->setObjectName(QStringLiteral("direct-allocation-text"));
    layout->addWidget(text);

    layout->addWidget(dialogText(QStringLiteral("Project"), kAllocationLabel));
    m_project = new QComboBox;
    m_project->setObjectName(QStringLiteral("direct-allocation-project"));
    m_project->setMinimumHeight(36);
    for (const MasterProgrammeProjectRow& row : m_inputs.rows) {
        m_project->addItem(directAllocationProjectLabel(row), row.project().id);
    }
    // With no rows the index is -1, selectedRow gives null and the dialog can only be cancelled.
    m_selected = m_inputs.rows.isEmpty() ? -1 : 0;
    m_project->setCurrentIndex(m_selected);
    // Connected after the box is filled and its index set. QComboBox selects the first item added
    // by itself, and that signal would otherwise reach render while m_cover and m_allocate are
    // still null.
    connect(m_project, &QComboBox::currentIndexChanged, this, [this](int index) { selectProject(index); });
    layout->addWidget(m_project);

    // The cover layout sits in a widget of its own so that render can hide the whole area through
    // parentWidget().
    auto* cover = new QWidget;
    m_cover = new QVBoxLayout(cover);
    m_cover->setContentsMargins(0, 0, 0, 0);
    m_cover->setSpacing(10);
    layout->addWidget(cover);

    auto* cancel = dialogButton(QStringLiteral("Cancel"), QStringLiteral("direct-allocation-cancel"), kDialogTextButton);
    m_allocate = dialogButton(QStringLiteral("Allocate project"), QStringLiteral("direct-allocation-confirm"), kDialogFilledButton);
    // The row is looked up at each click, not captured here, so the check follows later project
    // changes.
    addDialogActions(this, layout, cancel, m_allocate, [this] { return selectedRow() != nullptr; });
    resetDates();
    render();
}

// Points into m_inputs.rows, which stays unchanged after construction, so the pointer holds as
// long as the dialog does. Any index outside the list gives null: with 3 rows, 0 to 2 are valid,
// -1 and 3 are not.
const MasterProgrammeProjectRow* DirectResourceAllocationDialog::selectedRow() const {
    return m_selected >= 0 && m_selected < m_inputs.rows.size() ? &m_inputs.rows[m_selected] : nullptr;
}

// Drops a picked range and starts again from the selected row and the current mode. The gaps
// depend on the row alone, the dates on both, so m_mode must be set before the call. Without a
// row, gaps and dates are emptied so nothing of an earlier project remains.
void DirectResourceAllocationDialog::resetDates() {
    m_gapIndex = 0;
    const MasterProgrammeProjectRow* row = selectedRow();
    if (!row) {
        m_gaps.clear();
        m_start = QDate();
        m_end = QDate();
        return;
    }
    m_gaps = directAllocationGaps(*row);
    std::tie(m_start, m_end) = directAllocationDates(*row, m_mode);
}

// Serves both the box's signal and direct calls. On a direct call the box still shows the old
// index, so setCurrentIndex re-enters this method once through the signal; there the indexes match
// and the recursion stops. The outer call then repeats the reset and render with the same outcome.
void DirectResourceAllocationDialog::selectProject(int index) {
    m_selected = index;
    if (m_project->currentIndex() != index) {
        m_project->setCurrentIndex(index);
    }
    resetDates();
    render();
}

void DirectResourceAllocationDialog::setMode(SiteManagerAllocationMode mode) {
    m_mode = mode;
    resetDates();
    render();
}

// Takes the gap's two ends as the cover dates. An index outside the list, such as the -1 a combo
// box reports when nothing is current, changes nothing.
void DirectResourceAllocationDialog::selectGap(int index) {
    if (index < 0 || index >= m_gaps.size()) {
        return;
    }
    m_gapIndex = index;
    m_start = m_gaps[index].start;
    m_end = m_gaps[index].end;
    render();
}

// Rebuilds the cover area from the fields. The widget pointers are cleared first, because the old
// widgets are about to be deleted and some are not created again in every state; the accessors
// then return null instead of a dying widget.
void DirectResourceAllocationDialog::render() {
    clearDialogList(m_cover);
    m_replace = nullptr;
    m_alongside = nullptr;
    m_gapBox = nullptr;
    m_from = nullptr;
    m_to = nullptr;
    m_hint = nullptr;
    m_allocate->setEnabled(selectedRow() != nullptr);
    // Other roles see no mode, gap or date controls, yet can still confirm, as the Allocate button
    // depends on the row alone.
    const bool dated = m_inputs.role == ResourceRole::SiteManager && selectedRow();
    // Without the cover choices the empty area would leave a gap.
    m_cover->parentWidget()->setVisible(dated);
    if (!dated) {
        return;
    }
    auto* modes = new QWidget;
    auto* modeRow = new QHBoxLayout(modes);
    modeRow->setContentsMargins(0, 0, 0, 0);
    modeRow->setSpacing(0);
    // A QButtonGroup is exclusive by default, so checking one mode unchecks the other. As a child
    // of modes it is deleted together with the buttons at the next render.
    auto* group = new QButtonGroup(modes);
    m_replace = dialogButton(QStringLiteral("⇄  Replace existing cover"), QStringLiteral("direct-allocation-replace"), kAllocationChoice);
    m_alongside = dialogButton(QStringLiteral("＋  Work alongside"), QStringLiteral("direct-allocation-alongside"), kAllocationChoice);
    for (QPushButton* button : {m_replace, m_alongside}) {
        button->setCheckable(true);
        group->addButton(button);
        modeRow->addWidget(button, 1);
    }
    m_replace->setChecked(m_mode == SiteManagerAllocationMode::Replace);
    m_alongside->setChecked(m_mode == SiteManagerAllocationMode::Additional);
    connect(m_replace, &QPushButton::clicked, this, [this] { setMode(SiteManagerAllocationMode::Replace); });
    connect(m_alongside, &QPushButton::clicked, this, [this] { setMode(SiteManagerAllocationMode::Additional); });
    m_cover->addWidget(modes);

    const bool replace = m_mode == SiteManagerAllocationMode::Replace;
    // Gaps are offered in Replace mode only. Working alongside keeps the existing cover, so there
    // the box is left out even if the row has gaps.
    if (replace && !m_gaps.isEmpty()) {
        m_cover->addWidget(dialogText(QStringLiteral("Unallocated dates"), kAllocationLabel));
        m_gapBox = new QComboBox;
        m_gapBox->setObjectName(QStringLiteral("direct-allocation-gaps"));
        m_gapBox->setMinimumHeight(36);
        for (const SiteManagerCoverGap& gap : m_gaps) {
            m_gapBox->addItem(gapText(gap));
        }
        // Set before the connection below. With m_gapIndex at 2, the change from 0 to 2 would
        // otherwise call selectGap and start a second render inside this one.
        m_gapBox->setCurrentIndex(m_gapIndex);
        // The render this starts only schedules the box's deletion.
        connect(m_gapBox, &QComboBox::currentIndexChanged, this, [this](int index) { selectGap(index); });
        m_cover->addWidget(m_gapBox);
    }

    auto* dates = new QWidget;
    auto* dateRow = new QHBoxLayout(dates);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->setSpacing(10);
    m_from = dialogButton(QStringLiteral("From ") + m_start.toString(kDialogDate), QStringLiteral("direct-allocation-from"),
                              kAllocationChoice);
    m_to = dialogButton(QStringLiteral("To ") + m_end.toString(kDialogDate), QStringLiteral("direct-allocation-to"),
                            kAllocationChoice);
    connect(m_from, &QPushButton::clicked, this, [this] { fireAndForget(pickStart()); });
    connect(m_to, &QPushButton::clicked, this, [this] { fireAndForget(pickEnd()); });
    dateRow->addWidget(m_from, 1);
    dateRow->addWidget(m_to, 1);
    m_cover->addWidget(dates);

    // Three cases: alongside, replacing on a row without gaps, and replacing on a row with gaps,
    // where the last text also explains the box above.
    const QString hint = !replace        ? QStringLiteral("The selected Site Manager will work alongside the existing Site Manager for these dates.")
                         : m_gaps.isEmpty() ? QStringLiteral("The selected Site Manager will replace existing cover for these dates.")
                                            : QStringLiteral("Unallocated dates are shown first. Selecting dates already covered will "
                                                             "replace the existing Site Manager.");
    m_hint = dialogText(hint, QStringLiteral("color: #64748B;"));
    m_hint->setObjectName(QStringLiteral("direct-allocation-hint"));
    m_cover->addWidget(m_hint);
}

// The current range is read when the button is clicked, and the row's own dates bound the choice.
// The new range comes back through setCoverDates, which redraws the buttons.
QCoro::Task<void> DirectResourceAllocationDialog::pickStart() {
    return pickRangeEnd(this, m_pick, coverPickWithin(selectedRow(), RangeEnd::Start, m_start, m_end, QStringLiteral("Choose the cover start date")),
                        &DirectResourceAllocationDialog::setCoverDates);
}

QCoro::Task<void> DirectResourceAllocationDialog::pickEnd() {
    return pickRangeEnd(this, m_pick, coverPickWithin(selectedRow(), RangeEnd::End, m_start, m_end, QStringLiteral("Choose the cover end date")),
                        &DirectResourceAllocationDialog::setCoverDates);
}

// Each date falls back on its own: with a valid start but no end, the start is kept and the row's
// end date is used. The row is copied into the answer, so it does not depend on the dialog's life.
std::optional<DirectResourceAllocation> DirectResourceAllocationDialog::result() const {
    const MasterProgrammeProjectRow* row = selectedRow();
    if (!row) {
        return std::nullopt;
    }
    return DirectResourceAllocation{*row, m_start.isValid() ? m_start : row->startDate(), m_end.isValid() ? m_end : row->endDate(),
                                    m_mode};
}

// Leaves m_gaps and m_gapIndex as they are, so a picked range does not change which gap the box
// shows.
void DirectResourceAllocationDialog::setCoverDates(QDate start, QDate end) {
    m_start = start;
    m_end = end;
    render();
}

// The dialog is a child of context and can be destroyed with it, hence the QPointer, which turns
// null in that case.
QCoro::Task<std::optional<DirectResourceAllocation>> DirectResourceAllocationDialog::ask(QWidget* context,
                                                                                       DirectResourceAllocationInputs inputs,
                                                                                       CoverDatePick pick) {
    QPointer<DirectResourceAllocationDialog> dialog = new DirectResourceAllocationDialog(std::move(inputs), std::move(pick), context);
    return askModalDialog<DirectResourceAllocation>(dialog, &DirectResourceAllocationDialog::result);
}

} // namespace corvane::master_programme
