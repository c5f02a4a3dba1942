#pragma once

#include "features/programme/domain/planner_item.h"

#include <QPoint>

#include <optional>

class QWidget;

namespace corvane::programme {

enum class TaskBarMenuEntry { dependencies, split };

// "Split / label bar" for a row without split bars, "Edit split / labels" for one with them.
QString splitEntryLabel(const PlannerItem& row);

// The bar menu at the pointer ("programme-bar-menu"): "Edit links, type or lag" and the split
// entry, 48 px each with accent icons. Waits until it closes; none when it was dismissed.
std::optional<TaskBarMenuEntry> execTaskBarMenu(QWidget* parent, const PlannerItem& row, const QPoint& globalPosition);

} // namespace corvane::programme
