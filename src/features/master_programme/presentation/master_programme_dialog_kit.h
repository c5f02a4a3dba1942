#pragma once

#include "core/async/completion.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace corvane::master_programme {

// What the master programme's and the resource plan's dialogs share, so that a change of their
// look (the application theme's button rules, for one) is made once.

// Dates as these dialogs write them: "09 Mar 2026".
inline const QString kDialogDate = QStringLiteral("dd MMM yyyy");

inline const QString kDialogOutlinedButton =
    QStringLiteral("QPushButton { border: 1px solid #CBD5E1; border-radius: 10px; padding: 0 14px; min-height: 34px; "
                   "background: white; color: #334155; font-weight: 600; }");
inline const QString kDialogFilledButton =
    QStringLiteral("QPushButton { background: #6C63FF; color: white; border: none; border-radius: 10px; "
                   "padding: 8px 18px; font-weight: 600; } QPushButton:disabled { background: #C7C4F7; }");
inline const QString kDialogTextButton =
    QStringLiteral("QPushButton { border: none; padding: 8px 16px; color: #475569; font-weight: 600; background: transparent; }");
inline const QString kDialogTonalButton =
    QStringLiteral("QPushButton { border: none; border-radius: 10px; padding: 0 14px; min-height: 36px; "
                   "background: rgba(108,99,255,30); color: #4338CA; font-weight: 600; text-align: left; }");

// A wrapped label in `style`.
QLabel* dialogText(const QString& text, const QString& style);
// A pointing-hand button 36 px high in `style`, never the dialog's default.
QPushButton* dialogButton(const QString& text, const QString& name, const QString& style);

// Opens the dialog modally and waits for it to close: what its `answer` getter gives when it was
// accepted, none when it was not or was taken apart first. Deletes the dialog afterwards if it
// still stands.
template <typename Value, typename Dialog, typename Answer>
QCoro::Task<std::optional<Value>> askModalDialog(QPointer<Dialog> dialog, Answer answer) {
    Completion<std::optional<Value>> answered;
    QObject::connect(dialog, &QDialog::finished, dialog, [answered, dialog, answer](int result) {
        answered.setValue(result == QDialog::Accepted && dialog ? std::optional<Value>((dialog.data()->*answer)()) : std::nullopt);
    });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        answered.setValue(std::nullopt);
    });
    dialog->setModal(true);
    dialog->open();
    const std::optional<Value> choice = co_await answered;
    if (!*gone && dialog) {
        dialog->deleteLater();
    }
    co_return choice;
}

} // namespace corvane::master_programme
