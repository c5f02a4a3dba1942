/*
 * Draws the cost reconciliation panel and the expandable guide to the columns. The reconciliation
 * panel keeps its outer frame and rebuilds everything inside on each redraw, taking figures from
 * the record and passing presses to the handlers it was given. The guide builds its cards once and
 * afterwards only shows or hides them. Both watch an inner widget for resizing, set the widths of
 * their tiles or cards from its width, and then reserve the height that the wrapped rows need.
 */
#include "features/cvr/presentation/table/cvr_cost_summary_panel.h"

#include "features/cvr/presentation/table/cvr_table_label.h"
#include "features/cvr/presentation/table/cvr_column_guide_entries.h"
#include "features/cvr/presentation/table/cvr_cost_summary_figures.h"
#include "features/cvr/presentation/table/cvr_two_line_menu_entry.h"
#include "core/theme/readable_ink.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::cvr {

namespace {

constexpr QMargins kPanelPadding(18, 16, 18, 16);

// A wrapping row's container is as high as its rows at its width, so nothing below is cut off.
void holdFlowHeight(QWidget* container, int width) {
    // A width of zero means the container has not been laid out yet, and the height for it would
    // be meaningless.
    if (QLayout* flow = container->layout(); flow && width > 0) {
        container->setMinimumHeight(flow->heightForWidth(width));
    }
}

QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

QWidget* figureTile(const CvrCostSummaryTile& tile, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("costTile"));
    // The colours are written with their alpha, which the default form of name() would drop,
    // leaving a solid tile. The selector names the card so that the border does not spread to the
    // labels inside, which are frames too.
    card->setStyleSheet(QStringLiteral("QFrame#costTile { background: %1; border: 1px solid %2; border-radius: 12px; }")
                            .arg(withAlpha(tile.colour, 0.08).name(QColor::HexArgb),
                                 withAlpha(tile.colour, 0.28).name(QColor::HexArgb)));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 10, 14, 10);
    QLabel* label = cvrPanelLabel(tile.label, 12, 700, QColor(0xFF334155), card);
    label->setObjectName(QStringLiteral("tileLabel"));
    layout->addWidget(label);
    // The ink is worked out for the tile's own tint, so the 0.08 here and in the background above
    // must change together.
    QLabel* amount = cvrPanelLabel(cvrMoneyText(tile.amount), 20, 900, readableInk(tile.colour, tintOver(tile.colour, 0.08)), card);
    amount->setObjectName(QStringLiteral("tileAmount"));
    layout->addWidget(amount);
    return card;
}

// Builds one line of a history list. The row data need not outlive the call: the button keeps its
// own copies of the charge id and the handler.
QWidget* historyRow(const CvrHistoryRow& row, const std::function<void(const QString&)>& markAgreed, QWidget* parent) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(QStringLiteral("historyRow"));
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* icon = new QLabel(widget);
    icon->setPixmap(glyphPixmap(row.icon, row.colour, 18));
    layout->addWidget(icon);
    QLabel* text = cvrPanelLabel(row.text, 13, 600, QColor(0xFF111827), widget);
    text->setObjectName(QStringLiteral("historyText"));
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    QLabel* amount = cvrPanelLabel(cvrMoneyText(row.amount), 13, 900, QColor(0xFF111827), widget);
    amount->setObjectName(QStringLiteral("historyAmount"));
    layout->addWidget(amount);
    QLabel* date = cvrPanelLabel(row.date, 11, 400, QColor(0xFF64748B), widget);
    date->setObjectName(QStringLiteral("historyDate"));
    layout->addWidget(date);
    if (row.agreeChargeId) {
        auto* agree = new QPushButton(QStringLiteral("Mark agreed"), widget);
        agree->setObjectName(QStringLiteral("markAgreed"));
        agree->setFlat(true);
        agree->setCursor(Qt::PointingHandCursor);
        const QString chargeId = *row.agreeChargeId;
        // The row is the connection's context, so the connection ends with the row.
        QObject::connect(agree, &QPushButton::clicked, widget, [markAgreed, chargeId] {
            if (markAgreed) {
                markAgreed(chargeId);
            }
        });
        layout->addWidget(agree);
    }
    return widget;
}

} // namespace

CvrCostSummaryPanel::CvrCostSummaryPanel(const CvrRecord& record, bool expanded, CvrCostSummaryHandlers handlers,
                                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("cvrCostSummary"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The content has no parent yet; it is handed to the PortalPanel below.
    m_content = new QWidget;
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    outer->addWidget(new PortalPanel(m_content, kPanelPadding, true, this));
    // The content is watched rather than this widget, because the tiles have to fit the width left
    // inside the panel's padding.
    m_content->installEventFilter(this);
    redraw(record, expanded, std::move(handlers));
}

// Replaces the whole content. The handlers must be stored before build runs, since the history
// rows copy markAgreed from them.
void CvrCostSummaryPanel::redraw(const CvrRecord& record, bool expanded, CvrCostSummaryHandlers handlers) {
    m_handlers = std::move(handlers);
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Later: the press of a control inside may be what started this redraw.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands over the layout item, and deleting it does not delete the widget it held;
        // that is why the widget is disposed of separately.
        delete item;
    }
    // These pointers lead to cards now awaiting deletion, and sizeTiles must not reach them on a
    // later resize.
    m_tiles.clear();
    build(record, expanded);
}

// Collapsed, the panel has a heading, the one-line summary and the toggle. Expanded, the summary
// gives way to the transfers menu, the tiles and the histories.
void CvrCostSummaryPanel::build(const CvrRecord& record, bool expanded) {
    auto* head = new QWidget(m_content);
    auto* headLayout = new QHBoxLayout(head);
    headLayout->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout;
    titles->addWidget(cvrPanelLabel(QStringLiteral("Cost reconciliation"), 18, 900, QColor(0xFF111827), head));
    if (!expanded) {
        QLabel* line = cvrPanelLabel(cvrCostSummaryCollapsedLine(record), 12, 600, QColor(0xFF475569), head);
        line->setObjectName(QStringLiteral("collapsedSummary"));
        titles->addWidget(line);
    }
    headLayout->addLayout(titles, 1);
    if (expanded) {
        auto* chip = new QToolButton(head);
        chip->setObjectName(QStringLiteral("transfersChip"));
        // A doubled ampersand shows as one; a single one would be taken as a keyboard mnemonic.
        chip->setText(QStringLiteral("\u21C4  Transfers && contra-charges"));
        chip->setToolTip(QStringLiteral("Local transfers and contra-charges"));
        chip->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(chip);
        menu->setObjectName(QStringLiteral("transfersMenu"));
        // A transfer or contra-charge runs between two lines, so a record with none or one
        // disables the button and its entries.
        const bool enabled = record.lines.size() >= 2;
        // Each entry names its handler by pointer to member, which lets one loop connect all
        // three.
        const struct {
            const char* value;
            const char* title;
            const char* subtitle;
            std::function<void()> CvrCostSummaryHandlers::*handler;
        } items[] = {
            {"budget", "Transfer cost budget", "Move cost allowance between lines", &CvrCostSummaryHandlers::budgetTransfer},
            {"income", "Transfer client value", "Move income between lines", &CvrCostSummaryHandlers::incomeTransfer},
            {"contra", "Post contra-charge", "Reallocate cost responsibility", &CvrCostSummaryHandlers::contraCharge},
        };
        for (const auto& item : items) {
            QAction* action = addTwoLineMenuEntry(menu, QString::fromLatin1(item.title), QString::fromLatin1(item.subtitle),
                                                  QString::fromLatin1(item.value));
            action->setEnabled(enabled);
            // Copied out because the table is local to this block, while the connection lives on.
            // The handler itself is looked up in m_handlers at the moment of the press, and an
            // unset one does nothing.
            const auto member = item.handler;
            connect(action, &QAction::triggered, this, [this, member] {
                if (const std::function<void()>& handler = m_handlers.*member) {
                    handler();
                }
            });
        }
        chip->setMenu(menu);
        chip->setEnabled(enabled);
        headLayout->addWidget(chip);
    }
    auto* toggle = new QPushButton(expanded ? QStringLiteral("Collapse \u25B4") : QStringLiteral("Review \u25BE"), head);
    toggle->setObjectName(QStringLiteral("costSummaryToggle"));
    // The press changes nothing here; whoever supplied the handler has to call redraw with the new
    // expanded state.
    connect(toggle, &QPushButton::clicked, this, [this] {
        if (m_handlers.toggle) {
            m_handlers.toggle();
        }
    });
    headLayout->addWidget(toggle);
    m_layout->addWidget(head);
    if (!expanded) {
        return;
    }

    m_layout->addWidget(cvrPanelLabel(QStringLiteral("A live reconciliation of budget, costs entered and forecast cost."),
                                    13, 400, QColor(0xFF475569), m_content));
    auto* tiles = new QWidget(m_content);
    // The spacing of 10 is the gap that cvrCostSummaryTileWidth allows for.
    auto* flow = new FlowLayout(tiles, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const CvrCostSummaryTile& tile : cvrCostSummaryTiles(record)) {
        QWidget* card = figureTile(tile, tiles);
        m_tiles << card;
        flow->addWidget(card);
    }
    m_layout->addWidget(tiles);
    for (const CvrHistoryList& list : cvrCostSummaryHistory(record)) {
        auto* divider = new QFrame(m_content);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: #E2E8F0;"));
        m_layout->addWidget(divider);
        QLabel* title = cvrPanelLabel(list.title, 14, 800, QColor(0xFF111827), m_content);
        title->setObjectName(QStringLiteral("historyTitle"));
        m_layout->addWidget(title);
        for (const CvrHistoryRow& row : list.rows) {
            m_layout->addWidget(historyRow(row, m_handlers.markAgreed, m_content));
        }
    }
    // Needed here because a redraw at an unchanged width brings no resize event, and the new tiles
    // would stay unsized.
    sizeTiles();
}

// The content already has its new size when the event arrives. Returning false lets the event go
// on to the content itself.
bool CvrCostSummaryPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_content && event->type() == QEvent::Resize) {
        sizeTiles();
    }
    return false;
}

void CvrCostSummaryPanel::sizeTiles() {
    // At a content width of 1000 each tile gets (1000 - 30) / 4 = 242, so four stand in the first
    // row and two wrap into the second.
    const int width = cvrCostSummaryTileWidth(m_content->width());
    for (QWidget* tile : std::as_const(m_tiles)) {
        tile->setFixedWidth(std::max(width, 1));
    }
    if (!m_tiles.isEmpty()) {
        // The height is asked for after the widths are set, because they decide how the tiles
        // wrap. The content's width is used since the tiles' container fills it without margins
        // and may not have been resized yet.
        holdFlowHeight(m_tiles.first()->parentWidget(), m_content->width());
    }
}

CvrColumnGuide::CvrColumnGuide(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("cvrColumnGuide"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tile = new QPushButton(content);
    tile->setObjectName(QStringLiteral("columnGuideTile"));
    tile->setFlat(true);
    tile->setCursor(Qt::PointingHandCursor);
    auto* tileLayout = new QHBoxLayout(tile);
    auto* icon = cvrPanelLabel(QStringLiteral("?"), 18, 900, QColor(0xFF475569), tile);
    // The labels lie on top of the button, so they let the mouse through and a press on the text
    // still reaches it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    tileLayout->addWidget(icon);
    auto* titles = new QVBoxLayout;
    for (QLabel* label : {cvrPanelLabel(QStringLiteral("What the CVR columns mean"), 15, 800, QColor(0xFF111827), tile),
                          cvrPanelLabel(QStringLiteral("Plain-English guidance for entering and forecasting project costs."),
                                      12, 400, QColor(0xFF475569), tile)}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        titles->addWidget(label);
    }
    tileLayout->addLayout(titles, 1);
    // A push button takes its size hint from its own text, not from a layout placed on it, so the
    // room for two lines is set by hand.
    tile->setMinimumHeight(56);
    layout->addWidget(tile);
    m_body = new QWidget(content);
    m_body->setObjectName(QStringLiteral("columnGuideBody"));
    // The spacing of 12 is the gap that cvrColumnGuideCardWidth allows for.
    auto* flow = new FlowLayout(m_body, 12);
    flow->setContentsMargins(0, 8, 0, 0);
    for (const CvrColumnGuideEntry& entry : cvrColumnGuideEntries()) {
        auto* card = new QFrame(m_body);
        card->setObjectName(QStringLiteral("guideCard"));
        card->setStyleSheet(QStringLiteral("QFrame#guideCard { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }"));
        card->setMinimumHeight(92);
        auto* cardLayout = new QVBoxLayout(card);
        QLabel* name = cvrPanelLabel(entry.column, 14, 900, QColor(Qt::black), card);
        name->setObjectName(QStringLiteral("guideColumn"));
        cardLayout->addWidget(name);
        QLabel* explanation = cvrPanelLabel(entry.explanation, 12, 400, QColor(0xFF334155), card);
        explanation->setObjectName(QStringLiteral("guideExplanation"));
        explanation->setWordWrap(true);
        cardLayout->addWidget(explanation);
        cardLayout->addStretch();
        m_cards << card;
        flow->addWidget(card);
    }
    m_body->hide();
    m_body->installEventFilter(this);
    layout->addWidget(m_body);
    outer->addWidget(new PortalPanel(content, kPanelPadding, true, this));
    connect(tile, &QPushButton::clicked, this, [this] { setExpanded(!isExpanded()); });
}

// The body itself holds the state. isHidden reports only its own flag, whereas isVisible would
// also be false while a parent is not on screen.
bool CvrColumnGuide::isExpanded() const { return !m_body->isHidden(); }

// The cards are sized at once for the body's present width, and again through eventFilter if
// showing it brings a new one.
void CvrColumnGuide::setExpanded(bool expanded) {
    m_body->setVisible(expanded);
    sizeCards();
}

bool CvrColumnGuide::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_body && event->type() == QEvent::Resize) {
        sizeCards();
    }
    return false;
}

void CvrColumnGuide::sizeCards() {
    // A body 1124 wide gives cards of (1124 - 24) / 3 = 366, three to a row. The floor of 1 covers
    // a body that has no width yet.
    const int width = cvrColumnGuideCardWidth(m_body->width());
    for (QWidget* card : std::as_const(m_cards)) {
        card->setFixedWidth(std::max(width, 1));
    }
    // This follows the loop because the explanations wrap to the card width, which changes the
    // height of the rows.
    holdFlowHeight(m_body, m_body->width());
}

} // namespace corvane::cvr
