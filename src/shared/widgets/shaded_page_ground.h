#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>

class QPainter;
class QWidget;

namespace corvane {

// The ground of a dialog laid over its whole window as a window of its own: the page under it,
// dimmed. Where the system composes no see-through windows such a dialog's unpainted ground shows
// black, so it keeps a picture of the page as it was when the dialog showed and draws that itself.
class ShadedPageGround {
public:
    // Takes the page's picture; called as the dialog is shown over it.
    void take(QWidget* page);
    void paint(QPainter& painter, const QRect& area, const QColor& shade) const;

private:
    QPixmap m_page;
};

} // namespace corvane
