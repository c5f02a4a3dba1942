/*
 * Builds the controls in the dashboard's header: a wrapping strip of navigation buttons, a
 * settings button with a popup menu, and the button that adds a project. The strip can swap its
 * first button for an inbox widget, the settings button passes menu choices on as signals, and the
 * add button switches between idle and opening. The strip and the add button each keep their look
 * in applyLook(), which can be run again whenever something else has restyled them.
 */
#include "features/dashboard/presentation/page/dashboard_header.h"

#include "core/theme/portal_theme.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/progress_ring.h"
#include "shared/widgets/tab_order.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>

namespace corvane::dashboard {

namespace {

const QColor kDashboardHeaderAccent(0x6C, 0x63, 0xFF);

} // namespace

// The layout has to be installed before the first addButton(), which appends to layout(). The
// order of the calls is the order on screen, and "&&" in a text is drawn as one "&".
DashboardNavigationBar::DashboardNavigationBar(QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("dashboardNavigationBar"));
    auto* flow = new FlowLayout(this, 2);
    flow->setContentsMargins(4, 4, 4, 4);
    m_notifications = addButton(QStringLiteral("\u266A"), QStringLiteral("Notifications"), QStringLiteral("dashboardNotifications"));
    m_portfolioReview = addButton(QStringLiteral("\u2611"), QStringLiteral("Portfolio Review && Actions"),
                                  QStringLiteral("dashboardPortfolioReview"));
    m_masterProgramme = addButton(QStringLiteral("\u2261"), QStringLiteral("Master Programme"), QStringLiteral("dashboardMasterProgramme"));
    m_teamPlan = addButton(QStringLiteral("\u25A6"), QStringLiteral("Team Plan"), QStringLiteral("dashboardTeamPlan"));
    m_teamAccess = addButton(QStringLiteral("\u263A"), QStringLiteral("Team Access"), QStringLiteral("dashboardTeamAccess"));
    applyLook();
}

// Setting the style sheet in applyLook() can itself raise a palette change; without the flag the
// two would call each other again and again. The base class gets the event in either case.
void DashboardNavigationBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && !m_applyingLook) {
        applyLook();
    }
    QFrame::changeEvent(event);
}

void DashboardNavigationBar::applyLook() {
    m_applyingLook = true;
    // A fixed height is a minimum and a maximum in one, so both are undone; otherwise the strip
    // couldn't grow when its buttons wrap to a second row.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    // The colours are read anew on each call, which is how a theme change reaches the strip.
    // name() gives "#rrggbb", so any transparency in a theme colour is dropped.
    setStyleSheet(QStringLiteral(
                      "QFrame#dashboardNavigationBar { background: %1; border: 1px solid %2; border-radius: 14px; }"
                      "QFrame#dashboardNavigationBar QPushButton { border: none; background: transparent; min-height: 38px; "
                      "padding: 0px 12px; border-radius: 10px; font-size: 12pt; font-weight: 600; color: %3; }"
                      "QFrame#dashboardNavigationBar QPushButton:hover, QFrame#dashboardNavigationBar QPushButton:focus "
                      "{ background: %4; }"
                      "QFrame#dashboardNavigationBar QPushButton:disabled { color: %5; }")
                      .arg(PortalTheme::panelBackground(this).name(), PortalTheme::divider(this).name(),
                           PortalTheme::titleText(this).name(), PortalTheme::hoverSurface(this).name(),
                           PortalTheme::mutedText(this).name()));
    // Lowered after the style sheet is set, so that palette events sent during that call are still
    // ignored.
    m_applyingLook = false;
}

// Passing the inbox already held does nothing, which keeps it from being deleted and then inserted
// again. The same goes for null when there is none.
void DashboardNavigationBar::setInbox(QWidget* inbox) {
    if (inbox == m_inbox) {
        return;
    }
    if (m_inbox) {
        // Taken out of the layout and hidden at once, because the deletion waits for the event
        // loop and the old inbox would hold its place until then.
        layout()->removeWidget(m_inbox);
        m_inbox->hide();
        // It may be the sender of what led here.
        m_inbox->deleteLater();
    }
    m_inbox = inbox;
    if (inbox) {
        // The cast holds because the constructor installs a FlowLayout. show() is needed since a
        // child added to a parent that is already visible stays hidden until told otherwise.
        static_cast<FlowLayout*>(layout())->insertWidget(0, inbox);
        inbox->show();
        // Tab follows the bar as it reads: the inbox, made last, stands first, where the plain
        // button it replaces stands.
        setTabOrderAsShown({m_notifications, inbox, m_portfolioReview, m_masterProgramme, m_teamPlan, m_teamAccess});
    }
    // Hidden rather than removed, so the button keeps its place in the layout and comes back when
    // the inbox is set to none.
    m_notifications->setVisible(!inbox);
}

QPushButton* DashboardNavigationBar::addButton(const QString& glyph, const QString& text, const QString& objectName) {
    auto* button = new QPushButton(glyphIcon(glyph, kDashboardHeaderAccent), text, this);
    button->setObjectName(objectName);
    // "&" stands for itself, not for a shortcut letter.
    button->setAccessibleName(QString(text).replace(QStringLiteral("&&"), QStringLiteral("&")));
    button->setIconSize(QSize(17, 17));
    button->setCursor(Qt::PointingHandCursor);
    layout()->addWidget(button);
    return button;
}

DashboardSettingsMenu::DashboardSettingsMenu(QWidget* parent)
    : QPushButton(parent) {
    setObjectName(QStringLiteral("dashboardSettingsMenu"));
    setProperty("buttonKind", QStringLiteral("outlined"));
    setIcon(glyphIcon(QStringLiteral("\u2699"), kDashboardHeaderAccent));
    setIconSize(QSize(18, 18));
    setToolTip(QStringLiteral("Settings and log out"));
    setAccessibleName(QStringLiteral("Settings and log out"));
    setFixedSize(42, 42);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("dashboardSettingsMenuPopup"));
    QAction* settings = m_menu->addAction(glyphIcon(QStringLiteral("\u2630"), kDashboardHeaderAccent), QStringLiteral("Settings"));
    settings->setObjectName(QStringLiteral("dashboardSettingsAction"));
    QAction* logOut = m_menu->addAction(glyphIcon(QStringLiteral("\u21E5"), kDashboardHeaderAccent), QStringLiteral("Log out"));
    logOut->setObjectName(QStringLiteral("dashboardLogOutAction"));
    connect(settings, &QAction::triggered, this, &DashboardSettingsMenu::settingsRequested);
    connect(logOut, &QAction::triggered, this, &DashboardSettingsMenu::logOutRequested);
    // Runs however the menu closes, be it a choice, Escape or a press elsewhere, so the time is
    // known to toggleMenu() in every case.
    connect(m_menu, &QMenu::aboutToHide, this, [this] { m_sinceMenuClosed.start(); });
    connect(this, &QPushButton::clicked, this, &DashboardSettingsMenu::toggleMenu);
}

bool DashboardSettingsMenu::isMenuOpen() const {
    return m_menu->isVisible();
}

void DashboardSettingsMenu::toggleMenu() {
    if (m_menu->isVisible()) {
        m_menu->close();
        return;
    }
    // A mouse press on the button closes the open popup first, and the click that follows finds it
    // hidden. Without this pause that click would open it again: 80 ms after closing it is
    // ignored, 400 ms after it opens the menu. The timer is invalid until the menu has closed
    // once, so the first click gets through.
    if (m_sinceMenuClosed.isValid() && m_sinceMenuClosed.elapsed() < 250) {
        return;
    }
    // The point is in the button's own coordinates: at a height of 42 the menu's corner is at 0,
    // 50, lined up with the button's left edge.
    m_menu->popup(mapToGlobal(QPoint(0, height() + 8)));
}

AddProjectButton::AddProjectButton(QWidget* parent)
    : QPushButton(glyphIcon(QStringLiteral("+"), Qt::white), QStringLiteral("Add project"), parent) {
    setObjectName(QStringLiteral("dashboardAddProject"));
    setProperty("buttonKind", QStringLiteral("filled"));
    // The ring is a bare child outside any layout, placed by hand in setOpening(). It has to exist
    // before applyLook(), which sets its size.
    m_ring = new ProgressRing(Qt::white, this);
    m_ring->setObjectName(QStringLiteral("dashboardAddProjectProgress"));
    m_ring->setFixedSize(16, 16);
    m_ring->hide();
    applyLook();
}

void AddProjectButton::applyLook() {
    // The ring starts at 14 and is 16 wide, so a left padding of 34 leaves 4 between it and the
    // text.
    const QString padding = m_opening ? QStringLiteral("padding: 0px 14px 0px 34px;") : QStringLiteral("padding: 0px 14px;");
    setStyleSheet(QStringLiteral("QPushButton#dashboardAddProject { min-height: 40px; font-size: 13px; %1 }").arg(padding));
    // A style sheet applied earlier may have stretched the ring.
    m_ring->setFixedSize(16, 16);
}

void AddProjectButton::setOpening(bool opening) {
    if (opening == m_opening) {
        return;
    }
    // Set before applyLook(), which chooses the padding by it.
    m_opening = opening;
    if (opening) {
        setIcon(QIcon());
        setText(QStringLiteral("Opening..."));
        // Room on the left for the ring that stands where the icon was.
        applyLook();
        // Placed after applyLook() has given the ring its size back, as the centring depends on
        // it: in a button 40 high the ring of 16 stands at 12.
        m_ring->move(14, (height() - m_ring->height()) / 2);
        m_ring->show();
    } else {
        // Hidden before the padding shrinks, since the text and icon then move into the space
        // where the ring stood.
        m_ring->hide();
        applyLook();
        setText(QStringLiteral("Add project"));
        setIcon(glyphIcon(QStringLiteral("+"), Qt::white));
    }
}

} // namespace corvane::dashboard
