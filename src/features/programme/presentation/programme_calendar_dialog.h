#pragma once

// The frame the planner's calendar dialogs share, and the light look they and their date pickers
// are drawn in whatever theme the application uses.

#include "core/async/resume_guard.h"
#include "core/theme/corvane_theme.h"

#include <qcoro/qcorotask.h>

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QPushButton;
class QScrollArea;

namespace corvane::programme {

// A modal dialog on white: the product logo, the title in large bold black type and a thin accent
// line; below them the content, which scrolls when it is taller than the screen allows; then the
// action buttons at the right. The dialog takes ownership of the content and the buttons.
class ProgrammeCalendarDialog : public QDialog {
    Q_OBJECT

public:
    ProgrammeCalendarDialog(const QString& title, QWidget* content, const QList<QPushButton*>& actions,
                            QWidget* parent = nullptr);

    // Black text throughout, white dialog and field backgrounds, black text buttons, outlined
    // buttons in black on white with an accent border, filled buttons in the accent with white
    // text; outlined and filled buttons at least 44 high.
    static CorvaneThemeData lightTheme();

    QWidget* content() const { return m_content; }
    // A button in the action row's look: "text", "outlined" or "filled".
    static QPushButton* actionButton(const QString& text, const QString& objectName, const QString& kind);

protected:
    // Sizes the scrolled content to what it needs, up to most of the screen; call after it changed.
    void fitContent();
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_content;
    QScrollArea* m_scroll;
};

// Gives the scroll area the content's height, up to most of the screen, and its width with room
// for the scroll bar.
void fitScrolledContent(QScrollArea* scroll, QWidget* content);

// Opens the dialog modally and waits for it to close: its result, or Rejected when it went away
// first. The dialog is not deleted.
QCoro::Task<int> openAndWaitForDialog(QDialog* dialog);

// Opens the new dialog modally and, when it is accepted, reads its answer with `read`; none when
// it was not accepted or went away. The dialog is deleted afterwards.
template <typename Answer, typename Dialog, typename Read>
QCoro::Task<std::optional<Answer>> answerOfDialog(Dialog* created, Read read) {
    const ResumeGuard<Dialog> dialog(created);
    QCoro::Task<int> closing = openAndWaitForDialog(created);
    const int result = co_await std::move(closing);
    std::optional<Answer> answer;
    if (dialog) {
        if (result == QDialog::Accepted) {
            answer = read(*dialog);
        }
        dialog->deleteLater();
    }
    co_return answer;
}

} // namespace corvane::programme
