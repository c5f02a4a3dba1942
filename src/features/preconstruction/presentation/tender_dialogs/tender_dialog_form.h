#pragma once

// The form pieces the tender dialogs and the tender stage steps build their dialogs from.

#include <QDate>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace corvane::preconstruction {

class IntelligencePageController;
class OptionalTenderDateButton;
class PreconstructionDialog;
struct TenderChanges;

// The tender's name above the fields ("tenderDialogName").
QLabel* tenderDialogNameLine(const QString& name, QWidget* parent);
// A grey explanatory line.
QLabel* tenderDialogNote(const QString& text, QWidget* parent, const QString& name = {});
QLineEdit* tenderDialogField(const QString& name, const QString& text, QWidget* parent);
// Two to four lines high; the tab key moves on rather than typing a tab.
QPlainTextEdit* tenderDialogNoteField(const QString& name, const QString& hint, const QString& text,
                                      QWidget* parent);
// A field with a fixed prefix or suffix beside it; the returned box carries the field's name with
// "Box" after it, so its label reads as the field's.
QWidget* tenderDialogAffixed(QLineEdit* field, const QString& prefix, const QString& suffix, QWidget* parent);
// Two fields sharing a row, half each.
QWidget* tenderDialogSideBySide(QWidget* left, QWidget* right, QWidget* parent);
// A button of the kind ("text", "outlined", "filled") that the dialog's style sheet draws.
QPushButton* tenderDialogButton(const QString& text, const QString& name, const char* kind, QWidget* parent);
// "Cancel" and the confirm button of a dialog, rejecting and accepting it; the confirm button.
QPushButton* addTenderDialogCancelAndConfirm(PreconstructionDialog* dialog, const QString& confirmText,
                                             const QString& confirmName,
                                             const QString& cancelName = QStringLiteral("tenderDialogCancel"));
// The page's message, when the page is still there to show it.
void sayOnTenderPage(const QPointer<IntelligencePageController>& controller, const QString& text);

// A field's object name and its first text.
struct TenderDialogEntry {
    QString name;
    QString text;
};

struct TenderContact {
    QString name;
    QString phone;
    QString email;
};

// "Client contact name" on a line of its own, then "Client telephone" beside "Client email".
struct TenderContactFields {
    QLineEdit* contact = nullptr;
    QLineEdit* phone = nullptr;
    QLineEdit* email = nullptr;

    // What the three hold, trimmed.
    TenderContact typed() const;
};
TenderContactFields addTenderContactFields(PreconstructionDialog* dialog, const TenderDialogEntry& contact,
                                           const TenderDialogEntry& phone, const TenderDialogEntry& email);

// "Anticipated SOS" beside "Anticipated H/O", each a date that may stay unrecorded.
struct TenderWorkDates {
    OptionalTenderDateButton* start = nullptr;
    OptionalTenderDateButton* handover = nullptr;
};
TenderWorkDates addTenderWorkDates(PreconstructionDialog* dialog, std::optional<QDate> start,
                                   const QString& startName, std::optional<QDate> handover,
                                   const QString& handoverName);
// The refusal of a handover before the start; none while either date is unrecorded.
QString tenderWorkDatesRefusal(const std::optional<QDate>& start, const std::optional<QDate>& handover);
// Says that refusal on the page; true when there was one.
bool refusedTenderWorkDates(const QPointer<IntelligencePageController>& controller,
                            const std::optional<QDate>& start, const std::optional<QDate>& handover);
// Sets both dates on the changes; an unrecorded one clears what the tender held.
void setTenderWorkDates(TenderChanges& changes, const std::optional<QDate>& start,
                        const std::optional<QDate>& handover);

// The dialog goes with its host page; the step deletes it once it has read the fields.
struct TenderDialogHandle {
    QPointer<PreconstructionDialog> dialog;
    ~TenderDialogHandle();
};

// Shows the dialog; true once it is confirmed while its page and the page's controller remain.
QCoro::Task<bool> tenderDialogConfirmed(QPointer<PreconstructionDialog> dialog, QPointer<QWidget> host,
                                        QPointer<IntelligencePageController> owner);

} // namespace corvane::preconstruction
