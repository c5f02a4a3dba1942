#pragma once

#include "features/programme/domain/planner_enums.h"

#include <QAbstractButton>
#include <QWidget>

namespace corvane::programme {

// A pill of the colour: the pale fill, the left half full, a 1.5 px border and the pattern drawn
// over all of it (nothing for solid).
class StylePreview : public QWidget {
    Q_OBJECT

public:
    StylePreview(quint32 colour, BarPattern pattern, QSize size, QWidget* parent = nullptr);

    quint32 colour() const { return m_colour; }
    BarPattern pattern() const { return m_pattern; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 m_colour;
    BarPattern m_pattern;
};

// A 30 px colour circle of the style picker: a 3 px dark ring when selected, else 2 px white.
class ColourSwatch : public QAbstractButton {
    Q_OBJECT

public:
    ColourSwatch(quint32 colour, bool selected, QWidget* parent = nullptr);

    quint32 colour() const { return m_colour; }
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 m_colour;
    bool m_selected;
};

} // namespace corvane::programme
