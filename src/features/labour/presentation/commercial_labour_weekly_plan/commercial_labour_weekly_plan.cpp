/*
 * Lays out the weekly plan from figures worked out once in the constructor. A frozen column of
 * roles stands beside a scroll area of weeks; the two are separate widgets, and their rows line up
 * because both use the same row constants, the same scale and the same rounding. The lines of text
 * are drawn by a label that shrinks its font, and clicks travel out through the callbacks in
 * Actions. Model and text scale are not read again afterwards, so a change in either shows in a
 * newly built plan.
 */
#include "features/labour/presentation/commercial_labour_weekly_plan/commercial_labour_weekly_plan.h"

#include "core/theme/text_scale.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::labour {

namespace {

constexpr double kPlanTextSize = 12;
const QColor kPlanText(0x0F, 0x17, 0x2A);
const QColor kPlanMuted(0x47, 0x55, 0x69);
const QColor kPlanHeaderFill(0xF1, 0xF5, 0xF9);
const QColor kPlanBookedAlert(0xBE, 0x12, 0x3C);

// Returns a box without a parent; the layout it is added to takes it over. A width of 0 or less
// leaves the width to that layout.
QFrame* planBox(const QString& objectName, int width, int height, const QColor& fill) {
    auto* box = new QFrame;
    box->setObjectName(objectName);
    if (width > 0) {
        box->setFixedWidth(width);
    }
    box->setFixedHeight(height);
    // QLabel is itself a QFrame, so without the object name in the selector every label inside the
    // box would get these borders too.
    box->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-bottom: 1px solid #E2E8F0; border-right: 1px solid "
                                      "#E2E8F0; }")
                           .arg(objectName, fill.name()));
    return box;
}

// Sizes are pixels at scale 1: the default 12 becomes 18 at a scale of 1.5.
CommercialPlanFitText* planText(const QString& text, double scale, QFont::Weight weight = QFont::Medium,
                                const QColor& colour = kPlanText, double size = kPlanTextSize) {
    return new CommercialPlanFitText(text, size * scale, weight, colour);
}

} // namespace

CommercialPlanFitText::CommercialPlanFitText(const QString& text, double pixelSize, QFont::Weight weight,
                                             const QColor& colour, QWidget* parent)
    : QLabel(text, parent), m_colour(colour) {
    QFont shown = font();
    // A pixel size is set, not a point size, because paintEvent scales pixelSize(); Qt does not
    // accept a size of 0, hence the floor of 1.
    shown.setPixelSize(std::max(1, qRound(pixelSize)));
    shown.setWeight(weight);
    setFont(shown);
    setWordWrap(false);
    setMinimumWidth(0);
    // Ignored makes the layout disregard the text's natural width, so a long line can be squeezed
    // to the column and shrunk when painted.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
}

// Replaces QLabel's own painting. The font is scaled by width over needed width in whole pixels,
// rounding down: a 12 px line that needs 240 px in a width of 180 is drawn at 9 px. The stored
// font stays as it was, so a wider label returns to full size.
void CommercialPlanFitText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont shown = font();
    const int needed = QFontMetrics(shown).horizontalAdvance(text());
    if (needed > width() && needed > 0) {
        shown.setPixelSize(std::max(1, shown.pixelSize() * width() / needed));
    }
    painter.setFont(shown);
    painter.setPen(m_colour);
    painter.drawText(rect(), int(alignment() | Qt::AlignVCenter) | Qt::TextSingleLine, text());
}

CommercialPlanWeekCell::CommercialPlanWeekCell(const CommercialPlanCell& cell, double scale, std::function<void()> open,
                                               QWidget* parent)
    : QFrame(parent), m_open(std::move(open)) {
    setObjectName(cell.key);
    // The height has to be rounded just as in frozenColumn: at a scale of 1.25 both give 205 px.
    setFixedSize(CommercialLabourWeeklyPlan::kWeekWidth, qRound(CommercialLabourWeeklyPlan::kRoleRowHeight * scale));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border-bottom: 1px solid #E2E8F0; border-right: 1px solid #E2E8F0; }")
                      .arg(cell.key));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(2);
    layout->addWidget(planText(cell.operativesLine, scale, QFont::Bold));
    layout->addWidget(planText(cell.daysLine, scale, QFont::Medium, kPlanMuted));
    layout->addWidget(planText(cell.budgetLine, scale));
    layout->addWidget(planText(cell.bookedLine, scale, QFont::Medium, cell.bookedOverPlan ? kPlanBookedAlert : kPlanText));
    layout->addWidget(planText(cell.costLine, scale));
    layout->addWidget(planText(cell.statusLine, scale, QFont::Bold, commercialPlanToneColour(cell.tone)));
    // The stretch takes up spare height, so the six lines stay together at the top.
    layout->addStretch(1);
}

void CommercialPlanWeekCell::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the cell does not count, so dragging off before letting go cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_open) {
        m_open();
    }
    // Runs after the callback, so the callback has to leave this cell alive until it returns.
    QFrame::mouseReleaseEvent(event);
}

double CommercialLabourWeeklyPlan::rowScale() {
    return std::clamp(textScaleFactor(), 1.0, 2.0);
}

// m_figures is filled before the body runs, and frozenColumn and weekArea both read it. Any of the
// callbacks in actions may be left empty, as each is checked before it is called.
CommercialLabourWeeklyPlan::CommercialLabourWeeklyPlan(
    const ProjectLabourModel& model, const QString& statementId, const std::vector<QDate>& weeks,
    const QList<team_sheet::TeamSheetAssignment>& assignments, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_figures(commercialLabourPlanFigures(model, statementId, weeks, assignments))
    , m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("commercialLabourWeeklyPlan"));
    const double scale = rowScale();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    auto* title = new QLabel(QStringLiteral("Commercial weekly labour plan"), this);
    title->setObjectName(QStringLiteral("commercialPlanTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    titleFont.setWeight(QFont::Black);
    title->setFont(titleFont);
    titles->addWidget(title);
    auto* subtitle =
        new QLabel(QStringLiteral("In-house labour · QS allowance, Team Plan allocations and weekly cost position"), this);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto* addRole = new QPushButton(QStringLiteral("Add in-house labour type"), this);
    addRole->setObjectName(QStringLiteral("commercialPlanAddRole"));
    addRole->setProperty("buttonKind", QStringLiteral("text"));
    addRole->setIcon(glyphIcon(QStringLiteral("+"), QColor(0x6C, 0x63, 0xFF)));
    connect(addRole, &QPushButton::clicked, this, [this] {
        if (m_actions.addRole) {
            m_actions.addRole();
        }
    });
    header->addWidget(addRole, 0, Qt::AlignTop);
    layout->addLayout(header);

    auto* table = new QHBoxLayout();
    table->setSpacing(0);
    // The role column stays outside the scroll area, so it remains in view as the weeks move; top
    // alignment on both keeps the rows level.
    table->addWidget(frozenColumn(scale), 0, Qt::AlignTop);
    table->addWidget(weekArea(scale), 1, Qt::AlignTop);
    layout->addLayout(table);
}

// Stacks a heading, one block per role and a total, in the heights that weekArea uses for its grid
// rows.
QWidget* CommercialLabourWeeklyPlan::frozenColumn(double scale) {
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("commercial-labour-frozen-trades"));
    column->setFixedWidth(kFrozenWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const int edgeHeight = qRound(kEdgeRowHeight * scale);

    QFrame* heading = planBox(QStringLiteral("commercialPlanFrozenHeader"), kFrozenWidth, edgeHeight, kPlanHeaderFill);
    auto* headingLayout = new QVBoxLayout(heading);
    headingLayout->setContentsMargins(14, 0, 10, 0);
    headingLayout->addWidget(planText(QStringLiteral("IN-HOUSE LABOUR"), scale, QFont::Black, kPlanMuted));
    layout->addWidget(heading);

    for (const CommercialPlanRole& role : m_figures.roles) {
        QFrame* block = planBox(QStringLiteral("commercial-plan-role-") + role.id, kFrozenWidth,
                                qRound(kRoleRowHeight * scale), QColor(Qt::white));
        auto* blockLayout = new QVBoxLayout(block);
        blockLayout->setContentsMargins(14, 10, 10, 8);
        blockLayout->setSpacing(3);
        blockLayout->addWidget(planText(role.name, scale, QFont::Black, kPlanText, 14));
        blockLayout->addWidget(planText(role.totalBudgetLine, scale));
        blockLayout->addWidget(planText(role.ratesLine, scale, QFont::Medium, kPlanMuted));
        auto* rates = new QPushButton(QStringLiteral("Edit budget rates"), block);
        rates->setObjectName(QStringLiteral("commercialPlanEditRates-") + role.id);
        rates->setProperty("buttonKind", QStringLiteral("text"));
        // The block is white in either portal: the dark theme's pale text-button colour would read as
        // switched off on it.
        rates->setStyleSheet(QStringLiteral("QPushButton { color: #4F46E5; }"));
        // The id is copied into the handler, which runs long after the loop's reference has ended.
        const QString roleId = role.id;
        connect(rates, &QPushButton::clicked, this, [this, roleId] {
            if (m_actions.editRates) {
                m_actions.editRates(roleId);
            }
        });
        blockLayout->addWidget(rates, 0, Qt::AlignLeft);
        blockLayout->addStretch(1);
        layout->addWidget(block);
    }

    QFrame* total = planBox(QStringLiteral("commercialPlanFrozenTotal"), kFrozenWidth, edgeHeight, kPlanHeaderFill);
    auto* totalLayout = new QVBoxLayout(total);
    totalLayout->setContentsMargins(14, 0, 10, 0);
    totalLayout->addWidget(planText(QStringLiteral("BASELINE TOTAL"), scale, QFont::Black));
    layout->addWidget(total);
    return column;
}

QWidget* CommercialLabourWeeklyPlan::weekArea(double scale) {
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("commercial-labour-weeks"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid keeps its own width instead of being fitted to the viewport, which is what makes
    // sideways scrolling possible.
    area->setWidgetResizable(false);

    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("commercialPlanWeekGrid"));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const int edgeHeight = qRound(kEdgeRowHeight * scale);
    // Row 0 holds the headings and roles start at row 1, so with 3 roles the totals land in row 4.
    const int lastRow = int(m_figures.roles.size()) + 1;
    for (std::size_t column = 0; column < m_figures.weeks.size(); ++column) {
        const CommercialPlanWeek& week = m_figures.weeks[column];
        const QString weekKey = labourWeekKey(week.week);
        QFrame* heading = planBox(QStringLiteral("commercial-plan-week-") + weekKey, kWeekWidth, edgeHeight, kPlanHeaderFill);
        auto* headingLayout = new QVBoxLayout(heading);
        headingLayout->setContentsMargins(10, 6, 10, 6);
        headingLayout->setSpacing(0);
        headingLayout->addWidget(planText(week.heading, scale, QFont::Black));
        headingLayout->addWidget(planText(week.year, scale, QFont::Medium, kPlanMuted));
        layout->addWidget(heading, 0, int(column));

        for (std::size_t row = 0; row < m_figures.roles.size(); ++row) {
            const CommercialPlanRole& role = m_figures.roles[row];
            // Relies on each role having one cell per week in the order of m_figures.weeks.
            const CommercialPlanCell& cell = role.cells[column];
            const QString roleId = role.id;
            const QDate cellWeek = cell.week;
            auto* shown = new CommercialPlanWeekCell(cell, scale, [this, roleId, cellWeek] {
                if (m_actions.editWeek) {
                    m_actions.editWeek(roleId, cellWeek);
                }
            });
            layout->addWidget(shown, int(row) + 1, int(column));
        }

        QFrame* total = planBox(QStringLiteral("commercial-plan-total-") + weekKey, kWeekWidth, edgeHeight, kPlanHeaderFill);
        auto* totalLayout = new QVBoxLayout(total);
        totalLayout->setContentsMargins(10, 0, 10, 0);
        totalLayout->addWidget(planText(week.baselineTotalText, scale, QFont::Black));
        layout->addWidget(total, lastRow, int(column));
    }
    // Sized once all cells are in, since the area will not resize the grid itself.
    grid->adjustSize();
    area->setWidget(grid);
    // Each row height is rounded before it is multiplied, to match the rows as built: 3 roles at
    // scale 1 give 2 × 64 + 3 × 164 = 620 px. The scroll bar's height is added so that it does not
    // cover the totals when it appears.
    const int rowsHeight = 2 * edgeHeight + int(m_figures.roles.size()) * qRound(kRoleRowHeight * scale);
    area->setFixedHeight(rowsHeight + area->horizontalScrollBar()->sizeHint().height());
    return area;
}

} // namespace corvane::labour
