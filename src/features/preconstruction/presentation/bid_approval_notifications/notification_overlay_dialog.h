#pragma once

#include "shared/widgets/shaded_page_ground.h"

#include <QDialog>

#include <qcoro/qcorotask.h>

class QFrame;

namespace corvane::preconstruction {

// A modal dialog drawn as a panel over a dark translucent barrier that covers the host window:
// the panel keeps `margin` from the window's edges and grows to at most `maximum`; a press on the
// barrier closes the dialog without a result, as Escape does.
class NotificationOverlayDialog : public QDialog {
    Q_OBJECT

public:
    NotificationOverlayDialog(QWidget* host, QSize maximum, int margin);

    QFrame* panel() const { return m_panel; }
    // The host window's width (the dialog's own when it has none), which decides compact layouts.
    int hostWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placePanel();

    QWidget* m_host;
    QSize m_maximum;
    int m_margin;
    QFrame* m_panel;
    ShadedPageGround m_ground;
};

// Shows the dialog and finishes when it closes (or is deleted), with its result code.
QCoro::Task<int> showOverlayDialog(NotificationOverlayDialog* dialog);

} // namespace corvane::preconstruction
