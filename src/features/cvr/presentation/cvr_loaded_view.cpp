/*
 * Builds the page for a loaded record and brings it up to date after each change, with the page
 * controller as the source of what it shows. A redraw passes from the header through the metric
 * grid and the margin strip to the rest of the page, and each region decides by a remembered key
 * or pointer whether to rebuild or to refresh in place. User actions go back through lambdas that
 * hold a guarded pointer to the controller, or through the handlers given at construction.
 * Replaced widgets leave the page at once but are destroyed later, so a control may set off the
 * redraw that removes it.
 */
#include "features/cvr/presentation/cvr_loaded_view.h"

#include "core/async/tasks.h"
#include "core/theme/text_scale.h"
#include "features/commercial/domain/project_financial_statement.h"
#include "features/cvr/domain/cvr_work_completed.h"
#include "features/cvr/presentation/cvr_closed_period_view.h"
#include "features/cvr/presentation/cvr_metric_grid.h"
#include "features/cvr/presentation/cvr_page_controller.h"
#include "features/cvr/presentation/cvr_page_texts.h"
#include "features/cvr/presentation/cvr_risk_panel.h"
#include "features/cvr/presentation/table/cvr_cost_summary_panel.h"
#include "features/cvr/presentation/table/cvr_section_panel.h"
#include "features/cvr/presentation/table/cvr_table_label.h"
#include "shared/widgets/corvane_data_language.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::cvr {

namespace {

// The header turns at this width in pixels: at 1250 the titles and controls sit side by side, at
// 1249 they stack.
constexpr int kHeroSideBySideWidth = 1250;
const QColor kHeroText(0xFF0F172A);
const QColor kHeroMuted(0xFF64748B);

// The style is bound to the object name, so the white background and rounded corners stay on the
// card and do not spread to the labels and fields inside it. The name must therefore be set to the
// same text the selector uses.
QFrame* whiteCard(const QString& name, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: #FFFFFF; border-radius: 16px; }").arg(name));
    return card;
}

// A labelled drop-down of the header: the box over the line that says what it chooses.
QWidget* selector(QComboBox* box, const QString& glyph, const QString& caption, int width, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // The box arrives without a parent from choiceBox; from here the holder owns it and deletes it
    // along with the caption.
    box->setParent(holder);
    box->setFixedWidth(width);
    box->setProperty("prefixIcon", glyph);
    const int side = box->style()->pixelMetric(QStyle::PM_SmallIconSize);
    for (int index = 0; index < box->count(); ++index) {
        // The glyph is set on each entry already in the box, so the box must be filled before it
        // is passed in; entries added later would have no icon.
        box->setItemIcon(index, glyphIcon(glyph, QColor(0x6C, 0x63, 0xFF), {side}));
    }
    layout->addWidget(box);
    QLabel* line = cvrPanelLabel(caption, 11, 500, kHeroMuted, holder);
    // The caption's name is derived from the box: "cvrScope" gives "cvrScopeCaption". The box
    // needs its own name first.
    line->setObjectName(box->objectName() + QStringLiteral("Caption"));
    layout->addWidget(line);
    return holder;
}

QComboBox* choiceBox(const QString& name, const QList<CvrChoice>& choices, const QString& selected) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (const CvrChoice& choice : choices) {
        box->addItem(choice.label, choice.value);
    }
    // findData gives -1 when the selected value is not among the choices, and the maximum turns
    // that into 0, the first entry. With no choices at all the box stays without a selection.
    box->setCurrentIndex(std::max(0, box->findData(selected)));
    return box;
}

// Takes the pointer by reference and leaves it null, so the caller's variable cannot be used after
// the widget is gone. A null pointer is accepted and nothing happens. Where a local copy is
// passed, only that copy is cleared and the member must be reset separately.
void takeOut(QWidget*& widget) {
    if (widget) {
        // Out of the page now, deleted later: the press of a control inside may be what started
        // this redraw.
        widget->hide();
        widget->setParent(nullptr);
        // With no parent left, this deferred delete is what frees the widget; it runs once control
        // is back in the event loop.
        widget->deleteLater();
        widget = nullptr;
    }
}

} // namespace

// Sets up four fixed slots in the page layout: header, metric grid, margin strip and rest. Nothing
// is read from the controller yet, so the slots stay empty until the first redraw. Later redraws
// swap widgets within these slots, which keeps the order without counting positions.
CvrLoadedView::CvrLoadedView(CvrPageController* controller, CvrLoadedViewHandlers handlers, QScrollBar* pageScrollBar,
                             QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_handlers(std::move(handlers))
    , m_pageScrollBar(pageScrollBar) {
    setObjectName(QStringLiteral("cvrLoadedView"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    // The regions in their order; the header and the margin strip replace their stand-ins.
    m_hero = new QWidget(this);
    m_layout->addWidget(m_hero);
    m_grid = new CvrMetricGrid(this);
    m_layout->addWidget(m_grid);
    m_marginStrip = new QWidget(this);
    m_layout->addWidget(m_marginStrip);
    m_rest = new QWidget(this);
    m_layout->addWidget(m_rest);
    m_restLayout = new QVBoxLayout(m_rest);
    m_restLayout->setContentsMargins(0, 0, 0, 0);
    m_restLayout->setSpacing(12);
}

// Entry point for every refresh. Without a controller, a record or a payload it returns and leaves
// the page as it was. The figures are worked out once here and shared by the grid, the margin
// strip and the live panels, so these agree with each other within one pass.
void CvrLoadedView::redraw(const projects::Project& project) {
    if (!m_controller || !m_controller->record() || !m_controller->payload()) {
        return;
    }
    const CvrRecord& record = *m_controller->record();
    const CvrPageFigures figures =
        cvrPageFigures(project, m_controller->payload()->document, record, m_controller->tradeProgress());
    const QString periodKey = cvrPeriodKey(record);
    // A copy is kept because the argument is only borrowed for this call, while the "Close period"
    // button needs the project when it is pressed later.
    m_lastProject = project;
    redrawHero(project, record);
    m_grid->display(cvrMetrics(figures));
    redrawMarginStrip(record, figures, periodKey);
    // All open records share the key "live", so moving the live period's date keeps the live
    // panels. Going from "live" to a closed record, or from one closed record to another, changes
    // the key and clears the rest.
    const QString restKey = record.closedAt ? periodKey : QStringLiteral("live");
    if (restKey != m_restKey) {
        clearRest();
        m_restKey = restKey;
        if (record.closedAt) {
            showClosed(record);
        }
    }
    // Live panels are refreshed on each pass, whereas a closed record's review is built only when
    // the key changes.
    if (!record.closedAt) {
        redrawLive(record, figures);
    }
}

void CvrLoadedView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout does not exist before the first header is built, and a resize can come earlier
    // than that.
    if (m_heroLayout) {
        m_heroLayout->setDirection(width() >= kHeroSideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }
}

// Rebuilds the header as a whole, but only when something it displays has changed. Otherwise the
// drop-downs stay as they are, which matters because a redraw can follow an edit elsewhere on the
// page.
void CvrLoadedView::redrawHero(const projects::Project& project, const CvrRecord& record) {
    const bool closed = record.closedAt.has_value();
    QList<CvrChoice> scopes;
    try {
        scopes = cvrScopeChoices(commercial::projectFinancialStatements(project, m_controller->payload()->document));
    } catch (const std::exception&) {
        // The first load already read this list; a document changed since keeps the last choices.
    }
    const QList<CvrChoice> periods = cvrPeriodChoices(m_controller->periodRecordsForSelectedStatement());
    // The key strings together the project name, the selected statement, the period and each
    // choice as label=value, for example "Name|id|period|Label=value". Anything new shown in the
    // header has to be added here, or a change to it will not appear.
    QString key = project.projectName + u'|' + m_controller->selectedStatementId() + u'|' + cvrPeriodKey(record);
    for (const CvrChoice& choice : scopes + periods) {
        key += u'|' + choice.label + u'=' + choice.value;
    }
    if (key == m_heroKey) {
        return;
    }
    m_heroKey = key;
    QWidget* old = m_hero;
    m_hero = whiteCard(QStringLiteral("cvrHero"), this);
    m_heroLayout = new QBoxLayout(width() >= kHeroSideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                                  m_hero);
    m_heroLayout->setContentsMargins(20, 18, 20, 18);
    m_heroLayout->setSpacing(20);

    auto* titles = new QVBoxLayout();
    QLabel* name = cvrPanelLabel(project.projectName, 26, 900, kHeroText, m_hero);
    name->setObjectName(QStringLiteral("cvrHeroProject"));
    name->setWordWrap(true);
    titles->addWidget(name);
    QLabel* status = cvrPanelLabel(closed ? QStringLiteral("Reviewing a closed CVR snapshot \u00B7 read only")
                                          : QStringLiteral("Live CVR position \u00B7 editable"),
                                   13, 700, closed ? cvr_colours::violet : cvr_colours::slate, m_hero);
    status->setObjectName(QStringLiteral("cvrHeroStatus"));
    titles->addWidget(status);
    titles->addStretch();
    m_heroLayout->addLayout(titles, 1);

    auto* controls = new QWidget(m_hero);
    auto* controlsLayout = new QHBoxLayout(controls);
    controlsLayout->setContentsMargins(0, 0, 0, 0);
    controlsLayout->setSpacing(12);
    controlsLayout->addStretch();
    // The lambdas below copy this guarded pointer; it turns null when the controller is destroyed,
    // so each one tests it before use.
    QPointer<CvrPageController> controller = m_controller;

    QComboBox* scope = choiceBox(QStringLiteral("cvrScope"), scopes, m_controller->selectedStatementId());
    // The activated signal comes from a user's choice, not from setCurrentIndex, so filling the
    // box does not start a load. The box is also the connection's context, which ends the
    // connection when the header is replaced.
    connect(scope, &QComboBox::activated, scope, [controller, scope](int index) {
        const QString id = scope->itemData(index).toString();
        // Choosing the entry that is already current also emits activated; the comparison keeps
        // that from selecting the same statement again.
        if (controller && id != controller->selectedStatementId()) {
            fireAndForget(controller->selectStatement(id));
        }
    });
    controlsLayout->addWidget(selector(scope, QStringLiteral("\u00A3"), QStringLiteral("Funding package or combined project"),
                                       280, controls),
                              0, Qt::AlignTop);

    QComboBox* period = choiceBox(QStringLiteral("cvrPeriod"), periods, cvrPeriodKey(record));
    connect(period, &QComboBox::activated, period, [controller, period](int index) {
        const QString periodKey = period->itemData(index).toString();
        // Compared with the record the controller holds at this moment, not with the one the
        // header was built from, since it may have changed or gone in between.
        if (controller && controller->record() && periodKey != cvrPeriodKey(*controller->record())) {
            fireAndForget(controller->selectPeriod(periodKey));
        }
    });
    controlsLayout->addWidget(selector(period, closed ? QStringLiteral("\u23F2") : QStringLiteral("\u25A6"),
                                       closed ? QStringLiteral("Closed snapshot \u00B7 read only")
                                              : QStringLiteral("Live period \u00B7 editable"),
                                       290, controls),
                              0, Qt::AlignTop);

    // Changing the date and closing the period are offered for an open record only; a closed one
    // gets just the two drop-downs.
    if (!closed) {
        auto* pick = new QToolButton(controls);
        pick->setObjectName(QStringLiteral("cvrPickPeriod"));
        pick->setToolTip(QStringLiteral("Change the live period ending date"));
        pick->setIcon(glyphIcon(QStringLiteral("\u270E"), QColor(0x6C, 0x63, 0xFF)));
        pick->setProperty("buttonKind", QStringLiteral("outlined"));
        connect(pick, &QToolButton::clicked, pick, [controller] {
            if (controller) {
                fireAndForget(controller->pickPeriod());
            }
        });
        controlsLayout->addWidget(pick, 0, Qt::AlignTop);
        auto* close = new QPushButton(QStringLiteral("Close period"), controls);
        close->setObjectName(QStringLiteral("cvrClosePeriod"));
        close->setProperty("buttonKind", QStringLiteral("tonal"));
        close->setIcon(glyphIcon(QStringLiteral("\u26BF"), QColor(0x6C, 0x63, 0xFF)));
        // The figures are worked out again at the press. Costs and other values are not part of
        // the header's key, so figures captured when the button was built could be out of date by
        // now.
        connect(close, &QPushButton::clicked, this, [this] {
            if (!m_controller || !m_controller->record() || !m_controller->payload() || !m_lastProject) {
                return;
            }
            closePeriod(cvrPageFigures(*m_lastProject, m_controller->payload()->document, *m_controller->record(),
                                       m_controller->tradeProgress()));
        });
        controlsLayout->addWidget(close, 0, Qt::AlignTop);
    }
    m_heroLayout->addWidget(controls, 0);

    // The swap has to come before takeOut: once the old widget loses its parent it is no longer in
    // the layout, and its place could not be found.
    m_layout->replaceWidget(old, m_hero);
    takeOut(old);
}

// Gathers the values to hand over with the closing: approved variation value by line, the
// financial position, programme progress by line and the variations total. Does nothing when the
// controller has no open record.
void CvrLoadedView::closePeriod(const CvrPageFigures& figures) {
    if (!m_controller || !m_controller->openRecord()) {
        return;
    }
    QMap<QString, double> progressByLine;
    for (const CvrCostLine& line : m_controller->record()->lines) {
        // A line without known progress is left out of the map instead of being entered as 0, so
        // absent and zero progress stay distinct.
        if (const std::optional<double> progress = programmeProgressForLine(line, m_controller->tradeProgress())) {
            progressByLine.insert(line.id, *progress);
        }
    }
    fireAndForget(m_controller->closeCurrentPeriod(approvedVariationValueByLine(figures.sourcesByLine), figures.position,
                                                   progressByLine, figures.approvedVariationsTotal));
}

// Works in two parts: the card with its input field is built once per period key, then the two
// result labels are refreshed on every call. While the key stays the same the field's text is not
// written again, so typing and cursor position survive the redraws that a new margin brings about.
void CvrLoadedView::redrawMarginStrip(const CvrRecord& record, const CvrPageFigures& figures, const QString& periodKey) {
    if (!m_marginField || periodKey != m_marginKey) {
        m_marginKey = periodKey;
        QWidget* old = m_marginStrip;
        m_marginStrip = whiteCard(QStringLiteral("cvrMarginStrip"), this);
        auto* layout = new QHBoxLayout(m_marginStrip);
        layout->setContentsMargins(20, 14, 20, 14);
        layout->setSpacing(24);
        auto* fieldColumn = new QVBoxLayout();
        QLabel* label = cvrPanelLabel(QStringLiteral("Proposed margin"), 12, 700, kHeroMuted, m_marginStrip);
        fieldColumn->addWidget(label);
        auto* fieldRow = new QHBoxLayout();
        m_marginField = new QLineEdit(cvrProposedMarginText(record.proposedMarginPercent), m_marginStrip);
        m_marginField->setObjectName(QStringLiteral("cvrProposedMargin"));
        m_marginField->setFixedWidth(240 - 20);
        m_marginField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // In a closed period the value remains visible and selectable but cannot be typed over.
        m_marginField->setReadOnly(record.closedAt.has_value());
        label->setBuddy(m_marginField);
        fieldRow->addWidget(m_marginField);
        fieldRow->addWidget(cvrPanelLabel(QStringLiteral("%"), 14, 700, kHeroText, m_marginStrip));
        fieldColumn->addLayout(fieldRow);
        m_marginError = cvrPanelLabel(kCvrProposedMarginError, 11, 600, cvr_colours::red, m_marginStrip);
        m_marginError->setObjectName(QStringLiteral("cvrProposedMarginError"));
        m_marginError->hide();
        fieldColumn->addWidget(m_marginError);
        layout->addLayout(fieldColumn);
        QPointer<CvrPageController> controller = m_controller;
        QLabel* error = m_marginError;
        // textEdited reports typing only, not text set by code. The error label is captured as a
        // plain pointer, which holds because it lives in the same card as the field that is the
        // connection's context.
        connect(m_marginField, &QLineEdit::textEdited, m_marginField, [controller, error](const QString& text) {
            const std::optional<double> margin = cvrProposedMarginFrom(text);
            error->setVisible(!margin.has_value());
            // Text that does not parse shows the error and goes no further, so the controller
            // keeps the last margin that was accepted.
            if (margin && controller) {
                controller->setProposedMargin(*margin);
            }
        });
        m_forecastMargin = cvrPanelLabel(QString(), 14, 800, kHeroText, m_marginStrip);
        m_forecastMargin->setObjectName(QStringLiteral("cvrForecastMargin"));
        layout->addWidget(m_forecastMargin);
        m_marginDistance = cvrPanelLabel(QString(), 14, 800, kHeroText, m_marginStrip);
        m_marginDistance->setObjectName(QStringLiteral("cvrMarginDistance"));
        layout->addWidget(m_marginDistance);
        layout->addStretch();
        m_layout->replaceWidget(old, m_marginStrip);
        takeOut(old);
    }
    // With no known margin there is nothing to compare, so both labels get fixed texts in a
    // neutral colour and the distance is not calculated. Colour is set in this branch too, since
    // the labels are reused and could still carry green or red.
    if (!figures.marginKnown) {
        m_forecastMargin->setText(QStringLiteral("Forecast margin: ") + kCvrNoMarginText);
        m_marginDistance->setText(kCvrNoCostsText);
        m_marginDistance->setProperty("colour", cvr_colours::slate.name());
        m_marginDistance->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cvr_colours::slate.name()));
        return;
    }
    m_forecastMargin->setText(QStringLiteral("Forecast margin: ") + cvrPagePercentText(figures.forecastMargin) + u'%');
    const CvrMarginDistance distance = cvrMarginDistance(figures.forecastMargin, record.proposedMarginPercent);
    const QColor colour = distance.ahead ? cvr_colours::green : cvr_colours::red;
    m_marginDistance->setText(distance.text);
    // The colour name is also stored as a property, so it can be read back without taking the
    // style sheet apart.
    m_marginDistance->setProperty("colour", colour.name());
    m_marginDistance->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
}

// Empties the lower part of the page when switching between live and closed, or between closed
// periods. Each widget is taken out by a local pointer, so the members that refer to them are
// reset by hand afterwards.
void CvrLoadedView::clearRest() {
    while (QLayoutItem* item = m_restLayout->takeAt(0)) {
        QWidget* widget = item->widget();
        // Deleting the layout item does not delete its widget, which is why the widget is fetched
        // first and taken out separately.
        delete item;
        takeOut(widget);
    }
    // These nulls are what make redrawLive build its parts anew; a pointer left standing would
    // have it refresh or replace a widget that is no longer in the layout.
    m_riskPanel = nullptr;
    m_costSummary = nullptr;
    m_summariesRow = nullptr;
    m_sections = nullptr;
    m_sectionsLayout = nullptr;
    // The panels are children of the sections container and go with it, so only the map has to be
    // emptied here.
    m_sectionPanels.clear();
    m_columnGuide = nullptr;
}

// Called straight after clearRest, so the layout is empty and the banner lands above the review.
void CvrLoadedView::showClosed(const CvrRecord& record) {
    m_restLayout->addWidget(cvrClosedPeriodBanner(record, m_rest));
    m_restLayout->addWidget(cvrClosedPeriodReview(record, m_rest));
}

// Keeps five parts in fixed positions: 0 risks, 1 cost summary, 2 summaries row, 3 sections, 4
// column guide. After clearRest they are inserted in that order, each index relying on the ones
// before it. Later passes replace the risk panel and the summaries row, and refresh the cost
// summary and section panels in place.
void CvrLoadedView::redrawLive(const CvrRecord& record, const CvrPageFigures& figures) {
    QPointer<CvrPageController> controller = m_controller;
    const bool twoLines = record.lines.size() >= 2;

    CvrRiskPanelHandlers risks;
    risks.toggle = [controller] {
        if (controller) {
            controller->toggleRisksExpanded();
        }
    };
    risks.addRisk = [controller] {
        if (controller) {
            // No entry is passed, so the type alone tells what is being added; the edit handler
            // below passes the existing entry instead.
            fireAndForget(controller->editRiskOpportunity(std::nullopt, CvrRiskOpportunityType::risk));
        }
    };
    risks.addOpportunity = [controller] {
        if (controller) {
            fireAndForget(controller->editRiskOpportunity(std::nullopt, CvrRiskOpportunityType::opportunity));
        }
    };
    risks.edit = [controller](const CvrRiskOpportunity& entry) {
        if (controller) {
            fireAndForget(controller->editRiskOpportunity(entry));
        }
    };
    risks.remove = [controller](const QString& id) {
        if (controller) {
            controller->removeRiskOpportunity(id);
        }
    };
    QWidget* oldRisks = m_riskPanel;
    // The panel is made anew on each pass. Whether it is expanded is kept in the controller, so
    // that state outlives the widget.
    m_riskPanel = new CvrRiskPanel(record, figures.forecastProfit, figures.position.currentAgreedValue.toDouble(),
                                   m_controller->risksExpanded(), std::move(risks), m_rest);
    if (oldRisks) {
        m_restLayout->replaceWidget(oldRisks, m_riskPanel);
        takeOut(oldRisks);
    } else {
        m_restLayout->insertWidget(0, m_riskPanel);
    }

    CvrCostSummaryHandlers cost;
    cost.toggle = [controller] {
        if (controller) {
            controller->toggleCostSummaryExpanded();
        }
    };
    // Transfers and contra charges need a second line to work with. With fewer than two lines
    // these handlers stay empty, and the "Transfers" button below is disabled by the same test.
    if (twoLines) {
        cost.budgetTransfer = m_handlers.seams.budgetTransfer;
        cost.incomeTransfer = m_handlers.seams.incomeTransfer;
        cost.contraCharge = m_handlers.seams.contraCharge;
    }
    cost.markAgreed = [controller](const QString& chargeId) {
        if (controller) {
            controller->agreeContraCharge(chargeId);
        }
    };
    if (m_costSummary) {
        m_costSummary->redraw(record, m_controller->costSummaryExpanded(), std::move(cost));
    } else {
        m_costSummary = new CvrCostSummaryPanel(record, m_controller->costSummaryExpanded(), std::move(cost), m_rest);
        m_restLayout->insertWidget(1, m_costSummary);
    }

    QWidget* oldRow = m_summariesRow;
    m_summariesRow = new QWidget(m_rest);
    m_summariesRow->setObjectName(QStringLiteral("cvrSummariesRow"));
    auto* row = new QHBoxLayout(m_summariesRow);
    row->setContentsMargins(0, 8, 0, 0);
    row->setSpacing(10);
    row->addWidget(cvrPanelLabel(QStringLiteral("CVR summaries"), 22, 900, QColor(0xFFF8FAFC), m_summariesRow));
    row->addWidget(new CorvaneValueKeyButton(true, m_summariesRow));
    row->addStretch();
    auto* transfers = new QPushButton(QStringLiteral("Transfers"), m_summariesRow);
    transfers->setObjectName(QStringLiteral("cvrTransfers"));
    transfers->setProperty("buttonKind", QStringLiteral("outlined"));
    transfers->setIcon(glyphIcon(QStringLiteral("\u21C4"), QColor(0x6C, 0x63, 0xFF)));
    transfers->setEnabled(twoLines);
    // The handler is copied into the lambda and tested at the press, because calling an empty
    // std::function throws.
    connect(transfers, &QPushButton::clicked, transfers, [seam = m_handlers.seams.transfersMenu] {
        if (seam) {
            seam();
        }
    });
    row->addWidget(transfers);
    auto* addSummary = new QPushButton(QStringLiteral("Add summary"), m_summariesRow);
    addSummary->setObjectName(QStringLiteral("cvrAddSummary"));
    addSummary->setProperty("buttonKind", QStringLiteral("filled"));
    addSummary->setIcon(glyphIcon(QStringLiteral("\u2795"), Qt::white));
    connect(addSummary, &QPushButton::clicked, addSummary, [controller] {
        if (controller) {
            fireAndForget(controller->addSection());
        }
    });
    row->addWidget(addSummary);
    if (oldRow) {
        m_restLayout->replaceWidget(oldRow, m_summariesRow);
        takeOut(oldRow);
    } else {
        m_restLayout->insertWidget(2, m_summariesRow);
    }

    // The container and the column guide are created together, so this one pointer stands for
    // both.
    if (!m_sections) {
        m_sections = new QWidget(m_rest);
        m_sections->setObjectName(QStringLiteral("cvrSections"));
        m_sectionsLayout = new QVBoxLayout(m_sections);
        m_sectionsLayout->setContentsMargins(0, 0, 0, 0);
        m_sectionsLayout->setSpacing(12);
        m_restLayout->insertWidget(3, m_sections);
        m_columnGuide = new CvrColumnGuide(m_rest);
        m_restLayout->insertWidget(4, m_columnGuide);
    }
    redrawSections(record, figures);
}

// Matches the section panels to the record by section id. Panels whose section still exists are
// refreshed and laid out again in record order, new sections get a new panel, and panels left over
// are taken out. After a move from A, B to B, A the same two panels are reused in the other order.
void CvrLoadedView::redrawSections(const CvrRecord& record, const CvrPageFigures& figures) {
    // The panels edit lines directly, so they need the writable record that the controller gives
    // out while the period is open.
    CvrRecord* open = m_controller->openRecord();
    if (!open) {
        return;
    }
    QPointer<CvrPageController> controller = m_controller;
    const CvrPageSeams& seams = m_handlers.seams;
    const std::set<QString> costedKeys = cvrCostedVariationSourceKeys(record);
    while (QLayoutItem* item = m_sectionsLayout->takeAt(0)) {
        // Only the layout items go; the panels remain children of the container and are added back
        // below in their new order.
        delete item;
    }
    QHash<QString, QPointer<CvrSectionPanel>> kept;
    for (qsizetype index = 0; index < record.sections.size(); ++index) {
        // A copy, because the lambdas below capture it and are called long after this function has
        // returned.
        const CvrSectionDefinition section = record.sections[index];
        CvrSectionPanelInputs inputs;
        inputs.record = open;
        inputs.section = section;
        inputs.tradeProgress = m_controller->tradeProgress();
        inputs.sourcesByLine = figures.sourcesByLine;
        inputs.costedSourceKeys = costedKeys;
        // The scale is held between 1 and 2: a factor of 0.8 is passed on as 1.0 and 2.5 as 2.0.
        inputs.textScale = std::clamp(textScaleFactor(), 1.0, 2.0);
        inputs.pageScrollBar = m_pageScrollBar;

        CvrSectionPanelHandlers handlers;
        handlers.changed = [controller] {
            if (controller) {
                controller->changed();
            }
        };
        handlers.descriptionChanged = [controller](const QString& lineId, const QString& text) {
            if (controller) {
                controller->renameLine(lineId, text);
            }
        };
        handlers.removeLine = [controller](const QString& lineId) {
            if (!controller || !controller->record()) {
                return;
            }
            // The panel knows the line by id only, so it is looked up in the record as it stands
            // at the press. An id that is no longer there does nothing.
            for (const CvrCostLine& line : controller->record()->lines) {
                if (line.id == lineId) {
                    fireAndForget(controller->removeLine(line));
                    return;
                }
            }
        };
        handlers.openCostHistory = seams.costHistory;
        handlers.openApprovedChanges = seams.approvedChangeHistory;
        handlers.openClientVariations = seams.clientVariationHistory;
        // Handlers for impossible moves are left empty. Of three sections the first gets only
        // moveDown, the middle one both and the last only moveUp; a single section gets neither.
        if (index > 0) {
            handlers.moveUp = [controller, section] {
                if (controller) {
                    controller->moveSection(section, -1);
                }
            };
        }
        if (index + 1 < record.sections.size()) {
            handlers.moveDown = [controller, section] {
                if (controller) {
                    controller->moveSection(section, 1);
                }
            };
        }
        handlers.rename = [controller, section] {
            if (controller) {
                fireAndForget(controller->renameSection(section));
            }
        };
        handlers.remove = [controller, section] {
            if (controller) {
                fireAndForget(controller->removeSection(section));
            }
        };
        handlers.transfers = seams.transfersMenu;
        // The ids tested from here on decide which extra actions a section has: provisional sums
        // get no handler for adding lines, only subcontractors can refresh programme trades, and
        // only preliminaries can copy earlier headings. Renaming a section does not affect this as
        // long as its id stays.
        if (section.id != u"provisionalSums") {
            handlers.addLine = [controller, section] {
                if (controller) {
                    controller->addLine(section);
                }
            };
        }
        if (section.id == u"subcontractors") {
            handlers.checkProgrammeTrades = [controller] {
                if (controller) {
                    controller->refreshProgrammeTrades();
                }
            };
        }
        if (section.id == u"preliminaries") {
            handlers.copyPreviousPrelims = m_handlers.duplicatePrelims;
        }

        // Null both for an id not seen before and for a panel that has been destroyed meanwhile;
        // either way a new one is made.
        QPointer<CvrSectionPanel> panel = m_sectionPanels.value(section.id);
        if (panel) {
            panel->redraw(inputs, std::move(handlers));
        } else {
            panel = new CvrSectionPanel(inputs, std::move(handlers), m_sections);
        }
        // A widget created under a parent that is already visible starts out hidden.
        panel->show();
        m_sectionsLayout->addWidget(panel);
        kept.insert(section.id, panel);
    }
    // Panels of removed sections are still children of the container and would stay visible
    // without a place in the layout, so they are taken out here.
    for (auto entry = m_sectionPanels.cbegin(); entry != m_sectionPanels.cend(); ++entry) {
        if (entry.value() && !kept.contains(entry.key())) {
            QWidget* gone = entry.value();
            takeOut(gone);
        }
    }
    // Replaced only after the loop, which needs the old map to find the panels that were not kept.
    m_sectionPanels = kept;
}

} // namespace corvane::cvr
