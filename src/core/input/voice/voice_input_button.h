#pragma once

#include <QString>
#include <QToolButton>

#include <qcoro/qcorotask.h>

#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace corvane {

// Gives dictated text its leading capital: the first code point that has distinct cases becomes
// upper case; the rest is unchanged.
QString capitaliseDictation(const QString& text);

struct DictationInsertion {
    QString text;
    int cursor = 0;
};

// `dictated` placed into `text` over the selection [selectionStart, selectionEnd) (at the end
// when either is negative), with a space added on a side whose neighbour is not whitespace.
// None when the dictation is only whitespace.
std::optional<DictationInsertion> insertDictation(const QString& text, int selectionStart, int selectionEnd,
                                                  const QString& dictated);

// A microphone button for a text field, one-line or multi-line: opens the dictation dialog and
// inserts the accepted words at the field's cursor.
class VoiceInputButton : public QToolButton {
    Q_OBJECT

public:
    explicit VoiceInputButton(QLineEdit* field, QWidget* parent = nullptr);
    explicit VoiceInputButton(QPlainTextEdit* field, QWidget* parent = nullptr);

private:
    void setUp();
    QCoro::Task<void> dictate();

    QLineEdit* m_field = nullptr;
    QPlainTextEdit* m_textField = nullptr;
};

} // namespace corvane
