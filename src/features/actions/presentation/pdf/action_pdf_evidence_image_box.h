#pragma once

#include "core/pdf/pdf_node.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <optional>

namespace corvane::actions {

// A titled picture box (a snag's "before" and "after" photos, a sketch): a white box framed in
// #B0BEC5, a strip in `headerColour` with the label in white bold 7.5 pt, and below it an area
// `imageHeight` pt high with the prepared picture fitted whole and centred, or "No photo
// attached" when there is none or it does not decode. Kept whole on one page.
pdf::NodePtr actionPdfEvidenceImageBox(const QColor& headerColour, const std::optional<QByteArray>& preparedImage,
                                       const QString& label, double imageHeight);

} // namespace corvane::actions
