/*
 * Covers the host window with a shaded, frameless modal dialog and keeps a centred panel inside it
 * for derived dialogs to fill. The geometry follows the host when the dialog is constructed and
 * again when it is shown, and placePanel() runs after every size change. showOverlayDialog() opens
 * such a dialog and turns its closing or deletion into one awaited result.
 */
#include "features/preconstruction/presentation/bid_approval_notifications/notification_overlay_dialog.h"

#include "core/async/completion.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace corvane::preconstruction {

NotificationOverlayDialog::NotificationOverlayDialog(QWidget* host, QSize maximum, int margin)
    : QDialog(host ? host->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog)
    , m_host(host ? host->window() : nullptr)
    , m_maximum(maximum)
    , m_margin(margin)
    , m_panel(new QFrame(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    if (m_host) {
        setGeometry(m_host->geometry());
    } else {
        resize(m_maximum + QSize(2 * margin, 2 * margin));
    }
    placePanel();
}

int NotificationOverlayDialog::hostWidth() const { return m_host ? m_host->width() : width(); }

// With a maximum of 940 x 780, a margin of 20 and a 1280 x 800 window, the panel becomes 940 x 760
// at (170, 20). The lower bound of 0 covers windows narrower than both margins.
void NotificationOverlayDialog::placePanel() {
    const int width = std::max(0, std::min(m_maximum.width(), this->width() - 2 * m_margin));
    const int height = std::max(0, std::min(m_maximum.height(), this->height() - 2 * m_margin));
    m_panel->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void NotificationOverlayDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_ground.paint(painter, rect(), QColor(8, 10, 20, 150));
}

void NotificationOverlayDialog::mousePressEvent(QMouseEvent* event) {
    // A press that a child of the panel ignores travels up to the dialog too, so its position must
    // be tested before closing.
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void NotificationOverlayDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placePanel();
}

void NotificationOverlayDialog::showEvent(QShowEvent* event) {
    if (m_host) {
        setGeometry(m_host->geometry());
        m_ground.take(m_host);
    }
    placePanel();
    QDialog::showEvent(event);
}

QCoro::Task<int> showOverlayDialog(NotificationOverlayDialog* dialog) {
    Completion<int> closed;
    // Queued: the waiter may delete the dialog, which must not happen inside the press that closed it.
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int result) { closed.setValue(result); },
                     Qt::QueuedConnection);
    // If the dialog is deleted before the queued call above arrives, that call is dropped with its
    // receiver, and this one reports Rejected. The zero timer resumes the waiter from the event
    // loop instead of from inside the destructor.
    QObject::connect(dialog, &QObject::destroyed, [closed] {
        QTimer::singleShot(0, [closed] { closed.setValue(int(QDialog::Rejected)); });
    });
    dialog->open();
    co_return co_await closed;
}

} // namespace corvane::preconstruction
