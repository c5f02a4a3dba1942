#pragma once

#include "core/pdf/pdf_document.h"
#include "core/pdf/pdf_encoded_picture.h"
#include "core/pdf/pdf_node.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <optional>

// The pieces the progress meeting minutes and the photo log share: palette, text style, header,
// footer, section band and image areas.
namespace corvane::actions {

struct SharedRecordPdfColours {
    QColor ink{0x11, 0x18, 0x27};
    QColor muted{0x64, 0x74, 0x8B};
    QColor border{0xCB, 0xD5, 0xE1};
    QColor accent{0x67, 0x5B, 0xFF};
    QColor green{0x16, 0xA3, 0x4A};
    QColor amber{0xF5, 0x9E, 0x0B};
    QColor red{0xDC, 0x26, 0x26};
};

inline const QColor kSharedRecordPdfBandFill(0xEE, 0xF2, 0xFF);
inline const QColor kSharedRecordPdfLightFill(0xF8, 0xFA, 0xFC);

pdf::TextStyle sharedRecordPdfStyle(double size, std::optional<QColor> color = std::nullopt, bool bold = false);

// Logo box (or the company name), the title (first line large, the rest joined smaller), the
// project, its site address and the meta line (two lines at most), the issue box; a rule below.
pdf::NodePtr sharedRecordPdfHeader(const SharedRecordPdfColours& colours, const programme::ProgrammeTitleDefaults& defaults,
                                   const QDateTime& issuedAt, const std::optional<QImage>& logo, const projects::Project& project,
                                   const QString& metaLine, const QString& title);
// "Page n of N", right-aligned, small and muted.
pdf::NodePtr sharedRecordPdfFooter(const pdf::PageInfo& page, const SharedRecordPdfColours& colours);
// A full-width pale band with an accent bar on its left.
pdf::NodePtr sharedRecordPdfSectionHeading(const QString& text, const SharedRecordPdfColours& colours);
// The picture fitted in a framed area of `height`, or "Image unavailable" in `missingHeight`.
pdf::NodePtr sharedRecordPdfImageArea(const pdf::EncodedPicturePtr& picture, double height, double missingHeight,
                                      const SharedRecordPdfColours& colours);
// White bold text on a small box of `fill`.
pdf::NodePtr sharedRecordPdfChip(const QString& text, const QColor& fill);

} // namespace corvane::actions
