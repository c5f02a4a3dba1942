/*
 * Covers a window with a dimmed layer holding one card, and lets a coroutine wait until that layer
 * is gone. The constructor takes over the card, watches the window for resizes and takes the
 * keyboard focus. A press outside the card or Escape leads to dismiss(), which emits the signal
 * closed() waits for and then closes the widget.
 */
#include "features/delay_logs/presentation/correspondence_overlay.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace corvane::delay_logs {

namespace {
constexpr int kOverlayInset = 24;
}

CorrespondenceOverlay::CorrespondenceOverlay(QWidget* window, QWidget* card, QSize size)
    : QWidget(window), m_card(card), m_size(size) {
    setObjectName(QStringLiteral("correspondenceOverlay"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    // Light whatever the window's theme, as the delay workspace under it.
    CorvaneTheme::apply(this, CorvaneTheme::light());
    m_card->setParent(this);
    window->installEventFilter(this);
    place();
    show();
    raise();
    setFocus();
}

// Destruction is connected as well as the signal, so a window that deletes this child without
// dismiss() still releases the waiter. The flag is tested for a dismissal that came before this
// call, whose signal nobody would hear again.
QCoro::Task<void> CorrespondenceOverlay::closed() {
    Completion<void> done;
    QPointer<CorrespondenceOverlay> self(this);
    connect(this, &CorrespondenceOverlay::dismissed, this, [done] { done.setValue(); });
    connect(this, &QObject::destroyed, [done] { done.setValue(); });
    if (m_dismissed) {
        done.setValue();
    }
    co_await done;
}

void CorrespondenceOverlay::dismiss() {
    if (m_dismissed) {
        return;
    }
    // Set before the signal, so a slot that calls dismiss() again returns at once.
    m_dismissed = true;
    emit dismissed();
    close();
}

void CorrespondenceOverlay::place() {
    QWidget* window = parentWidget();
    setGeometry(window->rect());
    // In a window 800 wide, a card asking for 900 gets 752 and starts at x = 24. The floors of 200
    // and 160 win over the inset in a very small window. The width comes first because a wrapping
    // card's height depends on it.
    const int width = std::max(200, std::min(m_size.width(), window->width() - 2 * kOverlayInset));
    const int maxHeight = std::max(160, window->height() - 2 * kOverlayInset);
    int height = m_size.height();
    if (height <= 0) {
        height = m_card->hasHeightForWidth() ? m_card->heightForWidth(width) : m_card->sizeHint().height();
    }
    height = std::min(height, maxHeight);
    m_card->setGeometry((window->width() - width) / 2, (window->height() - height) / 2, width, height);
}

bool CorrespondenceOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void CorrespondenceOverlay::mousePressEvent(QMouseEvent* event) {
    if (!m_card->geometry().contains(event->position().toPoint())) {
        dismiss();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CorrespondenceOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CorrespondenceOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
}

} // namespace corvane::delay_logs
