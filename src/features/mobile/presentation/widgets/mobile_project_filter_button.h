#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

#include <functional>

namespace corvane::mobile {

// A status filter of the project list and the navigation pane: the label in its colour, filled
// with the colour's tint when selected. The compact form is the pane's.
class MobileProjectFilterButton : public QPushButton {
    Q_OBJECT

public:
    MobileProjectFilterButton(QString label, QColor colour, bool selected, std::function<void()> onTap, bool compact,
                              QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    QColor colour() const { return m_colour; }

private:
    QColor m_colour;
    bool m_selected;
};

} // namespace corvane::mobile
