/*
 * Places the header cells and turns mouse input on them into resize and reorder signals; it
 * changes no column itself. A press on a cell starts its timer, and if the press still holds when
 * the timer fires, the cell asks the header to lift it. From then on the cell forwards its moves
 * and its release to the header. The header owns the drag state (lifted cell, hovered cell, chip),
 * while the cells hold flags for painting. The grip is a child widget that takes its own mouse
 * events, so a resize does not also start a lift.
 */
#include "features/programme/presentation/planner_chart/gantt_grid_header.h"

#include "features/programme/presentation/planner_chart/planner_chart_theme.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace corvane::programme {

namespace theme = chart_theme;

namespace {

// Shared by painting, eliding and the drag chip, so that text is measured in the font it is drawn
// in.
QFont headerCellFont() {
    QFont font;
    font.setPixelSize(12);
    font.setWeight(QFont::Bold);
    return font;
}

// The grip at a cell's right edge: every sideways move while pressed is one resize step.
class HeaderCellGrip : public QWidget {
public:
    HeaderCellGrip(PlannerColumn column, GanttGridHeader* header, QWidget* parent)
        : QWidget(parent), m_column(column), m_header(header) {
        setObjectName(QStringLiteral("programme-header-grip-") + storedName(column));
        setCursor(Qt::SizeHorCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRectF((width() - 2) / 2.0, (height() - 28) / 2.0, 2, 28), theme::rule().darker(115));
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            // Global coordinates are needed because a resize moves the grip under the pointer,
            // which would distort positions local to it.
            m_lastX = event->globalPosition().x();
            m_dragging = true;
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!m_dragging) {
            return;
        }
        const double x = event->globalPosition().x();
        // The step since the last move, not since the press, so a receiver has to add the steps
        // up. Moving from x 500 to 504 and then 503 emits 4 and then -1.
        const double delta = x - m_lastX;
        m_lastX = x;
        if (delta != 0) {
            emit m_header->resizeColumnRequested(m_column, delta);
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_dragging = false; }

private:
    PlannerColumn m_column;
    GanttGridHeader* m_header;
    double m_lastX = 0;
    bool m_dragging = false;
};

} // namespace

GanttGridHeader::GanttGridHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("programme-grid-header"));
    setFixedHeight(int(theme::kHeaderHeight));
}

// Hides every cell and then shows those in the layout. Cells of columns no longer shown are kept
// for reuse, not deleted, so pointers to them stay valid during a drag.
void GanttGridHeader::setColumnLayout(const GanttLayout& layout, bool editable) {
    m_editable = editable;
    for (GanttHeaderCell* cell : std::as_const(m_cells)) {
        cell->hide();
    }
    for (const PlannerColumn column : layout.columns()) {
        // A reference into the hash: a column seen for the first time gets a null slot, which is
        // filled just below. It must not be used after another insert into m_cells.
        GanttHeaderCell*& cell = m_cells[column];
        if (!cell) {
            cell = new GanttHeaderCell(column, this);
        }
        // Rounds both edges instead of the width, so neighbours meet without a gap or overlap.
        // With left 100.4 and width 50.3 the cell spans 100 to 151, and the next one, at 150.7,
        // also starts at 151.
        const int left = int(std::lround(layout.left(column)));
        const int right = int(std::lround(layout.left(column) + layout.width(column)));
        cell->setGeometry(left, 0, right - left, int(theme::kHeaderHeight));
        cell->show();
    }
    // Losing edit rights ends a running drag. m_editable is already false here, so dropLift looks
    // for no target, ignores the position and emits nothing.
    if (!editable && m_lifted) {
        dropLift(QPoint(-1, -1));
    }
}

GanttHeaderCell* GanttGridHeader::cell(PlannerColumn column) const {
    // isHidden is used because isVisible would also be false while the window itself is not on
    // screen.
    GanttHeaderCell* found = m_cells.value(column);
    return found && !found->isHidden() ? found : nullptr;
}

GanttHeaderCell* GanttGridHeader::cellAtGlobal(const QPoint& globalPosition) const {
    for (GanttHeaderCell* candidate : m_cells) {
        // Hidden cells keep their old geometry and could still contain the point, so they are
        // skipped.
        if (!candidate->isHidden() && candidate->rect().contains(candidate->mapFromGlobal(globalPosition))) {
            return candidate;
        }
    }
    return nullptr;
}

void GanttGridHeader::beginLift(GanttHeaderCell* source, const QPoint& globalPosition) {
    m_lifted = source;
    source->setLifted(true);
    // The chip is a child of the window, not of the header, so it is not clipped at the header's
    // edges.
    auto* chip = new QLabel(source->label(), window());
    chip->setObjectName(QStringLiteral("programme-header-drag-chip"));
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    chip->setFont(headerCellFont());
    chip->setContentsMargins(10, 0, 10, 0);
    chip->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 8px; }")
                            .arg(theme::dragChip().name()));
    const int chipWidth = int(std::min<double>(source->width(), theme::kHeaderDragChipMaxWidth));
    chip->setFixedSize(chipWidth, 36);
    // The 20 px are the left and right content margins set above; a 100 px chip has 80 px for
    // text.
    chip->setText(QFontMetrics(chip->font()).elidedText(source->label(), Qt::ElideRight, chipWidth - 20));
    m_chip = chip;
    chip->show();
    chip->raise();
    // Puts the chip under the pointer at once, without waiting for the first move.
    moveLift(globalPosition);
}

void GanttGridHeader::moveLift(const QPoint& globalPosition) {
    if (!m_lifted) {
        return;
    }
    if (m_chip) {
        const QPoint inWindow = m_chip->parentWidget()->mapFromGlobal(globalPosition);
        m_chip->move(inWindow - QPoint(m_chip->width() / 2, m_chip->height() / 2));
    }
    GanttHeaderCell* over = cellAtGlobal(globalPosition);
    // The lifted cell never counts as its own drop target.
    if (over == m_lifted) {
        over = nullptr;
    }
    // Flags change only when the pointer enters another cell, so moves within one cell cause no
    // repaint of it.
    if (over != m_hovered) {
        if (m_hovered) {
            m_hovered->setDropTarget(false);
        }
        m_hovered = over;
        if (over) {
            over->setDropTarget(true);
        }
    }
}

// Ends the drag, and does nothing if none is running. All drag state is cleared before the signal
// goes out, because a connected slot may call setColumnLayout straight away and must not find a
// half-finished drag.
void GanttGridHeader::dropLift(const QPoint& globalPosition) {
    GanttHeaderCell* source = m_lifted;
    if (!source) {
        return;
    }
    GanttHeaderCell* target = m_editable ? cellAtGlobal(globalPosition) : nullptr;
    if (m_hovered) {
        m_hovered->setDropTarget(false);
    }
    m_hovered = nullptr;
    m_lifted = nullptr;
    source->setLifted(false);
    if (m_chip) {
        m_chip->deleteLater();
        m_chip = nullptr;
    }
    if (target && target != source) {
        emit reorderColumnRequested(source->column(), target->column());
    }
}

GanttHeaderCell::GanttHeaderCell(PlannerColumn column, GanttGridHeader* header)
    : QWidget(header), m_column(column), m_header(header), m_grip(new HeaderCellGrip(column, header, this)),
      m_liftTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("programme-header-") + storedName(column));
    m_liftTimer->setSingleShot(true);
    m_liftTimer->setInterval(theme::kHeaderLiftDelayMs);
    connect(m_liftTimer, &QTimer::timeout, this, [this] {
        // Editability is checked again because it can change between the press and the timeout.
        if (m_pressing && m_header->isEditable()) {
            m_header->beginLift(this, m_pressGlobal);
        }
    });
}

QString GanttHeaderCell::label() const {
    return plannerColumnLabel(m_column);
}

QString GanttHeaderCell::shownLabel() const {
    // Room left after the 12 px text inset and the grip, never below zero. A 100 px cell with a 10
    // px grip leaves 78 px. paintEvent uses the same sum for its text box, so change both
    // together.
    const int room = std::max(0, width() - 12 - int(theme::kHeaderGripWidth));
    return QFontMetrics(headerCellFont()).elidedText(label(), Qt::ElideRight, room);
}

void GanttHeaderCell::resizeEvent(QResizeEvent* event) {
    m_grip->setGeometry(width() - int(theme::kHeaderGripWidth), 0, int(theme::kHeaderGripWidth), height());
    QWidget::resizeEvent(event);
}

void GanttHeaderCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(m_lifted ? 0.45 : 1.0);
    painter.fillRect(rect(), theme::headerWorking());
    painter.fillRect(QRect(width() - 1, 0, 1, height()), theme::rule());
    painter.fillRect(QRect(0, height() - 1, width(), 1), theme::rule());
    painter.setFont(headerCellFont());
    painter.setPen(theme::titleText());
    painter.drawText(QRect(12, 0, std::max(0, width() - 12 - int(theme::kHeaderGripWidth)), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, shownLabel());
    if (m_dropTarget) {
        // Back to full opacity, so the outline is not dimmed along with the cell.
        painter.setOpacity(1.0);
        QPen outline(theme::accent(), 2);
        outline.setJoinStyle(Qt::MiterJoin);
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        // Inset by 1 px so the 2 px pen, centred on the path, falls wholly inside the widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void GanttHeaderCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_pressGlobal = event->globalPosition().toPoint();
    m_pressing = true;
    if (m_header->isEditable()) {
        m_liftTimer->start();
    }
}

void GanttHeaderCell::mouseMoveEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    // Once lifted, the cell only passes positions on, and the distance test below no longer
    // applies.
    if (m_header->m_lifted == this) {
        m_header->moveLift(global);
        return;
    }
    // Moving off before the press has lifted the cell is no long press.
    if (m_pressing && (global - m_pressGlobal).manhattanLength() > QApplication::startDragDistance()) {
        cancelPress();
    }
}

void GanttHeaderCell::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    const bool wasLifted = m_header->m_lifted == this;
    // Stops the timer first, so a short click cannot lift the cell after the button is up.
    cancelPress();
    if (wasLifted) {
        m_header->dropLift(global);
    }
}

void GanttHeaderCell::cancelPress() {
    m_pressing = false;
    m_liftTimer->stop();
}

void GanttHeaderCell::setLifted(bool lifted) {
    m_lifted = lifted;
    update();
}

void GanttHeaderCell::setDropTarget(bool target) {
    m_dropTarget = target;
    update();
}

} // namespace corvane::programme
