#pragma once

#include "core/async/completion.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the CVR page's dialogs share: the light frame with its heading, their buttons and the wait
// for their answer.
namespace corvane::cvr {

// A modal dialog "<name>Dialog" in the light theme whose first row is the heading "<name>Title".
QDialog* newCvrDialog(QWidget* parent, const QString& name, const QString& title, QVBoxLayout*& layout);
// The same frame on a dialog of the caller's own; returns its layout.
QVBoxLayout* frameCvrDialog(QDialog* dialog, const QString& name, const QString& title);
// A button "<name>" of the theme's kind ("filled" or "text"), never the default button, so Enter
// in a field submits nothing by accident.
QPushButton* newCvrDialogButton(QWidget* parent, const QString& name, const QString& text,
                                const QString& kind);
// A right-aligned row for the dialog's buttons, added to `layout`.
QHBoxLayout* addCvrButtonRow(QVBoxLayout* layout);

// Shows the dialog modally and settles once with what it ended with; closing it, or losing the
// dialog (its parent went), ends it with nothing. The dialog is deleted after the answer.
template <typename T>
QCoro::Task<std::optional<T>> awaitCvrDialog(QPointer<QDialog> dialog,
                                             Completion<std::optional<T>> answered) {
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        answered.setValue(std::nullopt);
    });
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int) { answered.setValue(std::nullopt); });
    dialog->setModal(true);
    dialog->open();
    const std::optional<T> answer = co_await answered;
    if (!*gone && dialog) {
        dialog->deleteLater();
    }
    co_return answer;
}

} // namespace corvane::cvr
