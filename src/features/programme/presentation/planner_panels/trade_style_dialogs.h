#pragma once

#include "features/programme/domain/planner_dialog_values.h"
#include "features/programme/domain/trade_style.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>

#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace corvane::programme {

// What the style picker hands back.
struct TradeStyleSelection {
    quint32 colour = 0;
    BarPattern pattern = BarPattern::solid;

    friend bool operator==(const TradeStyleSelection&, const TradeStyleSelection&) = default;
};

// "Choose trade style": the summary of the current look, the 37 colours and the 13 patterns.
// A colour outside the palette stays current until a swatch is tapped. "Apply style" answers
// the current look, "Cancel" nothing.
class TradeStylePickerDialog : public QDialog {
    Q_OBJECT

public:
    TradeStylePickerDialog(quint32 colour, BarPattern pattern, QWidget* parent = nullptr);

    const std::optional<TradeStyleSelection>& answer() const { return m_answer; }
    quint32 colour() const { return m_colour; }
    BarPattern pattern() const { return m_pattern; }

private:
    void showChoices();

    quint32 m_colour;
    BarPattern m_pattern;
    std::optional<TradeStyleSelection> m_answer;
    QVBoxLayout* m_choices;
    QPointer<QWidget> m_shown;
};

// The preview of a colour and pattern with the pattern's name and "Choose style"; pressing it
// opens the style picker and a chosen look is reported (a cancel changes nothing). It has no fill
// of its own: `textColour` is the title ink of the ground it lies on.
class TradeStyleButton : public QPushButton {
    Q_OBJECT

public:
    TradeStyleButton(quint32 colour, BarPattern pattern, const QColor& textColour, QWidget* parent = nullptr);

    TradeStylePickerDialog* picker() const { return m_picker; }

signals:
    void styleSelected(const TradeStyleSelection& selection);

private:
    quint32 m_colour;
    BarPattern m_pattern;
    QPointer<TradeStylePickerDialog> m_picker;
};

// "Edit trade key item": the name (focused), the style, and "Delete trade" with its note only
// when the key holds a trade of another name. "Save changes" answers the trimmed name and the
// chosen look and stays open on a blank name; "Delete trade" answers the trade as it was.
class TradeEditDialog : public QDialog {
    Q_OBJECT

public:
    TradeEditDialog(const TradeStyle& trade, const std::optional<QString>& otherTradeName,
                    QWidget* parent = nullptr);

    const std::optional<TradeEditResult>& answer() const { return m_answer; }

private:
    void showStyleButton();

    TradeStyle m_trade;
    quint32 m_colour;
    BarPattern m_pattern;
    QLineEdit* m_name;
    QVBoxLayout* m_styleHolder;
    QPointer<TradeStyleButton> m_styleButton;
    std::optional<TradeEditResult> m_answer;
};

} // namespace corvane::programme
