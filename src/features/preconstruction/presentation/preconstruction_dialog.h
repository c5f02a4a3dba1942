#pragma once

// The frame of every dialog of the pre-construction page: a light panel over a dark barrier that
// covers the window, with its heading, a close button, a body and a row of actions. Escape, the
// close button or a press on the barrier close it as "Cancel". Field labels always stand above
// their fields, in dark bold text.

#include "features/preconstruction/presentation/bid_approval_notifications/notification_overlay_dialog.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace corvane::preconstruction {

class PreconstructionDialog : public NotificationOverlayDialog {
    Q_OBJECT

public:
    // `accent` is a small line above the heading; empty for none. With `scrolling` the body scrolls
    // inside the panel of at most `maximum`.
    PreconstructionDialog(QWidget* host, QSize maximum, const QString& title, const QString& accent = {},
                          bool scrolling = false);

    QLabel* heading() const { return m_heading; }
    QVBoxLayout* body() const { return m_body; }
    QHBoxLayout* actions() const { return m_actions; }
    QScrollArea* scrollArea() const { return m_scroll; }

    // A field under its label (dark, bold, always above), with an optional hint line below it and
    // a red message line (named `<name>Message`) that stays hidden until given text.
    QWidget* labelledField(const QString& label, QWidget* field, const QString& hint = {});
    static QLabel* messageOf(QWidget* labelledField);
    static void setMessage(QWidget* labelledField, const QString& message);

    // Asked when the user confirms: a non-empty answer keeps the dialog open, with everything
    // typed, and shows the answer in red beside the actions (always in view).
    void setAcceptCheck(std::function<QString()> check) { m_acceptCheck = std::move(check); }
    QLabel* refusal() const { return m_refusal; }
    void accept() override;

private:
    std::function<QString()> m_acceptCheck;
    QLabel* m_refusal = nullptr;
    QLabel* m_heading;
    QVBoxLayout* m_body;
    QHBoxLayout* m_actions;
    QScrollArea* m_scroll = nullptr;
};

// Shows the dialog; finishes when it closes with its result code (Rejected for any dismissal).
QCoro::Task<int> showPreconstructionDialog(PreconstructionDialog* dialog);

} // namespace corvane::preconstruction
