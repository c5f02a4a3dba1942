/*
 * Builds a text label whose size and weight come from its font and whose colour, alpha included,
 * comes from a style sheet written as #AARRGGBB.
 */
#include "features/cvr/presentation/table/cvr_table_label.h"

#include <QLabel>

namespace corvane::cvr {

QLabel* cvrPanelLabel(const QString& text, int pixelSize, int weight, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
    return label;
}

} // namespace corvane::cvr
