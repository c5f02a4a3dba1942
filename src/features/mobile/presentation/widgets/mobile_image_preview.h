#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QLabel;

namespace corvane::actions {
class ZoomableImageView;
}

namespace corvane::mobile {

// A dialog on #0B1228, 16 in from the window's edges: the title (white, 18, heavy, two lines at
// most) with a close button, and the image on white, fitted, zoomed 0.75 to 5 times with the wheel
// and panned by dragging. Bytes that do not decode show the white backing only.
class MobileInlineImagePreview : public QDialog {
    Q_OBJECT

public:
    MobileInlineImagePreview(QWidget* context, const QByteArray& bytes, const QString& title);

    actions::ZoomableImageView* view() const { return m_view; }
    QLabel* titleLabel() const { return m_title; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    actions::ZoomableImageView* m_view;
    QLabel* m_title;
};

// Opens the preview over `context`'s window and returns at once; it deletes itself when closed.
MobileInlineImagePreview* showMobileInlineImagePreview(QWidget* context, const QByteArray& bytes, const QString& title);

} // namespace corvane::mobile
