#pragma once

#include "features/programme/domain/planner_enums.h"
#include "features/programme/presentation/planner_chart/row_tool_icons.h"

#include <QList>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>

namespace corvane::programme {

// The ribbon's hover help: the message shown once the pointer has rested 900 ms, kept 5 s. A
// control that has a tooltip of its own keeps it, shown at the platform's timing.
inline constexpr std::chrono::milliseconds kRibbonHelpDelay{900};
inline constexpr std::chrono::milliseconds kRibbonHelpKeep{5000};
void installHoverHelp(QWidget* control, const QString& message);

struct RibbonCommand {
    QString label;
    std::optional<RowToolIcon> icon;
    bool enabled = true; // without an action the button is shown disabled
    bool primary = false;
    bool danger = false;
    QString help;
};

// A filled 34 px push button coloured by its role (normal, primary, danger; danger wins).
class RibbonCommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit RibbonCommandButton(const RibbonCommand& command, QWidget* parent = nullptr);
};

// An on/off box that shows the value it is given (a check mark while on) and, when clicked,
// asks for the negated value without changing itself.
class RibbonToggleButton : public QPushButton {
    Q_OBJECT

public:
    RibbonToggleButton(const QString& label, RowToolIcon icon, bool value, const QString& help,
                       QWidget* parent = nullptr);
    bool value() const { return m_value; }

signals:
    void valueRequested(bool value);

private:
    bool m_value;
};

// "Build" and "Progress": exactly one selected, the current mode.
class PlannerModeSwitch : public QWidget {
    Q_OBJECT

public:
    explicit PlannerModeSwitch(PlannerMode mode, QWidget* parent = nullptr);

signals:
    void modeRequested(PlannerMode mode);
};

// A captioned group of the settings band; all but the last of a row draw a divider at their
// right.
class RibbonGroup : public QWidget {
    Q_OBJECT

public:
    RibbonGroup(const QString& caption, const QList<QWidget*>& controls, bool last,
                QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_last;
};

} // namespace corvane::programme
