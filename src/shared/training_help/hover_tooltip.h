#pragma once

#include <QObject>
#include <QString>

#include <chrono>

class QTimer;
class QWidget;

namespace corvane {

// Shows a widget's tooltip after its own hover delay instead of the platform's: the tooltip
// appears once the pointer has rested on the widget for `delay` and goes when it leaves, or once
// shown for `keep` when one is given.
class HoverToolTip : public QObject {
public:
    static void install(QWidget* widget, std::chrono::milliseconds delay,
                        std::chrono::milliseconds keep = std::chrono::milliseconds(-1));
    // Shows `help` after `delay` instead, leaving the widget's own tooltip to show at the
    // platform's timing: a control with a short tooltip of its own and a longer hover help.
    static void installHelp(QWidget* widget, const QString& help, std::chrono::milliseconds delay,
                            std::chrono::milliseconds keep = std::chrono::milliseconds(-1));

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HoverToolTip(QWidget* widget, QString help, std::chrono::milliseconds delay, std::chrono::milliseconds keep);
    QString shownText() const;

    QWidget* m_widget;
    QString m_help;
    QTimer* m_timer;
    std::chrono::milliseconds m_keep;
};

} // namespace corvane
