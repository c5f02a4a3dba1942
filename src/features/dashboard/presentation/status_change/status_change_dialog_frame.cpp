#include "features/dashboard/presentation/status_change/status_change_dialog_frame.h"

#include "core/theme/corvane_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::dashboard {

StatusChangeDialogFrame::StatusChangeDialogFrame(QWidget* parent, const QString& objectName, const QString& title,
                                                 int cardWidth, bool closesOnOutsidePress)
    : QDialog(parent ? parent->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog)
    , m_cardWidth(cardWidth)
    , m_closesOnOutsidePress(closesOnOutsidePress) {
    setObjectName(objectName);
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    CorvaneTheme::apply(this, CorvaneTheme::light());

    m_card = new QFrame(this);
    m_card->setObjectName(objectName + QStringLiteral("Card"));
    m_card->setStyleSheet(QStringLiteral("QFrame#%1 { background: #FFFFFF; border-radius: 18px; }").arg(m_card->objectName()));
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(14);
    m_title = new QLabel(title, m_card);
    m_title->setObjectName(objectName + QStringLiteral("Title"));
    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 900; color: #101828;"));
    column->addWidget(m_title);

    m_scroll = new QScrollArea(m_card);
    m_scroll->setObjectName(objectName + QStringLiteral("Scroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_bodyWidget = new QWidget(m_scroll);
    m_bodyWidget->setObjectName(objectName + QStringLiteral("Body"));
    m_bodyWidget->setStyleSheet(QStringLiteral("QWidget#%1 { background: transparent; }").arg(m_bodyWidget->objectName()));
    m_body = new QVBoxLayout(m_bodyWidget);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(12);
    m_scroll->setWidget(m_bodyWidget);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    m_actions = new QHBoxLayout;
    m_actions->setSpacing(8);
    m_actions->addStretch(1);
    column->addLayout(m_actions);
}

void StatusChangeDialogFrame::placeCard() {
    const int cardWidth = std::min(m_cardWidth, std::max(320, width() - 32));
    m_card->setFixedWidth(cardWidth);
    // Sizes count only once the theme's fonts and paddings apply.
    m_card->ensurePolished();
    // The card is as tall as its content would be without scrolling, up to what the window holds.
    const int innerWidth = cardWidth - 48;
    // Measured as if a scroll bar took its share of the width, so that the texts never wrap taller
    // than the room given once a passing scroll bar has gone.
    const int bodyWidth = innerWidth - m_scroll->verticalScrollBar()->sizeHint().width();
    const int bodyHeight = std::max(m_body->hasHeightForWidth() ? m_body->totalHeightForWidth(bodyWidth) : m_body->totalSizeHint().height(),
                                    m_body->totalMinimumSize().height());
    const int titleHeight = m_title->hasHeightForWidth() ? m_title->heightForWidth(innerWidth) : m_title->sizeHint().height();
    const int chrome = 22 + 18 + 14 * 2 + titleHeight + m_actions->sizeHint().height();
    const int cardHeight = std::min(chrome + bodyHeight + 2, std::max(200, height() - 48));
    m_card->setGeometry((width() - cardWidth) / 2, std::max(24, (height() - cardHeight) / 2), cardWidth, cardHeight);
}

void StatusChangeDialogFrame::showEvent(QShowEvent* event) {
    // Over the whole window, so that a press beside the card lands on this dialog.
    if (QWidget* host = parentWidget()) {
        setGeometry(QRect(host->mapToGlobal(QPoint(0, 0)), host->size()));
        m_ground.take(host);
    } else {
        resize(std::max(width(), m_cardWidth + 64), std::max(height(), 760));
    }
    placeCard();
    QDialog::showEvent(event);
    // Again once shown: wrapped texts settle their heights with the final widths.
    QTimer::singleShot(0, this, [this] { placeCard(); });
}

void StatusChangeDialogFrame::resizeEvent(QResizeEvent* event) {
    placeCard();
    QDialog::resizeEvent(event);
}

void StatusChangeDialogFrame::mousePressEvent(QMouseEvent* event) {
    if (m_closesOnOutsidePress && !m_card->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void StatusChangeDialogFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_ground.paint(painter, rect(), QColor(16, 24, 40, 110));
}

} // namespace corvane::dashboard
