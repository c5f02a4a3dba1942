#pragma once

#include <QColor>
#include <QWidget>

namespace corvane {

// The page background: in the dark theme the base colour under a faint cyan glow from just beyond
// the top-right corner (weaker when `subtle`); in the light theme the plain base colour.
class CorvaneAmbientBackground : public QWidget {
    Q_OBJECT

public:
    CorvaneAmbientBackground(QWidget* child, QColor colour, bool subtle = false, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_child;
    QColor m_colour;
    bool m_subtle;
};

} // namespace corvane
