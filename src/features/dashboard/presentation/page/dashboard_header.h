#pragma once

// The dashboard's header controls. The page builds them once, hands them to the portal shell and
// shows, hides and enables them on every redraw; they only report what the user pressed.

#include <QElapsedTimer>
#include <QFrame>
#include <QPointer>
#include <QPushButton>

class QMenu;

namespace corvane {
class ProgressRing;
}

namespace corvane::dashboard {

// The rounded strip of navigation buttons, wrapping them when narrow. Each button is borderless
// and transparent, tinted while hovered or focused.
class DashboardNavigationBar : public QFrame {
    Q_OBJECT

public:
    explicit DashboardNavigationBar(QWidget* parent = nullptr);

    // (Again) the strip's own look and free height: the portal shell gives its header controls
    // a fixed height and a look of its own.
    void applyLook();

    // The disabled "Notifications" that stands first while there is no inbox.
    QPushButton* notifications() const { return m_notifications; }
    // Puts `inbox` first in place of the disabled "Notifications" and takes it over, dropping the
    // inbox it held; none brings the disabled button back.
    void setInbox(QWidget* inbox);
    QWidget* inbox() const { return m_inbox; }
    QPushButton* portfolioReview() const { return m_portfolioReview; }
    QPushButton* masterProgramme() const { return m_masterProgramme; }
    QPushButton* teamPlan() const { return m_teamPlan; }
    QPushButton* teamAccess() const { return m_teamAccess; }

protected:
    // The colours follow the theme of whatever the strip is placed in.
    void changeEvent(QEvent* event) override;

private:
    QPushButton* addButton(const QString& glyph, const QString& text, const QString& objectName);

    bool m_applyingLook = false;
    QPushButton* m_notifications;
    QPointer<QWidget> m_inbox;
    QPushButton* m_portfolioReview;
    QPushButton* m_masterProgramme;
    QPushButton* m_teamPlan;
    QPushButton* m_teamAccess;
};

// The outlined settings button; a press opens its menu 8 px below it ("Settings", "Log out"), or
// closes it when open.
class DashboardSettingsMenu : public QPushButton {
    Q_OBJECT

public:
    explicit DashboardSettingsMenu(QWidget* parent = nullptr);

    QMenu* menu() const { return m_menu; }
    bool isMenuOpen() const;

signals:
    void settingsRequested();
    void logOutRequested();

private:
    void toggleMenu();

    QMenu* m_menu;
    // A press on the button while the menu is open closes the menu before the button sees it.
    QElapsedTimer m_sinceMenuClosed;
};

// "Add project", or "Opening..." with a small progress ring in place of its icon while the
// project form opens.
class AddProjectButton : public QPushButton {
    Q_OBJECT

public:
    explicit AddProjectButton(QWidget* parent = nullptr);

    void setOpening(bool opening);
    // (Again) the button's own look, scoped to it so that the ring keeps its size.
    void applyLook();
    bool isOpening() const { return m_opening; }
    ProgressRing* progressRing() const { return m_ring; }

private:
    ProgressRing* m_ring;
    bool m_opening = false;
};

} // namespace corvane::dashboard
