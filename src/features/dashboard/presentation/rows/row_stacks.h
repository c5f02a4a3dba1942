#pragma once

// The label and value blocks the dashboard's rows are made of.

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

namespace corvane {
class ElidedLabel;
}

namespace corvane::dashboard {

// The rows' own text colours: they are always drawn light, whatever the theme around them.
inline constexpr quint32 kRowDarkText = 0xFF101828;
// Muted, and still 4.5:1 on the tinted row cards (#667085 read 4.3:1 on them).
inline constexpr quint32 kRowMutedText = 0xFF596273;
inline constexpr quint32 kRowLabelText = 0xFF000000;

// A one-line text that shrinks to fit its width instead of being cut; its tooltip is the text.
class FittedValueLabel : public QWidget {
    Q_OBJECT

public:
    FittedValueLabel(QString text, QColor colour, int pixelSize, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // The factor the text is drawn at now: 1 when it fits, smaller when scaled down.
    double scale() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_colour;
};

// A small bold label above a bold value that scales down to fit. Named "smallStack".
class SmallStack : public QWidget {
    Q_OBJECT

public:
    SmallStack(const QString& label, const QString& value, QWidget* parent = nullptr);

    QString label() const;
    QString value() const;

private:
    QLabel* m_label;
    FittedValueLabel* m_value;
};

// "label value" on one line: the label in small grey, the value bold and cut with an ellipsis;
// tooltip "label · value". Named "pairedStackLine".
class PairedStackLine : public QWidget {
    Q_OBJECT

public:
    PairedStackLine(const QString& label, const QString& value, QWidget* parent = nullptr);

    QString label() const { return m_labelText; }
    QString value() const { return m_valueText; }

private:
    QString m_labelText;
    QString m_valueText;
};

// A title above two label/value lines. Named "pairedStack".
class PairedStack : public QWidget {
    Q_OBJECT

public:
    PairedStack(const QString& title, const QString& firstLabel, const QString& firstValue,
                const QString& secondLabel, const QString& secondValue, QWidget* parent = nullptr);

    QString title() const;
    PairedStackLine* firstLine() const { return m_first; }
    PairedStackLine* secondLine() const { return m_second; }

private:
    QLabel* m_title;
    PairedStackLine* m_first;
    PairedStackLine* m_second;
};

// A small caption label in the rows' style.
QLabel* rowCaption(const QString& text, QWidget* parent, QColor colour = QColor::fromRgba(kRowLabelText));

// Places `content` in a column of a fixed width (a row's cell).
QWidget* fixedRowCell(QWidget* content, int width, QWidget* parent);

} // namespace corvane::dashboard
