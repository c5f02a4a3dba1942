#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace corvane {

// Whether text on `colour` should be dark: (L + 0.05)² > 0.15 with L the colour's relative
// luminance over the linearised sRGB channels.
bool isLightBadgeColour(const QColor& colour);

// The pill of a project's status: the status's label on its colour, near-black or white text by
// the colour's lightness; with a tap action, a downward chevron follows and a tap calls it.
// Takes the status's display label and colour, all it reads of a status.
class StatusBadge : public QWidget {
    Q_OBJECT

public:
    StatusBadge(QString label, QColor colour, std::function<void()> onTap = {}, QWidget* parent = nullptr);

    QString text() const;
    QColor fillColour() const { return m_colour; }
    QColor textColour() const;
    bool isTappable() const { return bool(m_onTap); }
    QLabel* chevron() const { return m_chevron; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_colour;
    std::function<void()> m_onTap;
    QLabel* m_label;
    QLabel* m_chevron = nullptr;
};

} // namespace corvane
