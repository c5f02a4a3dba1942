/*
 * Shows why access to a workspace has ended and what can be done next: open one of the other
 * workspaces or sign out. The constructor builds the whole panel from `ended` and passes the
 * presses on to the two callbacks; the panel itself changes no workspace or session. Text colours
 * are worked out separately, so that they can be renewed when the palette changes.
 */
#include "features/dashboard/presentation/page/workspace_access_ended_panel.h"

#include "core/theme/portal_theme.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::dashboard {

WorkspaceAccessEndedPanel::WorkspaceAccessEndedPanel(const workspaces::WorkspaceAccessEnded& ended,
                                                     std::function<void(workspaces::Workspace)> onOpen,
                                                     std::function<void()> onSignOut, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardAccessEnded"));
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    // The same amber as the rgba(245, 158, 11) behind the icon; change both together.
    const QColor amber(0xF5, 0x9E, 0x0B);
    auto* tile = new QLabel(inner);
    tile->setFixedSize(42, 42);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QStringLiteral("background: rgba(245, 158, 11, 30); border-radius: 12px;"));
    tile->setPixmap(glyphPixmap(QStringLiteral("\u26A0"), amber, 22));
    row->addWidget(tile, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title = new QLabel(ended.title(), inner);
    m_title->setObjectName(QStringLiteral("dashboardAccessEndedTitle"));
    // Plain text, so that any markup characters in the title show as written.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_advice = new QLabel(ended.advice(), inner);
    m_advice->setObjectName(QStringLiteral("dashboardAccessEndedAdvice"));
    m_advice->setTextFormat(Qt::PlainText);
    m_advice->setWordWrap(true);
    texts->addWidget(m_title);
    texts->addWidget(m_advice);
    row->addLayout(texts, 1);
    column->addLayout(row);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    // One button for each other workspace. They share an object name, and the "workspaceId"
    // property tells them apart.
    for (const workspaces::Workspace& other : ended.otherWorkspaces()) {
        auto* open = new QPushButton(QStringLiteral("Open ") + other.name, inner);
        open->setObjectName(QStringLiteral("dashboardAccessEndedOpen"));
        open->setProperty("workspaceId", other.id);
        open->setProperty("buttonKind", QStringLiteral("filled"));
        // Both are captured by copy: `other` is a loop reference, and each button needs its own
        // `onOpen`. An empty callback makes the press do nothing.
        connect(open, &QPushButton::clicked, this, [onOpen, other] {
            if (onOpen) {
                onOpen(other);
            }
        });
        actions->addWidget(open);
    }
    auto* signOut = new QPushButton(QStringLiteral("Sign out"), inner);
    signOut->setObjectName(QStringLiteral("dashboardAccessEndedSignOut"));
    // With no other workspace to open, signing out is the main action and gets the filled look.
    signOut->setProperty("buttonKind", ended.otherWorkspaces().isEmpty() ? QStringLiteral("filled") : QStringLiteral("outlined"));
    connect(signOut, &QPushButton::clicked, this, [onSignOut = std::move(onSignOut)] {
        if (onSignOut) {
            onSignOut();
        }
    });
    actions->addWidget(signOut);
    actions->addStretch(1);
    column->addLayout(actions);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PortalPanel(inner, QMargins(20, 20, 20, 20), false, this));
    layout->addStretch(1);
    applyColours();
}

// Writes the theme's current colours into the labels' style sheets as fixed values, so they do not
// follow the theme by themselves. Needs both labels to exist, hence the call at the end of the
// constructor.
void WorkspaceAccessEndedPanel::applyColours() {
    m_title->setStyleSheet(QStringLiteral("font-size: 17pt; font-weight: 900; color: %1;").arg(PortalTheme::titleText(this).name()));
    m_advice->setStyleSheet(QStringLiteral("font-weight: 700; color: %1;").arg(PortalTheme::bodyText(this).name()));
}

bool WorkspaceAccessEndedPanel::event(QEvent* event) {
    // Polish comes before the panel is first shown, PaletteChange whenever its palette changes;
    // both renew the fixed colours.
    if (event->type() == QEvent::Polish || event->type() == QEvent::PaletteChange) {
        applyColours();
    }
    return QWidget::event(event);
}

} // namespace corvane::dashboard
