#pragma once

#include "core/async/completion.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QVBoxLayout;

// The frame the CVR page's own dialogs share: the light theme, a heading and a column for the
// fields, opened modally and awaited.
namespace corvane::cvr {

// "<name>Dialog" with the heading "<name>Title"; `layout` is set to its column.
QDialog* newCvrDialog(QWidget* parent, const QString& name, const QString& title, QVBoxLayout*& layout);

// Opens the dialog and settles with what it was answered; closing it, or losing the parent, ends
// it with nothing. The dialog is deleted after.
template <typename T>
QCoro::Task<std::optional<T>> awaitCvrDialog(QPointer<QDialog> dialog, Completion<std::optional<T>> answered) {
    QObject::connect(dialog, &QObject::destroyed, [answered]() { answered.setValue(std::nullopt); });
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int) { answered.setValue(std::nullopt); });
    dialog->setModal(true);
    dialog->open();
    const std::optional<T> answer = co_await answered;
    if (dialog) {
        dialog->deleteLater();
    }
    co_return answer;
}

} // namespace corvane::cvr
