#pragma once

#include <QComboBox>
#include <QFrame>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;

// The record editor's form pieces. They hold no values of their own: each shows what its caller
// gives and reports changes back. The section card, the drop-down and the client response card
// are light in both themes; the date button takes the colours around it.
namespace corvane::actions {

// A plain-text field as high as its text, between `minimumLines` and `maximumLines` lines
// (scrolling beyond).
class LinesTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    LinesTextEdit(const QString& text, int minimumLines, int maximumLines, QWidget* parent = nullptr);

    int minimumLines() const { return m_minimumLines; }
    int maximumLines() const { return m_maximumLines; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitHeight();

    int m_minimumLines;
    int m_maximumLines;
};

// A drop-down whose closed face shows the chosen text on one line, cut with an ellipsis, on a
// white field with a grey arrow; its menu cuts long texts the same way.
class ElidedComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ElidedComboBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A titled white card of the editor's form: the icon (a record glyph meaning, in indigo on a
// tinted square), the title in bold and the subtitle under it, then the controls in order.
// Named "dialogFormSection".
class DialogFormSection : public QFrame {
    Q_OBJECT

public:
    DialogFormSection(const QString& glyph, const QString& title, const QString& subtitle, const QList<QWidget*>& controls,
                      QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }

private:
    QString m_title;
    QString m_subtitle;
};

// A labelled drop-down of fixed choices, the label always above the field. It shows the given
// value when it is one of the options, else the first option, and calls `onChosen` with every
// pick, changed or not; the caller keeps the value and calls setValue when its options change.
class SelectField : public QWidget {
    Q_OBJECT

public:
    SelectField(const QString& label, const QString& value, const QStringList& options,
                std::function<void(const QString&)> onChosen, QWidget* parent = nullptr);

    void setValue(const QString& value, const QStringList& options);
    QString label() const;
    QString shownValue() const;
    QStringList options() const;
    ElidedComboBox* comboBox() const { return m_combo; }

private:
    QLabel* m_label = nullptr;
    ElidedComboBox* m_combo = nullptr;
    std::function<void(const QString&)> m_onChosen;
};

// An outlined button with a calendar icon, the small bold label above the date text on one line
// (cut with an ellipsis). Pressing it runs the caller's action (clicked).
class DateButton : public QPushButton {
    Q_OBJECT

public:
    DateButton(const QString& label, const QString& valueText, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString valueText() const { return m_valueText; }
    void setLabel(const QString& label);
    void setValueText(const QString& valueText);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_valueText;
};

// The amber "Client response" card: its heading and line, the "Latest history" box with the whole
// `history` when it is not blank, and the "New response to client" field (three to six lines)
// starting with `response`. Typing goes to `onEdited` only. Named "clientResponseEditCard".
class ClientResponseEditCard : public QFrame {
    Q_OBJECT

public:
    ClientResponseEditCard(const QString& response, std::function<void(const QString&)> onEdited, const QString& history,
                           QWidget* parent = nullptr);

    LinesTextEdit* responseField() const { return m_response; }
    // None when the history was blank.
    QLabel* historyText() const { return m_history; }

private:
    LinesTextEdit* m_response = nullptr;
    QLabel* m_history = nullptr;
};

// A label in the form's field-label style ("corvaneRole" "fieldLabel") over `field`, in one
// column widget; `helper` goes under the field in the hint style when given.
QWidget* labelledFormField(const QString& label, QWidget* field, const QString& helper = {});

} // namespace corvane::actions
