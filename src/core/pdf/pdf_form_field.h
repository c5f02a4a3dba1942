/*
 * Declares two fixed-height nodes that stand for interactive fields in the layout. Their
 * constructors only store what they are given; painting reports it, with the field's final place,
 * through the PaintContext.
 */
#pragma once

#include "core/pdf/pdf_node.h"

namespace corvane::pdf {

// The height is that of the whole field, multiline or not, so a multiline field needs a larger one
// to show several lines: at 18 there is room for one line of size 10.
struct FormFieldStyle {
    double height = 18;
    double fontSize = 10;
    QColor border = QColor(0x94, 0xA3, 0xB8);
    QColor fill = QColor(0xF8, 0xFA, 0xFC);
};

// A fillable text field of the document's interactive form. Names must be unique in a document.
class TextField final : public Node {
public:
    TextField(QString name, QString value, FormFieldStyle style = {}, bool multiline = false);
    double heightFor(const LayoutContext& context, double width) const override;
    double intrinsicWidth(const LayoutContext& context) const override;
    void paint(PaintContext& context, const QRectF& rect) const override;

private:
    QString m_name;
    QString m_value;
    FormFieldStyle m_style;
    bool m_multiline;
};

// A drop-down choice field with its options and initial value.
class ChoiceField final : public Node {
public:
    ChoiceField(QString name, QStringList options, QString value, FormFieldStyle style = {});
    double heightFor(const LayoutContext& context, double width) const override;
    double intrinsicWidth(const LayoutContext& context) const override;
    void paint(PaintContext& context, const QRectF& rect) const override;

private:
    QString m_name;
    // Become the entries of the drop-down in this order, each one string that is both shown and
    // stored as the value.
    QStringList m_options;
    QString m_value;
    FormFieldStyle m_style;
};

NodePtr textField(const QString& name, const QString& value = {}, FormFieldStyle style = {}, bool multiline = false);
NodePtr choiceField(const QString& name, const QStringList& options, const QString& value = {}, FormFieldStyle style = {});

} // namespace corvane::pdf
