#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QPlainTextEdit;

namespace corvane::programme {

// Text held outside a field, for an owner that keeps what is typed across fields (the trade key's
// "Add trade" input). The owner keeps it; fields never delete it.
class InlineTextController : public QObject {
    Q_OBJECT

public:
    explicit InlineTextController(QObject* parent = nullptr) : QObject(parent) {}

    const QString& text() const { return m_text; }
    void setText(const QString& text);

signals:
    void textChanged(const QString& text);

private:
    QString m_text;
};

// What an inline text field is given; the owner hands a new set after each change of its own.
struct InlineTextFieldInputs {
    QString initialText;
    QString hint;
    bool bold = false;
    bool enabled = true;
    bool commitOnFocusLoss = false;
    int maxLines = 1;
    std::optional<QColor> fill;
    std::optional<QColor> restingBorder;
};

// A dense filled field that edits in place: every keystroke is reported; its text is one line
// (a field of more lines only wraps it), so Enter commits and drops the focus and pasted line
// breaks become spaces; leaving it commits when asked to, unless the text was just committed. The planner's two placeholder names are emptied when the field takes the
// focus, without a report, so the stored name stays until the user types. New inputs replace the
// text only of a field with its own text that is not focused: what the user is typing stays.
class InlineTextField : public QWidget {
    Q_OBJECT

public:
    explicit InlineTextField(const InlineTextFieldInputs& inputs, QWidget* parent = nullptr,
                             InlineTextController* controller = nullptr);

    // `restart`: the field now stands for something else, so an unfocused field shows the new
    // initial text even when it equals the last one.
    void setInputs(const InlineTextFieldInputs& inputs, bool restart = false);
    QString text() const;
    // The editor the user types into.
    QPlainTextEdit* editor() const { return m_editor; }

signals:
    void textEdited(const QString& text);
    void committed(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLook();
    void showText(const QString& text);
    void fitHeight();
    void commit();

    InlineTextFieldInputs m_inputs;
    QPlainTextEdit* m_editor;
    QPointer<InlineTextController> m_controller;
    bool m_showingText = false;
    // What was last committed since the field took the focus.
    std::optional<QString> m_committedText;
};

} // namespace corvane::programme
