/*
 * Builds the icon tile, texts and button once in the constructor; afterwards only the button's
 * state and the layout's direction change. setAction and setBusy each store their value and call
 * refresh, which works out label and enabled state from both, so the two may be called in any
 * order. A resize switches between a row and a stack.
 */
#include "features/reports/presentation/project_reports/report_setup_card.h"

#include "shared/widgets/glyph_pixmap.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace corvane::reports {

ReportSetupCard::ReportSetupCard(Content content, QWidget* parent) : QFrame(parent), m_content(std::move(content)) {
    setObjectName(m_content.objectName);
    setFrameShape(QFrame::StyledPanel);
    auto* tile = new QLabel;
    tile->setObjectName(m_content.objectName + QStringLiteral("Icon"));
    tile->setFixedSize(44, 44);
    tile->setAlignment(Qt::AlignCenter);
    QColor tint = m_content.accent;
    tint.setAlphaF(0.14);
    // HexArgb keeps the 14 % opacity in the style sheet; the default form of name() would drop the
    // alpha and paint the tile in the full accent, hiding the glyph drawn in the same colour.
    tile->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 12px;").arg(tint.name(QColor::HexArgb)));
    tile->setPixmap(glyphPixmap(m_content.glyph, m_content.accent, 22));

    auto* title = new QLabel(m_content.title);
    title->setObjectName(m_content.objectName + QStringLiteral("Title"));
    title->setWordWrap(true);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 2);
    title->setFont(bold);
    auto* description = new QLabel(m_content.description);
    description->setObjectName(m_content.objectName + QStringLiteral("Description"));
    description->setWordWrap(true);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(title);
    texts->addWidget(description);

    m_button = new QPushButton;
    m_button->setObjectName(m_content.objectName + QStringLiteral("Button"));
    m_button->setProperty("buttonKind", QStringLiteral("filled"));
    m_button->setIcon(glyphIcon(QStringLiteral("+"), Qt::white));
    m_button->setCursor(Qt::PointingHandCursor);
    connect(m_button, &QPushButton::clicked, this, [this] {
        // The action is read at click time, so one set or replaced after construction is the one
        // that runs.
        if (m_action && !m_busy) {
            m_action();
        }
    });

    m_layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_layout->setContentsMargins(18, 16, 18, 16);
    m_layout->setSpacing(14);
    m_layout->addWidget(tile, 0, Qt::AlignLeft | Qt::AlignTop);
    m_layout->addLayout(texts, 1);
    m_layout->addWidget(m_button, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Gives the button its first label and leaves it disabled, since no action is set yet.
    refresh();
}

void ReportSetupCard::setAction(std::function<void()> action) {
    m_action = std::move(action);
    refresh();
}

void ReportSetupCard::setBusy(bool busy) {
    m_busy = busy;
    refresh();
}

void ReportSetupCard::refresh() {
    m_button->setText(m_busy ? m_content.busyLabel : m_content.buttonLabel);
    m_button->setEnabled(!m_busy && static_cast<bool>(m_action));
}

void ReportSetupCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The new width decides: 759 stacks the card, 760 puts it in one row.
    const bool oneRow = event->size().width() >= kOneRowWidth;
    const QBoxLayout::Direction direction = oneRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_layout->direction() != direction) {
        m_layout->setDirection(direction);
    }
}

} // namespace corvane::reports
