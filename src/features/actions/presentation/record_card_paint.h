#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QRectF>

class QPainter;

// Painting shared by the register's cards: tinted boxes and the cards' soft shadow.
namespace corvane::actions {

inline QColor argbColour(quint32 argb) { return QColor::fromRgba(argb); }
// The colour at `opacity` (0..1) of its own alpha.
QColor withOpacity(QColor colour, qreal opacity);
// `top` laid over the opaque `base`: what a translucent tint looks like on its ground.
QColor blendedOver(const QColor& top, const QColor& base);

// The picture scaled to cover `area` and cropped about its centre.
void paintCoverImage(QPainter& painter, const QRectF& area, const QImage& picture);

// A rounded box with a soft shadow under it, filled and outlined.
void paintShadowedCard(QPainter& painter, const QRectF& box, qreal radius, const QColor& fill, const QColor& border,
                       qreal borderWidth = 1.0);

// A rounded box tinted with one colour: the fill and the border are the colour at their own
// opacities. Holds the children its layout is given.
class TintedBox : public QFrame {
    Q_OBJECT

public:
    TintedBox(QColor colour, qreal fillOpacity, qreal borderOpacity, qreal radius, QWidget* parent = nullptr);

    QColor colour() const { return m_colour; }
    QColor fillColour() const { return withOpacity(m_colour, m_fillOpacity); }
    QColor borderColour() const { return withOpacity(m_colour, m_borderOpacity); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    qreal m_fillOpacity;
    qreal m_borderOpacity;
    qreal m_radius;
};

} // namespace corvane::actions
