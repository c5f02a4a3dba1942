#pragma once

#include "core/pdf/pdf_node.h"

#include <QColor>

#include <optional>

// The text styles and shared colours of the record documents. Text that names no style uses the
// document theme's body style.
namespace corvane::actions {

inline const QColor kActionPdfTextColour(0x26, 0x32, 0x38);   // #263238
inline const QColor kActionPdfInkColour(0x07, 0x0B, 0x1F);    // #070B1F, bold text and dark heading rows
inline const QColor kActionPdfLabelColour(0x54, 0x6E, 0x7A);  // #546E7A
inline const QColor kActionPdfChipBorder(0xCF, 0xD8, 0xDC);   // #CFD8DC
inline const QColor kActionPdfPhotoBorder(0xB0, 0xBE, 0xC5);  // #B0BEC5
inline const QColor kActionPdfAccent(0x00, 0xAC, 0xC1);       // #00ACC1
inline const QColor kActionPdfLightFill(0xF5, 0xF5, 0xF5);    // #F5F5F5
inline const QColor kActionPdfLongTextFill(0xFA, 0xFA, 0xFA); // #FAFAFA

// An ARGB colour of the record rules (action_pdf_colours.h) for the page.
QColor actionPdfColour(quint32 argb);

// Regular text of `size` points in #263238 unless a colour is given.
pdf::TextStyle pdfText(double size, std::optional<QColor> colour = std::nullopt);
// Bold text of `size` points in #070B1F unless a colour is given.
pdf::TextStyle pdfBold(double size, std::optional<QColor> colour = std::nullopt);
// Bold 7 pt in #546E7A: every field label.
pdf::TextStyle pdfLabel();

} // namespace corvane::actions
