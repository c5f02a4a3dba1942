#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;

// Pieces the snag close-out and site survey overviews share: their count cards, the white list
// and report cards with their button style, icon boxes and counted nouns.
namespace corvane::actions {

// One count of an overview header: a small card tinted with its colour (fill 10 %, border 32 %),
// a dot and the label on one line, the value below in large bold type. With `darkText` both are
// black, else the theme's body and title colours. Named "snagMetricCard".
class SnagMetricCard : public QFrame {
    Q_OBJECT

public:
    SnagMetricCard(const QString& label, const QString& value, const QColor& colour, bool darkText = false,
                   QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QColor labelColour() const;
    QColor valueColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_value;
    QColor m_colour;
    bool m_darkText;
};

// A white card with a light grey border (0xFFD7DEE9) and a soft shadow, drawn the same in both
// themes: its children get the light theme.
class OverviewWhiteCard : public QFrame {
    Q_OBJECT

public:
    explicit OverviewWhiteCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The outlined buttons of the white cards: white fill, indigo text 0xFF4F46E5, a 1 px border
// 0xFF6C63FF (a style sheet, so it holds in either theme).
QString lightCardOutlinedButtonStyle();

// A 40 px box tinted with `colour` holding the icon of `meaning` in that colour.
QLabel* overviewIconBox(const QString& meaning, const QColor& colour, QWidget* parent = nullptr, int side = 40);

// A word-wrapped label named `objectName` in the given pixel size and weight.
QLabel* overviewLabel(const QString& text, const QString& objectName, int pixelSize, int weight, QWidget* parent = nullptr);

// A push button named `objectName` of `kind` ("outlined", "filled", "text"), with the icon of
// `iconMeaning` (none when empty) drawn in `iconColour`.
QPushButton* overviewButton(const QString& objectName, const QString& label, const QString& kind, const QString& iconMeaning,
                            const QColor& iconColour, QWidget* parent = nullptr);

// The pills of a white card two to a row, so a card's height never depends on its width.
QWidget* overviewPillRows(const QList<QWidget*>& pills, QWidget* parent = nullptr);

// The number, then the noun, with "s" unless the number is 1: countedNoun(2, " record").
QString countedNoun(int count, const QString& noun);

} // namespace corvane::actions
