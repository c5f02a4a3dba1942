/*
 * Builds a centred column of icon tile, title, message and optional button, all in the
 * constructor. The title and message get their fonts and colours later, in the event handler,
 * because the theme is looked up from the widget itself and so depends on where it has been
 * placed. A click on the button runs the caller's action.
 */
#include "features/dashboard/presentation/panels/dashboard_empty_state.h"

#include "core/theme/portal_theme.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::dashboard {

DashboardEmptyState::DashboardEmptyState(Fields fields, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardEmptyState"));
    const QColor accent(0x6C, 0x63, 0xFF);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 24, 0, 24);
    auto* block = new QWidget(this);
    block->setMaximumWidth(520);
    // The stretches of 1, 10 and 1 centre the block, and its maximum width caps it. At a width of
    // 1200 its share would be 1000, but it stops at 520 and each side takes about 340; at 480 it
    // gets about 400.
    outer->addStretch(1);
    outer->addWidget(block, 10);
    outer->addStretch(1);

    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* tile = new QLabel(block);
    tile->setObjectName(QStringLiteral("dashboardEmptyStateIcon"));
    tile->setFixedSize(48, 48);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QStringLiteral("background: rgba(108, 99, 255, 30); border-radius: 14px;"));
    tile->setPixmap(glyphPixmap(fields.icon, accent, 24));
    column->addWidget(tile, 0, Qt::AlignHCenter);

    m_title = new QLabel(fields.title, block);
    m_title->setObjectName(QStringLiteral("dashboardEmptyStateTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);

    m_message = new QLabel(block);
    m_message->setObjectName(QStringLiteral("dashboardEmptyStateMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::RichText);
    // Rich text only for the line height; the message itself is escaped.
    m_message->setText(QStringLiteral("<div style=\"line-height: 140%;\">%1</div>").arg(fields.message.toHtmlEscaped()));
    column->addWidget(m_message);

    // With one of the two missing no button is made and m_action stays null. The action is tested
    // here, before it is moved into the handler, which calls it without a test.
    if (fields.actionLabel && fields.onAction) {
        m_action = new QPushButton(glyphIcon(QStringLiteral("+"), Qt::white), *fields.actionLabel, block);
        m_action->setObjectName(QStringLiteral("dashboardEmptyStateAction"));
        m_action->setProperty("buttonKind", QStringLiteral("filled"));
        connect(m_action, &QPushButton::clicked, this, [action = std::move(fields.onAction)] { action(); });
        column->addWidget(m_action, 0, Qt::AlignHCenter);
    }
}

// The colours follow the theme of whatever the block is placed in, once it is placed.
bool DashboardEmptyState::event(QEvent* event) {
    // Polish arrives before the first show, PaletteChange when the palette changes later. The
    // style sheets are set on the labels, not on this widget.
    if (event->type() == QEvent::Polish || event->type() == QEvent::PaletteChange) {
        m_title->setStyleSheet(
            QStringLiteral("font-size: 16pt; font-weight: 900; color: %1;").arg(PortalTheme::titleText(this).name()));
        m_message->setStyleSheet(QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::bodyText(this).name()));
    }
    return QWidget::event(event);
}

} // namespace corvane::dashboard
