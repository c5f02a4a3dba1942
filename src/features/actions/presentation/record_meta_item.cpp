/*
 * Builds one row of glyph, caption and value once, in the constructor. The label, value and colour
 * are also kept as members for the accessors, and these hold the plain label without the ": " that
 * is added for display.
 */
#include "features/actions/presentation/record_meta_item.h"

#include "features/actions/presentation/card_text.h"
#include "features/actions/presentation/record_glyphs.h"

#include <QHBoxLayout>
#include <QLabel>

namespace corvane::actions {

RecordMetaItem::RecordMetaItem(const QString& icon, const QString& label, const QString& value, const QColor& colour,
                               QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_value(value)
    , m_colour(colour) {
    setObjectName(QStringLiteral("recordMetaItem"));
    // Maximum lets the row shrink below its size hint but not grow past it, so spare width goes to
    // its neighbours.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    auto* glyph = new QLabel(this);
    glyph->setPixmap(recordGlyphPixmap(icon, colour, 15));
    layout->addWidget(glyph);
    layout->addWidget(new CardText(label + QStringLiteral(": "), {.pixelSize = 12, .maxLines = 1}, this));
    auto* shown = new CardText(value, {.pixelSize = 12, .weight = QFont::Bold, .maxLines = 1, .tone = CardText::Tone::Title}, this);
    shown->setObjectName(QStringLiteral("recordMetaValue"));
    layout->addWidget(shown);
}

} // namespace corvane::actions
