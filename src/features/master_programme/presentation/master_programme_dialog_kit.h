#pragma once

#include "core/async/completion.h"
#include "core/async/resume_guard.h"
#include "features/master_programme/domain/master_programme_row.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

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

inline const QString kDialogHeading = QStringLiteral("font-size: 18px; font-weight: 700; color: #0F172A;");

// Opens a date picker (initial, first, last, help text); none when dismissed.
using CoverDatePick = std::function<QCoro::Task<std::optional<QDate>>(QWidget* context, QDate initial, QDate first,
                                                                      QDate last, QString helpText)>;
// The application's date picker over `context`; none when dismissed.
QCoro::Task<std::optional<QDate>> pickDialogDate(QWidget* context, QDate initial, QDate first, QDate last, QString help);
// The same as a CoverDatePick.
CoverDatePick standardCoverDatePick();

// A wrapped label in `style`.
QLabel* dialogText(const QString& text, const QString& style);
// The dialog's heading, named `name` when one is given.
QLabel* dialogHeading(const QString& text, const QString& name = {});
// A pointing-hand button in `style`, never the dialog's default; 36 px high unless told.
QPushButton* dialogButton(const QString& text, const QString& name, const QString& style, int minimumHeight = 36);

// Names the dialog, paints it white `width` wide and gives it the column its rows stand in.
QVBoxLayout* dialogColumn(QDialog* dialog, const QString& name, int width);
// `widget` at the column's left, at its own width.
void addLeftAligned(QVBoxLayout* column, QWidget* widget);
// Cancel and the confirming button at the column's foot, to the right. Cancel rejects; the
// confirming button accepts, when `ready` is given only while it holds.
void addDialogActions(QDialog* dialog, QVBoxLayout* column, QPushButton* cancel, QPushButton* confirm,
                      std::function<bool()> ready = {});
// A borderless list that scrolls only up and down; its rows go into `list`, `spacing` apart.
// `parent` and `style` are the scroll area's from the start.
QScrollArea* dialogScrollList(QVBoxLayout*& list, int spacing, QWidget* parent = nullptr, const QString& style = {});
// Empties a list drawn again: each widget leaves lookups at once and is deleted once the tap
// that asked for the new list has returned.
void clearDialogList(QBoxLayout* list);
// The list's widgets whose names start with `prefix`, in order.
QList<QWidget*> dialogListEntries(const QBoxLayout* list, const QString& prefix);

// Which end of a date range a picker moves.
enum class RangeEnd { Start, End };

struct RangeEndPick {
    RangeEnd end = RangeEnd::Start;
    QDate start;
    QDate finish;
    // The picker's bounds.
    QDate first;
    QDate last;
    QString help;
};

// A cover's end picked within the project row's own dates; none without a row.
std::optional<RangeEndPick> coverPickWithin(const MasterProgrammeProjectRow* row, RangeEnd end, QDate start, QDate finish,
                                            const QString& help);

// Asks `pick` for one end of the dialog's range and, when a day is picked while the dialog still
// stands, hands `apply` the new range: the other end follows so the range never runs backwards.
// Nothing is asked without `wanted`.
template <typename Dialog>
QCoro::Task<void> pickRangeEnd(Dialog* dialog, CoverDatePick pick, std::optional<RangeEndPick> wanted,
                               void (Dialog::*apply)(QDate, QDate)) {
    if (!wanted) {
        co_return;
    }
    const RangeEndPick asked = *wanted;
    ResumeGuard<Dialog> self(dialog);
    const QDate initial = asked.end == RangeEnd::Start ? asked.start : asked.finish;
    const std::optional<QDate> picked = co_await pick(dialog, initial, asked.first, asked.last, asked.help);
    if (!self || !picked) {
        co_return;
    }
    QDate start = asked.start;
    QDate finish = asked.finish;
    if (asked.end == RangeEnd::Start) {
        start = *picked;
        finish = std::max(finish, start);
    } else {
        finish = *picked;
        start = std::min(start, finish);
    }
    (self.data()->*apply)(start, finish);
}

// Opens the dialog modally and waits for it to close: what its `answer` getter gives when it was
// accepted, none when it was not or was taken apart first. Deletes the dialog afterwards if it
// still stands. `opened` runs once the dialog shows.
template <typename Value, typename Dialog, typename Answer>
QCoro::Task<std::optional<Value>> askModalDialog(QPointer<Dialog> dialog, Answer answer, std::function<void()> opened = {}) {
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
    if (opened) {
        opened();
    }
    const std::optional<Value> choice = co_await answered;
    if (!*gone && dialog) {
        dialog->deleteLater();
    }
    co_return choice;
}

} // namespace corvane::master_programme
