#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

// The site app's layout rules. Every view reads its "window" through these functions: inside the
// content pane of a MobileTwoPaneLayout that is the content pane (its size and wide flag), outside
// it the top-level window.
namespace corvane::mobile {

// The content pane of a two-pane layout: publishes its own size and the wide flag to every widget
// inside it (the nearest one answers).
class MobileWorkspaceSize : public QWidget {
    Q_OBJECT

public:
    explicit MobileWorkspaceSize(QWidget* parent = nullptr);

    bool isWide() const { return m_wide; }
    void setWide(bool wide);

signals:
    // Only when the flag changes.
    void wideChanged(bool wide);

private:
    bool m_wide = false;
};

// A row of the navigation pane (shown from 720 of available width, hidden and taking no input
// below), a 1 px separator and the content pane, which gets the remaining width. The content's
// wide flag is set when the pane shows and the enclosing window's shortest side is at least 600.
class MobileTwoPaneLayout : public QWidget {
    Q_OBJECT

public:
    MobileTwoPaneLayout(double navigationWidth, QWidget* navigation, QWidget* content, QWidget* parent = nullptr);

    double navigationWidth() const { return m_navigationWidth; }
    void setNavigationWidth(double width);
    QWidget* navigation() const { return m_navigation; }
    QWidget* content() const { return m_content; }
    // Replaces the content (the old one is deleted).
    void setContent(QWidget* content);
    MobileWorkspaceSize* workspace() const { return m_workspace; }
    bool isPaneShown() const { return m_paneShown; }

    // Whether the view at `context` is laid out for a wide workspace.
    static bool isWideOf(const QWidget* context);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void relayout();

    double m_navigationWidth;
    QWidget* m_navigation;
    QWidget* m_content;
    MobileWorkspaceSize* m_workspace;
    bool m_paneShown = false;
};

// The size every size question at `context` is answered with: the nearest content pane's, else
// the window's.
QSize mobileWindowSize(const QWidget* context);
// Left, top, right, bottom.
QMargins mobilePagePadding(const QWidget* context);
QMargins mobilePagePaddingFor(bool wide, int width);
// Window width at most 430.
bool isCompactPhone(const QWidget* context);
int mobilePhotoColumns(double width);

// The layout classes a view draws differently in.
enum class MobileLayoutClass { Wide, Compact, Regular };
MobileLayoutClass mobileLayoutClassOf(const QWidget* context);

// Calls `changed` whenever the wide flag, the compact test or the padding of `target` changes
// (size changes of its content pane or window, a changed wide flag, a new parent), and once when
// the target is first shown. Owned by the target.
class MobileLayoutWatcher : public QObject {
    Q_OBJECT

public:
    MobileLayoutWatcher(QWidget* target, std::function<void()> changed);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void recheck(bool force = false);

private:
    void attach();

    QWidget* m_target;
    std::function<void()> m_changed;
    QPointer<QWidget> m_media;
    bool m_known = false;
    bool m_wide = false;
    bool m_compact = false;
    QMargins m_padding;
};

} // namespace corvane::mobile
