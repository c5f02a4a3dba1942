#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

namespace corvane {

// An indeterminate spinning ring (the loading indicator of the start-up screen and loading states).
class ProgressRing : public QWidget {
    Q_OBJECT

public:
    explicit ProgressRing(QColor colour = QColor(0x6C, 0x63, 0xFF), QWidget* parent = nullptr);

    QSize sizeHint() const override { return {36, 36}; }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    QTimer* m_timer;
    int m_angle = 0;
};

} // namespace corvane
