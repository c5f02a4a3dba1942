/*
 * Lays out and runs the card for a project whose commercial summary holds several named
 * statements. The constructor sets a fixed-width identity block, a thin rule and a scroll area
 * with up to two statement strips side by side, and fitHeight then derives the row's height from
 * them. A resize picks the identity width again and repeats that sum, so width is the input and
 * height the result. Painting puts a status-tinted card behind the children. A press and release
 * on the card, away from the status badge, hands the project to the route opener.
 */
#include "features/dashboard/presentation/portfolio_panel/multi_statement_project_row.h"

#include "features/dashboard/presentation/rows/dashboard_financial_statement_row.h"
#include "features/projects/domain/project_status.h"
#include "shared/badges/project_sector_badge.h"
#include "shared/badges/status_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::dashboard {

namespace {

constexpr int kMultiStatementStripHeight = 86;
constexpr int kMultiStatementWideFrom = 1750;

QColor multiStatementAlpha(QColor colour, double alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

// Mixes the colour with white, opaque, where share is the colour's part. At 0.045 a channel of 0
// becomes 0.955 and a channel of 1 stays 1, so even a dark status colour gives a pale tint.
QColor multiStatementTint(const QColor& colour, double share) {
    return QColor::fromRgbF(float(colour.redF() * share + (1 - share)), float(colour.greenF() * share + (1 - share)),
                            float(colour.blueF() * share + (1 - share)));
}

QLabel* multiStatementLabel(const QString& text, const QString& style, QWidget* parent, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(style);
    return label;
}

} // namespace

DashboardMultiStatementProjectRow::DashboardMultiStatementProjectRow(
    projects::Project project, const commercial::CommercialStatementSummary& summary,
    std::optional<DashboardFeatureProjectRow> featureRow, std::optional<QString> accountManager,
    DashboardRouteOpener openRoute, std::function<void(const projects::Project&)> changeStatus, QWidget* parent)
    : QWidget(parent)
    , m_project(std::move(project))
    , m_openRoute(std::move(openRoute)) {
    setObjectName(QStringLiteral("dashboardMultiStatementProjectRow"));
    setCursor(Qt::PointingHandCursor);
    const QColor colour = QColor::fromRgba(projects::projectStatusColour(m_project.status));
    // Caps the strips at two: 0, 1 and 3 statements give 0, 1 and 2. The comparison is made in
    // size_t and narrowed afterwards, when the value can be no more than 2.
    const int shown = int(std::min<size_t>(2, summary.namedStatements.size()));

    auto* row = new QHBoxLayout(this);
    // The 1-pixel margins leave the painted border uncovered. Left 1, right 8 and the 1-pixel rule
    // make up the 10 subtracted in fitHeight and stripsScroll, and top and bottom make up the 2
    // added to the height, so these numbers change together.
    row->setContentsMargins(1, 1, 8, 1);
    row->setSpacing(0);

    m_left = new QWidget(this);
    m_left->setObjectName(QStringLiteral("dashboardMultiStatementIdentity"));
    auto* identity = new QHBoxLayout(m_left);
    identity->setContentsMargins(16, 12, 16, 12);
    identity->setSpacing(12);
    auto* badge = new ProjectSectorBadge(colour, {.projectName = m_project.projectName, .clientName = m_project.clientName},
                                         42, 10, m_left);
    identity->addWidget(badge, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* name = multiStatementLabel(m_project.projectName,
                                     QStringLiteral("color: #182230; font-weight: 800; font-size: 11pt;"), m_left,
                                     "dashboardMultiStatementName");
    name->setWordWrap(true);
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 4);
    texts->addWidget(name);
    // An absent number becomes empty and a blank one is trimmed to empty, so both read "Job no.
    // TBC", while " 1042 " reads "Job no. 1042".
    const QString job = m_project.jobNumber.value_or(QString()).trimmed();
    texts->addWidget(multiStatementLabel(QStringLiteral("Job no. ") + (job.isEmpty() ? QStringLiteral("TBC") : job),
                                         QStringLiteral("color: #475467; font-weight: 600;"), m_left,
                                         "dashboardMultiStatementJob"));
    auto* address = multiStatementLabel(m_project.siteAddress.value_or(QStringLiteral("No address recorded")),
                                        QStringLiteral("color: #475467;"), m_left, "dashboardMultiStatementAddress");
    address->setWordWrap(false);
    texts->addWidget(address);
    // Stays empty without a changeStatus callback, and the tooltip below then explains the access
    // needed. The lambda holds its own copies of the callback and the project, so it does not
    // depend on the constructor's parameters.
    std::function<void()> onStatusTap;
    if (changeStatus) {
        onStatusTap = [changeStatus, project = m_project] { changeStatus(project); };
    }
    m_statusBadge = new StatusBadge(projects::projectStatusLabel(m_project.status), colour, onStatusTap, m_left);
    m_statusBadge->setToolTip(changeStatus ? QStringLiteral("Change project status")
                                           : QStringLiteral("Admin or Manager access is required to change project status."));
    texts->addWidget(m_statusBadge, 0, Qt::AlignLeft);
    texts->addStretch(1);
    identity->addLayout(texts, 1);
    row->addWidget(m_left);

    auto* rule = new QWidget(this);
    rule->setObjectName(QStringLiteral("dashboardMultiStatementRule"));
    rule->setFixedWidth(1);
    rule->setStyleSheet(QStringLiteral("background: #D7DEE9;"));
    row->addWidget(rule);

    // The statements' figures keep their widths: where the row is too narrow for them they scroll
    // sideways beside the identity, which stays in view.
    m_stripScroll = new QScrollArea(this);
    m_stripScroll->setObjectName(QStringLiteral("dashboardMultiStatementStrips"));
    m_stripScroll->setFrameShape(QFrame::NoFrame);
    // The column stretches to fill the viewport, but not below its minimum size hint; past that
    // point the sideways bar appears. The vertical bar can stay off because fitHeight gives the
    // row the strips' full height.
    m_stripScroll->setWidgetResizable(true);
    m_stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stripScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_stripScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_stripScroll->viewport()->setAutoFillBackground(false);
    auto* stripColumn = new QWidget;
    auto* strips = new QVBoxLayout(stripColumn);
    strips->setContentsMargins(0, 0, 0, 0);
    strips->setSpacing(0);
    for (int index = 0; index < shown; ++index) {
        auto* strip = new DashboardFinancialStatementRow(m_project, summary.namedStatements[size_t(index)], featureRow,
                                                         accountManager, index > 0, stripColumn);
        strip->setFixedHeight(kMultiStatementStripHeight);
        strips->addWidget(strip);
        m_strips.append(strip);
    }
    strips->addStretch(1);
    // The scroll area takes ownership of the column, which was made without a parent. setWidget
    // also turns on the column's background fill, so the fill has to be switched off after this
    // call, not before.
    m_stripScroll->setWidget(stripColumn);
    // The card's tint shows through, as it does behind the identity.
    stripColumn->setAutoFillBackground(false);
    // Room for one strip is kept even when there are no statements: 0 or 1 strip gives 86, 2 give
    // 172.
    m_stripsHeight = std::max(1, shown) * kMultiStatementStripHeight;
    row->addWidget(m_stripScroll, 1);
    // Has to come before fitHeight, which reads this width back through minimumWidth.
    m_left->setFixedWidth(470);
    fitHeight();
}

void DashboardMultiStatementProjectRow::fitHeight() {
    // The strips' height, and the sideways bar's below them while it shows.
    const QWidget* column = m_stripScroll->widget();
    // Width left for the strips. A 1,200-pixel row with a 470-pixel identity leaves 720, so strips
    // that need 800 scroll and the bar's height is added; strips that need 700 do not.
    const int room = width() - m_left->minimumWidth() - 10;
    const bool scrolls = column->minimumSizeHint().width() > room;
    const int bar = scrolls ? m_stripScroll->horizontalScrollBar()->sizeHint().height() : 0;
    setFixedHeight(m_stripsHeight + bar + 2);
}

bool DashboardMultiStatementProjectRow::stripsScroll() const {
    // The same test as in fitHeight; if the two drift apart, the answer no longer matches the
    // height reserved for the bar.
    return m_stripScroll->widget()->minimumSizeHint().width() > width() - m_left->minimumWidth() - 10;
}

int DashboardMultiStatementProjectRow::leftBlockWidth() const {
    return m_left->minimumWidth();
}

void DashboardMultiStatementProjectRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At 1,749 pixels the identity is 470 wide, at 1,750 it is 600. It is set before fitHeight
    // because the room for the strips depends on it. The new height may cause one more resize, but
    // the width is then unchanged, so the result is the same and it settles.
    m_left->setFixedWidth(width() >= kMultiStatementWideFrom ? 600 : 470);
    fitHeight();
}

void DashboardMultiStatementProjectRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromRgba(projects::projectStatusColour(m_project.status));
    QLinearGradient tint(0, 0, width(), 0);
    tint.setColorAt(0, Qt::white);
    tint.setColorAt(1, multiStatementTint(colour, 0.045));
    painter.setPen(QPen(multiStatementAlpha(colour, 0.22), 1));
    painter.setBrush(tint);
    // Half a pixel of inset centres the 1-pixel pen on whole pixels, so the border is not cut off
    // at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

void DashboardMultiStatementProjectRow::mousePressEvent(QMouseEvent* event) {
    // The status badge has a tap of its own, or none at all: it never opens the project.
    const QWidget* under = childAt(event->position().toPoint());
    // childAt returns the deepest child under the pointer, so a hit on something inside the badge
    // has to be recognised through its ancestor.
    const bool onBadge = under && (under == m_statusBadge || m_statusBadge->isAncestorOf(under));
    m_pressed = event->button() == Qt::LeftButton && !onBadge;
}

void DashboardMultiStatementProjectRow::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the row cancels the tap, and so does a press that began on the badge or
    // with another button.
    const bool tapped = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (tapped && m_openRoute) {
        // The project travels as a std::any holding projects::Project; the receiver has to cast to
        // exactly that type.
        m_openRoute(QStringLiteral("/projects/") + m_project.id, std::any(m_project));
    }
}

} // namespace corvane::dashboard
