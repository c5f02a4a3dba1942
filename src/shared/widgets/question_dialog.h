#pragma once

// A light modal question with a row of buttons at the right, for questions that the two-button
// askForConfirmation does not ask: more than two answers, or buttons named and drawn otherwise.

#include <QIcon>
#include <QList>
#include <QStyle>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane {

struct QuestionButton {
    QString text;
    QString objectName;
    // "filled", "outlined" or "text", as the theme draws buttons; left to the style when empty.
    QString kind;
    QIcon icon;
    QString styleSheet;
    // In place of `icon`: this icon of the button's own style.
    std::optional<QStyle::StandardPixmap> standardIcon;
};

struct QuestionOptions {
    // The dialog's name; its heading is "<name>Title" and its message "<name>" + messageSuffix.
    QString objectName;
    QString title;
    QString message;
    QString messageSuffix = QStringLiteral("Message");
    // Above 0: the message's least and greatest width.
    int messageMinimumWidth = 0;
    int messageMaximumWidth = 0;
    // At 0 or above: the space between the buttons, else the layout's own.
    int buttonSpacing = -1;
    // When false, Enter presses no button unless one has the focus.
    bool buttonsAutoDefault = true;
    QList<QuestionButton> buttons;
};

// The index of the button pressed; none when the dialog was dismissed or its parent went away.
QCoro::Task<std::optional<int>> askQuestion(QWidget* parent, QuestionOptions options);

} // namespace corvane
