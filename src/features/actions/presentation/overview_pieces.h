#pragma once

#include <QColor>
#include <QDate>
#include <QFrame>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QString>

#include <functional>

class QLabel;
class QVBoxLayout;

// Pieces the snag close-out and site survey overviews share: their count cards, the white list
// and report cards with their button style, icon boxes and counted nouns.
namespace corvane::actions {

class CardText;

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

// A card of one snag list or survey report, 340 wide: in a white card, an icon box and the title
// (bold, two lines at most), "Created " and the date as "dd MMM yyyy", the pills two to a row;
// the subclass adds its buttons with addButtons and addOpenButton. The title is
// "overviewCardTitle", the date line "overviewCardCreated".
class OverviewGroupCard : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 340;

    OverviewGroupCard(const QString& iconMeaning, const QColor& colour, const QString& title, const QDate& date,
                      const QList<QWidget*>& pills, QWidget* parent = nullptr);

    QString titleText() const;
    QString createdText() const;
    QStringList pillTexts() const;

protected:
    // A row of buttons in the light card style, in the order given.
    void addButtons(const QList<QPushButton*>& buttons);
    // The full-width filled button at the foot of the card.
    void addOpenButton(const QString& objectName, const QString& label, std::function<void()> onOpen);
    QWidget* card() const { return m_card; }

private:
    QWidget* m_card = nullptr;
    QVBoxLayout* m_column = nullptr;
    CardText* m_title = nullptr;
    QLabel* m_created = nullptr;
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

// The header panel of an overview: an icon box, the heading and its line, then the count cards
// on one row. `forceLight` draws it light in both themes. Named `objectName`; the labels
// `namePrefix` followed by "Heading" and "Line".
QWidget* overviewHeaderPanel(const QString& objectName, const QString& namePrefix, const QString& iconMeaning, const QColor& colour,
                             const QString& heading, const QString& line, const QList<SnagMetricCard*>& metrics, bool forceLight);

// A chooser of snag lists or survey reports: a panel with the heading, its line and a count pill
// on the right, then the cards flowing with gaps of 14. Laid out in `owner`; the labels are named
// `namePrefix` followed by "Heading", "Line" and "Count".
struct OverviewChooserTexts {
    QString namePrefix;
    QString heading;
    QString line;
    QString count;
    QColor pillColour;
};
void buildOverviewChooser(QWidget* owner, const OverviewChooserTexts& texts, const QList<QWidget*>& cards);

// The header of an open list or report: an outlined back button, the heading with its summary
// below, then the given buttons, on one row in a panel laid out in `owner`. Named `namePrefix`
// followed by "Back", "Heading" and "Summary".
struct OverviewDetailTexts {
    QString namePrefix;
    QString backLabel;
    QString heading;
    QString summary;
};
void buildOverviewDetailHeader(QWidget* owner, const OverviewDetailTexts& texts, std::function<void()> onBack,
                               const QList<QPushButton*>& buttons);

// A press of `button` calls `action` with `group` (nothing without an action).
template <typename Group>
void connectGroupAction(QPushButton* button, const std::function<void(const Group&)>& action, const Group& group) {
    QObject::connect(button, &QPushButton::clicked, button, [action, group] {
        if (action) {
            action(group);
        }
    });
}

// The number, then the noun, with "s" unless the number is 1: countedNoun(2, " record").
QString countedNoun(int count, const QString& noun);

} // namespace corvane::actions
