#pragma once

#include "core/pdf/pdf.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QImage>
#include <QString>

#include <optional>

// The drawing blocks both commercial documents share: text styles, table cells, the framed
// boxes, the first-page and continuation headers and the footer.
namespace corvane::commercial {

inline const QString kCommercialStatementTitle = QStringLiteral("Commercial Financial Statement");
inline const QString kClientReviewStatementTitle = QStringLiteral("Client Review Financial Statement");

// A4 landscape with 22 pt margins.
pdf::PageFormat commercialPdfPageFormat();

pdf::TextStyle pdfBold(double size);
// Bold 8 pt in #546E7A.
pdf::TextStyle pdfMutedBold();
// A register cell: 7.5 pt, 4 pt padding, "-" for a blank text.
pdf::NodePtr pdfCell(const QString& text, bool bold = false);
// A 1 pt #B0BEC5 frame with 6 pt corners and 10 pt inside.
pdf::NodePtr commercialFramedBox(pdf::NodePtr child);
// A rule across the width.
pdf::NodePtr commercialPdfRule(QColor colour, double thickness);

// The defaults' company logo as an image; none without one or when it does not decode.
std::optional<QImage> commercialPdfLogo(const programme::ProgrammeTitleDefaults& defaults);

// Page 1's header: the logo panel, the title, the project and its client and site, and the
// issue date, project status and week box.
pdf::NodePtr commercialPdfHeader(const projects::Project& project, bool clientForm, const std::optional<QImage>& logo,
                                 const std::optional<QString>& statementLabel = std::nullopt,
                                 const std::optional<QString>& titleOverride = std::nullopt);
// Later pages: the project and label at the left, the title at the right, a rule under them.
pdf::NodePtr commercialPdfContinuationHeader(const projects::Project& project, const QString& label,
                                             const QString& title);
// "Produced with Corvane" and "Page n of m".
pdf::NodePtr commercialPdfFooter(const pdf::PageInfo& page);

} // namespace corvane::commercial
