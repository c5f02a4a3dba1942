#pragma once

// The field views of the formal submission form. None keeps a value of its own: each shows what it
// is given and reports the user's changes to its callback. Light with dark text.

#include <QDate>
#include <QFrame>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace corvane::delay_logs {

// A drop-down under its bold label. A value that is not one of the choices shows the first choice
// and is left as it is until the user picks one; every pick reports its text.
class SubmissionChoiceField : public QWidget {
    Q_OBJECT

public:
    SubmissionChoiceField(const QString& objectName, const QString& label, const QString& value, const QStringList& choices,
                          std::function<void(const QString&)> onPicked, QWidget* parent = nullptr);

    QComboBox* comboBox() const { return m_combo; }
    QString shownValue() const;

private:
    QComboBox* m_combo = nullptr;
};

// A text input under its bold label with its hint and helper line: one line for `lines` 1, else
// growing from two lines up to `lines`. Reports its whole text on every change, untrimmed. Named
// after its key's suffix; the key itself (event id and suffix) is the "fieldKey" property.
class SubmissionTextField : public QWidget {
    Q_OBJECT

public:
    SubmissionTextField(const QString& key, const QString& suffix, const QString& label, const QString& text, const QString& hint,
                        const QString& helper, int lines, std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

    QString text() const;
    // One of these, by the number of lines.
    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* textEdit() const { return m_lines; }

private:
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_lines = nullptr;
};

// A one-line number input under its bold label, with its hint and an optional prefix drawn before
// the number ("£ "). Reports the typed text on every edit by the user.
class SubmissionNumberField : public QWidget {
    Q_OBJECT

public:
    SubmissionNumberField(const QString& key, const QString& suffix, const QString& label, const QString& text, const QString& hint,
                          const QString& prefix, std::function<void(const QString&)> onEdited, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }
    void setLabel(const QString& label);
    QString label() const;

private:
    QLabel* m_label = nullptr;
    QLineEdit* m_edit = nullptr;
};

// A button with a calendar icon, the label in small type over the date ("dd MMM yyyy") or "Not
// set"; red when highlighted. Pressing it reports `pressed`; the owner opens the picker.
class SubmissionDateField : public QPushButton {
    Q_OBJECT

public:
    SubmissionDateField(const QString& objectName, const QString& label, QWidget* parent = nullptr);

    void setDate(const std::optional<QDate>& date, bool highlighted);
    std::optional<QDate> date() const { return m_date; }
    QString dateText() const;
    bool isHighlighted() const { return m_highlighted; }

private:
    QLabel* m_icon = nullptr;
    QLabel* m_dateText = nullptr;
    std::optional<QDate> m_date;
    bool m_highlighted = false;
};

// A section closed at first: its title and subtitle on a header that opens and closes it. Its
// fields are built by `buildContent` each time it opens (so they start from the current values)
// and destroyed when it closes.
class OptionalSubmissionSection : public QFrame {
    Q_OBJECT

public:
    OptionalSubmissionSection(const QString& objectName, const QString& title, const QString& subtitle,
                              std::function<QWidget*()> buildContent, QWidget* parent = nullptr);

    bool isOpen() const { return m_content != nullptr; }
    void setOpen(bool open);
    QAbstractButton* toggle() const { return m_toggle; }

private:
    std::function<QWidget*()> m_buildContent;
    QAbstractButton* m_toggle = nullptr;
    QLabel* m_chevron = nullptr;
    QWidget* m_content = nullptr;
};

} // namespace corvane::delay_logs
