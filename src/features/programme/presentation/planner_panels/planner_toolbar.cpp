/*
 * Builds the planner's ribbon afresh from one set of inputs each time setInputs is called, rather
 * than updating the controls in place. A call stacks the top row, the tools band and, when asked
 * for, the settings band in a new content widget, and retires the previous one. Control flows the
 * other way through signals: a click on a control is re-emitted as one of the toolbar's own
 * signals, and nothing on screen changes until the owner answers with another setInputs. The only
 * things that outlive a call are the panel, its body layout and the pointer to the current
 * content.
 */
#include "features/programme/presentation/planner_panels/planner_toolbar.h"

#include "core/theme/portal_theme.h"
#include "features/programme/presentation/planner_panels/planner_top_row_layout.h"
#include "features/programme/presentation/planner_panels/ribbon_controls.h"
#include "features/programme/presentation/planner_panels/ribbon_selects.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace corvane::programme {

namespace {

// The colour is written into the style sheet as text when the line is made, so a change of theme
// shows only once the line is built again.
QWidget* ribbonDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("ribbon-divider"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(PortalTheme::divider(parent).name()));
    return line;
}

// Puts the controls in one holder, so that the flow layout around it sees a single item and a line
// break falls between clusters, not inside one. The controls arrive as children of the band and
// are moved to the holder here, which then owns them.
QWidget* cluster(const QList<QWidget*>& controls, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (QWidget* control : controls) {
        control->setParent(holder);
        row->addWidget(control);
    }
    return holder;
}

} // namespace

// Builds just the fixed frame: a panel around an empty body. The ribbon has no controls until the
// first setInputs, which finds the body again through m_bodyLayout's parent widget.
PlannerToolbar::PlannerToolbar(QWidget* parent)
    : QWidget(parent) {
    auto* body = new QWidget;
    m_bodyLayout = new QVBoxLayout(body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new PortalPanel(body, QMargins(16, 14, 16, 14), false, this);
    panel->setObjectName(QStringLiteral("programme-tools"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
}

// Replaces the whole content, so pointers to controls from an earlier call must not be kept. The
// connections made for the old controls end when those are destroyed. The inputs are only borrowed
// for the call, and whatever a control needs later has to be copied.
void PlannerToolbar::setInputs(const PlannerToolbarInputs& inputs) {
    // A control may be mid-click when its own signal brings the new inputs: the old set goes
    // after the event.
    if (m_content) {
        // Until the event loop deletes it, the old content is still in the body layout. A hidden
        // widget takes no room in a layout, so hiding it first keeps the old and new sets from
        // showing one above the other.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget(m_bodyLayout->parentWidget());
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(topRow(inputs, m_content));
    column->addWidget(ribbonDivider(m_content));
    column->addWidget(toolsBand(inputs, m_content));
    // The band exists only while the settings are open. Closing them means a rebuild without this
    // block, so its divider goes too and no hidden settings controls remain.
    if (inputs.settingsOpen) {
        column->addWidget(ribbonDivider(m_content));
        column->addWidget(settingsBand(inputs, m_content));
    }
    m_bodyLayout->addWidget(m_content);
    // A child created under a parent that is already visible starts out hidden. On each rebuild
    // after the ribbon is on screen, this makes the new content appear at once.
    m_content->show();
}

// The order of the addLeft and addRight calls is the order on screen: in the wide form the left
// controls run mode, Add activity, Summary and the right ones Hide tools, Programme settings,
// Export PDF. In the narrow form all six follow each other in that same order, so moving a call
// changes both forms.
QWidget* PlannerToolbar::topRow(const PlannerToolbarInputs& inputs, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("ribbon-top-row"));
    auto* layout = new PlannerTopRowLayout(row);

    auto* mode = new PlannerModeSwitch(inputs.mode, row);
    connect(mode, &PlannerModeSwitch::modeRequested, this, &PlannerToolbar::setPlannerModeRequested);
    layout->addLeft(mode);
    auto* addActivity =
        new RibbonCommandButton({QStringLiteral("Add activity"), RowToolIcon::addCircle, true, true, false,
                                 QStringLiteral("Add a new task row below the selected row.")},
                                row);
    connect(addActivity, &QPushButton::clicked, this, &PlannerToolbar::addTaskRequested);
    layout->addLeft(addActivity);
    auto* summary = new RibbonCommandButton({QStringLiteral("Summary"), RowToolIcon::plus, true, false, false,
                                             QStringLiteral("Add a new summary section at the bottom.")},
                                            row);
    connect(summary, &QPushButton::clicked, this, &PlannerToolbar::addSectionRequested);
    layout->addLeft(summary);

    // A plain flat button rather than a ribbon command: it has no box and no hover help, but
    // shares the 34 px height of the ribbon buttons so that the row lines up.
    auto* hide = new QPushButton(QStringLiteral("Hide tools"), row);
    hide->setObjectName(QStringLiteral("programme-hide-tools"));
    hide->setFlat(true);
    hide->setFixedHeight(34);
    hide->setCursor(Qt::PointingHandCursor);
    hide->setIcon(rowToolIcon(RowToolIcon::minus, PortalTheme::bodyText(parent), 16));
    hide->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; font-size: "
                                       "12px; font-weight: 900; color: %1; padding: 0 6px; }")
                            .arg(PortalTheme::bodyText(parent).name()));
    connect(hide, &QPushButton::clicked, this, &PlannerToolbar::hideToolsRequested);
    layout->addRight(hide);
    auto* settings = new RibbonToggleButton(
        QStringLiteral("Programme settings"), RowToolIcon::palette, inputs.settingsOpen,
        QStringLiteral("Start on Site, working calendar and programme reset."), row);
    // The toggle sends the opposite of the value it was built with. With settingsOpen false a
    // click asks for true, and the band appears when the owner passes settingsOpen true to
    // setInputs.
    connect(settings, &RibbonToggleButton::valueRequested, this,
            &PlannerToolbar::setProgrammeSettingsVisibleRequested);
    layout->addRight(settings);
    auto* exportPdf =
        new RibbonCommandButton({QStringLiteral("Export PDF"), RowToolIcon::arrowDown, true, false, false,
                                 QStringLiteral("Preview or download the programme as a PDF.")},
                                row);
    connect(exportPdf, &QPushButton::clicked, this, &PlannerToolbar::showPrintPreviewRequested);
    layout->addRight(exportPdf);
    return row;
}

// Lays out three clusters that wrap as units: the filters, the view toggles and the edit commands.
// Which controls are present depends on the mode, and the rest of their state comes straight from
// the inputs.
QWidget* PlannerToolbar::toolsBand(const PlannerToolbarInputs& inputs, QWidget* parent) {
    auto* band = new QWidget(parent);
    band->setObjectName(QStringLiteral("ribbon-tools"));
    auto* flow = new FlowLayout(band, 14);
    flow->setContentsMargins(0, 0, 0, 0);

    // The select works on QVariant values, so the options are wrapped here and unwrapped with
    // toString in the handler below. The summary ids make the same trip and come back through
    // toInt, with -1 passing through like any other id.
    QList<QVariant> trades;
    for (const QString& trade : inputs.tradeOptions) {
        trades.append(trade);
    }
    auto* tradeFilter = new DesktopSelect({inputs.tradeFilter, trades, {}, true, 142}, band);
    tradeFilter->setObjectName(QStringLiteral("programme-trade-filter"));
    connect(tradeFilter, &DesktopSelect::valueRequested, this,
            [this](const QVariant& value) { emit setSelectedTradeRequested(value.toString()); });
    QList<QVariant> summaries;
    for (const int id : inputs.summaryFilterOptions) {
        summaries.append(id);
    }
    // Copied because the select keeps the label function beyond this call, when the inputs
    // reference may no longer be valid. Capturing inputs by reference would leave the lambda
    // reading a dead object.
    const auto summaryLabel = inputs.summaryFilterLabel;
    // The flag after the label function is true only if there is something to choose besides the
    // -1 entry: the options {-1} give 1 > 1, false, while {-1, 4} give 2 > 1, true.
    auto* summaryFilter =
        new DesktopSelect({inputs.summaryFilter, summaries,
                           [summaryLabel](const QVariant& value) {
                               // Calling an empty std::function throws, so inputs without a label
                               // function give blank labels instead.
                               return summaryLabel ? summaryLabel(value.toInt()) : QString();
                           },
                           inputs.summaryFilterOptions.size() > 1, 156},
                          band);
    summaryFilter->setObjectName(QStringLiteral("programme-summary-filter"));
    connect(summaryFilter, &DesktopSelect::valueRequested, this,
            [this](const QVariant& value) { emit setSummaryFilterRequested(value.toInt()); });
    flow->addWidget(cluster({tradeFilter, summaryFilter}, band));

    QList<QWidget*> view;
    // The column menu belongs to the builder, so build mode gives this cluster four controls and
    // any other mode three. It comes first because view is filled in display order.
    if (inputs.mode == PlannerMode::build) {
        auto* columns = new ColumnMenuButton(inputs.visibleColumns, band);
        installHoverHelp(columns,
                         QStringLiteral("Choose which row detail columns are visible in the builder."));
        connect(columns, &ColumnMenuButton::toggleColumnRequested, this,
                &PlannerToolbar::toggleColumnRequested);
        connect(columns, &ColumnMenuButton::resetColumnsRequested, this,
                &PlannerToolbar::resetColumnsRequested);
        view.append(columns);
    }
    auto* critical = new RibbonToggleButton(
        QStringLiteral("Critical"), RowToolIcon::dependencyTree, inputs.showCritical,
        QStringLiteral("Show dependency and critical path link arrows on the Gantt."), band);
    // As with the other toggles here, the signal carries the wanted state. With showCritical true
    // a click emits false, and the button keeps its on look until the next inputs arrive.
    connect(critical, &RibbonToggleButton::valueRequested, this, &PlannerToolbar::setShowCriticalRequested);
    auto* baseline = new RibbonToggleButton(
        QStringLiteral("Baseline"), RowToolIcon::minus, inputs.showBaseline,
        QStringLiteral("Show or hide the original baseline bars for comparison."), band);
    connect(baseline, &RibbonToggleButton::valueRequested, this, &PlannerToolbar::setShowBaselineRequested);
    auto* compact =
        new RibbonToggleButton(QStringLiteral("Compact"), RowToolIcon::split, inputs.compactTimeline,
                               QStringLiteral("Use a tighter day-by-day layout on the Gantt chart."), band);
    connect(compact, &RibbonToggleButton::valueRequested, this, &PlannerToolbar::setCompactTimelineRequested);
    view << critical << baseline << compact;
    flow->addWidget(cluster(view, band));

    // The value after the icon is the enabled flag. Undo is the one command in the ribbon that
    // takes it from the inputs, so it stays disabled until a setInputs call reports undoAvailable;
    // the others are always enabled.
    auto* undo = new RibbonCommandButton(
        {QStringLiteral("Undo"), RowToolIcon::arrowRight, inputs.undoAvailable, false, false,
         QStringLiteral("Undo the last programme change, including links, dates, rows and summaries.")},
        band);
    connect(undo, &QPushButton::clicked, this, &PlannerToolbar::undoLastProgrammeChangeRequested);
    auto* sort = new RibbonCommandButton(
        {QStringLiteral("Sort dates"), RowToolIcon::calendar, true, false, false,
         QStringLiteral(
             "Sort activities by start date when you choose. Manual row order is otherwise preserved.")},
        band);
    connect(sort, &QPushButton::clicked, this, &PlannerToolbar::sortProgrammeByDateRequested);
    auto* tradeKey = new RibbonToggleButton(
        QStringLiteral("Trade key"), RowToolIcon::palette, inputs.showTradeKey,
        QStringLiteral("Show the standard trade key, colours and saved trade setup."), band);
    connect(tradeKey, &RibbonToggleButton::valueRequested, this,
            &PlannerToolbar::setTradeKeyVisibleRequested);
    flow->addWidget(cluster({undo, sort, tradeKey}, band));
    return band;
}

// Called only while the settings are open. Each group is a single item of the flow, so a narrow
// ribbon moves whole groups to the next line, and each group can wrap its own controls as well.
QWidget* PlannerToolbar::settingsBand(const PlannerToolbarInputs& inputs, QWidget* parent) {
    auto* band = new QWidget(parent);
    band->setObjectName(QStringLiteral("ribbon-settings"));
    auto* flow = new FlowLayout(band, 12);
    flow->setContentsMargins(0, 0, 0, 0);

    auto* startOnSite = new StartOnSiteControl(inputs.startOnSiteDate, band);
    connect(startOnSite, &StartOnSiteControl::dateRequested, this,
            &PlannerToolbar::shiftProgrammeStartRequested);
    // The label of the current row appears only in the help text, so it has to be rebuilt with the
    // button whenever the row changes.
    auto* sosRow = new RibbonCommandButton(
        {QStringLiteral("Set SOS row"), RowToolIcon::checkCircle, true, false, false,
         QStringLiteral("Start on Site row: ") + inputs.startOnSiteRowLabel +
             QStringLiteral(
                 ". Choose the summary or activity that the Master Programme SOS date must align with.")},
        band);
    connect(sosRow, &QPushButton::clicked, this, &PlannerToolbar::chooseStartOnSiteAnchorRequested);
    flow->addWidget(new RibbonGroup(QStringLiteral("START ON SITE"), {startOnSite, sosRow}, false, band));

    // The values are plain day counts and the function turns them into text, so 5 is listed as "5
    // day week". A choice comes back as the number, not the label, and the owner gets it as an
    // int.
    auto* week = new DesktopSelect(
        {inputs.workingWeekDays,
         {5, 6, 7},
         [](const QVariant& days) { return QString::number(days.toInt()) + QStringLiteral(" day week"); },
         true,
         140},
        band);
    week->setObjectName(QStringLiteral("programme-working-week"));
    connect(week, &DesktopSelect::valueRequested, this,
            [this](const QVariant& value) { emit setWorkingWeekDaysRequested(value.toInt()); });
    auto* holidays = new RibbonToggleButton(
        QStringLiteral("Work holidays"), RowToolIcon::calendar, inputs.workBankHolidays,
        QStringLiteral(
            "Choose whether bank holidays are working days. Individual weekend or holiday dates can also be "
            "toggled in the calendar header."),
        band);
    connect(holidays, &RibbonToggleButton::valueRequested, this,
            &PlannerToolbar::setWorkBankHolidaysRequested);
    auto* workingDates = new RibbonCommandButton(
        {QStringLiteral("Working dates"), RowToolIcon::plus, true, false, false,
         QStringLiteral("Add only the individual weekend or bank-holiday dates that will be worked.")},
        band);
    connect(workingDates, &QPushButton::clicked, this, &PlannerToolbar::manageExtraWorkingDatesRequested);
    auto* nonWorking = new RibbonCommandButton(
        {QStringLiteral("Non-working dates"), RowToolIcon::minus, true, false, false,
         QStringLiteral("Add company shutdown dates and show the reason across the Gantt chart.")},
        band);
    connect(nonWorking, &QPushButton::clicked, this, &PlannerToolbar::manageNonWorkingDaysRequested);
    flow->addWidget(new RibbonGroup(QStringLiteral("WORKING CALENDAR"),
                                    {week, holidays, workingDates, nonWorking}, false, band));

    auto* restart = new RibbonCommandButton(
        {QStringLiteral("Restart programme"), RowToolIcon::deleteBin, true, false, true,
         QStringLiteral("Remove the current programme and return to setup. A confirmation is required.")},
        band);
    restart->setObjectName(QStringLiteral("restart-programme"));
    connect(restart, &QPushButton::clicked, this, &PlannerToolbar::restartProgrammeRequested);
    // True marks the last group, which leaves out the divider at its right edge. A group added
    // after this one would need the flag moved to it.
    flow->addWidget(new RibbonGroup(QStringLiteral("RESET"), {restart}, true, band));
    return band;
}

} // namespace corvane::programme
