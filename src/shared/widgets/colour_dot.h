#pragma once

#include <QColor>
#include <QWidget>

namespace corvane {

// A filled circle of one colour, `side` pixels across: a legend's or a row's tone.
class ColourDot : public QWidget {
public:
    ColourDot(const QColor& colour, int side, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

} // namespace corvane
