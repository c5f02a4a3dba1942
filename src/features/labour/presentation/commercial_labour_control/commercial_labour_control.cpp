/*
 * Builds the commercial labour page for one project and rebuilds it whole when the state it shows
 * changes. The controller asks for a redraw, redraw compares a small record of its state with the
 * last one drawn, and build works out the statement, weeks and figures before it creates the
 * panels that read them. Buttons and choices act on the controller or start an editor without
 * touching the panels themselves. What they need later is copied into their handlers, because the
 * next build replaces the members it came from.
 */
#include "features/labour/presentation/commercial_labour_control/commercial_labour_control.h"

#include "core/async/tasks.h"
#include "core/time/clock.h"
#include "features/labour/domain/labour_links.h"
#include "features/labour/domain/labour_page_weeks.h"
#include "features/labour/presentation/commercial_labour_control/commercial_labour_editors.h"
#include "features/labour/presentation/commercial_labour_control/commercial_labour_tracking_row.h"
#include "features/labour/presentation/commercial_labour_weekly_plan/commercial_labour_weekly_plan.h"
#include "features/labour/presentation/labour_formatting.h"
#include "features/labour/presentation/labour_model_controller.h"
#include "features/labour/presentation/labour_panels.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/corvane_data_language.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane::labour {

namespace {

const QColor kCommercialTeal(0x0F, 0x76, 0x6E);
const QColor kCommercialBlue(0x25, 0x63, 0xEB);
const QColor kCommercialDanger(0xDC, 0x26, 0x26);
constexpr int kFutureLabourBoxHeight = 480;

// An unset time stays an unset date, so a project without dates is not given a made-up one.
std::optional<QDate> dateOf(const std::optional<DateTime>& value) {
    return value ? std::optional<QDate>(value->date()) : std::nullopt;
}

// The button is made without a parent, so the caller has to put it in a layout, which then gives
// it an owner.
QPushButton* commercialButton(const QString& objectName, const QString& text, const QString& glyph, const char* kind,
                              const QColor& colour = QColor(0x6C, 0x63, 0xFF)) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setProperty("buttonKind", QString::fromLatin1(kind));
    button->setIcon(glyphIcon(glyph, colour));
    return button;
}

QWidget* captioned(const QString& caption, QWidget* field) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, box);
    // The buddy link ties the caption to its field, so a shortcut in the caption would move the
    // focus there.
    label->setBuddy(field);
    layout->addWidget(label);
    // The field now belongs to the box and is deleted with it, so callers keep and place the
    // returned box, not the field.
    field->setParent(box);
    layout->addWidget(field);
    return box;
}

// A table of fixed-width rows that scrolls sideways when its panel is narrower.
QScrollArea* sidewaysTable(const QString& objectName, const QList<QWidget*>& rows) {
    auto* area = new QScrollArea;
    area->setObjectName(objectName);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table keeps its natural width instead of shrinking to the viewport, which is what makes
    // sideways scrolling possible.
    area->setWidgetResizable(false);
    auto* table = new QWidget;
    auto* layout = new QVBoxLayout(table);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* row : rows) {
        layout->addWidget(row);
    }
    // The rows have to be laid out before the height is read below; until then the widget does not
    // have its real size.
    table->adjustSize();
    area->setWidget(table);
    // The area is as tall as all its rows with 14 px to spare, since its vertical scroll bar is
    // turned off. A long table therefore needs an outer scroll area, as the future labour panel
    // has.
    area->setFixedHeight(table->height() + 14);
    return area;
}

QWidget* panelOf(const QString& objectName, const QList<QWidget*>& children) {
    auto* inner = new QWidget;
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    for (QWidget* child : children) {
        // The layout takes each child into the inner widget, so deleting the panel deletes them
        // all.
        layout->addWidget(child);
    }
    auto* panel = new PortalPanel(inner, QMargins(18, 18, 18, 18));
    panel->setObjectName(objectName);
    return panel;
}

LabourMetric* namedMetric(const QString& objectName, const QString& glyph, const QString& label, double value,
                          const std::optional<QString>& explanation = std::nullopt) {
    auto* metric = new LabourMetric(glyph, label, labourMoney(value), explanation);
    metric->setObjectName(objectName);
    return metric;
}

} // namespace

// Takes the statement and the calendar from the controller as they are now, so the result has to
// be worked out again after a change of statement.
std::vector<QDate> commercialLabourWeeks(const LabourModelController& controller, const projects::Project& project) {
    const LabourProjectDates dates{dateOf(project.projectStartDate), dateOf(project.proposedHandoverDate),
                                   dateOf(project.forecastHandoverDate)};
    return labourProjectWeeks(LabourPageView::Commercial, controller.model(), controller.shownStatementId(),
                              controller.calendar(), dates);
}

void selectCommercialStatement(LabourModelController& controller, const QString& statementId) {
    ProjectLabourModel* model = controller.editableModel();
    // With no statement or no editable model nothing happens at all, and the earlier selection
    // stays in place.
    if (statementId.isEmpty() || !model) {
        return;
    }
    bool changed = ensureCommercialLabourPlan(*model, statementId);
    // The call stands to the left of the "or" on purpose: it has to run even when the plan step
    // has already reported a change, and the other order would skip it.
    changed = syncTeamSheetToLabourActualsThroughWeek(controller.teamSheetAssignments(),
                                                      labourMondayOf(Clock::instance().today()), *model,
                                                      controller.teamSheetOperatives(), controller.projectId(),
                                                      statementId) ||
              changed;
    // The selection moves before the change is announced, so anything that reacts to the change
    // already finds the new statement.
    controller.selectStatement(statementId);
    if (changed) {
        controller.changed();
    }
}

// Holds the statement choice and the budget figure in one box layout whose direction follows the
// width.
CommercialStatementRow::CommercialStatementRow(QWidget* choice, QWidget* metric, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("commercialStatementRow"));
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(14);
    choice->setParent(this);
    metric->setParent(this);
    // The choice takes the spare width, and the metric keeps the width it asks for.
    m_layout->addWidget(choice, 1);
    m_layout->addWidget(metric, 0);
}

// Reads the layout's own direction, so there is no second flag to keep in step with it.
bool CommercialStatementRow::metricBeside() const {
    return m_layout->direction() == QBoxLayout::LeftToRight;
}

void CommercialStatementRow::resizeEvent(QResizeEvent* event) {
    // At exactly kBesideWidth the two still stand side by side; one pixel less puts the metric
    // underneath.
    m_layout->setDirection(event->size().width() >= kBesideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    QWidget::resizeEvent(event);
}

// The project is held as a copy and later replaced through setProject, while the controller is
// only pointed to and is not owned.
CommercialLabourControl::CommercialLabourControl(LabourModelController& controller, projects::Project project,
                                                 QWidget* parent)
    : QWidget(parent), m_controller(&controller), m_project(std::move(project)) {
    setObjectName(QStringLiteral("commercialLabourControl"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // With this widget as the context, Qt drops the connection when the widget is destroyed. The
    // direct redraw that follows fills the page without waiting for the first signal.
    connect(&controller, &LabourModelController::redrawRequested, this, [this] { redraw(); });
    redraw();
}

void CommercialLabourControl::setProject(projects::Project project) {
    m_project = std::move(project);
    // The new project is stored in any case, but the page is rebuilt only when the project's dates
    // lead to other weeks than the ones drawn.
    if (m_controller && m_controller->model() && commercialLabourWeeks(*m_controller, m_project) != m_weeks) {
        // The record of what was drawn holds nothing about the project, so without this reset
        // redraw would find it unchanged and return early.
        m_drawn.reset();
        redraw();
    }
}

// Requests can arrive more often than the page changes, so each one is checked against the state
// last drawn before anything is built.
void CommercialLabourControl::redraw() {
    if (!m_controller || !m_controller->model()) {
        // Without a model the content already on screen stays, and the record is left as it was.
        return;
    }
    // This record holds each controller value that decides whether to rebuild. A model edit shows
    // up here through the revision, so an edit that leaves the revision alone would not be drawn.
    // State that build starts to read later has to be added here as well.
    const auto drawn = std::make_tuple(m_controller->revision(), m_controller->shownStatementId(),
                                       m_controller->actualWeekKey(), m_controller->isLoading(),
                                       m_controller->hasLoadError());
    if (m_drawn == drawn) {
        return;
    }
    // Stored before building, so a request for the same state that arrives meanwhile returns at
    // once.
    m_drawn = drawn;
    if (m_content) {
        // A choice that asked for this redraw may still be in its own signal: it goes later, and
        // out of the view at once.
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    // Building also refreshes the statement, week and figure members, so they always match the
    // content on screen.
    m_content = build();
    m_layout->addWidget(m_content);
    // Qt does not show a child at once when it joins a parent that is already visible, so the new
    // content is shown explicitly.
    m_content->show();
}

// Expects a non-null model, which redraw has checked. The members set at the top come first
// because the panel methods take no arguments and read them directly.
QWidget* CommercialLabourControl::build() {
    m_statementId = m_controller->shownStatementId();
    m_weeks = commercialLabourWeeks(*m_controller, m_project);
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    if (m_weeks.empty()) {
        // Clears the figures of the previous draw, so none from an earlier statement or project
        // linger while there are no weeks.
        m_figures = {};
        layout->addWidget(noWeeksPanel());
        return content;
    }
    // All the amounts and rows on the page come from this one calculation, so the panels cannot
    // disagree with each other.
    m_figures = commercialLabourControlFigures(*m_controller->model(), m_statementId, m_weeks,
                                               m_controller->actualWeekKey());
    layout->addWidget(new LabourIntroPanel(
        QStringLiteral("\u229E"), QStringLiteral("In-house commercial labour plan"),
        QStringLiteral("Starts from the in-house Operational Labour Model. The QS can adjust commercial operatives and "
                       "working days independently, then price the weekly allowance. This costed plan feeds the CVR, "
                       "Team Plan allowance and mobile labour comparison."),
        kCommercialTeal));
    layout->addWidget(statementRow());
    // The proposals panel is left out entirely when there is nothing to decide.
    if (!m_figures.proposals.empty()) {
        layout->addWidget(proposalsPanel());
    }
    layout->addWidget(panelOf(QStringLiteral("commercialWeeklyPlanPanel"), {weeklyPlan()}));
    layout->addWidget(costsBlock());
    layout->addWidget(actualLabourPanel());
    layout->addWidget(futureLabourPanel());
    return content;
}

// Stands in for the whole page when no weeks could be worked out, and explains which dates are
// needed.
QWidget* CommercialLabourControl::noWeeksPanel() {
    auto* inner = new QWidget;
    auto* layout = new QVBoxLayout(inner);
    auto* icon = new QLabel(inner);
    icon->setPixmap(glyphIcon(QStringLiteral("\u25A6"), QColor(0x6C, 0x63, 0xFF)).pixmap(28, 28));
    layout->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Set the project dates first"), inner);
    title->setObjectName(QStringLiteral("commercialNoWeeksTitle"));
    QFont font = title->font();
    font.setWeight(QFont::Black);
    title->setFont(font);
    layout->addWidget(title);
    auto* text = new QLabel(QStringLiteral("Add start and handover dates to the project to create the initial labour weeks. "
                                           "Once created, the labour model is saved independently from the Programme of "
                                           "Works."),
                            inner);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* panel = new PortalPanel(inner, QMargins(18, 18, 18, 18));
    panel->setObjectName(QStringLiteral("commercialNoWeeks"));
    return panel;
}

QWidget* CommercialLabourControl::statementRow() {
    auto* choice = new QComboBox;
    choice->setObjectName(QStringLiteral("commercialStatementChoice"));
    choice->setAccessibleName(QStringLiteral("Financial statement / CVR"));
    for (const commercial::ProjectFinancialStatement& statement : m_controller->statements()) {
        choice->addItem(glyphIcon(QStringLiteral("\u25A4"), QColor(0x6C, 0x63, 0xFF)), statement.name, statement.id);
    }
    // A statement that is not in the list gives index -1, which leaves the choice blank instead of
    // showing the wrong one.
    choice->setCurrentIndex(choice->findData(m_statementId));
    QPointer<LabourModelController> controller = m_controller;
    // Qt sends this signal for a choice made by the user and not for the index set in code above,
    // so drawing the page does not select a statement again. It is also sent when the user picks
    // the current entry once more.
    connect(choice, &QComboBox::activated, this, [controller, choice](int index) {
        if (controller && index >= 0) {
            selectCommercialStatement(*controller, choice->itemData(index).toString());
        }
    });
    // The row takes over the captioned box and the metric and arranges them by width.
    return new CommercialStatementRow(captioned(QStringLiteral("Financial statement / CVR"), choice),
                                      namedMetric(QStringLiteral("commercialMetricBudget"), QStringLiteral("\u25CE"),
                                                  QStringLiteral("Labour cost budget"), m_figures.labourCostBudget));
}

QWidget* CommercialLabourControl::proposalsPanel() {
    QList<QWidget*> children;
    auto* heading = new QLabel(QStringLiteral("Proposed additional weeks"));
    QFont font = heading->font();
    font.setWeight(QFont::Black);
    heading->setFont(font);
    children << heading;
    auto* text = new QLabel(QStringLiteral("New or revised PM labour beyond the original calendar. Review at the existing "
                                           "trade rate. Accepting updates the forecast, not the original CVR baseline."));
    text->setWordWrap(true);
    children << text;
    QPointer<LabourModelController> controller = m_controller;
    // The handlers keep this copy, so a decline is recorded against the statement the proposal was
    // shown for.
    const QString statementId = m_statementId;
    for (std::size_t index = 0; index < m_figures.proposals.size(); ++index) {
        // The reference serves the labels within this pass of the loop; the handlers must not use
        // it, as the figures behind it are replaced by the next build.
        const CommercialProposalRow& row = m_figures.proposals[index];
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("commercialProposal-%1").arg(index));
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* texts = new QVBoxLayout();
        auto* title = new QLabel(row.title, line);
        title->setObjectName(QStringLiteral("commercialProposalTitle"));
        texts->addWidget(title);
        auto* detail = new QLabel(row.detail, line);
        detail->setObjectName(QStringLiteral("commercialProposalDetail"));
        texts->addWidget(detail);
        layout->addLayout(texts, 1);
        QPushButton* accept = commercialButton(QStringLiteral("commercialProposalAccept-%1").arg(index),
                                               QStringLiteral("Review & accept"), QStringLiteral("\u2713"), "filled");
        QPushButton* decline = commercialButton(QStringLiteral("commercialProposalDecline-%1").arg(index),
                                                QStringLiteral("Decline proposal"), QStringLiteral("\u2716"), "text");
        // Each handler gets its own copy of the proposal, which stays valid after the figures have
        // been replaced.
        const LabourExtensionProposal proposal = row.proposal;
        connect(accept, &QPushButton::clicked, this, [controller, proposal] {
            if (controller) {
                // Accepting changes nothing yet: it starts the week editor with the proposal
                // passed along, so the user can look it over first.
                fireAndForget(controller->editWeek(proposal.role.id, proposal.week.weekStart, proposal));
            }
        });
        connect(decline, &QPushButton::clicked, this, [controller, proposal, statementId] {
            if (controller && controller->editableModel()) {
                // Declining needs no editor. The proposal is marked on the model in place, and the
                // controller is told afterwards. The model is asked for at the time of the click,
                // because it may have stopped being editable since the page was drawn.
                reviewLabourExtension(*controller->editableModel(), statementId, proposal);
                controller->changed();
            }
        });
        layout->addWidget(accept);
        layout->addWidget(decline);
        children << line;
    }
    return panelOf(QStringLiteral("commercialProposals"), children);
}

// The table has no access to the controller for its edits, so it is given three actions to call,
// each of which does nothing once the controller is gone.
QWidget* CommercialLabourControl::weeklyPlan() {
    QPointer<LabourModelController> controller = m_controller;
    const QString statementId = m_statementId;
    CommercialLabourWeeklyPlan::Actions actions;
    actions.editWeek = [controller](const QString& roleId, const QDate& week) {
        if (controller) {
            fireAndForget(controller->editWeek(roleId, week));
        }
    };
    // Rates belong to one statement, so this action adds the statement id to the role; the week
    // action passes just the role and the week.
    actions.editRates = [controller, statementId](const QString& roleId) {
        if (controller) {
            fireAndForget(controller->editCommercialRates(roleId, statementId));
        }
    };
    actions.addRole = [controller] {
        if (controller) {
            fireAndForget(controller->addRole());
        }
    };
    return new CommercialLabourWeeklyPlan(*m_controller->model(), m_statementId, m_weeks,
                                          m_controller->teamSheetAssignments(), actions);
}

// Shows the three totals worked out in build, so a new amount appears with the next redraw and not
// through an update of these widgets.
QWidget* CommercialLabourControl::costsBlock() {
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("commercialCostsBlock"));
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(new LabourIntroPanel(
        QStringLiteral("\u2197"), QStringLiteral("Actual labour and live forecast"),
        QStringLiteral("Log named operatives against completed and current weeks. Future weeks use the commercial weekly "
                       "plan, with additional in-house labour added only where required. Actual cost and "
                       "forecast-to-complete feed the CVR separately and duplicate trades are combined."),
        kCommercialBlue, block));
    auto* metrics = new QWidget(block);
    auto* flow = new FlowLayout(metrics, 14);
    flow->addWidget(namedMetric(QStringLiteral("commercialMetricCostsToDate"), QStringLiteral("\u2630"),
                                QStringLiteral("Costs to date"), m_figures.costsToDate,
                                QStringLiteral("Named actual labour entries recorded up to today. Source: Commercial "
                                               "Labour Model actual labour log.")));
    flow->addWidget(namedMetric(QStringLiteral("commercialMetricFutureForecast"), QStringLiteral("\u2191"),
                                QStringLiteral("Future forecast"), m_figures.futureForecast,
                                QStringLiteral("Predicted future-week labour, including any commercial forecast "
                                               "overrides and additional agency labour.")));
    // The explanation comes with the figures, unlike the fixed texts of the two metrics before it.
    flow->addWidget(namedMetric(QStringLiteral("commercialMetricForecastFinal"), QStringLiteral("\u2691"),
                                QStringLiteral("Forecast final cost"), m_figures.forecastFinalCost,
                                m_figures.finalCostExplanation));
    auto* key = new CorvaneValueKeyButton(true, metrics);
    key->setObjectName(QStringLiteral("commercialValueKey"));
    flow->addWidget(key);
    layout->addWidget(metrics);
    return block;
}

// Lists the logged entries of the chosen week, with an add button in the heading and edit and
// delete buttons on each row.
QWidget* CommercialLabourControl::actualLabourPanel() {
    QPointer<LabourModelController> controller = m_controller;
    // The editors are started without being waited for, so this widget may be destroyed while one
    // is open. The guarded pointer then turns null instead of dangling.
    QPointer<QWidget> window = this;
    const QString statementId = m_statementId;
    QPushButton* add = commercialButton(QStringLiteral("commercialAddActualLabour"), QStringLiteral("Add actual labour"),
                                        QStringLiteral("\u271A"), "filled");
    const std::optional<QDate> shownMonday = m_figures.shownMonday;
    connect(add, &QPushButton::clicked, this, [controller, window, statementId, shownMonday] {
        // No entry id means a new entry, with the Monday of the shown week passed along. The edit
        // button below does the reverse and passes the id without a week.
        fireAndForget(editActualLabourEntry(controller, window, statementId, std::nullopt, shownMonday));
    });
    auto* heading = new LabourTableHeading(
        QStringLiteral("Actual labour log"),
        QStringLiteral("People allocated on this project’s Team Plan for the current and previous weeks appear here "
                       "automatically, ready for hours and rates. They remain locally editable, and the CVR collates "
                       "entries with the same trade."),
        add);

    auto* choiceRow = new QWidget;
    auto* choiceLayout = new QHBoxLayout(choiceRow);
    choiceLayout->setContentsMargins(0, 0, 0, 0);
    auto* weekChoice = new QComboBox;
    weekChoice->setObjectName(QStringLiteral("commercialActualWeekChoice"));
    // The identity combines the statement and the shown week, so the same week under another
    // statement counts as a different choice.
    weekChoice->setProperty("choiceIdentity",
                            QStringLiteral("actual-labour-week-") + statementId + QLatin1Char('-') + m_figures.shownWeek);
    weekChoice->setAccessibleName(QStringLiteral("Week commencing"));
    for (const CommercialWeekOption& option : m_figures.weekOptions) {
        weekChoice->addItem(option.label, option.value);
    }
    // Set before the handler is connected, and from the week the figures were worked out for, so
    // the choice and the table agree.
    weekChoice->setCurrentIndex(weekChoice->findData(m_figures.shownWeek));
    connect(weekChoice, &QComboBox::activated, this, [controller, weekChoice](int index) {
        if (!controller || index < 0) {
            return;
        }
        const QString value = weekChoice->itemData(index).toString();
        // The entry for all weeks is stored as no key at all, while another entry stores its own
        // week key. A new key differs from the one last drawn, so the next redraw request rebuilds
        // the table.
        controller->setActualWeekKey(value == kAllLabourWeeks ? std::nullopt : std::optional<QString>(value));
    });
    QWidget* weekField = captioned(QStringLiteral("Week commencing"), weekChoice);
    weekField->setFixedWidth(280);
    choiceLayout->addWidget(weekField);
    auto* summary = new QLabel(m_figures.summary);
    summary->setObjectName(QStringLiteral("commercialActualSummary"));
    choiceLayout->addWidget(summary, 1, Qt::AlignBottom);

    QList<QWidget*> children{heading, choiceRow};
    // An empty week shows a message in place of the table, so the column headings do not stand
    // alone.
    if (m_figures.actualRows.empty()) {
        children << new LabourEmptyState(QStringLiteral("\u2630"), QStringLiteral("No actual labour is logged for the selected week."));
    } else {
        // The heading row is built from the same column list as the data rows, which keeps the
        // columns lined up.
        QList<QWidget*> rows{new CommercialTrackingRow(kActualLabourColumns, kActualLabourHeadings, true)};
        for (const CommercialActualRow& row : m_figures.actualRows) {
            auto* actions = new QWidget;
            auto* actionsLayout = new QHBoxLayout(actions);
            actionsLayout->setContentsMargins(0, 0, 0, 0);
            QPushButton* edit = commercialButton(QStringLiteral("commercialEditActual-") + row.entryId, QString(),
                                                 QStringLiteral("\u270E"), "icon");
            edit->setToolTip(QStringLiteral("Edit actual labour"));
            QPushButton* remove = commercialButton(QStringLiteral("commercialDeleteActual-") + row.entryId, QString(),
                                                   QStringLiteral("\u2716"), "icon", kCommercialDanger);
            remove->setToolTip(QStringLiteral("Delete actual labour"));
            // The id is copied out of the row, since the handlers can run after the rows have been
            // replaced.
            const QString entryId = row.entryId;
            connect(edit, &QPushButton::clicked, this, [controller, window, statementId, entryId] {
                fireAndForget(editActualLabourEntry(controller, window, statementId, entryId, std::nullopt));
            });
            connect(remove, &QPushButton::clicked, this, [controller, window, entryId] {
                // Deletion goes through its own task and nothing is removed here, so the row stays
                // until the page is redrawn.
                fireAndForget(deleteActualLabourEntry(controller, window, entryId));
            });
            actionsLayout->addWidget(edit);
            actionsLayout->addWidget(remove);
            rows << new CommercialTrackingRow(kActualLabourColumns, row.cells, false, actions);
        }
        children << sidewaysTable(QStringLiteral("commercialActualTable"), rows);
    }
    return panelOf(QStringLiteral("commercialActualLabourPanel"), children);
}

// Lists the extra labour forecast for later weeks, in the same pattern as the actual labour log
// but inside a box of limited height.
QWidget* CommercialLabourControl::futureLabourPanel() {
    QPointer<LabourModelController> controller = m_controller;
    QPointer<QWidget> window = this;
    const QString statementId = m_statementId;
    // The editors receive the weeks as they were drawn; the member itself is overwritten by the
    // next build.
    const std::vector<QDate> weeks = m_weeks;
    QPushButton* add = commercialButton(QStringLiteral("commercialAddFutureLabour"),
                                        QStringLiteral("Add future in-house labour"), QStringLiteral("\u2795"), "filled");
    connect(add, &QPushButton::clicked, this, [controller, window, statementId, weeks] {
        // Without a forecast line the editor starts a new one; the edit button on a row passes
        // that row's line instead.
        fireAndForget(editForecastLabour(controller, window, statementId, weeks, std::nullopt));
    });
    auto* heading = new LabourTableHeading(
        QStringLiteral("Additional future in-house labour"),
        QStringLiteral("Forecast follows the commercial weekly plan. Add expected extra in-house labour for future weeks "
                       "here; labour already on site belongs in the Actual Labour Log."),
        add);
    QList<QWidget*> children{heading};
    if (m_figures.forecastRows.empty()) {
        children << new LabourEmptyState(QStringLiteral("\u2713"),
                                         QStringLiteral("No additional future labour has been added. The weekly plan "
                                                        "above supplies the base forecast."));
        // Returns before the scroll areas are made, so an empty forecast has neither table nor
        // box.
        return panelOf(QStringLiteral("commercialFutureLabourPanel"), children);
    }
    QList<QWidget*> rows{new CommercialTrackingRow(kForecastLabourColumns, kForecastLabourHeadings, true)};
    for (std::size_t index = 0; index < m_figures.forecastRows.size(); ++index) {
        const CommercialForecastRow& row = m_figures.forecastRows[index];
        auto* actions = new QWidget;
        auto* actionsLayout = new QHBoxLayout(actions);
        actionsLayout->setContentsMargins(0, 0, 0, 0);
        // These names follow the row's position, not an id, so a button's name can belong to
        // another line after rows are added or removed.
        QPushButton* edit = commercialButton(QStringLiteral("commercialEditForecast-%1").arg(index), QStringLiteral("Edit"),
                                             QStringLiteral("\u2699"), "outlined");
        QPushButton* remove = commercialButton(QStringLiteral("commercialDeleteForecast-%1").arg(index), QString(),
                                               row.restoresPrediction ? QStringLiteral("\u21BA") : QStringLiteral("\u2716"),
                                               "icon", kCommercialDanger);
        remove->setToolTip(row.restoresPrediction ? QStringLiteral("Restore original prediction")
                                                  : QStringLiteral("Delete extra forecast"));
        // The whole line is copied for the handlers, because a forecast row is identified by its
        // content here and the row itself does not outlast the next build.
        const LabourForecastLine line = row.line;
        connect(edit, &QPushButton::clicked, this, [controller, window, statementId, weeks, line] {
            fireAndForget(editForecastLabour(controller, window, statementId, weeks, line));
        });
        connect(remove, &QPushButton::clicked, this, [controller, window, line] {
            fireAndForget(deleteForecastLabour(controller, window, line));
        });
        actionsLayout->addWidget(edit);
        actionsLayout->addWidget(remove);
        rows << new CommercialTrackingRow(kForecastLabourColumns, row.cells, false, actions);
    }
    QScrollArea* table = sidewaysTable(QStringLiteral("commercialForecastTable"), rows);
    // At most 480 px of rows, the rest scrolled to.
    auto* box = new QScrollArea;
    box->setObjectName(QStringLiteral("commercialForecastBox"));
    box->setFrameShape(QFrame::NoFrame);
    // The inner table is stretched to the width of this box and does the sideways scrolling
    // itself, so the outer bar is turned off. Up and down movement belongs to the outer box,
    // because the table's height is fixed.
    box->setWidgetResizable(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setWidget(table);
    // A table 300 px high gets a box of 300, and one of 900 gets 480 and scrolls.
    box->setFixedHeight(std::min(table->height(), kFutureLabourBoxHeight));
    children << box;
    return panelOf(QStringLiteral("commercialFutureLabourPanel"), children);
}

} // namespace corvane::labour
