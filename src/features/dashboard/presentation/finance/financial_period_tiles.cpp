/*
 * Builds and paints the pieces of a financial period display: a section heading, two kinds of
 * figure tile, a grid that re-wraps its tiles as its width changes, and an outgoings table. Texts
 * and amounts are turned into child widgets in the constructors and nothing here updates them
 * later, so new figures need new widgets. Both tile kinds draw their card through one shared
 * rounded-rectangle painter. The grid recomputes its tiles per line on each resize but moves tiles
 * only when that number changes. The table keeps no copy of its rows: it reads them back from its
 * labels, so the object names and the order in which cells are created matter.
 */
#include "features/dashboard/presentation/finance/financial_period_tiles.h"

#include "core/theme/portal_theme.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/presentation/content/portfolio_summary_metric.h"
#include "features/dashboard/presentation/finance/financial_table_header.h"
#include "shared/badges/preconstruction_workflow_row.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::dashboard {

namespace {

const QColor kFlowTeal(0x15, 0x9C, 0x9F);
const QColor kFlowPurple(0x80, 0x60, 0xD8);
// The light text pair serves the period tiles in either theme, but the headline tiles and the
// total line only when the theme is not dark.
const QColor kFlowLightText(0x10, 0x18, 0x28);
const QColor kFlowLightMuted(0x47, 0x54, 0x67);

void paintFlowTile(QWidget* tile, const QColor& fill, const QColor& border) {
    QPainter painter(tile);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(tile->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(path, fill);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
}

ElidedLabel* flowTileText(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new ElidedLabel(text, parent);
    label->setStyleSheet(style);
    // Ignored width means the text has no say in the layout, so a long label or value cannot push
    // its tile wider than its grid column.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QLabel* outgoingsCell(const QString& text, bool numeric, const QString& style, QWidget* parent) {
    auto* cell = new QLabel(text, parent);
    cell->setObjectName(QStringLiteral("financialOutgoingsCell"));
    cell->setAlignment((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    cell->setContentsMargins(14, 10, 14, 10);
    // Only the name column may wrap; an amount stays on one line.
    cell->setWordWrap(!numeric);
    // With the text's own width ignored, the line's stretch factors set the column, which keeps
    // the columns aligned from one line to the next.
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cell->setStyleSheet(style);
    return cell;
}

// A cell amount: "Not set" for exactly 0, else to the penny.
QString outgoingsAmount(Money amount) {
    return amount.isZero() ? QStringLiteral("Not set") : moneyExact(amount);
}

// Makes the header, section and total lines alike, so that they share one set of column
// proportions. The first cell is text and the later ones are amounts. `cellStyle` has no effect on
// a header line, whose cells are built by another class.
QWidget* outgoingsLine(const QStringList& cells, const QString& objectName, const QString& background,
                       const QString& cellStyle, bool header, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(objectName);
    line->setAttribute(Qt::WA_StyledBackground);
    // The selector names the line itself, so the background does not cascade to the cells inside
    // it.
    line->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; }").arg(objectName, background));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // 2.2 : 1 : 1 : 1.
    const int stretches[] = {22, 10, 10, 10};
    // `cells` may hold at most four entries, one per stretch factor. The factors add up to 52, so
    // a 520-pixel line gives 220 pixels to the name and 100 to each amount.
    for (int i = 0; i < cells.size(); ++i) {
        QLabel* cell = header ? static_cast<QLabel*>(new FinancialTableHeader(cells[i], i > 0, line))
                              : outgoingsCell(cells[i], i > 0, cellStyle, line);
        layout->addWidget(cell, stretches[i]);
    }
    return line;
}

} // namespace

FinancialFlowHeading::FinancialFlowHeading(const QString& title, const QString& subtitle,
                                           const QColor& colour, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("financialFlowHeading"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("financialFlowBar"));
    bar->setFixedSize(5, 42);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(colour.name()));
    row->addWidget(bar, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("financialFlowTitle"));
    titleLabel->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: 900; color: %1;")
                                  .arg(PortalTheme::titleText(parent ? parent : this).name()));
    auto* subtitleLabel = new QLabel(subtitle, this);
    subtitleLabel->setObjectName(QStringLiteral("financialFlowSubtitle"));
    subtitleLabel->setWordWrap(true);
    subtitleLabel->setStyleSheet(QStringLiteral("font-weight: 700; color: %1;")
                                     .arg(PortalTheme::mutedText(parent ? parent : this).name()));
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    row->addLayout(texts, 1);
}

// Finds the label by the object name set in the constructor and uses the result unchecked, so the
// two names must change together.
QString FinancialFlowHeading::title() const {
    return findChild<QLabel*>(QStringLiteral("financialFlowTitle"))->text();
}

// The match is case-sensitive and expects lower case, which is why the constructor passes
// `label.toLower()`: "Gross Profit" becomes "gross profit" and gets purple, while the unlowered
// text would get teal.
QColor FinancialHeadlineTile::accentFor(const QString& label) {
    return label.contains(QStringLiteral("profit")) || label.contains(QStringLiteral("margin")) ? kFlowPurple
                                                                                                : kFlowTeal;
}

FinancialHeadlineTile::FinancialHeadlineTile(const QString& label, const QString& value, const QString& icon,
                                             QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_value(value)
    , m_accent(accentFor(label.toLower())) {
    setObjectName(QStringLiteral("financialHeadlineTile"));
    setMinimumHeight(96);
    const bool dark = PortalTheme::isDark(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    column->addWidget(new PortfolioMetricIcon(icon, m_accent, this));
    column->addWidget(flowTileText(label,
                                   QStringLiteral("font-size: 10pt; font-weight: 800; color: %1;")
                                       .arg(dark ? QStringLiteral("#C7CCE0") : kFlowLightMuted.name()),
                                   this));
    auto* shown = flowTileText(value,
                               QStringLiteral("font-size: 17pt; font-weight: 900; color: %1;")
                                   .arg(dark ? QStringLiteral("#FFFFFF") : kFlowLightText.name()),
                               this);
    shown->setObjectName(QStringLiteral("financialHeadlineValue"));
    column->addWidget(shown);
    // Ignoring the tile's own width leaves the equally stretched grid columns to size it, so tiles
    // holding long and short values come out equally wide.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void FinancialHeadlineTile::paintEvent(QPaintEvent*) {
    QColor fill = m_accent;
    // Alpha runs from 0 to 255, so the accent tints the card at about 16% in the dark theme and 9%
    // otherwise, under a stronger border of about 43%.
    fill.setAlpha(PortalTheme::isDark(this) ? 40 : 22);
    QColor border = m_accent;
    border.setAlpha(110);
    paintFlowTile(this, fill, border);
}

PeriodMetricTile::PeriodMetricTile(const QString& label, const QString& value, const QString& icon,
                                   QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_value(value) {
    setObjectName(QStringLiteral("periodMetricTile"));
    setMinimumHeight(kLeastHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    auto* glyph = new QLabel(this);
    glyph->setFixedSize(34, 34);
    glyph->setAlignment(Qt::AlignCenter);
    glyph->setPixmap(glyphPixmap(icon, kFlowTeal, 18));
    glyph->setStyleSheet(QStringLiteral("background: #E3F5F5; border-radius: 10px;"));
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(flowTileText(
        label, QStringLiteral("font-size: 10pt; font-weight: 800; color: %1;").arg(kFlowLightMuted.name()),
        this));
    auto* shown = flowTileText(
        value, QStringLiteral("font-size: 14pt; font-weight: 900; color: %1;").arg(kFlowLightText.name()),
        this);
    shown->setObjectName(QStringLiteral("periodMetricValue"));
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void PeriodMetricTile::paintEvent(QPaintEvent*) {
    paintFlowTile(this, QColor(0xFF, 0xFF, 0xFF), QColor(0xD7, 0xDE, 0xE9));
}

// The width sets the limit and the count may lower it: 5 tiles at 900 pixels give 3, so lines of 3
// and 2, while 4 tiles at 1100 pixels give 4. The result is at least 1 even for no tiles, so it
// never equals the initial 0 of `m_perLine`.
int FinancialFlowMetrics::tilesPerLine(int width, int count) {
    const int most = width >= 1100 ? 6 : width >= 850 ? 3 : 2;
    return std::max(1, std::min(count, most));
}

FinancialFlowMetrics::FinancialFlowMetrics(bool headline, QList<Item> items, QWidget* parent)
    : QWidget(parent) {
    setObjectName(headline ? QStringLiteral("financialHeadlineMetrics")
                           : QStringLiteral("financialPeriodMetrics"));
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(kGap);
    for (const Item& item : items) {
        if (headline) {
            m_tiles.append(new FinancialHeadlineTile(item.label, item.value, item.icon, this));
        } else {
            m_tiles.append(new PeriodMetricTile(item.label, item.value, item.icon, this));
        }
    }
    // Places the tiles once before any resize event; since `m_perLine` is still 0, this first call
    // cannot return early.
    arrange();
}

void FinancialFlowMetrics::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

// Rebuilds the grid only when the tiles per line change, so resizing within one width band costs
// just the comparison.
void FinancialFlowMetrics::arrange() {
    const int perLine = tilesPerLine(width(), int(m_tiles.size()));
    if (perLine == m_perLine) {
        return;
    }
    m_perLine = perLine;
    for (QWidget* tile : std::as_const(m_tiles)) {
        // This drops only the layout's hold on the tile. The widget remains a child of this one,
        // and the pointer in `m_tiles` stays valid for adding it again.
        m_grid->removeWidget(tile);
    }
    // Covers all 6 columns the grid can ever use. Going from 6 to 3 per line must reset columns 3
    // to 5 to 0, or the emptied columns would still claim a share of the width.
    for (int column = 0; column < 6; ++column) {
        m_grid->setColumnStretch(column, column < perLine ? 1 : 0);
    }
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        // Fills line by line: with 3 per line, tile 4 lands in row 1, column 1, both counted from
        // 0.
        m_grid->addWidget(m_tiles[i], int(i / perLine), int(i % perLine));
    }
}

FinancialOutgoingsTable::FinancialOutgoingsTable(const std::vector<PeriodCvrSectionTotal>& sections,
                                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("financialOutgoingsTable"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QWidget* context = parent ? parent : this;
    if (sections.empty()) {
        auto* empty = new QLabel(QStringLiteral("No CVR outgoings are available in this period yet."), this);
        empty->setObjectName(QStringLiteral("financialOutgoingsEmpty"));
        empty->setWordWrap(true);
        empty->setStyleSheet(
            QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::mutedText(context).name()));
        column->addWidget(empty);
        // No header or total is built in this case, so the empty text is the layout's only item.
        return;
    }
    const bool dark = PortalTheme::isDark(context);
    column->addWidget(outgoingsLine(
        {QStringLiteral("CVR summary"), QStringLiteral("Paid / costs entered"),
         QStringLiteral("Pending / remaining"), QStringLiteral("Forecast outgoing")},
        QStringLiteral("financialOutgoingsHeader"), QStringLiteral("#1D2939"), QString(), true, this));
    const QString cellStyle =
        QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::titleText(context).name());
    const QString divider = PortalTheme::divider(context).name();
    // The totals add up the raw section amounts, so a section shown as "Not set" simply adds zero.
    Money paid;
    Money pending;
    Money forecast;
    for (const PeriodCvrSectionTotal& section : sections) {
        paid += section.paid;
        pending += section.pending;
        forecast += section.forecast;
        auto* line = outgoingsLine({section.name, outgoingsAmount(section.paid),
                                    outgoingsAmount(section.pending), outgoingsAmount(section.forecast)},
                                   QStringLiteral("financialOutgoingsLine"), QStringLiteral("transparent"),
                                   cellStyle, false, this);
        // Replaces the whole style sheet set by `outgoingsLine`, including its background. That is
        // harmless while the background is transparent; any other colour would have to be repeated
        // here.
        line->setStyleSheet(
            QStringLiteral("QWidget#financialOutgoingsLine { border-bottom: 1px solid %1; }").arg(divider));
        column->addWidget(line);
    }
    // Totals are formatted by `money`, not `outgoingsAmount`, so the "Not set" rule and the
    // to-the-penny format of the section lines do not apply to them.
    column->addWidget(
        outgoingsLine({QStringLiteral("Total forecast costs"), money(paid), money(pending), money(forecast)},
                      QStringLiteral("financialOutgoingsTotal"),
                      dark ? QStringLiteral("#173A4A") : QStringLiteral("#EAF8FE"),
                      QStringLiteral("font-weight: 900; color: %1;")
                          .arg(dark ? QStringLiteral("#FFFFFF") : kFlowLightText.name()),
                      false, this));
}

// Rebuilds the rows from the widgets: layout order gives the lines, and the order in which
// `outgoingsLine` created the cells gives the columns. Cells must therefore stay direct `QLabel`
// children of their line.
QList<QStringList> FinancialOutgoingsTable::shownLines() const {
    QList<QStringList> lines;
    const QLayout* layout = this->layout();
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* line = layout->itemAt(i)->widget();
        // Skipping the empty text makes a table without sections return an empty list rather than
        // one line with no cells.
        if (!line || line->objectName() == QStringLiteral("financialOutgoingsEmpty")) {
            continue;
        }
        QStringList cells;
        for (QLabel* cell : line->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            cells << cell->text();
        }
        lines << cells;
    }
    return lines;
}

} // namespace corvane::dashboard
