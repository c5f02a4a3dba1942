/*
 * Makes text styles from a size and an optional colour, and page colours from ARGB values.
 */
#include "features/actions/presentation/pdf/action_pdf_styles.h"

namespace corvane::actions {

// fromRgba keeps the alpha byte, which the QColor constructor that takes a QRgb would ignore.
QColor actionPdfColour(quint32 argb) { return QColor::fromRgba(argb); }

pdf::TextStyle pdfText(double size, std::optional<QColor> colour) {
    pdf::TextStyle style;
    style.size = size;
    style.color = colour.value_or(kActionPdfTextColour);
    return style;
}

pdf::TextStyle pdfBold(double size, std::optional<QColor> colour) {
    pdf::TextStyle style;
    style.size = size;
    style.bold = true;
    style.color = colour.value_or(kActionPdfInkColour);
    return style;
}

pdf::TextStyle pdfLabel() { return pdfBold(7, kActionPdfLabelColour); }

} // namespace corvane::actions
