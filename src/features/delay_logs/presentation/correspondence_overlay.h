#pragma once

// A modal layer over a whole window: a dimmed barrier with one card in its middle. A press on the
// barrier outside the card, or Escape, closes it. Used by the correspondence library and its
// preview, which close by a tap outside.

#include <QSize>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace corvane::delay_logs {

class CorrespondenceOverlay : public QWidget {
    Q_OBJECT

public:
    // The card takes `card` at `size`, shrunk to the window less 24 px on each side; a height of 0
    // lets the card take its own height. The overlay covers `window` and deletes itself when closed.
    CorrespondenceOverlay(QWidget* window, QWidget* card, QSize size);

    QWidget* card() const { return m_card; }
    // Resolves when the overlay closes (or is destroyed).
    QCoro::Task<void> closed();

public slots:
    void dismiss();

signals:
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QWidget* m_card;
    QSize m_size;
    bool m_dismissed = false;
};

} // namespace corvane::delay_logs
