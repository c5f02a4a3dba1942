/*
 * Lays a frameless, translucent dialog over the opener's window and centres a card on it. Showing
 * it fits the dialog to the host, hands the host to the ground that paintEvent later draws, and
 * places the card, which each resize places again.
 */
#include "features/dashboard/presentation/finance/finance_dialog_frame.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace corvane::dashboard {

FinanceDialogFrame::FinanceDialogFrame(QSize largest, int margin, QWidget* parent)
    : QDialog(parent ? parent->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog)
    , m_largest(largest)
    , m_margin(margin) {
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("financeDialogCard"));
}

// With a largest size of 1020 × 720 and a margin of 28, a 900 × 600 window gives an 844 × 544 card
// at (28, 28). The floors of 320 and 240 win in tiny windows, where the card may then cut into the
// margin.
void FinanceDialogFrame::placeCard() {
    const int width = std::min(m_largest.width(), std::max(320, this->width() - 2 * m_margin));
    const int height = std::min(m_largest.height(), std::max(240, this->height() - 2 * m_margin));
    m_card->setGeometry((this->width() - width) / 2, std::max(m_margin, (this->height() - height) / 2), width,
                        height);
}

void FinanceDialogFrame::showEvent(QShowEvent* event) {
    // Over the whole window, so that a press beside the card lands here.
    if (QWidget* host = parentWidget()) {
        setGeometry(QRect(host->mapToGlobal(QPoint(0, 0)), host->size()));
        m_ground.take(host);
    } else {
        // With no host, the dialog grows to hold the largest card and its margins: 1020 × 720 with
        // 28 makes 1076 × 776.
        resize(std::max(width(), m_largest.width() + 2 * m_margin),
               std::max(height(), m_largest.height() + 2 * m_margin));
    }
    placeCard();
    QDialog::showEvent(event);
}

void FinanceDialogFrame::resizeEvent(QResizeEvent* event) {
    placeCard();
    QDialog::resizeEvent(event);
}

void FinanceDialogFrame::mousePressEvent(QMouseEvent* event) {
    if (!m_card->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void FinanceDialogFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_ground.paint(painter, rect(), QColor(16, 24, 40, 110));
}

FinanceDialogProjectRow::FinanceDialogProjectRow(QString projectId, const QString& name, QWidget* parent)
    : QWidget(parent)
    , m_projectId(std::move(projectId)) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
}

// The release decides, so dragging off the row before letting go cancels the press.
void FinanceDialogProjectRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit opened(m_projectId);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace corvane::dashboard
