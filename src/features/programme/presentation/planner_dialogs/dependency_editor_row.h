#pragma once

// One candidate predecessor in "Task dependencies": a tick box for the link, its type and its lag.
// The rows keep no state: each reports the link it would now have and the dialog rebuilds it.

#include "features/programme/domain/planner_item.h"

#include <QFrame>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;

namespace corvane::programme {

class DependencyTypeSelect;
class TinyButton;

// The rules of a row's changes; no window needed.
namespace dependency_row {

// "+3d", "-2d" or "0d".
QString lagText(int lag);
// A tick links the candidate finish-to-start with lag 0 and no bars; an untick removes the link.
std::optional<TaskDependency> ticked(int candidateId, bool linked);
// The link with another type or lag; its bars stay as they were.
TaskDependency withType(const TaskDependency& link, DependencyType type);
TaskDependency withLag(const TaskDependency& link, int lag);

} // namespace dependency_row

// A minus, the lag and a plus; no bound on the lag.
class LagStepper : public QWidget {
    Q_OBJECT

public:
    LagStepper(bool enabled, int lag, std::function<void(int)> changed, QWidget* parent = nullptr);

    QLabel* value() const { return m_value; }
    TinyButton* minus() const { return m_minus; }
    TinyButton* plus() const { return m_plus; }

private:
    QLabel* m_value;
    TinyButton* m_minus;
    TinyButton* m_plus;
};

class DependencyEditorRow : public QFrame {
    Q_OBJECT

public:
    using Changed = std::function<void(std::optional<TaskDependency>)>;
    // `closesLoop`: the candidate already depends on the edited row.
    DependencyEditorRow(const PlannerItem& candidate, const std::optional<TaskDependency>& link, bool closesLoop,
                        Changed changed, QWidget* parent = nullptr);

    QCheckBox* tick() const { return m_tick; }
    DependencyTypeSelect* typeSelect() const { return m_type; }
    LagStepper* lagStepper() const { return m_lag; }
    // The amber warning; null unless a linked row closes a loop.
    QLabel* reverseWarning() const { return m_reverse; }

private:
    QCheckBox* m_tick;
    DependencyTypeSelect* m_type;
    LagStepper* m_lag;
    QLabel* m_reverse = nullptr;
};

} // namespace corvane::programme
