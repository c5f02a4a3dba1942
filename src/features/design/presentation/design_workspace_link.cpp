/*
 * Draws a card with an icon, two lines of text and a chevron, and runs the callback given to it
 * when the card is activated. The wording is chosen in the constructor and not changed afterwards;
 * the getters read it back from the labels. The mouse and keyboard handlers end in the same
 * callback.
 */
#include "features/design/presentation/design_workspace_link.h"

#include "core/theme/portal_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace corvane::design {

DesignWorkspaceLink::DesignWorkspaceLink(ProcurementRoute route, bool contractorDesign,
                                         std::function<void()> onOpen, QWidget* parent)
    : QFrame(parent)
    , m_onOpen(std::move(onOpen)) {
    setObjectName(QStringLiteral("designWorkspaceLink"));
    setCursor(Qt::PointingHandCursor);
    // Lets the card take focus by Tab as well as by click; without focus, keyPressEvent would get
    // no keys.
    setFocusPolicy(Qt::StrongFocus);
    const bool managed = designManagementApplies(route, contractorDesign);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    auto* icon = new QLabel(QStringLiteral("\u270E"), this);
    icon->setObjectName(QStringLiteral("designWorkspaceLinkIcon"));
    icon->setStyleSheet(QStringLiteral("font-size: 20px; color: #6C63FF;"));
    row->addWidget(icon);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    m_title = new QLabel(managed ? QStringLiteral("Design Management Register")
                                 : QStringLiteral("Procurement route: ") + procurementRouteLabel(route),
                         this);
    m_title->setObjectName(QStringLiteral("designWorkspaceLinkTitle"));
    m_title->setStyleSheet(QStringLiteral("font-weight: 800; font-size: 15px;"));
    m_subtitle = new QLabel(managed ? QStringLiteral("Design team, deliverables, meetings and approvals")
                                    : QStringLiteral("Review route and any retained design records"),
                            this);
    m_subtitle->setObjectName(QStringLiteral("designWorkspaceLinkSubtitle"));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    auto* chevron = new QLabel(QStringLiteral("\u203A"), this);
    chevron->setStyleSheet(QStringLiteral("font-size: 22px;"));
    row->addWidget(chevron);
    const QColor border = PortalTheme::divider(this);
    // The object-name selector keeps the border off the child labels, which are QFrames too.
    setStyleSheet(QStringLiteral("QFrame#designWorkspaceLink { border: 1px solid %1; border-radius: 14px; }")
                      .arg(border.name()));
}

QString DesignWorkspaceLink::title() const {
    return m_title->text();
}

QString DesignWorkspaceLink::subtitle() const {
    return m_subtitle->text();
}

void DesignWorkspaceLink::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // Qt sends the release to the widget that was pressed even after the pointer has left it, so
    // the bounds check lets a user drag off the card to cancel. With an empty callback the click
    // does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onOpen) {
        m_onOpen();
    }
}

void DesignWorkspaceLink::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        m_onOpen) {
        m_onOpen();
        // Skipping the base handler leaves the key accepted, so it does not go on to the parent.
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace corvane::design
