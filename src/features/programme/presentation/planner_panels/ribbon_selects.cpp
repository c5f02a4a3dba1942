/*
 * Builds three ribbon controls that ask for a change instead of making it: a drop-down, a menu of
 * column checks and a date button. Each is set up in its constructor from the values it is given
 * and reports the user's choice through a signal. The drop-down and the column entries put their
 * display back before they emit, so what they show stays tied to their inputs. The date button's
 * answer comes later, from a coroutine that may outlive the button.
 */
#include "features/programme/presentation/planner_panels/ribbon_selects.h"

#include "core/theme/portal_theme.h"
#include "features/programme/domain/planner_date_formats.h"
#include "features/programme/presentation/planner_chart/date_input.h"
#include "features/programme/presentation/planner_chart/programme_row_rules.h"
#include "features/programme/presentation/planner_chart/row_tool_icons.h"
#include "features/programme/presentation/planner_panels/planner_panel_style.h"
#include "features/programme/presentation/planner_panels/planner_ribbon_theme.h"
#include "features/programme/presentation/planner_panels/ribbon_controls.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QAbstractItemView>
#include <QMenu>

namespace corvane::programme {

namespace {

// Returns bare declarations without a selector, so each caller wraps them in its own, QComboBox or
// QPushButton, and the two controls look alike.
QString selectBoxStyle(bool dark) {
    const auto colours = ribbon_theme::selectColours(dark);
    return QStringLiteral("background: %1; border: 1px solid %2; border-radius: 8px; color: %3;"
                          " font-size: 12px; font-weight: 800; padding: 0 10px;")
        .arg(panel_style::cssColour(colours.fill), panel_style::cssColour(colours.border),
             panel_style::cssColour(colours.text));
}

// The order here is the order of the menu entries; a column left out of the list gets no entry,
// even with a text in columnMenuText.
constexpr PlannerColumn kMenuColumns[] = {
    PlannerColumn::type,   PlannerColumn::summary,  PlannerColumn::task,   PlannerColumn::trade,
    PlannerColumn::start,  PlannerColumn::duration, PlannerColumn::finish, PlannerColumn::progress,
    PlannerColumn::status, PlannerColumn::actions};

} // namespace

DesktopSelect::DesktopSelect(const DesktopSelectInputs& inputs, QWidget* parent)
    : QComboBox(parent) {
    const bool dark = PortalTheme::isDark(parent);
    const auto colours = ribbon_theme::selectColours(dark);
    setFixedSize(inputs.width, 34);
    setEnabled(inputs.enabled);
    view()->setTextElideMode(Qt::ElideRight);
    setStyleSheet(QStringLiteral("QComboBox { %1 } QComboBox:disabled { color: %2; }"
                                 " QComboBox QAbstractItemView { background: %3; }")
                      .arg(selectBoxStyle(dark), panel_style::cssColour(colours.disabledText),
                           panel_style::cssColour(colours.fill)));
    // Each entry carries its option as item data, which the handler below reads back. Without a
    // label function the option's own string form is shown.
    for (const QVariant& option : inputs.options) {
        addItem(inputs.label ? inputs.label(option) : option.toString(), option);
    }
    // A value that is not among the options gives -1, which leaves the box with no current entry;
    // with duplicates the first match is shown.
    const int shown = inputs.options.indexOf(inputs.value);
    setCurrentIndex(shown);
    // activated fires for the user's choice and not for setCurrentIndex, so putting the index back
    // does not call this again. With options 10, 20, 30 and value 20, shown is 1; picking 30
    // arrives as index 2, the box returns to 1 and valueRequested carries 30.
    connect(this, &QComboBox::activated, this, [this, shown](int index) {
        const QVariant chosen = itemData(index);
        // The select shows what it is given, not what was picked, until the owner says otherwise.
        setCurrentIndex(shown);
        if (chosen.isValid()) {
            emit valueRequested(chosen);
        }
    });
}

QString columnMenuText(PlannerColumn column) {
    switch (column) {
    case PlannerColumn::type:
        return QStringLiteral("Type");
    case PlannerColumn::summary:
        return QStringLiteral("Summary");
    case PlannerColumn::task:
        return QStringLiteral("Task / summary");
    case PlannerColumn::trade:
        return QStringLiteral("Trade");
    case PlannerColumn::start:
        return QStringLiteral("Start");
    case PlannerColumn::duration:
        return QStringLiteral("Duration");
    case PlannerColumn::finish:
        return QStringLiteral("Finish");
    case PlannerColumn::progress:
        return QStringLiteral("Actual / planned");
    case PlannerColumn::status:
        return QStringLiteral("Status");
    case PlannerColumn::actions:
        return QStringLiteral("Actions");
    }
    return {};
}

ColumnMenuButton::ColumnMenuButton(const QSet<PlannerColumn>& visibleColumns, QWidget* parent)
    : QToolButton(parent) {
    const bool dark = PortalTheme::isDark(parent);
    const auto colours = ribbon_theme::toggleOffColours(dark);
    setObjectName(QStringLiteral("programme-columns"));
    setText(QStringLiteral("Columns"));
    setToolTip(QStringLiteral("Choose visible columns"));
    setFixedHeight(34);
    setIcon(rowToolIcon(RowToolIcon::dropDown, QColor::fromRgba(colours.text), 15));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setLayoutDirection(Qt::RightToLeft); // the drop-down arrow after the word
    setPopupMode(QToolButton::InstantPopup);
    setStyleSheet(
        QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid %3; border-radius: 9px;"
                       " font-size: 12px; font-weight: 900; padding: 0 10px; }"
                       " QToolButton::menu-indicator { image: none; }")
            .arg(panel_style::cssColour(colours.fill), panel_style::cssColour(colours.text),
                 panel_style::cssColour(colours.border)));
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("programme-columns-menu"));
    menu->setLayoutDirection(Qt::LeftToRight);
    menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0 24px 0 28px; }"
                                       " QMenu::separator { height: 16px; }"));
    for (const PlannerColumn column : kMenuColumns) {
        QAction* entry = menu->addAction(columnMenuText(column));
        entry->setCheckable(true);
        entry->setChecked(visibleColumns.contains(column));
        entry->setEnabled(column != PlannerColumn::task);
        // A checkable action flips its own check before triggered is emitted, so the handler first
        // undoes that. The visible set is captured by value because the constructor's reference
        // may be gone by the time of a click. With trade visible, a click unchecks it, the handler
        // checks it again, and the signal asks for trade.
        connect(entry, &QAction::triggered, this, [this, entry, column, visibleColumns] {
            // The check follows the visible set given, not the click.
            entry->setChecked(visibleColumns.contains(column));
            emit toggleColumnRequested(column);
        });
    }
    menu->addSeparator();
    QAction* reset = menu->addAction(QStringLiteral("Reset columns"));
    reset->setData(QStringLiteral("reset"));
    connect(reset, &QAction::triggered, this, &ColumnMenuButton::resetColumnsRequested);
    setMenu(menu);
}

StartOnSiteControl::StartOnSiteControl(const QDate& date, QWidget* parent)
    : QPushButton(parent)
    , m_date(date) {
    const bool dark = PortalTheme::isDark(parent);
    setObjectName(QStringLiteral("programme-start-on-site"));
    setFixedHeight(34);
    setCursor(Qt::PointingHandCursor);
    setText(QStringLiteral("SOS  ") + plannerDateText(date));
    setIcon(rowToolIcon(RowToolIcon::calendar, QColor::fromRgba(ribbon_theme::kAccent), 16));
    setStyleSheet(QStringLiteral("QPushButton { %1 }").arg(selectBoxStyle(dark)));
    connect(this, &QPushButton::clicked, this, [this] {
        // One picker at a time, and none for an invalid date.
        if (!m_picking && m_date.isValid()) {
            // Set before the call because pick runs at once up to its first suspension, and it is
            // pick that clears the flag.
            m_picking = true;
            pick(QPointer<StartOnSiteControl>(this), m_date);
        }
    });
}

// Static, with both arguments by value, so the coroutine's frame holds its own copies and no bare
// this pointer across the wait.
QCoro::Task<void> StartOnSiteControl::pick(QPointer<StartOnSiteControl> control, QDate initial) {
    CorvaneDatePickerOptions options;
    options.initialDate = initial;
    options.firstDate = datePickerFirstDate(initial);
    options.lastDate = datePickerLastDate(initial);
    options.helpText = QStringLiteral("Select start on site date");
    auto picking = showCorvaneDatePicker(control, options);
    const std::optional<QDate> chosen = co_await picking;
    // Deleting the control during the wait empties the QPointer, so no member may be touched
    // before this test.
    if (!control) {
        co_return;
    }
    // Cleared on a cancel too, or the button would not open a picker again. With the flag cleared
    // first, nothing touches the control after the signal, so a receiver may delete it.
    control->m_picking = false;
    if (chosen) {
        emit control->dateRequested(QDate(chosen->year(), chosen->month(), chosen->day()));
    }
}

} // namespace corvane::programme
