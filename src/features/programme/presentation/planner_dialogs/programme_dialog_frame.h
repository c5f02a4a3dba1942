#pragma once

// The dark framed layout of the planner's chart dialogs: a header tile with the icon, the title
// over the subtitle and, on wide windows, the logo; a divider; the body, scrolling within the
// height left; the footer of actions.

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;

namespace corvane::programme {

// The logo is only shown when the window is wider than this.
inline constexpr int dialogFrameLogoMinimumWindowWidth = 651;

// Whether a window `windowWidth` wide has room for the logo in the header.
inline bool dialogFrameShowsLogo(int windowWidth) {
    return windowWidth >= dialogFrameLogoMinimumWindowWidth;
}

class ProgrammeDialogFrame : public QDialog {
    Q_OBJECT

public:
    // `maximumWidth` caps the dialog's width; the body and footer come with setContent().
    ProgrammeDialogFrame(const QString& title, const QString& subtitle, const QPixmap& icon, int maximumWidth,
                         QWidget* parent);

    // Takes ownership of both.
    void setContent(QWidget* body, QWidget* footer);

    QScrollArea* bodyScroll() const { return m_scroll; }
    // The logo in the header; hidden on narrow windows.
    QLabel* logo() const { return m_logo; }
    // Fits the dialog to its parent window: 20 px inside its edges, at most the maximum width and
    // 90 % of the height, the logo only when the window is wide enough.
    void fitToWindow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_maximumWidth;
    QWidget* m_panel;
    QScrollArea* m_scroll;
    QLabel* m_logo;
};

// A button in the frame's footer look: "text", "outlined" or "filled".
QPushButton* dialogFrameButton(const QString& text, const QString& objectName, const QString& kind,
                               QWidget* parent = nullptr);

} // namespace corvane::programme
