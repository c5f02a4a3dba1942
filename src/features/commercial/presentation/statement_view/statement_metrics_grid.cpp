/*
 * Shows four metric cards in a grid that switches between one row and two rows as its width
 * changes. The constructor builds the widgets once; after that only their texts, style sheets and
 * grid cells change. Cards and metrics are paired by position, whereas the lookups go by the label
 * text a card shows. Resizing leads to a new arrangement, and new metrics or a palette or style
 * change lead to restyling.
 */
#include "features/commercial/presentation/statement_view/statement_metrics_grid.h"

#include "core/theme/portal_theme.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {
// The comparison is strict: 1180 px still gives two columns, 1181 px gives four.
constexpr int kOneRowAbove = 1180;
constexpr int kCardGap = 14;
} // namespace

StatementMetricsGrid::StatementMetricsGrid(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this)) {
    setObjectName(QStringLiteral("statementMetrics"));
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(kCardGap);
    for (int index = 0; index < 4; ++index) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("commercialMetric"));
        // Ignoring the horizontal size hint lets the equal column stretches alone set the widths,
        // so a long figure can't make its card wider than the others.
        frame->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(18, 16, 18, 16);
        column->setSpacing(6);
        // The card holds plain pointers; Qt's parent chain from this widget through the frame owns
        // and deletes the widgets.
        Card card{frame, new QLabel(frame), new QLabel(frame), new QLabel(frame), new QFrame(frame)};
        card.label->setObjectName(QStringLiteral("metricLabel"));
        card.value->setObjectName(QStringLiteral("metricValue"));
        card.caption->setObjectName(QStringLiteral("metricCaption"));
        card.caption->setWordWrap(true);
        card.bar->setFixedHeight(4);
        column->addWidget(card.label);
        column->addWidget(card.value);
        column->addWidget(card.caption);
        column->addWidget(card.bar);
        m_cards.push_back(card);
    }
    arrange();
}

void StatementMetricsGrid::setMetrics(const std::vector<MetricData>& metrics) {
    // Equal metrics return early, which spares rebuilding every style sheet on a redraw that
    // changes nothing.
    if (metrics == m_metrics) {
        return;
    }
    m_metrics = metrics;
    // Stops at the shorter list. A card without a metric keeps its text, and applyTheme() gives it
    // a gray bar.
    for (size_t index = 0; index < m_cards.size() && index < metrics.size(); ++index) {
        m_cards[index].label->setText(metrics[index].label);
        m_cards[index].value->setText(metrics[index].value);
        m_cards[index].caption->setText(metrics[index].caption);
    }
    applyTheme();
}

// Compares with the text on show, so a label is found only once setMetrics() has set it; callers
// must expect null otherwise.
const StatementMetricsGrid::Card* StatementMetricsGrid::card(const QString& label) const {
    for (const Card& card : m_cards) {
        if (card.label->text() == label) {
            return &card;
        }
    }
    return nullptr;
}

QLabel* StatementMetricsGrid::value(const QString& label) const {
    const Card* found = card(label);
    return found ? found->value : nullptr;
}

QLabel* StatementMetricsGrid::caption(const QString& label) const {
    const Card* found = card(label);
    return found ? found->caption : nullptr;
}

void StatementMetricsGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void StatementMetricsGrid::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // applyTheme() styles the cards' widgets and not this one, so restyling doesn't bring these
    // events back here.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        applyTheme();
    }
}

void StatementMetricsGrid::arrange() {
    const int columns = width() > kOneRowAbove ? 4 : 2;
    // Resizing calls this constantly, so the grid is touched only when the count changes.
    // m_columns starts at 0, which makes the constructor's call place the cards.
    if (columns == m_columns) {
        return;
    }
    m_columns = columns;
    for (const Card& card : m_cards) {
        // Takes the frame out of the layout without deleting it, so it can be added again at its
        // new cell.
        m_grid->removeWidget(card.frame);
    }
    // All four columns are set each time. Going from four to two, columns 2 and 3 must return to
    // 0, or they would keep taking half the width while empty.
    for (int column = 0; column < 4; ++column) {
        m_grid->setColumnStretch(column, column < columns ? 1 : 0);
    }
    for (int index = 0; index < int(m_cards.size()); ++index) {
        // The card at index 3 lands in row 0, column 3 with four columns, and in row 1, column 1
        // with two.
        m_grid->addWidget(m_cards[size_t(index)].frame, index / columns, index % columns);
    }
}

void StatementMetricsGrid::applyTheme() {
    const QString panel = PortalTheme::panelBackground(this).name(QColor::HexArgb);
    const QString border = PortalTheme::divider(this).name(QColor::HexArgb);
    const QString title = PortalTheme::titleText(this).name();
    const QString body = PortalTheme::bodyText(this).name();
    const QString muted = PortalTheme::mutedText(this).name();
    for (size_t index = 0; index < m_cards.size(); ++index) {
        const Card& card = m_cards[index];
        // The object name in the selector keeps the border off the bar, which is a frame too.
        // Panel and border colours are written with their alpha so that translucent theme colours
        // stay translucent.
        card.frame->setStyleSheet(QStringLiteral("#commercialMetric { background: %1; border: 1px solid %2; border-radius: 16px; }"
                                                 "QLabel { background: transparent; border: none; }")
                                      .arg(panel, border));
        card.label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; font-weight: 800;").arg(body));
        card.value->setStyleSheet(QStringLiteral("color: %1; font-size: 24px; font-weight: 900;").arg(title));
        card.caption->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(muted));
        // The theme can change before any metrics have been set, so the index is checked first.
        const QColor accent = index < m_metrics.size() ? m_metrics[index].accent : QColor(Qt::gray);
        card.bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(accent.name()));
    }
}

} // namespace corvane::commercial
