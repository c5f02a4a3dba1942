#pragma once

#include <QList>
#include <QSizeF>
#include <QWidget>

class QPainter;

namespace corvane {

// The faint square guide drawn over sketch and markup canvases; never part of a saved image.
struct SketchGridLines {
    QList<double> vertical;   // x of each line, top to bottom
    QList<double> horizontal; // y of each line, left to right
};

inline constexpr double kSketchGridStep = 24;

SketchGridLines sketchGridLines(const QSizeF& size);
void paintSketchGridGuide(QPainter& painter, const QSizeF& size);

// The guide as a layer over a canvas: it takes no pointer input.
class SketchGridGuideOverlay final : public QWidget {
public:
    explicit SketchGridGuideOverlay(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace corvane
