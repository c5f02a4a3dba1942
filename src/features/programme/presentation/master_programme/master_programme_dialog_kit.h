#pragma once

#include <QString>

class QLabel;
class QPushButton;

namespace corvane::programme {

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

} // namespace corvane::programme
