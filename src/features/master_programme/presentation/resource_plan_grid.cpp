/*
 * Paints the weekly plan and turns mouse positions back into cells. setInputs() is the way in: it
 * fills the model, which works out each cell's state once, then sizes the widget and rebuilds the
 * row buttons from it. Painting, hovering, clicking and tool tips read those stored results, and
 * cellRect() and cellAt() share one set of size constants so that what is drawn and what is hit
 * agree. User actions leave as signals carrying row and week indexes.
 */
#include "features/master_programme/presentation/resource_plan_grid.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QToolTip>

namespace corvane::master_programme {

namespace {

const QColor kGridBorder = QColor::fromRgba(0xFFD7DEE9);
const QColor kGridTitle(0x0F, 0x17, 0x2A);
const QColor kGridBody(0x47, 0x55, 0x69);

// Takes a packed 0xAARRGGBB colour and replaces its alpha with the given share, so the alpha in
// the input has no effect. An opacity of 0.12 ends up near 31 of 255.
QColor withOpacity(quint32 colour, double opacity) {
    QColor c = QColor::fromRgba(colour);
    c.setAlphaF(opacity);
    return c;
}

const QString kDisabledTip = QStringLiteral("Admin or Manager access is required");

} // namespace

ResourcePlanModel::ResourcePlanModel(QObject* parent) : QAbstractTableModel(parent) {}

// Works out the cell states up front, because painting and every mouse move ask for them. This
// happens inside the reset, so an attached view cannot read new loads beside old states. m_states
// gets one list per person, with one state for each of that person's weeks.
void ResourcePlanModel::setLoads(QList<ResourcePersonLoad> loads, QList<QDate> weeks) {
    beginResetModel();
    m_loads = std::move(loads);
    m_weeks = std::move(weeks);
    m_states.clear();
    for (const ResourcePersonLoad& person : m_loads) {
        QList<ResourceCellState> states;
        for (const ResourceWeekLoad& week : person.weeks) {
            states.append(resourceCellState(week));
        }
        m_states.append(states);
    }
    endResetModel();
}

// value() returns a default-made state when either index is out of range. A person with fewer
// weeks than the header has columns is therefore painted with default cells instead of reading
// past the list.
ResourceCellState ResourcePlanModel::cellState(int person, int week) const {
    return m_states.value(person).value(week);
}

int ResourcePlanModel::rowCount(const QModelIndex& parent) const {
    // A table has no children below its cells, so Qt expects zero for any valid parent.
    return parent.isValid() ? 0 : static_cast<int>(m_loads.size());
}

int ResourcePlanModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_weeks.size());
}

QVariant ResourcePlanModel::data(const QModelIndex& index, int role) const {
    // The column is checked against this person's own weeks and not against the header, since the
    // two lists are supplied separately and may differ in length.
    if (!index.isValid() || index.row() >= m_loads.size() || index.column() >= m_loads[index.row()].weeks.size()) {
        return {};
    }
    const ResourceCellState state = cellState(index.row(), index.column());
    const ResourceWeekLoad& week = m_loads[index.row()].weeks[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return state.label;
    case Qt::ToolTipRole:
        return resourceCellToolTip(week);
    case ColourRole:
        // This is the packed colour number and not a QColor, so a reader has to unpack it with
        // QColor::fromRgba().
        return QVariant::fromValue(state.colour);
    case TappableRole:
        return state.tappable;
    case PointSizeRole:
        return state.pointSize;
    case KeyRole:
        // The date here comes from the person's week, while elementRect() and elementAt() take it
        // from the header's week list. The keys match as long as both lists hold the same dates in
        // the same order.
        return ResourcePlanGrid::cellKey(m_loads[index.row()].name, week.weekStart);
    default:
        return {};
    }
}

ResourcePlanGrid::ResourcePlanGrid(QWidget* parent) : QWidget(parent), m_model(new ResourcePlanModel(this)) {
    setObjectName(QStringLiteral("resource-plan-grid"));
    // Without tracking, move events arrive only while a button is held, and the hand cursor would
    // not appear on plain hovering.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QString ResourcePlanGrid::cellKey(const QString& person, const QDate& week) {
    return QStringLiteral("resource-cell-") + person + QLatin1Char('-') + week.toString(QStringLiteral("yyyy-MM-dd"));
}

// The order matters: the size and the buttons are both derived from the model, and the buttons
// also read m_mayManage, so those two are set first. The closing update() is needed because new
// loads with the same number of people and weeks leave the size unchanged, and the resize alone
// would then cause no repaint.
void ResourcePlanGrid::setInputs(QList<ResourcePersonLoad> loads, QList<QDate> weeks, bool mayManage) {
    m_mayManage = mayManage;
    m_model->setLoads(std::move(loads), std::move(weeks));
    setFixedSize(sizeHint());
    rebuildButtons();
    update();
}

QSize ResourcePlanGrid::sizeHint() const {
    // Five people over twelve weeks give 300 + 78 × 12 = 1236 wide and 54 + 62 × 5 = 364 high.
    return QSize(kPersonWidth + kCellWidth * static_cast<int>(m_model->weeks().size()),
                 kHeaderHeight + kRowHeight * m_model->rowCount());
}

// Replaces the whole set of row buttons. The old ones are deleted later, not at once, since this
// may run as a result of a click on one of them. Until then they are still children of the grid,
// so they are hidden, and their names are cleared to stop findChild() from returning a dying
// button in place of its successor.
void ResourcePlanGrid::rebuildButtons() {
    for (const QPointer<QToolButton>& button : m_buttons) {
        if (button) {
            button->setObjectName(QString());
            button->hide();
            button->deleteLater();
        }
    }
    m_buttons.clear();
    for (int i = 0; i < m_model->rowCount(); ++i) {
        const QString name = m_model->loads()[i].name;
        // The unassigned row stands for no real person, so its buttons stay disabled whatever the
        // user's rights.
        const bool enabled = m_mayManage && name != kUnassignedPersonName;
        // Centres a 30 px button in the 62 px row: 16 px above and below, so row 0 starts at 54 +
        // 16 = 70 and row 2 at 54 + 124 + 16 = 194.
        const int top = kHeaderHeight + i * kRowHeight + (kRowHeight - 30) / 2;
        const struct {
            QString objectName;
            QString glyph;
            QString colour;
            QString tip;
            // The two buttons start at 224 and 260, which leaves 6 px between them and 10 px
            // before the first week cell at 300.
            int left;
        } specs[] = {
            {QStringLiteral("resource-leave-") + name, QStringLiteral("⛱"), QStringLiteral("#B45309"),
             QStringLiteral("Manage annual leave for ") + name, kPersonWidth - 76},
            {QStringLiteral("resource-allocate-") + name, QStringLiteral("⊕"), QStringLiteral("#6C63FF"),
             QStringLiteral("Allocate a project to ") + name, kPersonWidth - 40},
        };
        for (const auto& spec : specs) {
            auto* button = new QToolButton(this);
            button->setObjectName(spec.objectName);
            button->setText(spec.glyph);
            button->setAutoRaise(true);
            button->setGeometry(spec.left, top, 30, 30);
            button->setCursor(Qt::PointingHandCursor);
            button->setEnabled(enabled);
            button->setToolTip(enabled ? spec.tip : kDisabledTip);
            button->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 17px; border: none; border-radius: 8px; }"
                                                 "QToolButton:hover { background: #F1F5F9; } QToolButton:disabled { color: #CBD5E1; }")
                                      .arg(spec.colour));
            const bool leave = spec.objectName.startsWith(QStringLiteral("resource-leave-"));
            // Only the row index and the flag are captured, because the spec array ends with this
            // loop pass. The index stays right since every setInputs() call replaces the buttons
            // together with the loads.
            connect(button, &QToolButton::clicked, this, [this, i, leave] {
                if (leave) {
                    emit manageLeaveRequested(i);
                } else {
                    emit allocateRequested(i);
                }
            });
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            button->show();
            m_buttons.append(button);
        }
    }
}

// Finds the button by its object name, so the result is null when no row has that person. It
// should not be kept across setInputs(), which replaces the buttons.
QToolButton* ResourcePlanGrid::leaveButton(const QString& person) const {
    return findChild<QToolButton*>(QStringLiteral("resource-leave-") + person);
}

QToolButton* ResourcePlanGrid::allocateButton(const QString& person) const {
    return findChild<QToolButton*>(QStringLiteral("resource-allocate-") + person);
}

// Person 1, week 2 gives x = 300 + 2 × 78 = 456 and y = 54 + 62 = 116, in widget coordinates.
// cellAt() is the reverse and has to change along with it.
QRectF ResourcePlanGrid::cellRect(int person, int week) const {
    return QRectF(kPersonWidth + week * kCellWidth, kHeaderHeight + person * kRowHeight, kCellWidth, kRowHeight);
}

// Builds each cell's key and compares it with the wanted one. Splitting the key instead would be
// ambiguous, because a person's name may itself contain a hyphen. An unknown key gives no
// rectangle.
std::optional<QRectF> ResourcePlanGrid::elementRect(const QString& key) const {
    for (int p = 0; p < m_model->rowCount(); ++p) {
        for (int w = 0; w < m_model->columnCount(); ++w) {
            if (cellKey(m_model->loads()[p].name, m_model->weeks()[w]) == key) {
                return cellRect(p, w);
            }
        }
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> ResourcePlanGrid::cellAt(const QPointF& point) const {
    // This test has to come before the division. The cast to int rounds towards zero, so a point
    // just left of the cells, at -0.5 of a cell, would otherwise count as week 0.
    if (point.x() < kPersonWidth || point.y() < kHeaderHeight) {
        return std::nullopt;
    }
    // A point at (460, 120) gives 160 / 78 = 2 for the week and 66 / 62 = 1 for the person. A
    // point on a shared edge belongs to the later cell.
    const int week = static_cast<int>((point.x() - kPersonWidth) / kCellWidth);
    const int person = static_cast<int>((point.y() - kHeaderHeight) / kRowHeight);
    if (week >= m_model->columnCount() || person >= m_model->rowCount()) {
        return std::nullopt;
    }
    return std::make_pair(person, week);
}

// Gives an empty string over the header, the person column or anything beyond the last row or
// week.
QString ResourcePlanGrid::elementAt(const QPointF& point) const {
    const auto cell = cellAt(point);
    return cell ? cellKey(m_model->loads()[cell->first].name, m_model->weeks()[cell->second]) : QString();
}

void ResourcePlanGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    QFont bold = font();
    bold.setBold(true);
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.9);

    // Week header.
    painter.fillRect(QRectF(0, 0, width(), kHeaderHeight), QColor(0xF8, 0xFA, 0xFC));
    painter.setPen(kGridBody);
    painter.setFont(bold);
    painter.drawText(QRectF(16, 0, kPersonWidth - 16, kHeaderHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Person / weekly project count"));
    for (int w = 0; w < m_model->columnCount(); ++w) {
        const QRectF cell(kPersonWidth + w * kCellWidth, 0, kCellWidth, kHeaderHeight);
        painter.setPen(kGridBorder);
        // The half-pixel inset puts the 1 px pen in the middle of a pixel row. Antialiasing would
        // otherwise spread the line over two rows and blur it.
        painter.drawRect(cell.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setPen(kGridBody);
        painter.drawText(cell, Qt::AlignCenter, m_model->weeks()[w].toString(QStringLiteral("dd MMM")));
    }

    for (int p = 0; p < m_model->rowCount(); ++p) {
        const ResourcePersonLoad& person = m_model->loads()[p];
        const double top = kHeaderHeight + p * kRowHeight;
        painter.setPen(kGridBorder);
        painter.drawLine(QPointF(0, top + 0.5), QPointF(width(), top + 0.5));
        // Person icon.
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(kResourcePurple, 0.12));
        painter.drawEllipse(QRectF(14, top + 15, 32, 32));
        painter.setBrush(QColor::fromRgba(kResourcePurple));
        painter.drawEllipse(QRectF(25, top + 21, 10, 10));
        // Qt measures these angles in sixteenths of a degree, so 180 * 16 is a half circle. Only
        // the upper half of the ellipse is drawn, as shoulders under the head.
        painter.drawChord(QRectF(21, top + 32, 18, 14), 0, 180 * 16);
        // Name and summary.
        const double textWidth = kPersonWidth - 56 - 80;
        painter.setFont(bold);
        painter.setPen(kGridTitle);
        painter.drawText(QRectF(56, top + 6, textWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(bold).elidedText(person.name, Qt::ElideRight, static_cast<int>(textWidth)));
        // The summary may take two lines under the name.
        const bool available = resourcePeak(person) == 0;
        painter.setFont(small);
        painter.setPen(available ? QColor::fromRgba(kResourceGreen) : kGridBody);
        painter.drawText(QRectF(56, top + 28, textWidth, 30), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         resourcePeakLine(person));
        for (int w = 0; w < m_model->columnCount(); ++w) {
            const QRectF cell = cellRect(p, w);
            painter.setBrush(Qt::white);
            painter.setPen(kGridBorder);
            painter.drawRect(cell.adjusted(0.5, 0.5, -0.5, -0.5));
            const ResourceCellState state = m_model->cellState(p, w);
            // The offsets are half of the 38 × 34 chip, which centres it in the cell. Its fill,
            // border and label all use the state's one colour at different strengths.
            const QRectF chip(cell.center().x() - 19, cell.center().y() - 17, 38, 34);
            painter.setBrush(withOpacity(state.colour, state.fillOpacity));
            painter.setPen(QPen(withOpacity(state.colour, state.borderOpacity), 1));
            painter.drawRoundedRect(chip, 9, 9);
            // The font is made anew for each cell because the point size is part of the cell's
            // state.
            QFont heavy = font();
            heavy.setPointSize(state.pointSize);
            heavy.setWeight(QFont::Black);
            painter.setFont(heavy);
            painter.setPen(QColor::fromRgba(state.colour));
            painter.drawText(chip, Qt::AlignCenter, state.label);
        }
    }
}

void ResourcePlanGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Cells that are not tappable fall through to the base class, as do clicks outside the
        // cells. The cell under the release point decides, and the indexes sent are the model's
        // row and column.
        if (const auto cell = cellAt(event->position()); cell && m_model->cellState(cell->first, cell->second).tappable) {
            emit weekSelected(cell->first, cell->second);
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void ResourcePlanGrid::mouseMoveEvent(QMouseEvent* event) {
    const auto cell = cellAt(event->position());
    setCursor(cell && m_model->cellState(cell->first, cell->second).tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

bool ResourcePlanGrid::event(QEvent* event) {
    // The cells are painted and have no widgets of their own to hold a tip, so the text is looked
    // up by position. Outside the cells a tip still open from an earlier cell is hidden. Returning
    // true tells Qt that the event is dealt with.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto cell = cellAt(help->pos())) {
            QToolTip::showText(help->globalPos(), m_model->data(m_model->index(cell->first, cell->second), Qt::ToolTipRole).toString(), this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace corvane::master_programme
