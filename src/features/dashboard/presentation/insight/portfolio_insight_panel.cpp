/*
 * Builds the portfolio performance panel from filtered projects and their commercial summary: two
 * ring cards, a card of client bars and a statement snapshot, in a grid that reflows with the
 * width. The panel's constructor derives the chart data once and hands it to the cards, which
 * build their labels in their own constructors. The text accessors read those labels back by
 * object name, so a name changed in a constructor must change in its accessor too. Each ring is
 * drawn by a DonutChartPainter that the card owns and the ring widget points to. A resize moves
 * the blocks only when the column count changes, and a left click on the client card opens the
 * client breakdown.
 */
#include "features/dashboard/presentation/insight/portfolio_insight_panel.h"

#include "core/async/tasks.h"
#include "core/theme/portal_theme.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/presentation/content/portfolio_summary_metric.h"
#include "features/dashboard/presentation/insight/client_breakdown_dialog.h"
#include "features/dashboard/presentation/insight/financial_statement_snapshot.h"
#include "features/dashboard/presentation/panels/panel_header.h"
#include "shared/badges/preconstruction_workflow_row.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/colour_dot.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvane::dashboard {

namespace {

// The cards of the panel: a rounded box on the soft surface with a divider border.
void paintInsightCard(QWidget* card) {
    QPainter painter(card);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the one-pixel border on pixel middles: the stroke then covers 0
    // to 1 at the left edge, instead of losing half its width outside the widget.
    path.addRoundedRect(QRectF(card->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(path, PortalTheme::softSurface(card));
    painter.setPen(QPen(PortalTheme::divider(card), 1));
    painter.drawPath(path);
}

QLabel* insightText(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(style);
    return label;
}

QString insightTitleStyle(const QWidget* context) {
    return QStringLiteral("font-size: 12pt; font-weight: 900; color: %1;")
        .arg(PortalTheme::titleText(context).name());
}

QString insightMutedStyle(const QWidget* context) {
    return QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::mutedText(context).name());
}

// Adds "s" for every count but 1, so 0 gives "0 projects"; a noun with an irregular plural does
// not fit here.
QString insightPlural(qint64 count, const QString& noun) {
    return QString::number(count) + QLatin1Char(' ') + noun + (count == 1 ? QString() : QStringLiteral("s"));
}

// A track with a bar filled to `fill` (0 to 1) in `colour`.
class InsightBar : public QWidget {
public:
    // The fill is stored as given, so the caller must keep it within 0 to 1. The fixed height of 8
    // is twice the corner radius of 4, which makes the ends half circles.
    InsightBar(double fill, const QColor& colour, QWidget* parent)
        : QWidget(parent)
        , m_fill(fill)
        , m_colour(colour) {
        setFixedHeight(8);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE4, 0xE7, 0xEC));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
        // At zero the grey track stays bare. Otherwise the bar takes its share of the current
        // width: 0.25 of 200 pixels is 50.
        if (m_fill > 0) {
            painter.setBrush(m_colour);
            painter.drawRoundedRect(QRectF(0, 0, width() * m_fill, height()), 4, 4);
        }
    }

private:
    double m_fill;
    QColor m_colour;
};

// The ring itself, its painter replaced only when it must repaint.
class DonutRing : public QWidget {
public:
    // Keeps a bare pointer and does not own the painter, which must outlive each paint. The card
    // passes the address of its own member and is the ring's parent, so the two go together.
    DonutRing(const DonutChartPainter* painter, QWidget* parent)
        : QWidget(parent)
        , m_painter(painter) {
        setFixedSize(DonutChartBlock::kRingSide, DonutChartBlock::kRingSide);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_painter->paint(painter, QSizeF(size()));
    }

private:
    const DonutChartPainter* m_painter;
};

} // namespace

// The list is shared and const, so copies of the painter point to the same segments. A null list
// is accepted and drawn as having none.
DonutChartPainter::DonutChartPainter(std::shared_ptr<const std::vector<DonutSegment>> segments, bool empty)
    : m_segments(std::move(segments))
    , m_empty(empty) {}

// Asks donutArcs for the geometry at the given size, then strokes each arc as a thick line without
// a fill. The save and restore keep the pen, brush and hints from leaking to the caller's painter.
void DonutChartPainter::paint(QPainter& painter, QSizeF size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const DonutArc& arc :
         donutArcs(size, m_segments ? *m_segments : std::vector<DonutSegment>{}, m_empty)) {
        QColor colour = QColor::fromRgba(arc.colour);
        // Scales the alpha the colour already carries instead of replacing it: a half-transparent
        // colour at opacity 0.5 ends at 0.25.
        colour.setAlphaF(colour.alphaF() * arc.opacity);
        QPen pen(colour, arc.strokeWidth);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Qt counts sixteenths of a degree anticlockwise from three o'clock: a clockwise sweep from
        // the top is a negative span from 90°.
        const double toDegrees = 180.0 / std::numbers::pi;
        // A start at the top, -π/2, becomes 90 × 16 = 1440, and a quarter sweep of π/2 becomes a
        // span of -1440.
        const int start = int(std::lround(-arc.startRadians * toDegrees * 16));
        const int span = int(std::lround(-arc.sweepRadians * toDegrees * 16));
        // A sweep below a thirty-second of a degree rounds to 0 and is left out.
        if (span != 0) {
            painter.drawArc(arc.rect, start, span);
        }
    }
    painter.restore();
}

// Pointers are compared, not contents: a new list with equal segments still counts as a change.
bool DonutChartPainter::shouldRepaint(const DonutChartPainter& previous) const {
    return m_segments != previous.m_segments || m_empty != previous.m_empty;
}

// The initialisers depend on the member order: m_empty is declared before m_painter, which reads
// it to choose between the given segments and the single placeholder. The segments are copied, not
// moved, because the legend below still needs them. The accent hangs on the exact title, so
// rewording "Project status" at the call would switch that card to the green accent.
DonutChartBlock::DonutChartBlock(const QString& title, const QString& centreValue, const QString& caption,
                                 std::vector<DonutSegment> segments, Formatter formatter,
                                 std::optional<QString> footer, QWidget* parent)
    : QWidget(parent)
    , m_empty(segments.empty())
    , m_accent(title == QStringLiteral("Project status") ? QColor(0x6C, 0x63, 0xFF)
                                                         : QColor(0x22, 0xC5, 0x5E))
    , m_painter(std::make_shared<const std::vector<DonutSegment>>(
                    m_empty ? std::vector<DonutSegment>{emptyDonutSegment()} : segments),
                m_empty) {
    setObjectName(QStringLiteral("donutChartBlock"));
    // Theme colours are looked up through the parent when there is one, and are written into the
    // style sheets at construction.
    const QWidget* context = parent ? parent : this;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(new ColourDot(m_accent, 10, this), 0, Qt::AlignVCenter);
    auto* titleLabel = insightText(title, insightTitleStyle(context), this);
    titleLabel->setObjectName(QStringLiteral("donutChartTitle"));
    heading->addWidget(titleLabel, 1);
    column->addLayout(heading);

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    // The ring gets the address of a member, so m_painter must stay in place for the card's
    // lifetime; assigning to it keeps the pointer valid.
    m_ring = new DonutRing(&m_painter, this);
    // The layout sits on the ring itself, so the labels are drawn over the arcs; equal stretches
    // above and below keep them centred in height.
    auto* centre = new QVBoxLayout(m_ring);
    centre->setContentsMargins(18, 0, 18, 0);
    centre->setSpacing(0);
    centre->addStretch(1);
    const QString shownCentre = m_empty ? QStringLiteral("0") : centreValue;
    // The value is a pixel size, despite the member's name: it feeds setPixelSize and the "px" in
    // the style sheet. An empty card shows "0" and therefore starts at 22.
    m_centrePoints = shownCentre.size() < 7 ? 22 : 17;
    // A figure never ends in "..." inside the ring: its type steps down until it fits the hole.
    QFont centreFont = font();
    // Measures with the same heavy weight as the label's style sheet; a lighter font would give
    // too small a width.
    centreFont.setWeight(QFont::Black);
    for (; m_centrePoints > 11; --m_centrePoints) {
        centreFont.setPixelSize(m_centrePoints);
        // The room is 116 - 2 × 18 = 80 pixels, matching the side margins of the centre layout.
        // Sizes down to 12 are measured; if none fits, the loop ends at 11, which is used without
        // measuring.
        if (QFontMetrics(centreFont).horizontalAdvance(shownCentre) <= kRingSide - 2 * 18) {
            break;
        }
    }
    auto* value = new ElidedLabel(shownCentre, m_ring);
    value->setObjectName(QStringLiteral("donutCentreValue"));
    value->setAlignment(Qt::AlignCenter);
    value->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: 900; color: %2;")
                             .arg(m_centrePoints)
                             .arg(PortalTheme::titleText(context).name()));
    centre->addWidget(value);
    auto* captionLabel = insightText(caption, insightMutedStyle(context), m_ring);
    captionLabel->setAlignment(Qt::AlignCenter);
    centre->addWidget(captionLabel);
    centre->addStretch(1);
    body->addWidget(m_ring, 0, Qt::AlignVCenter);

    auto* legend = new QVBoxLayout;
    legend->setSpacing(8);
    if (m_empty) {
        auto* line = insightText(QStringLiteral("Add authorised project values to populate this chart."),
                                 insightMutedStyle(context), this);
        line->setObjectName(QStringLiteral("donutEmptyLine"));
        line->setWordWrap(true);
        legend->addWidget(line);
    } else {
        // Stops after five lines, while the painter still holds the full list, so a ring can have
        // more segments than the legend names.
        for (size_t i = 0; i < segments.size() && i < 5; ++i) {
            const DonutSegment& segment = segments[i];
            auto* line = new QWidget(this);
            line->setObjectName(QStringLiteral("donutLegendLine"));
            auto* row = new QHBoxLayout(line);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(8);
            row->addWidget(new ColourDot(QColor::fromRgba(segment.colour), 9, line), 0, Qt::AlignVCenter);
            auto* label = new ElidedLabel(segment.label, line);
            label->setObjectName(QStringLiteral("donutLegendLabel"));
            // Ignoring the width hint keeps a long label from widening the card; it takes what the
            // value beside it leaves over.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            label->setStyleSheet(
                QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::bodyText(context).name()));
            row->addWidget(label, 1);
            // An empty std::function would throw when called, so a card built without a formatter,
            // such as the status card, falls back to compactNumber.
            auto* shown = insightText(
                formatter ? formatter(segment.value) : compactNumber(segment.value),
                QStringLiteral("font-weight: 900; color: %1;").arg(PortalTheme::titleText(context).name()),
                line);
            shown->setObjectName(QStringLiteral("donutLegendValue"));
            row->addWidget(shown);
            legend->addWidget(line);
        }
    }
    legend->addStretch(1);
    body->addLayout(legend, 1);
    column->addLayout(body);
    // A footer of blanks counts as none and leaves no label behind, but one that is shown keeps
    // its text untrimmed.
    if (footer && !footer->trimmed().isEmpty()) {
        auto* footerLabel = insightText(*footer, insightMutedStyle(context), this);
        footerLabel->setObjectName(QStringLiteral("donutFooter"));
        footerLabel->setWordWrap(true);
        column->addWidget(footerLabel);
    }
    column->addStretch(1);
}

QString DonutChartBlock::centreValue() const {
    return findChild<ElidedLabel*>(QStringLiteral("donutCentreValue"))->text();
}

// Gives an empty list for an empty card, since its prompt has a different object name from the
// legend lines.
QStringList DonutChartBlock::legendLines() const {
    QStringList lines;
    for (QWidget* line : findChildren<QWidget*>(QStringLiteral("donutLegendLine"))) {
        lines << line->findChild<ElidedLabel*>(QStringLiteral("donutLegendLabel"))->text() +
                     QStringLiteral(": ") +
                     line->findChild<QLabel*>(QStringLiteral("donutLegendValue"))->text();
    }
    return lines;
}

// The label exists only when the constructor was given a footer with text, hence the null check.
QString DonutChartBlock::footer() const {
    const auto* label = findChild<QLabel*>(QStringLiteral("donutFooter"));
    return label ? label->text() : QString();
}

void DonutChartBlock::paintEvent(QPaintEvent*) {
    paintInsightCard(this);
}

ClientConcentrationBlock::ClientConcentrationBlock(QList<projects::Project> projects,
                                                   std::vector<DonutSegment> segments,
                                                   DashboardRouteOpener openRoute, QWidget* parent)
    : QWidget(parent)
    , m_projects(std::move(projects))
    , m_openRoute(std::move(openRoute)) {
    setObjectName(QStringLiteral("clientConcentrationBlock"));
    const QWidget* context = parent ? parent : this;
    // Counts from m_projects because the parameter has already been moved from. The pill uses this
    // count, not the number of bars: with seven clients it reads "7 clients" over at most five
    // bars.
    const qsizetype clients = qsizetype(projectsByClient(m_projects).size());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(new CardTitleIcon(QStringLiteral("\u2687"), QColor(0x6C, 0x63, 0xFF), this));
    heading->addWidget(insightText(QStringLiteral("Client concentration"), insightTitleStyle(context), this),
                       1);
    auto* pill = insightText(
        insightPlural(clients, QStringLiteral("client")),
        QStringLiteral("background: #EEF0FF; color: #4B45C6; font-weight: 800; border-radius: 10px;"
                       " padding: 3px 10px;"),
        this);
    pill->setObjectName(QStringLiteral("clientConcentrationPill"));
    heading->addWidget(pill);
    column->addLayout(heading);
    // Zero clients takes the general sentence too; the prompt to add projects depends on the
    // segments being empty, not on this count.
    auto* line =
        insightText(clients == 1 ? QStringLiteral("All filtered projects currently sit with one client.")
                                 : QStringLiteral("Shows where the portfolio is concentrated by client."),
                    insightMutedStyle(context), this);
    line->setObjectName(QStringLiteral("clientConcentrationLine"));
    line->setWordWrap(true);
    column->addWidget(line);
    if (segments.empty()) {
        auto* none = insightText(QStringLiteral("Add projects to populate client concentration."),
                                 insightMutedStyle(context), this);
        none->setObjectName(QStringLiteral("clientConcentrationEmpty"));
        column->addWidget(none);
    }
    // The floor of 1 keeps the division below defined when there are segments but no projects.
    const double inView = std::max<double>(double(m_projects.size()), 1);
    for (size_t i = 0; i < segments.size() && i < 5; ++i) {
        const DonutSegment& segment = segments[i];
        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("clientConcentrationBar"));
        auto* lines = new QVBoxLayout(bar);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(5);
        auto* labels = new QHBoxLayout;
        auto* name = new ElidedLabel(segment.label, bar);
        name->setObjectName(QStringLiteral("clientBarLabel"));
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        name->setStyleSheet(
            QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::bodyText(context).name()));
        labels->addWidget(name, 1);
        // Segment values are doubles, so the count is rounded to a whole number before the plural
        // is chosen: 1.0 gives "1 project".
        auto* count = insightText(
            insightPlural(qint64(std::llround(segment.value)), QStringLiteral("project")),
            QStringLiteral("font-weight: 900; color: %1;").arg(PortalTheme::titleText(context).name()), bar);
        count->setObjectName(QStringLiteral("clientBarCount"));
        labels->addWidget(count);
        lines->addLayout(labels);
        // A client with 3 of 12 projects fills 0.25 of its track. The clamp keeps the bar inside
        // the track if a segment's value exceeds the number of projects or is negative.
        const double fill = std::clamp(segment.value / inView, 0.0, 1.0);
        // Stored in the same pass as the bar, so barFills lines up with barLines.
        m_fills << fill;
        lines->addWidget(new InsightBar(fill, QColor::fromRgba(segment.colour), bar));
        column->addWidget(bar);
    }
    // The same condition guards mouseReleaseEvent and opensBreakdown; keep the three in step so
    // that the hand cursor and link appear just when a click does something.
    if (!m_projects.isEmpty()) {
        setCursor(Qt::PointingHandCursor);
        auto* divider = new QFrame(this);
        divider->setFixedHeight(1);
        divider->setStyleSheet(
            QStringLiteral("background: %1; border: none;").arg(PortalTheme::divider(context).name()));
        column->addWidget(divider);
        // A plain label without a handler of its own: a click on it reaches the card, which opens
        // the breakdown.
        auto* link = insightText(QStringLiteral("View all clients and projects  \u203A"),
                                 QStringLiteral("font-weight: 800; color: %1;")
                                     .arg(PortalTheme::accentText(QColor(0x6C, 0x63, 0xFF), context).name()),
                                 this);
        link->setObjectName(QStringLiteral("clientConcentrationLink"));
        column->addWidget(link);
    }
    column->addStretch(1);
}

QString ClientConcentrationBlock::pillText() const {
    return findChild<QLabel*>(QStringLiteral("clientConcentrationPill"))->text();
}

// Adds the prompt on a second line when the constructor created one.
QString ClientConcentrationBlock::lineText() const {
    const auto* empty = findChild<QLabel*>(QStringLiteral("clientConcentrationEmpty"));
    return findChild<QLabel*>(QStringLiteral("clientConcentrationLine"))->text() +
           (empty ? QLatin1Char('\n') + empty->text() : QString());
}

QStringList ClientConcentrationBlock::barLines() const {
    QStringList lines;
    for (QWidget* bar : findChildren<QWidget*>(QStringLiteral("clientConcentrationBar"))) {
        lines << bar->findChild<ElidedLabel*>(QStringLiteral("clientBarLabel"))->text() +
                     QStringLiteral(": ") + bar->findChild<QLabel*>(QStringLiteral("clientBarCount"))->text();
    }
    return lines;
}

void ClientConcentrationBlock::paintEvent(QPaintEvent*) {
    paintInsightCard(this);
}

// Qt sends the release to the widget that was pressed even if the pointer has left it, so the
// bounds check lets a user cancel by dragging away. Other buttons, and clicks on a card without
// projects, go on to the base class.
void ClientConcentrationBlock::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !m_projects.isEmpty() &&
        rect().contains(event->position().toPoint())) {
        fireAndForget(showClientBreakdownDialog(this, m_projects, m_openRoute));
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

PortfolioInsightPanel::PortfolioInsightPanel(PortfolioInsightInputs inputs, DashboardRouteOpener openRoute,
                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("portfolioInsightPanel"));
    // Under the panel from the start, so that its parts find the theme as they are built.
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    column->addWidget(
        new PanelHeader(QStringLiteral("Portfolio Performance"),
                        QStringLiteral("A visual summary of project status, client concentration and "
                                       "commercial movement."),
                        body));

    // Two populations meet in this panel: the status ring and client card count all the filtered
    // projects, while the value ring and the snapshot use this live summary. Their project counts
    // can therefore differ.
    const CommercialPortfolioSummary live = liveCommercialSummary(inputs.projects, inputs.summary);
    m_rings = new QWidget(body);
    m_rings->setObjectName(QStringLiteral("portfolioInsightRings"));
    auto* rings = new QVBoxLayout(m_rings);
    rings->setContentsMargins(0, 0, 0, 0);
    rings->setSpacing(kGap);
    // The empty braces mean no formatter, so the legend shows plain counts, and nullopt leaves the
    // footer out.
    m_status = new DonutChartBlock(QStringLiteral("Project status"), QString::number(inputs.projects.size()),
                                   QStringLiteral("projects"), statusCountSegments(inputs.projects), {},
                                   std::nullopt, m_rings);
    const Money contract = live.contractSum();
    // The centre shows the compact sum and the footer the exact one, both from the same contract
    // value. In the legend, an amount that Money cannot take from a double is shown as a
    // zero-argument Money.
    m_value = new DonutChartBlock(
        QStringLiteral("Authorised value by status"), compactMoney(contract.toDouble()),
        QStringLiteral("authorised"), valueByStatusSegments(live),
        [](double value) { return moneyExact(Money::fromDouble(value).value_or(Money())); },
        QStringLiteral("Total ") + moneyExact(contract) +
            QStringLiteral(" \u00B7 Pre-start, active and defects projects."),
        m_rings);
    rings->addWidget(m_status);
    // Both rings share one container, so the grid moves them as a single block and they stay
    // stacked at any column count.
    rings->addWidget(m_value);
    m_clients =
        new ClientConcentrationBlock(inputs.projects, clientChartSegments(inputs.projects), openRoute, body);
    // The live flag needs both a statement and a finished load; while loading it is false even if
    // statements are present.
    m_snapshot = new FinancialStatementSnapshot(
        live.summaries, contract.toDouble(), live.approvedMovement().toDouble(),
        live.pendingMovement().toDouble(), live.hasStatements() && !inputs.loading, openRoute, body);
    m_grid = new QGridLayout;
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(kGap);
    column->addLayout(m_grid);

    auto* frame = new PortalPanel(body, QMargins(kInset, kInset, kInset, kInset), false, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Comes last because it needs the grid and all three blocks. m_columns starts at 0, which
    // columnsFor does not return, so this first call is sure to place them.
    arrange();
}

void PortfolioInsightPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

// The frame's 38 pixels come off first, so three columns begin at a panel width of 1358 and two at
// 798. An unchanged count returns early, which makes the call on each resize cheap.
void PortfolioInsightPanel::arrange() {
    const int columns = columnsFor(width() - kFrameRoom);
    if (columns == m_columns) {
        return;
    }
    m_columns = columns;
    QWidget* blocks[] = {m_rings, m_clients, m_snapshot};
    // Taking a block out of the grid leaves the widget and its parent alone; without this step,
    // adding it again would leave its old cell entry behind.
    for (QWidget* block : blocks) {
        m_grid->removeWidget(block);
    }
    // Goes over three columns even when fewer are used: after a change from three to two, the
    // third must drop to stretch 0 or it would still claim width.
    for (int column = 0; column < 3; ++column) {
        m_grid->setColumnStretch(column, column < columns ? 1 : 0);
    }
    for (int i = 0; i < 3; ++i) {
        // With width hints ignored and equal stretches, the columns share the width evenly
        // whatever the cards contain.
        blocks[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Fills row by row: with two columns the rings land at (0, 0), the clients at (0, 1) and
        // the snapshot at (1, 0); with one, they take rows 0, 1 and 2.
        m_grid->addWidget(blocks[i], i / columns, i % columns);
    }
}

} // namespace corvane::dashboard
