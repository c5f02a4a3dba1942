#pragma once

#include "core/money/money.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QToolButton;

// The small editing cells of the statement grid and its totals panel. An editing cell keeps
// its own text: setValue() replaces it only when the given value differs, so the redraw that
// follows a keystroke (bringing back the text just typed) leaves the field and its caret alone.
namespace corvane::commercial {

// The look of every text field of the grid: bold hint, white fill, a light outline that turns
// indigo while focused.
QString gridInputDecoration(int verticalPadding = 9);
void applyGridInputDecoration(QLineEdit* field, const QString& hint, int verticalPadding = 9);
// Replaces the field's text by `value` only when they differ; a field not being typed in then
// shows the start of its text.
void takeValue(QLineEdit* field, const QString& value);

// A one-line text, money mostly, in a column that follows its share of the grid: its type steps
// down from `pixelSize` to `smallestPixelSize` until the text fits, and only past that is it cut
// with an ellipsis, the whole text then in its tooltip. `styleTemplate` holds "%1" where the
// pixel size goes.
class FittedGridLabel : public QLabel {
    Q_OBJECT

public:
    FittedGridLabel(QString styleTemplate, int pixelSize, int smallestPixelSize, QWidget* parent = nullptr);
    void setFullText(const QString& text);
    QString fullText() const { return m_fullText; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QString m_styleTemplate;
    int m_pixelSize;
    int m_smallestPixelSize;
    int m_shownPixelSize = 0;
    QString m_fullText;
};

// A one-line text field reporting its whole text after each edit.
class GridEditCell : public QWidget {
    Q_OBJECT

public:
    GridEditCell(const QString& objectName, const QString& hint, std::function<void(const QString&)> onChanged,
                 QWidget* parent = nullptr);
    void setValue(const QString& value);
    QLineEdit* field() const { return m_field; }
    // From now on only text that `reads` passes is reported. Other text stays where it was
    // typed with `message` under it (a redraw of the unchanged value leaves it there), and the
    // line is given back the value it held when the edit began: "12k" is never saved as 12.
    void refuseUnreadable(std::function<bool(const QString&)> reads, const QString& message);
    QLabel* refusal() const { return m_refusal; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool refused(const QString& text) const { return m_reads && !m_reads(text); }
    void report(const QString& text);

    QLineEdit* m_field;
    QLabel* m_refusal = nullptr;
    std::function<void(const QString&)> m_onChanged;
    std::function<bool(const QString&)> m_reads;
    QString m_given;     // the value last given or reported
    QString m_editStart; // the value when the field took focus
};

// Quantity × rate as money, with a menu that copies the value into omit or add.
class CalculatedValueCell : public QWidget {
    Q_OBJECT

public:
    enum class Target { Omit, Add };
    CalculatedValueCell(std::function<void(Target, const QString&)> onCopy, QWidget* parent = nullptr);
    void setValue(Money value);
    FittedGridLabel* valueLabel() const { return m_value; }
    QToolButton* menuButton() const { return m_menu; }

private:
    Money m_amount;
    FittedGridLabel* m_value;
    QToolButton* m_menu;
    std::function<void(Target, const QString&)> m_onCopy;
};

// The six statuses in a drop-down tinted by the status colour of the stored text.
class StatusCell : public QWidget {
    Q_OBJECT

public:
    explicit StatusCell(std::function<void(const QString&)> onChosen, QWidget* parent = nullptr);
    void setStatus(const QString& status);
    QComboBox* box() const { return m_box; }
    QColor colour() const { return m_colour; }

private:
    QComboBox* m_box;
    QColor m_colour;
};

// The statement's VAT percentage as typed. Only text the statement reads is reported: "abc"
// would read as 0 and take the VAT off the gross, so it stays where it was typed with a word
// under it and nothing is saved until it reads.
class VatRateField : public QWidget {
    Q_OBJECT

public:
    explicit VatRateField(std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QLineEdit* field() const { return m_field; }
    QLabel* refusal() const { return m_refusal; }

private:
    QLineEdit* m_field;
    QLabel* m_refusal;
    QString m_beforeEdit; // the rate when the edit began
    QString m_given;
};

} // namespace corvane::commercial
