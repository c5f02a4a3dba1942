/*
 * Lays a frameless dialog over the whole parent window, with a single panel inside it, so that the
 * shade, a press outside and the panel are all handled by one widget. Showing the sheet, or moving
 * or resizing its window, runs placeOverWindow, which matches the window and takes its picture,
 * and then placePanel. A drag on the handle changes m_share and runs placePanel alone. Accepting
 * and rejecting both end in done, and openCorvaneModalSheet turns the finished signal that follows
 * into the awaited answer before it schedules the sheet for deletion.
 */
#include "shared/widgets/corvane_modal_sheet.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"
#include "core/theme/portal_theme.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

namespace corvane {

namespace {
constexpr int kSheetCornerRadius = 28;
} // namespace

// The grip along the panel's top edge; reports how far the pointer moved while pressed.
class CorvaneModalSheet::DragHandle final : public QWidget {
public:
    DragHandle(std::function<void(int)> moved, std::function<void()> released, QWidget* parent)
        : QWidget(parent), m_moved(std::move(moved)), m_released(std::move(released)) {
        setObjectName(QStringLiteral("corvaneModalSheetHandle"));
        setFixedHeight(20);
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor grip = palette().color(QPalette::WindowText);
        grip.setAlphaF(0.3);
        painter.setBrush(grip);
        painter.drawRoundedRect(QRectF(width() / 2.0 - 20, 8, 40, 4), 2, 2);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Global coordinates are needed because the handle moves with the panel during a drag: a
        // position local to the handle would shift under the pointer each time the panel is placed
        // again.
        m_lastY = event->globalPosition().toPoint().y();
        m_dragging = true;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!m_dragging) {
            return;
        }
        const int y = event->globalPosition().toPoint().y();
        // Only the step since the last event is reported, positive downwards, so the receiver adds
        // the steps up itself.
        m_moved(y - m_lastY);
        m_lastY = y;
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (m_dragging) {
            // Cleared before the callback, which may close the sheet.
            m_dragging = false;
            m_released();
        }
    }

private:
    std::function<void(int)> m_moved;
    std::function<void()> m_released;
    int m_lastY = 0;
    bool m_dragging = false;
};

// The parent is the context's top-level window, so the sheet covers all of it however deep the
// context sits. A null context leaves the sheet without a parent: no theme is taken, no window is
// followed, and placeOverWindow leaves the geometry as it is.
CorvaneModalSheet::CorvaneModalSheet(QWidget* context, CorvaneModalSheetOptions options)
    : QDialog(context ? context->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog),
      m_options(options),
      m_share(options.heightShare) {
    setObjectName(QStringLiteral("corvaneModalSheet"));
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    // The sheet hangs on the window, not on the page that opened it: it takes that page's theme
    // now, so the colours its builder picks and its panel's ground come from the same theme.
    if (context) {
        const CorvaneThemeData theme = PortalTheme::isDark(context) ? CorvaneTheme::dark() : CorvaneTheme::light();
        setPalette(theme.palette);
        CorvaneTheme::apply(this, theme);
    }

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("corvaneModalSheetPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("QFrame#corvaneModalSheetPanel { background-color: palette(window); "
                                          "border-top-left-radius: %1px; border-top-right-radius: %1px; }")
                               .arg(kSheetCornerRadius));
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A placement wins over a drag range: with both set, no handle is built and the panel cannot
    // be dragged.
    if (m_options.placement) {
        m_panel->setStyleSheet(QStringLiteral("QFrame#corvaneModalSheetPanel { background: transparent; }"));
    } else if (m_options.dragRange) {
        layout->addWidget(new DragHandle([this](int pixels) { dragBy(pixels); }, [this] { endDrag(); }, m_panel));
    } else {
        // Without a handle, 28 / 2 = 14 px of empty space stand in for its 20 px.
        layout->addSpacing(kSheetCornerRadius / 2);
    }
    // The header and footer get layouts of their own, so each keeps its place around the scroll
    // area whatever order the setters are called in. An empty one takes no height.
    m_headerSlot = new QVBoxLayout();
    m_headerSlot->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_headerSlot);
    m_scroll = new QScrollArea(m_panel);
    m_scroll->setObjectName(QStringLiteral("corvaneModalSheetScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea#corvaneModalSheetScroll { background: transparent; }"));
    // The stretch gives the scroll area all the height that the header and footer leave.
    layout->addWidget(m_scroll, 1);
    if (m_options.placement) {
        // The content scrolls itself within the place it was given.
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    m_footerSlot = new QVBoxLayout();
    m_footerSlot->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_footerSlot);

    // The sheet follows its window when that is resized or moved.
    if (parentWidget()) {
        parentWidget()->installEventFilter(this);
    }
}

// The slot is passed by reference, so the member itself is updated and the next call knows what to
// remove. The old widget goes through deleteLater, which allows a replacement from one of its own
// handlers. A null widget just empties the slot.
void CorvaneModalSheet::replaceIn(QVBoxLayout* slotLayout, QWidget*& slot, QWidget* widget) {
    if (slot) {
        slot->deleteLater();
    }
    slot = widget;
    if (widget) {
        widget->setParent(m_panel);
        slotLayout->addWidget(widget);
    }
}

void CorvaneModalSheet::setHeader(QWidget* header) { replaceIn(m_headerSlot, m_header, header); }

void CorvaneModalSheet::setFooter(QWidget* footer) { replaceIn(m_footerSlot, m_footer, footer); }

void CorvaneModalSheet::setContent(QWidget* content) {
    content->setAutoFillBackground(false);
    // The scroll area owns its widget and deletes the previous one at once, unlike the header and
    // footer. The content must not be null.
    m_scroll->setWidget(content);
}

void CorvaneModalSheet::done(int result) {
    // Set before QDialog::done emits finished, so handlers of that signal already see isOpen() as
    // false.
    m_open = false;
    QDialog::done(result);
}

void CorvaneModalSheet::placeOverWindow() {
    if (QWidget* host = parentWidget()) {
        // The geometry comes first because placePanel below works from the sheet's new size.
        setGeometry(QRect(host->mapToGlobal(QPoint(0, 0)), host->size()));
        // Where no see-through windows are composed, the sheet's own ground would show black.
        if (!m_options.transparentBarrier) {
            m_behind = host->grab();
        }
    }
    placePanel();
}

void CorvaneModalSheet::placePanel() {
    if (m_options.placement) {
        m_panel->setGeometry(m_options.placement(size()));
        return;
    }
    // The share is taken of the sheet's height, which equals the window's: 0.9 of 800 gives a
    // panel of 720 with its top at 80. The clamp keeps a share outside 0 to 1 from making a
    // negative height or one beyond the sheet.
    const int panelHeight = std::clamp(int(height() * m_share), 0, height());
    m_panel->setGeometry(0, height() - panelHeight, width(), panelHeight);
}

// Moving down is positive and lowers the share: 80 px down in a height of 800 takes 0.9 to 0.8.
// The height check also prevents a division by zero.
void CorvaneModalSheet::dragBy(int pixels) {
    if (!m_options.dragRange || height() <= 0) {
        return;
    }
    // Below the minimum the panel follows the pointer, so the user sees it going.
    m_share = std::clamp(m_share - double(pixels) / height(), 0.0, m_options.dragRange->maximumShare);
    placePanel();
}

void CorvaneModalSheet::endDrag() {
    // The minimum is enforced on release only. With a minimum of 0.5, letting go at 0.49 rejects,
    // while 0.5 or more stays exactly where it was dropped.
    if (m_options.dragRange && m_share < m_options.dragRange->minimumShare) {
        reject();
    }
}

bool CorvaneModalSheet::eventFilter(QObject* watched, QEvent* event) {
    // A hidden sheet needs no update here, since showEvent places it again. The event is only
    // observed and still reaches the window.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Move) && isVisible()) {
        placeOverWindow();
    }
    return QDialog::eventFilter(watched, event);
}

void CorvaneModalSheet::showEvent(QShowEvent* event) {
    placeOverWindow();
    QDialog::showEvent(event);
}

void CorvaneModalSheet::paintEvent(QPaintEvent*) {
    if (m_options.transparentBarrier) {
        return;
    }
    QPainter painter(this);
    // The order matters: the picture of the window first, then the half-opaque shade over it. The
    // panel is a child widget and so is painted after both. Without a parent there is no picture
    // and only the shade is drawn.
    if (!m_behind.isNull()) {
        painter.drawPixmap(0, 0, m_behind);
    }
    painter.fillRect(rect(), QColor(8, 10, 20, 140));
}

void CorvaneModalSheet::mousePressEvent(QMouseEvent* event) {
    // The position and the panel's geometry are both in the sheet's coordinates. Presses that the
    // panel's children leave unhandled arrive here too, and this test keeps them from closing the
    // sheet.
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

QCoro::Task<bool> openCorvaneModalSheet(CorvaneModalSheet* sheet) {
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // sheet is being taken apart when this resumes from there.
    QPointer<CorvaneModalSheet> guard(sheet);
    // Shared and captured by value because destroyed also fires after the deleteLater below, when
    // this coroutine's frame may already be gone.
    auto gone = std::make_shared<bool>(false);
    Completion<bool> closed;
    // Connected before open(), so no way of closing can be missed.
    QObject::connect(sheet, &QDialog::finished, sheet, [closed](int result) { closed.setValue(result == QDialog::Accepted); });
    // A sheet destroyed without finishing, for example together with its window, counts as not
    // accepted, so the caller is not left waiting.
    QObject::connect(sheet, &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue(false);
    });
    sheet->open();
    const bool accepted = co_await closed.taken();
    if (!*gone && guard) {
        // Deleted from the event loop because the sheet may still be inside its own finished
        // signal at this point.
        guard->deleteLater();
    }
    co_return accepted;
}

} // namespace corvane
