#pragma once

// The small pieces of the delay log's tiles and cards: the label-value pill, the reference chip and
// the status pill that opens a list of statuses.

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

namespace corvane::delay_logs {

// "<label>: " and the value in bold, tinted violet, or red when highlighted.
class MiniPill : public QLabel {
    Q_OBJECT

public:
    MiniPill(const QString& label, const QString& value, bool highlighted = false, QWidget* parent = nullptr);

    bool isHighlighted() const { return m_highlighted; }

private:
    bool m_highlighted;
};

// A rounded chip of a text in a colour (an event's reference in its status colour).
class ColourChip : public QLabel {
    Q_OBJECT

public:
    ColourChip(const QString& text, const QColor& colour, QWidget* parent = nullptr);

    QColor colour() const { return m_colour; }

private:
    QColor m_colour;
};

// A status as a coloured pill; a tap opens the offered statuses. The pill shows the given text
// when it is offered, else the first offered text (the stored value is left alone). Choosing a
// status other than the one shown calls `onChanged`; choosing the shown one, or closing the list,
// does nothing.
class EditableStatusPill : public QPushButton {
    Q_OBJECT

public:
    EditableStatusPill(const QString& current, QStringList choices, std::function<void(const QString&)> onChanged,
                       QWidget* parent = nullptr);

    QString shownValue() const { return m_shown; }
    QColor colour() const;
    const QStringList& choices() const { return m_choices; }
    // The open list ("statusPillList"), opened now if it is not.
    QMenu* openList();

private:
    QString m_shown;
    QStringList m_choices;
    std::function<void(const QString&)> m_onChanged;
    QMenu* m_list = nullptr;
};

} // namespace corvane::delay_logs
