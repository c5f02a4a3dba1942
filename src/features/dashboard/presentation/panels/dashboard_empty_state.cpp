#include "features/dashboard/presentation/panels/dashboard_empty_state.h"

#include "core/theme/portal_theme.h"
#include "shared/widgets/glyph_pixmap.h"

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

    auto* title = new QLabel(fields.title, block);
    title->setObjectName(QStringLiteral("dashboardEmptyStateTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: 900; color: %1;").arg(PortalTheme::titleText(this).name()));
    column->addWidget(title);

    auto* message = new QLabel(block);
    message->setObjectName(QStringLiteral("dashboardEmptyStateMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setTextFormat(Qt::RichText);
    // Rich text only for the line height; the message itself is escaped.
    message->setText(QStringLiteral("<div style=\"line-height: 140%;\">%1</div>").arg(fields.message.toHtmlEscaped()));
    message->setStyleSheet(QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::bodyText(this).name()));
    column->addWidget(message);

    if (fields.actionLabel && fields.onAction) {
        m_action = new QPushButton(glyphIcon(QStringLiteral("+"), Qt::white), *fields.actionLabel, block);
        m_action->setObjectName(QStringLiteral("dashboardEmptyStateAction"));
        m_action->setProperty("buttonKind", QStringLiteral("filled"));
        connect(m_action, &QPushButton::clicked, this, [action = std::move(fields.onAction)] { action(); });
        column->addWidget(m_action, 0, Qt::AlignHCenter);
    }
}

} // namespace corvane::dashboard
