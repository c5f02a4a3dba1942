#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane::actions {

// Asks for a drawing's new name in a modal dialog titled `title`: one focused "Drawing name" field
// holding `currentName`, "Cancel" and "Rename". Answers the field's text trimmed on "Rename"; none
// on "Cancel", Escape, closing, or `context` going away. The dialog is "renameDrawingDialog", its
// field "renameDrawingName" and its buttons "renameDrawingCancel" and "renameDrawingConfirm".
QCoro::Task<std::optional<QString>> askForDrawingName(QWidget* context, QString title, QString currentName);

} // namespace corvane::actions
