/*
 * Shows one section as a panel: a header with actions and totals above a table whose description
 * column stays put while the figures scroll sideways. The constructor builds the fixed parts once,
 * and redraw fills them again whenever new inputs and handlers arrive. Each line has two widgets,
 * one per half of the table, kept together under its line id and held to the same order and height
 * so that they read as one row. Drawing the rows can update the record, so the totals are taken
 * after them. A resize takes a shorter path that adjusts widths and redraws just the figure rows.
 */
#include "features/cvr/presentation/table/cvr_section_panel.h"

#include "features/cvr/presentation/table/cvr_table_label.h"
#include "features/cvr/presentation/table/cvr_section_look.h"
#include "features/cvr/presentation/table/cvr_table_cells.h"
#include "features/cvr/presentation/table/cvr_table_header.h"
#include "features/cvr/presentation/table/cvr_table_layout.h"
#include "features/cvr/presentation/table/cvr_two_line_menu_entry.h"
#include "features/cvr/presentation/table/cvr_vertical_wheel_passthrough.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::cvr {

namespace {

QPushButton* panelButton(const QString& glyph, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(glyphIcon(glyph, QColor(0xFF475569)), text, parent);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Calling an empty std::function throws, so the buttons and menu entries go through this check.
void callIfGiven(const std::function<void()>& handler) {
    if (handler) {
        handler();
    }
}

} // namespace

SectionPosition::SectionPosition(QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("sectionPosition"));
    // The selector names the object because QLabel is itself a QFrame: a plain QFrame rule would
    // give the labels inside the same background and rounding.
    setStyleSheet(QStringLiteral("QFrame#sectionPosition { background: #F0F4F9; border-radius: 10px; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(18);
    // Stacks a caption over an amount and returns the amount label, which stays empty until
    // display fills it.
    const auto item = [&](const QString& label, const char* name) {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(cvrPanelLabel(label, 10, 800, QColor(QStringLiteral("#475569")), this));
        QLabel* amount = cvrPanelLabel(QString(), 13, 900, QColor(QStringLiteral("#111827")), this);
        amount->setObjectName(QString::fromLatin1(name));
        column->addWidget(amount);
        layout->addLayout(column);
        return amount;
    };
    m_budget = item(QStringLiteral("Budget"), "positionBudget");
    m_forecast = item(QStringLiteral("Forecast"), "positionForecast");
    m_variance = item(QStringLiteral("Variance"), "positionVariance");
}

// The variance is shown as given, not worked out here, so the three amounts must come from one
// calculation. A variance of zero counts as within budget and takes the green.
void SectionPosition::display(CvrMoney budget, CvrMoney forecast, CvrMoney variance) {
    m_budget->setText(cvrMoneyText(budget));
    m_forecast->setText(cvrMoneyText(forecast));
    m_variance->setText(cvrMoneyText(variance));
    // A deeper green than the table's: the position panel's grey ground takes the usual one below 4.5:1.
    cvrRestyle(m_variance, QStringLiteral("color: %1; background: transparent;")
                                  .arg(variance.pence() >= 0 ? QStringLiteral("#166534") : QStringLiteral("#C62828")));
}

CvrSectionPanel::CvrSectionPanel(const CvrSectionPanelInputs& inputs, CvrSectionPanelHandlers handlers,
                                 QWidget* parent)
    : QFrame(parent)
    , m_inputs(inputs)
    , m_handlers(std::move(handlers)) {
    // The section id goes into the object name and the style selector, so it must be valid inside
    // a selector. Both are set only here, and redraw does not renew them, so a panel has to keep
    // its section id.
    setObjectName(QStringLiteral("cvr-section-") + inputs.section.id);
    setStyleSheet(QStringLiteral("QFrame#cvr-section-%1 { background: white; border-radius: 16px; }")
                      .arg(inputs.section.id));
    // The order matters: buildHeader creates the outer layout that layoutTable adds to and the
    // button that buildMenu hangs its menu on, and redraw writes to widgets from all three.
    buildHeader();
    buildMenu();
    layoutTable();
    // Redraw takes the handlers by value, so this passes a copy that is then moved back into the
    // member.
    redraw(inputs, m_handlers);
}

CvrSectionPanel::~CvrSectionPanel() = default;

void CvrSectionPanel::buildHeader() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 12);
    layout->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 16, 0);
    m_stripe = new QFrame(this);
    m_stripe->setObjectName(QStringLiteral("accentStripe"));
    m_stripe->setFixedWidth(5);
    head->addWidget(m_stripe);
    head->addSpacing(14);
    auto* titles = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    m_name = cvrPanelLabel(QString(), 20, 800, QColor(QStringLiteral("#111827")), this);
    m_name->setObjectName(QStringLiteral("sectionName"));
    // The stretch goes to the name, which keeps the two buttons at the far end of the row.
    nameRow->addWidget(m_name, 1);
    m_menuButton = new QToolButton(this);
    m_menuButton->setObjectName(QStringLiteral("summaryOptions"));
    m_menuButton->setText(QStringLiteral("\u22EE"));
    m_menuButton->setToolTip(QStringLiteral("Summary options"));
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setAutoRaise(true);
    nameRow->addWidget(m_menuButton);
    m_addLine = panelButton(QStringLiteral("+"), QStringLiteral("Add line"), this);
    m_addLine->setObjectName(QStringLiteral("addLine"));
    nameRow->addWidget(m_addLine);
    titles->addLayout(nameRow);
    m_detail = cvrPanelLabel(QString(), 12, 400, QColor(QStringLiteral("#475569")), this);
    m_detail->setObjectName(QStringLiteral("sectionDetail"));
    titles->addWidget(m_detail);
    auto* actions = new QWidget(this);
    auto* flow = new FlowLayout(actions, 12);
    flow->setContentsMargins(0, 4, 0, 0);
    m_position = new SectionPosition(actions);
    flow->addWidget(m_position);
    m_checkTrades = panelButton(QStringLiteral("\u21BB"), QStringLiteral("Check programme trades"), actions);
    m_checkTrades->setObjectName(QStringLiteral("checkProgrammeTrades"));
    flow->addWidget(m_checkTrades);
    m_copyPrelims = panelButton(QStringLiteral("\u2750"), QStringLiteral("Copy previous Prelims"), actions);
    m_copyPrelims->setObjectName(QStringLiteral("copyPreviousPrelims"));
    flow->addWidget(m_copyPrelims);
    titles->addWidget(actions);
    head->addLayout(titles, 1);
    layout->addLayout(head);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E2E8F0;"));
    layout->addWidget(divider);

    // The lambdas read m_handlers at the moment of the click, so these connections, made once,
    // also serve the handlers that a later redraw stores.
    connect(m_addLine, &QPushButton::clicked, this, [this] { callIfGiven(m_handlers.addLine); });
    connect(m_checkTrades, &QPushButton::clicked, this, [this] { callIfGiven(m_handlers.checkProgrammeTrades); });
    connect(m_copyPrelims, &QPushButton::clicked, this, [this] { callIfGiven(m_handlers.copyPreviousPrelims); });
}

void CvrSectionPanel::buildMenu() {
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("summaryOptionsMenu"));
    // The entries carry a short key as data, apart from their visible text, so one can be told
    // from another without matching arrows or wording. The connections below do not depend on it.
    m_moveUp = m_menu->addAction(QStringLiteral("\u2191  Move summary up"));
    m_moveUp->setData(QStringLiteral("up"));
    m_moveDown = m_menu->addAction(QStringLiteral("\u2193  Move summary down"));
    m_moveDown->setData(QStringLiteral("down"));
    m_menu->addSeparator();
    QAction* transfers = addTwoLineMenuEntry(m_menu, QStringLiteral("Transfers"),
                                             QStringLiteral("Move value across any CVR summary"),
                                             QStringLiteral("transfer"));
    m_menu->addSeparator();
    QAction* rename = m_menu->addAction(QStringLiteral("Rename summary"));
    rename->setData(QStringLiteral("rename"));
    QAction* remove = m_menu->addAction(glyphIcon(QStringLiteral("\u2715"), QColor(0xFFC62828)),
                                        QStringLiteral("Remove summary"));
    remove->setData(QStringLiteral("remove"));
    m_menuButton->setMenu(m_menu);
    // Redraw disables the two moves when their handlers are empty. The other entries stay enabled
    // and do nothing without a handler.
    connect(m_moveUp, &QAction::triggered, this, [this] { callIfGiven(m_handlers.moveUp); });
    connect(m_moveDown, &QAction::triggered, this, [this] { callIfGiven(m_handlers.moveDown); });
    connect(transfers, &QAction::triggered, this, [this] { callIfGiven(m_handlers.transfers); });
    connect(rename, &QAction::triggered, this, [this] { callIfGiven(m_handlers.rename); });
    connect(remove, &QAction::triggered, this, [this] { callIfGiven(m_handlers.remove); });
}

void CvrSectionPanel::layoutTable() {
    // Relies on buildHeader having installed a QVBoxLayout; static_cast does not check this.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    m_empty = cvrPanelLabel(QString(), 13, 600, QColor(QStringLiteral("#64748B")), this);
    m_empty->setObjectName(QStringLiteral("sectionEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_empty);

    m_table = new QWidget(this);
    m_table->setObjectName(QStringLiteral("sectionTable"));
    auto* table = new QHBoxLayout(m_table);
    table->setContentsMargins(0, 0, 0, 0);
    table->setSpacing(0);
    m_frozenColumn = new QWidget(m_table);
    m_frozenColumn->setObjectName(QStringLiteral("cvr-frozen-description-") + m_inputs.section.id);
    // Asks Qt to draw the background and right border of this plain widget from its style sheet.
    m_frozenColumn->setAttribute(Qt::WA_StyledBackground);
    m_frozenColumn->setStyleSheet(QStringLiteral("QWidget#%1 { background: #F8FAFC; border-right: 1px solid #E2E8F0; }")
                                      .arg(m_frozenColumn->objectName()));
    m_frozenColumn->setFixedWidth(kCvrDescriptionColumnWidth);
    m_frozenRows = new QVBoxLayout(m_frozenColumn);
    m_frozenRows->setContentsMargins(0, 0, 0, 0);
    m_frozenRows->setSpacing(0);
    auto* frozenHeader = new QWidget(m_frozenColumn);
    frozenHeader->setObjectName(QStringLiteral("frozenHeader"));
    frozenHeader->setFixedHeight(kCvrHeaderHeight);
    auto* frozenHeaderLayout = new QHBoxLayout(frozenHeader);
    frozenHeaderLayout->setContentsMargins(16, 0, 10, 0);
    QLabel* pin = cvrPanelLabel(QStringLiteral("\u2691"), 12, 800, QColor(QStringLiteral("#475569")), frozenHeader);
    frozenHeaderLayout->addWidget(pin);
    QLabel* title = cvrPanelLabel(QStringLiteral("DESCRIPTION"), 12, 800, QColor(QStringLiteral("#475569")), frozenHeader);
    QFont titleFont = title->font();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    title->setFont(titleFont);
    frozenHeaderLayout->addWidget(title, 1);
    m_frozenRows->addWidget(frozenHeader);
    // The header stays at index 0 and this stretch stays last, so line rows are inserted from
    // index 1. The figures column below is built the same way, which lets redraw use one index for
    // both.
    m_frozenRows->addStretch();
    table->addWidget(m_frozenColumn, 0, Qt::AlignTop);

    m_figuresArea = new QScrollArea(m_table);
    m_figuresArea->setObjectName(QStringLiteral("cvr-scrollable-figures-") + m_inputs.section.id);
    m_figuresArea->setFrameShape(QFrame::NoFrame);
    m_figuresArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_figuresArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Leaves the content at the width set by redraw and applyWidths, so it can be wider than the
    // area and scroll.
    m_figuresArea->setWidgetResizable(false);
    // Created without a parent because setWidget below takes ownership. Qt needs the layout to be
    // in place before that call.
    m_figures = new QWidget;
    m_figures->setObjectName(QStringLiteral("figuresContent"));
    m_figureRows = new QVBoxLayout(m_figures);
    m_figureRows->setContentsMargins(0, 0, 0, 0);
    m_figureRows->setSpacing(0);
    // A starting width only; redraw sets the real one before the constructor ends.
    m_header = new CvrTableHeader(kCvrSmallestMoneyColumnWidth, m_figures);
    m_figureRows->addWidget(m_header);
    m_figureRows->addStretch();
    m_figuresArea->setWidget(m_figures);
    // Both halves are aligned to the top because this one is taller by the height of its scroll
    // bar; centred, their rows would no longer be level.
    table->addWidget(m_figuresArea, 1, Qt::AlignTop);
    layout->addWidget(m_table);
    m_wheel = new VerticalWheelPassthrough(m_figuresArea, m_inputs.pageScrollBar);
}

// Reads the column width and row height from members, so these must be up to date before a row is
// given its inputs. A line id that is not in the record leaves the percentage unset.
CvrLineRowInputs CvrSectionPanel::rowInputs(const QString& lineId) const {
    CvrLineRowInputs inputs;
    inputs.record = m_inputs.record;
    inputs.lineId = lineId;
    inputs.newItemPlaceholder = cvrNewItemPlaceholder(m_inputs.section);
    inputs.columnWidth = m_columnWidth;
    inputs.rowHeight = m_rowHeight;
    if (const CvrCostLine* line = cvrFindLine(*m_inputs.record, lineId)) {
        inputs.percentage = cvrProgressForLine(*line, m_inputs.tradeProgress);
    }
    inputs.sources = m_inputs.sourcesByLine.value(lineId);
    inputs.costedSourceKeys = m_inputs.costedSourceKeys;
    return inputs;
}

void CvrSectionPanel::redraw(const CvrSectionPanelInputs& inputs, CvrSectionPanelHandlers handlers) {
    m_inputs = inputs;
    // Rows hold a pointer to this member, so assigning to it gives existing rows the new handlers
    // without rebuilding them.
    m_handlers = std::move(handlers);
    m_wheel->setPageScrollBar(inputs.pageScrollBar);
    const CvrSectionDefinition& section = inputs.section;

    cvrRestyle(m_stripe,
        QStringLiteral("background: %1; border-radius: 2px;").arg(cvrSectionAccent(section.baseSection).name()));
    m_name->setText(section.name);
    m_detail->setText(cvrSectionDetail(section));
    // An empty handler means the action is not on offer: the moves are greyed out, the header
    // buttons hidden.
    m_moveUp->setEnabled(bool(m_handlers.moveUp));
    m_moveDown->setEnabled(bool(m_handlers.moveDown));
    m_addLine->setVisible(bool(m_handlers.addLine));
    m_checkTrades->setVisible(bool(m_handlers.checkProgrammeTrades));
    m_copyPrelims->setVisible(bool(m_handlers.copyPreviousPrelims));

    // These are copies, and drawing the rows can change the record behind them. They serve below
    // for ids and the line count, not for amounts.
    const QList<CvrCostLine> lines = cvrSectionLines(*inputs.record, section);

    m_rowHeight = cvrRowHeight(inputs.textScale);
    // Measured over the whole record, not just this section's lines. The result is kept so that
    // applyWidths can answer a resize without measuring again.
    m_moneyColumnWidth = cvrMoneyColumnWidth(*inputs.record, inputs.textScale, layoutDirection());
    // Uses the panel's own width while the table has none; a later resize goes through
    // applyWidths.
    const CvrTableWidths widths = cvrTableWidths(m_table->width() > 0 ? m_table->width() : width(), m_moneyColumnWidth);
    m_columnWidth = widths.column;
    m_header->setColumnWidth(m_columnWidth);
    m_figures->setFixedWidth(widths.figures);

    // An empty section shows its text in place of the table, so the two are not visible together.
    m_empty->setVisible(lines.isEmpty());
    m_empty->setText(cvrSectionEmptyText(section));
    m_table->setVisible(!lines.isEmpty());

    // Rows of lines that left the section go; the others are kept and put in the new order.
    QSet<QString> shown;
    for (const CvrCostLine& line : lines) {
        shown.insert(line.id);
    }
    // The loop steps by hand because erase already returns the next entry, and advancing an erased
    // iterator would be undefined.
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        if (shown.contains(it.key())) {
            ++it;
            continue;
        }
        for (QWidget* widget : {static_cast<QWidget*>(it->frozen.data()), static_cast<QWidget*>(it->figures.data())}) {
            if (widget) {
                // Hidden at once but destroyed later from the event loop, so a redraw set off from
                // inside one of these rows does not delete it while its own code is still running.
                widget->hide();
                widget->deleteLater();
            }
        }
        it = m_lines.erase(it);
    }
    QStringList order;
    for (const CvrCostLine& line : lines) {
        const CvrLineRowInputs rowInput = rowInputs(line.id);
        // The lookup adds an empty entry for a line not seen before, and the test below takes that
        // as the sign to create its widgets. Both halves are created together, so testing one is
        // enough.
        LineWidgets& widgets = m_lines[line.id];
        if (!widgets.frozen) {
            widgets.frozen = new CvrFrozenLineCell(rowInput, &m_handlers, m_frozenColumn);
            widgets.figures = new CvrLineRow(rowInput, &m_handlers, m_figures);
        } else {
            widgets.frozen->redraw(rowInput);
            widgets.figures->redraw(rowInput);
        }
        order << line.id;
    }
    // An unchanged order leaves the layouts alone. A line new since the last redraw changes the
    // order, so its widgets are placed and shown here too.
    if (order != m_order) {
        // After the header, in line order; moving a widget within its layout keeps its focus.
        for (int index = 0; index < order.size(); ++index) {
            const LineWidgets& widgets = m_lines[order[index]];
            // For a new widget the removal does nothing. Going from a, b, c to a, c, b, the second
            // pass takes c from index 3 to 2 and b slides to 3. Since the rows are placed anew
            // from index 1, hidden ones awaiting deletion end up behind them.
            m_frozenRows->removeWidget(widgets.frozen);
            m_frozenRows->insertWidget(1 + index, widgets.frozen);
            m_figureRows->removeWidget(widgets.figures);
            m_figureRows->insertWidget(1 + index, widgets.figures);
            widgets.frozen->show();
            widgets.figures->show();
        }
        m_order = order;
    }
    // The rows have brought automatic accruals and forecasts up to date in the record.
    const CvrSectionPositionFigures position = cvrSectionPosition(cvrSectionLines(*inputs.record, section));
    m_position->display(position.budget, position.forecast, position.variance);
    // Three lines at a row height of 80 make the header height plus 240. Both halves get this same
    // height, which keeps their rows level.
    const int contentHeight = kCvrHeaderHeight + int(lines.size()) * m_rowHeight;
    m_frozenColumn->setFixedHeight(contentHeight);
    m_figures->setFixedHeight(contentHeight);
    // The extra height makes room for the horizontal scroll bar, which would otherwise cover part
    // of the last row; with the vertical bar switched off, that part could not be scrolled to by a
    // bar.
    m_figuresArea->setFixedHeight(contentHeight + m_figuresArea->horizontalScrollBar()->sizeHint().height());
}

void CvrSectionPanel::applyWidths() {
    const CvrTableWidths widths = cvrTableWidths(m_table->width(), m_moneyColumnWidth);
    // A resize that leaves both widths as they were, such as a change of height alone, redraws no
    // rows.
    if (widths.column == m_columnWidth && widths.figures == m_figures->width()) {
        return;
    }
    // Stored before the loop because rowInputs reads it. The description cells are left out, as
    // their column has a fixed width.
    m_columnWidth = widths.column;
    m_header->setColumnWidth(m_columnWidth);
    m_figures->setFixedWidth(widths.figures);
    for (auto it = m_lines.cbegin(); it != m_lines.cend(); ++it) {
        if (it->figures) {
            it->figures->redraw(rowInputs(it.key()));
        }
    }
}

void CvrSectionPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The money column width is worked out in redraw; until it is positive, there is nothing to
    // base the table widths on.
    if (m_moneyColumnWidth > 0) {
        applyWidths();
    }
}

} // namespace corvane::cvr
