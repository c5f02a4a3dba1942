/*
 * Shows one section of a statement: a heading with its figures and add button over a grid that
 * scrolls sideways. The constructor builds the fixed parts once, and update then brings in figures
 * and lines, reusing row widgets by line id. m_rows finds a row by id and m_order holds the shown
 * sequence; both must cover the same ids. layOutColumns combines the least widths with the
 * viewport's width and applies one result to header, rows and totals, so their columns line up
 * after an update or a resize.
 */
#include "features/commercial/presentation/statement_view/commercial_section_panel.h"

#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/statement_view/statement_grid_cells.h"
#include "features/commercial/presentation/statement_view/statement_grid_rows.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/training_help/hover_tooltip.h"
#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/sideways_scroll_area.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

using namespace std::chrono_literals;

// Start of the object names, as in "variationsPanel" and "variationsGrid". Any section other than
// Variations gets the provisional sums name.
QString sectionName(CommercialSectionType section) {
    return section == CommercialSectionType::Variations ? QStringLiteral("variations") : QStringLiteral("provisionalSums");
}

// A small figure box of the heading: the label over the money.
QWidget* sectionTotalPill(const QString& label, QLabel*& amount) {
    auto* pill = new QFrame;
    pill->setObjectName(QStringLiteral("sectionTotalPill"));
    // Wider figures widen the box: a total is never cut.
    pill->setMinimumWidth(122);
    pill->setStyleSheet(QStringLiteral("#sectionTotalPill { background: #F8FAFC; border: 1px solid #E2E8F0;"
                                       " border-radius: 8px; } QLabel { background: transparent; color: #111827; }"));
    auto* column = new QVBoxLayout(pill);
    column->setContentsMargins(10, 6, 10, 6);
    column->setSpacing(1);
    auto* caption = new QLabel(label, pill);
    caption->setStyleSheet(QStringLiteral("font-size: 10px; font-weight: 800; color: #475569;"));
    column->addWidget(caption);
    amount = new QLabel(pill);
    // The label becomes part of the name, for example "sectionTotalPillNet", so the three figures
    // can be told apart.
    amount->setObjectName(QStringLiteral("sectionTotalPill") + label);
    amount->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 800;"));
    column->addWidget(amount);
    return pill;
}

} // namespace

CommercialSectionPanel::CommercialSectionPanel(Definition definition, StatementRowOperations operations, QWidget* parent)
    : QWidget(parent), m_definition(std::move(definition)), m_operations(std::move(operations)) {
    setObjectName(sectionName(m_definition.section) + QStringLiteral("Panel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(18, 16, 18, 16);
    header->setSpacing(12);
    auto* accent = new QFrame(content);
    accent->setFixedSize(8, 42);
    accent->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(m_definition.accent.name()));
    header->addWidget(accent);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = new QLabel(m_definition.title, content);
    title->setObjectName(QStringLiteral("sectionTitle"));
    title->setStyleSheet(QStringLiteral("color: #111827; font-size: 18px; font-weight: 900;"));
    titles->addWidget(title);
    m_subtitle = new QLabel(content);
    m_subtitle->setObjectName(QStringLiteral("sectionSubtitle"));
    m_subtitle->setStyleSheet(QStringLiteral("color: #475569; font-size: 12px;"));
    m_subtitle->setWordWrap(true);
    titles->addWidget(m_subtitle);
    header->addLayout(titles, 1);
    // update looks the figures up by these same three strings; a label changed only here would
    // leave it with a null pointer.
    for (const QString& label : {QStringLiteral("Omit"), QStringLiteral("Add"), QStringLiteral("Net")}) {
        QLabel* amount = nullptr;
        header->addWidget(sectionTotalPill(label, amount));
        m_pills[label] = amount;
    }
    m_add = new QPushButton(glyphIcon(QStringLiteral("+"), Qt::white), m_definition.addLabel, content);
    m_add->setObjectName(QStringLiteral("addRowButton"));
    m_add->setProperty("buttonKind", QStringLiteral("filled"));
    m_add->setToolTip(QStringLiteral("Add a new row to this section."));
    HoverToolTip::install(m_add, 550ms);
    // m_onAdd is read at the time of the click, so update can replace the callback without
    // reconnecting.
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_onAdd) {
            m_onAdd();
        }
    });
    header->addWidget(m_add);
    column->addLayout(header);

    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
    column->addWidget(divider);
    m_grid = new QWidget;
    m_grid->setObjectName(sectionName(m_definition.section) + QStringLiteral("Grid"));
    auto* grid = new QVBoxLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_headerRow = statementHeaderRow();
    grid->addWidget(m_headerRow);
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(0);
    grid->addLayout(m_rowsLayout);
    m_totals = new StatementTotalsRow(m_grid);
    grid->addWidget(m_totals);
    m_scroll = new SidewaysScrollArea(m_grid, content);
    connect(m_scroll, &SidewaysScrollArea::viewportWidthChanged, this, [this] { layOutColumns(); });
    column->addWidget(m_scroll);
    // Reads the scroll area and sets widths on the header and totals, so it has to come after all
    // three are built.
    layOutColumns();

    outer->addWidget(new PortalPanel(content, QMargins(0, 0, 0, 0), true));
}

void CommercialSectionPanel::update(const QString& subtitle, const CommercialLines& lines, const SectionTotals& totals,
                                    const variations::VariationResourceEstimates& estimates, std::function<void()> onAdd) {
    if (m_subtitle->text() != subtitle) {
        m_subtitle->setText(subtitle);
    }
    m_onAdd = std::move(onAdd);
    // An empty callback means that no row can be added, and the button shows it.
    m_add->setEnabled(bool(m_onAdd));
    m_pills[QStringLiteral("Omit")]->setText(moneyText(totals.omit));
    m_pills[QStringLiteral("Add")]->setText(moneyText(totals.add));
    // Net goes negative when more is omitted than added: 200 added and 500 omitted give -300.
    m_pills[QStringLiteral("Net")]->setText(moneyText(totals.add - totals.omit));
    m_totals->setTotals(totals);

    std::vector<qint64> order;
    order.reserve(lines.size());
    std::map<qint64, StatementDataRow*> kept;
    for (const std::shared_ptr<CommercialLine>& line : lines) {
        // The first line with an id wins; a later one with the same id gets no row.
        if (kept.count(line->id) != 0) {
            continue;
        }
        // This inserts a null entry that both branches below fill. The reference stays valid
        // because a std::map does not move its elements.
        StatementDataRow*& row = kept[line->id];
        const auto existing = m_rows.find(line->id);
        if (existing != m_rows.end()) {
            row = existing->second;
            // Taking reused rows out leaves m_rows holding just those whose lines are gone, which
            // the loop below removes.
            m_rows.erase(existing);
        } else {
            row = new StatementDataRow(m_definition.section, line->id, m_operations, this);
        }
        order.push_back(line->id);
        const auto estimate = estimates.constFind(line->sourceActionId.trimmed());
        // Null tells the row that there is no estimate. Otherwise the pointer leads into the
        // caller's `estimates`, which the panel does not keep.
        row->setLine(*line, estimate == estimates.constEnd() ? nullptr : &*estimate);
    }
    // A row whose button is being pressed may be the one going: it leaves after the press.
    for (const auto& [id, row] : m_rows) {
        // Hidden at once, or the row would go on taking up room in the layout until its deletion.
        row->hide();
        row->deleteLater();
    }
    m_rows = std::move(kept);
    // The layout is touched only when ids or their order changed. Reused rows are taken out first
    // and then added in the new order; dropped rows are no longer in m_rows and are skipped.
    if (order != m_order) {
        for (qint64 id : m_order) {
            if (const auto row = m_rows.find(id); row != m_rows.end()) {
                m_rowsLayout->removeWidget(row->second);
            }
        }
        for (qint64 id : order) {
            m_rowsLayout->addWidget(m_rows[id]);
            // A child created under a parent already on screen stays hidden until it is shown.
            m_rows[id]->show();
        }
        m_order = std::move(order);
    }
    // Comes after the rows are settled, because the least widths are partly measured on a real
    // row.
    m_least = leastColumnWidths(lines);
    layOutColumns();
}

// Starts from kStatementColumnLeast and only ever widens, first for a row's controls and then for
// the texts of the lines. Texts are measured in the panel's font at 12 px bold.
StatementColumnWidths CommercialSectionPanel::leastColumnWidths(const CommercialLines& lines) const {
    StatementColumnWidths least = kStatementColumnLeast;
    QFont figures = font();
    figures.setPixelSize(12);
    figures.setWeight(QFont::Bold);
    const QFontMetrics metrics(figures);
    // A field's frame: the cell's margins, the border, the padding, the text's own margins and the
    // cursor, with a little to spare.
    constexpr int kFieldFrame = 4 + 4 + 2 + 16 + 4 + 1 + 9;
    // Used while there are no rows: the last 24 px stand in for the menu button, whose real width
    // replaces them below.
    int valueFrame = 8 + 4 + 2 + 24;
    if (!m_rows.empty()) {
        // What each cell of a row needs at the least (the description's buttons, the status list).
        const StatementDataRow* row = m_rows.begin()->second;
        QLayout* cells = row->layout();
        // A cell's position in the row's layout is taken as its column number, so the cells must
        // be added in column order.
        for (int column = 0; column < cells->count() && column < int(least.size()); ++column) {
            if (const QWidget* cell = cells->itemAt(column)->widget()) {
                least[size_t(column)] = std::max(least[size_t(column)], cell->minimumSizeHint().width());
            }
        }
        valueFrame = 8 + 4 + 2 + row->valueCell()->menuButton()->sizeHint().width() + 4;
        // The preferred width is used here, not the minimum, so the status cell is not squeezed.
        least[10] = std::max(least[10], row->statusCell()->sizeHint().width());
    }
    const auto widen = [&](size_t column, const QString& text, int frame) {
        least[column] = std::max(least[column], metrics.horizontalAdvance(text) + frame);
    };
    // Short texts beside the figures read whole too, up to a width that leaves room for the rest.
    const auto widenUpTo = [&](size_t column, const QString& text, int most) {
        // The limit applies to the text's demand, not to the column: an item 100 px wide asks for
        // 140 and gets 120, but a column already wider keeps its width.
        least[column] = std::max(least[column], std::min(metrics.horizontalAdvance(text) + kFieldFrame, most));
    };
    for (const std::shared_ptr<CommercialLine>& line : lines) {
        widenUpTo(0, line->item, 120);
        widenUpTo(2, line->bqRef, 140);
        widenUpTo(4, line->unit, 120);
        // Figures have no limit: a quantity 90 px wide takes 130 with its frame, and the grid
        // scrolls if the columns no longer fit.
        widen(3, line->quantity, kFieldFrame);
        widen(5, line->rate, kFieldFrame);
        // The value is worked out from quantity and rate, so its formatted result is what gets
        // measured.
        widen(6, moneyText(lineValue(line->quantity, line->rate)), valueFrame);
        widen(7, line->omit, kFieldFrame);
        widen(8, line->add, kFieldFrame);
    }
    return least;
}

void CommercialSectionPanel::layOutColumns() {
    const StatementColumnWidths widths = statementColumnWidths(m_scroll->viewport()->width(), m_least);
    m_widths = widths;
    // Header and data cells cover one column each, while the totals row brings its own spans.
    static const std::vector<int> single(widths.size(), 1);
    setStatementCellWidths(m_headerRow, widths, single);
    for (const auto& [id, row] : m_rows) {
        setStatementCellWidths(row, widths, single);
    }
    setStatementCellWidths(m_totals, widths, statementTotalsSpans());
    int total = 0;
    for (int width : widths) {
        total += width;
    }
    // Keeps the grid from shrinking below its columns: widths adding up to 1400 in a viewport of
    // 1000 leave 400 px to scroll.
    m_grid->setMinimumWidth(total);
}

QScrollArea* CommercialSectionPanel::gridScroll() const {
    return m_scroll;
}

// Rows come in shown order, not id order. at() relies on m_order naming only ids that m_rows
// holds.
std::vector<StatementDataRow*> CommercialSectionPanel::rows() const {
    std::vector<StatementDataRow*> shown;
    for (qint64 id : m_order) {
        shown.push_back(m_rows.at(id));
    }
    return shown;
}

// Null when the line has no row. A later update without the line deletes the widget, so the
// pointer should not be kept across updates.
StatementDataRow* CommercialSectionPanel::row(qint64 lineId) const {
    const auto found = m_rows.find(lineId);
    return found == m_rows.end() ? nullptr : found->second;
}

// Answers to "Omit", "Add" and "Net" exactly as written; another label gives null.
QLabel* CommercialSectionPanel::pill(const QString& label) const {
    const auto found = m_pills.find(label);
    return found == m_pills.end() ? nullptr : found->second;
}

} // namespace corvane::commercial
