/*
 * Lays out and paints form fields as ordinary nodes, while noting where each one lands. Painting
 * draws only the frame with QPainter; the value travels in a FormFieldPlacement, which record
 * completes with page index and rectangle and appends to the list held by the PaintContext. Both
 * kinds of field follow this path and differ only in the placement they fill in.
 */
#include "core/pdf/pdf_form_field.h"

#include <QPainter>

namespace corvane::pdf {
namespace {

void paintFrame(QPainter& painter, const QRectF& rect, const FormFieldStyle& style) {
    painter.save();
    painter.setPen(QPen(style.border, 0.75));
    painter.setBrush(style.fill);
    // Half of the 0.75 pen falls outside the path it strokes, so moving the path in by 0.375 keeps
    // the border within rect.
    painter.drawRect(rect.adjusted(0.375, 0.375, -0.375, -0.375));
    painter.restore();
}

void record(PaintContext& context, FormFieldPlacement placement, const QRectF& rect) {
    // Without a list the frame is still painted, but no field is reported.
    if (!context.fields) {
        return;
    }
    placement.pageIndex = context.pageIndex;
    // Rects are local to the painter's current transform; under a translation by 40, 100 a rect at
    // 0, 0 is recorded at 40, 100.
    placement.rect = context.painter.transform().mapRect(rect);
    context.fields->push_back(std::move(placement));
}

} // namespace

TextField::TextField(QString name, QString value, FormFieldStyle style, bool multiline)
    : m_name(std::move(name)), m_value(std::move(value)), m_style(style), m_multiline(multiline) {}

// The width is ignored: a long value does not make the field taller.
double TextField::heightFor(const LayoutContext&, double) const {
    return m_style.height;
}

double TextField::intrinsicWidth(const LayoutContext&) const {
    return 120;
}

void TextField::paint(PaintContext& context, const QRectF& rect) const {
    paintFrame(context.painter, rect, m_style);
    FormFieldPlacement placement;
    placement.kind = FormFieldPlacement::Kind::Text;
    placement.name = m_name;
    placement.value = m_value;
    placement.fontSize = m_style.fontSize;
    placement.multiline = m_multiline;
    record(context, std::move(placement), rect);
}

ChoiceField::ChoiceField(QString name, QStringList options, QString value, FormFieldStyle style)
    : m_name(std::move(name)), m_options(std::move(options)), m_value(std::move(value)), m_style(style) {}

double ChoiceField::heightFor(const LayoutContext&, double) const {
    return m_style.height;
}

double ChoiceField::intrinsicWidth(const LayoutContext&) const {
    return 120;
}

void ChoiceField::paint(PaintContext& context, const QRectF& rect) const {
    paintFrame(context.painter, rect, m_style);
    FormFieldPlacement placement;
    placement.kind = FormFieldPlacement::Kind::Choice;
    placement.name = m_name;
    placement.value = m_value;
    placement.options = m_options;
    placement.fontSize = m_style.fontSize;
    record(context, std::move(placement), rect);
}

NodePtr textField(const QString& name, const QString& value, FormFieldStyle style, bool multiline) {
    return std::make_shared<TextField>(name, value, style, multiline);
}

NodePtr choiceField(const QString& name, const QStringList& options, const QString& value, FormFieldStyle style) {
    return std::make_shared<ChoiceField>(name, options, value, style);
}

} // namespace corvane::pdf
