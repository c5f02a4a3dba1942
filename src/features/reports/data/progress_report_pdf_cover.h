#pragma once

// The frame of the client progress report: its cover page, the running header and footer of
// the body pages, and the two tables the frame fills itself.

#include "core/pdf/pdf.h"
#include "features/reports/domain/progress_report_pack.h"

#include <QImage>

#include <optional>

namespace corvane::reports::progress_pdf {

// The logo drawn on the cover; none when the pack has no bytes or they are no picture.
std::optional<QImage> resolveLogo(const ProgressReportPack& pack);

// The cover's whole content, `height` points tall: framed band, title, details at the top, the
// executive position and "Prepared by" at the foot.
pdf::NodePtr coverPage(const ProgressReportPack& pack, const std::optional<QImage>& logo, double height);
pdf::NodePtr pageHeader(const ProgressReportPack& pack);
pdf::NodePtr pageFooter(const ProgressReportPack& pack, const pdf::PageInfo& page);

pdf::NodePtr projectDetails(const ProgressReportPack& pack);
pdf::NodePtr issueRecord(const ProgressReportPack& pack);

} // namespace corvane::reports::progress_pdf
