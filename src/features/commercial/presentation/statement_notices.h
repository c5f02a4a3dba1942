#pragma once

#include <QFrame>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

namespace corvane::commercial {

// The red panel shown in place of a statement that could not be read: "This Financial
// Statement could not be read: " and why.
QWidget* unreadableStatementPanel(const QString& error);

// The note over a statement that is the device's, in the words the other pages use for their
// device copies; hidden until showDeviceCopyState shows it.
QLabel* deviceCopyNote();
// Shows the note while the page shows the device's copy or a save kept there to be sent, with
// the words for each; hides it otherwise. Does nothing without a note.
void showDeviceCopyState(QLabel* note, bool keptOnComputer, bool deviceCopy);

// The amber banner over the statement after a save was refused because the stored statement
// moved on: the refusal's text and "Reload latest".
class StatementConflictBanner : public QFrame {
    Q_OBJECT

public:
    StatementConflictBanner(const QString& refusal, std::function<void()> onReload, QWidget* parent = nullptr);

    QLabel* textLabel() const { return m_text; }
    QPushButton* reloadButton() const { return m_reload; }

private:
    QLabel* m_text;
    QPushButton* m_reload;
};

} // namespace corvane::commercial
