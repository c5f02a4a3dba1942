/*
 * Shows a fixed failure message with a retry button inside a PortalPanel. The constructor builds
 * the content, wraps it in the panel and applies the theme colours once; the event handler applies
 * them again when the widget is polished or its palette changes. A click on the button runs the
 * caller's callback, and nothing here changes the panel while the retry runs.
 */
#include "features/dashboard/presentation/panels/dashboard_error.h"

#include "core/theme/portal_theme.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::dashboard {

DashboardError::DashboardError(std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardError"));
    // Made without a parent, as it is passed to the PortalPanel at the end, once its content is
    // complete.
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    const QColor red(0xEF, 0x44, 0x44);
    auto* tile = new QLabel(inner);
    tile->setObjectName(QStringLiteral("dashboardErrorIcon"));
    tile->setFixedSize(42, 42);
    tile->setAlignment(Qt::AlignCenter);
    // This is the glyph's red, 0xEF4444, written as 239, 68, 68 with an alpha of 30 out of 255,
    // about 12%. The two have to be changed together to stay one hue.
    tile->setStyleSheet(QStringLiteral("background: rgba(239, 68, 68, 30); border-radius: 12px;"));
    // A cloud crossed out: the connection, not the data, is what failed.
    tile->setPixmap(glyphPixmap(QStringLiteral("\u2601"), red, 22));
    row->addWidget(tile, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title = new QLabel(QStringLiteral("The dashboard could not be loaded"), inner);
    m_title->setObjectName(QStringLiteral("dashboardErrorTitle"));
    m_title->setWordWrap(true);
    m_message = new QLabel(QStringLiteral("Check the connection and try again. No project information has been changed."), inner);
    m_message->setObjectName(QStringLiteral("dashboardErrorMessage"));
    m_message->setWordWrap(true);
    texts->addWidget(m_title);
    texts->addWidget(m_message);
    row->addLayout(texts, 1);
    column->addLayout(row);

    auto* retry = new QPushButton(glyphIcon(QStringLiteral("\u21BB"), Qt::white), QStringLiteral("Try again"), inner);
    retry->setObjectName(QStringLiteral("dashboardErrorRetry"));
    retry->setProperty("buttonKind", QStringLiteral("filled"));
    // The callback is tested at the click, so with an empty one the button is still shown and does
    // nothing.
    connect(retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
        if (onRetry) {
            onRetry();
        }
    });
    column->addWidget(retry, 0, Qt::AlignLeft);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PortalPanel(inner, QMargins(20, 20, 20, 20), false, this));
    applyColours();
}

// Reads the theme through this widget and writes it into the labels' style sheets, so a theme
// change reaches them only when this runs again. Both labels must exist before the first call.
// QColor::name() gives "#rrggbb", so any alpha in a theme colour is dropped.
void DashboardError::applyColours() {
    m_title->setStyleSheet(QStringLiteral("font-size: 17pt; font-weight: 900; color: %1;").arg(PortalTheme::titleText(this).name()));
    m_message->setStyleSheet(QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::bodyText(this).name()));
}

// The colours follow the theme of whatever the panel is placed in, once it is placed.
bool DashboardError::event(QEvent* event) {
    if (event->type() == QEvent::Polish || event->type() == QEvent::PaletteChange) {
        applyColours();
    }
    return QWidget::event(event);
}

} // namespace corvane::dashboard
