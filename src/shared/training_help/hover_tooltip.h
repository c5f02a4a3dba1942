#pragma once

#include <QObject>

#include <chrono>

class QTimer;
class QWidget;

namespace corvane {

// Shows a widget's tooltip after its own hover delay instead of the platform's: the tooltip
// appears once the pointer has rested on the widget for `delay` and goes when it leaves.
class HoverToolTip : public QObject {
public:
    static void install(QWidget* widget, std::chrono::milliseconds delay);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HoverToolTip(QWidget* widget, std::chrono::milliseconds delay);

    QWidget* m_widget;
    QTimer* m_timer;
};

} // namespace corvane
