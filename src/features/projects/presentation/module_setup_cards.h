#pragma once

// The pieces both set-ups of the module setup page are built from.

#include "features/projects/domain/project.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QPushButton;
class QWidget;

namespace corvane::projects {

// A panel with a bold title, the wrapped text, `control` (may be none) and `button` at its foot.
QWidget* moduleSetupCard(const QString& title, const QString& text, QWidget* control, QPushButton* button,
                         const char* objectName);

// A button of the look `kind` ("filled", "outlined").
QPushButton* moduleSetupButton(const QString& text, const char* objectName, const QString& kind);

// A drop-down of `entries` (one per source, its project id as item data) that shows
// `placeholder` while nothing is chosen.
QComboBox* moduleSourceSelect(const QList<Project>& sources, const QStringList& entries, const QString& placeholder,
                              const char* objectName);
// Selects the source with `projectId` without reporting it; none (or an id not listed) clears it.
void showSelectedSource(QComboBox* select, const std::optional<QString>& projectId);

} // namespace corvane::projects
