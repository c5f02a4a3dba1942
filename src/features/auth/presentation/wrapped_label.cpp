/*
 * Keeps up to eight width and height pairs so that a repeated question costs a comparison instead
 * of a text layout. heightForWidth() first takes a fresh snapshot of the label's inputs; if it
 * differs from the stored one, the pairs are dropped before any is looked up. changeEvent() drops
 * them too, for changes the snapshot cannot show. The store is mutable because Qt asks for the
 * height through a const method.
 */
#include "features/auth/presentation/wrapped_label.h"

#include <QEvent>

namespace corvane::auth {

WrappedLabel::WrappedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setWordWrap(true);
    forget();
}

void WrappedLabel::forget() const {
    m_heights.fill({kNoWidth, 0});
    m_next = 0;
}

void WrappedLabel::changeEvent(QEvent* event) {
    // A new font may keep its description and still measure differently (another screen's dpi).
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        forget();
    }
    QLabel::changeEvent(event);
}

bool WrappedLabel::Inputs::operator==(const Inputs& other) const {
    return text == other.text && font == other.font && contents == other.contents && minimum == other.minimum &&
           maximumWidth == other.maximumWidth && margin == other.margin && indent == other.indent && frameWidth == other.frameWidth &&
           alignment == other.alignment && format == other.format && direction == other.direction && wrap == other.wrap;
}

WrappedLabel::Inputs WrappedLabel::inputs() const {
    return {text(),   font(),      contentsMargins(),     minimumSize(),   maximumWidth(),   margin(),
            indent(), frameWidth(), int(alignment()), int(textFormat()), int(layoutDirection()), wordWrap()};
}

int WrappedLabel::heightForWidth(int width) const {
    Inputs now = inputs();
    // The comparison has to come before the lookup, or a changed text would still get the old
    // text's height.
    if (!(now == m_inputs)) {
        m_inputs = std::move(now);
        forget();
    }
    for (const auto& [known, height] : m_heights) {
        if (known == width) {
            return height;
        }
    }
    const int height = QLabel::heightForWidth(width);
    if (width >= 0) {
        m_heights[m_next] = {width, height};
        // Runs from 0 to 7 and back to 0, so a ninth width takes the place of the first.
        m_next = (m_next + 1) % m_heights.size();
    }
    return height;
}

} // namespace corvane::auth
