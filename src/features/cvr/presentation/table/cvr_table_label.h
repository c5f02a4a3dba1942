#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace corvane::cvr {

// A label of the CVR panels: the text at a pixel size and weight, in one colour, see-through.
QLabel* cvrPanelLabel(const QString& text, int pixelSize, int weight, const QColor& colour, QWidget* parent);

} // namespace corvane::cvr
