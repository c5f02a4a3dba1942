#pragma once

#include "core/pdf/pdf.h"

#include <QColor>
#include <QString>

// The look the project event documents share: the event register and each event's record.
namespace corvane::delay_logs {

inline const QColor kEventPdfInk(0x07, 0x0B, 0x1F);
inline const QColor kEventPdfMuted(0x64, 0x70, 0x8A);
inline const QColor kEventPdfRule(0xB0, 0xBE, 0xC5);
inline const QColor kEventPdfKeyFill(0xF5, 0xF5, 0xF5);
// Behind a disclaimer or a statement.
inline const QColor kEventPdfNoteFill(0xEC, 0xEF, 0xF1);
inline const QColor kEventPdfAccent(0x6C, 0x63, 0xFF);

inline pdf::NodePtr eventPdfText(const QString& value, const pdf::TextStyle& style,
                                 Qt::Alignment alignment = Qt::AlignLeft) {
    return pdf::text(value, style, pdf::TextOptions{.alignment = alignment});
}

} // namespace corvane::delay_logs
