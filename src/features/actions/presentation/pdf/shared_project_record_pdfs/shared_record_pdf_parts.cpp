/*
 * Builds the layout nodes that record documents are put together from: page header, page footer,
 * section band, image area and chip. The functions keep no state and draw nothing themselves; each
 * returns a node tree made from its arguments. Text gets its size, colour and weight through one
 * style helper, and ink, muted, border and accent colours come from the palette the caller passes
 * in.
 */
#include "features/actions/presentation/pdf/shared_project_record_pdfs/shared_record_pdf_parts.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_graphics.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/domain/meeting_record_rules.h"

#include <QStringList>

namespace corvane::actions {

// Without a colour the style keeps the default that pdf::TextStyle starts with, so a caller can
// pass std::nullopt just to reach the bold argument.
pdf::TextStyle sharedRecordPdfStyle(double size, std::optional<QColor> color, bool bold) {
    pdf::TextStyle style;
    style.size = size;
    style.bold = bold;
    if (color) {
        style.color = *color;
    }
    return style;
}

pdf::NodePtr sharedRecordPdfHeader(const SharedRecordPdfColours& colours, const programme::ProgrammeTitleDefaults& defaults,
                                   const QDateTime& issuedAt, const std::optional<QImage>& logo, const projects::Project& project,
                                   const QString& metaLine, const QString& title) {
    pdf::BoxStyle logoStyle;
    // The size 128 by 58 is repeated as the bounds of the logo picture, and the width again as the
    // fixed first column of the row below; change them together.
    logoStyle.width = 128;
    logoStyle.height = 58;
    logoStyle.alignment = Qt::AlignCenter;
    // Without a logo the company name fills the same box, so the title column keeps its place and
    // width.
    const pdf::NodePtr logoContent =
        logo ? pdf::image(*logo, pdf::ImageFit::Contain, 128, 58)
             : pdf::text(defaults.companyName, sharedRecordPdfStyle(10, std::nullopt, true), {.alignment = Qt::AlignHCenter});
    const pdf::NodePtr logoBox = pdf::box(logoContent, logoStyle);

    // Splitting an empty title still gives one empty entry, so first() is valid. A title of "A",
    // "B" and "C" on three lines prints "A" at 22 and "B C" at 16.5.
    const QStringList titleLines = title.split(u'\n');
    pdf::Nodes middle{pdf::text(titleLines.first(), sharedRecordPdfStyle(22, colours.ink, true))};
    if (titleLines.size() > 1) {
        middle.push_back(pdf::text(titleLines.mid(1).join(u' '), sharedRecordPdfStyle(16.5, colours.ink, true)));
    }
    middle.push_back(pdf::text(project.projectName, sharedRecordPdfStyle(11, colours.ink, true)));
    middle.push_back(pdf::text(recordPdfSiteAddress(project.siteAddress, project.clientAddress), sharedRecordPdfStyle(9, colours.muted)));
    middle.push_back(pdf::text(metaLine, sharedRecordPdfStyle(9, colours.muted), {.maxLines = 2}));

    pdf::BoxStyle issuedStyle;
    // Must match the fixed 96 of the last column in the row below.
    issuedStyle.width = 96;
    issuedStyle.border = colours.border;
    issuedStyle.fill = kSharedRecordPdfLightFill;
    issuedStyle.padding = QMarginsF(8, 6, 8, 6);
    // The time is printed as given, without a time zone conversion: 5 March at 14:07 shows the day
    // as 05.03 before the year, with 14:07 below. An invalid time leaves both lines empty.
    const pdf::NodePtr issued = pdf::box(pdf::column({pdf::text(QStringLiteral("Issued"), sharedRecordPdfStyle(8, colours.muted, true)),
                                                      pdf::text(issuedAt.toString(QStringLiteral("dd.MM.yyyy")), sharedRecordPdfStyle(11, colours.ink, true)),
                                                      pdf::text(issuedAt.toString(QStringLiteral("HH:mm")), sharedRecordPdfStyle(9, colours.muted))},
                                                     2),
                                         issuedStyle);

    pdf::BoxStyle ruleStyle;
    ruleStyle.fill = colours.border;
    ruleStyle.height = 0.8;
    // The middle column takes what the fixed columns and the two gaps leave: of a width of 500,
    // 500 - 128 - 96 - 24 = 252.
    return pdf::column({pdf::row({{logoBox, pdf::Sizing::fixed(128)},
                                  {pdf::column(std::move(middle), 2), pdf::Sizing::flex()},
                                  {issued, pdf::Sizing::fixed(96)}},
                                 12),
                        pdf::box(nullptr, ruleStyle)},
                       8);
}

// Both numbers come from the page info, so the footer has to be built anew for each page, once the
// page count is known.
pdf::NodePtr sharedRecordPdfFooter(const pdf::PageInfo& page, const SharedRecordPdfColours& colours) {
    return pdf::text(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount), sharedRecordPdfStyle(8, colours.muted),
                     {.alignment = Qt::AlignRight});
}

// The bar has no padding around it and the text box carries its own, so the bar sits flush with
// the band's left edge and the text starts 4 + 10 = 14 in.
pdf::NodePtr sharedRecordPdfSectionHeading(const QString& text, const SharedRecordPdfColours& colours) {
    pdf::BoxStyle barStyle;
    barStyle.fill = colours.accent;
    barStyle.width = 4;
    barStyle.height = 30;
    pdf::BoxStyle textStyle;
    textStyle.padding = QMarginsF(10, 5, 8, 5);
    pdf::BoxStyle bandStyle;
    bandStyle.fill = kSharedRecordPdfBandFill;
    return pdf::box(pdf::row({{pdf::box(nullptr, barStyle), pdf::Sizing::fixed(4)},
                              {pdf::box(pdf::text(text, sharedRecordPdfStyle(15, colours.ink, true)), textStyle), pdf::Sizing::flex()}}),
                    bandStyle);
}

// A null picture is what RecordPdfPhotoQueue::add gives for a photo whose size cannot be read. It
// is tested before a picture node is made, and its separate height lets the notice take a
// different space from a photo.
pdf::NodePtr sharedRecordPdfImageArea(const pdf::EncodedPicturePtr& picture, double height, double missingHeight,
                                      const SharedRecordPdfColours& colours) {
    pdf::BoxStyle areaStyle;
    areaStyle.fill = kSharedRecordPdfLightFill;
    areaStyle.alignment = Qt::AlignCenter;
    if (!picture) {
        areaStyle.height = missingHeight;
        return pdf::box(pdf::text(QStringLiteral("Image unavailable"), sharedRecordPdfStyle(9, colours.muted), {.alignment = Qt::AlignHCenter}),
                        areaStyle);
    }
    areaStyle.height = height;
    // The picture is bounded by the area's own height and keeps its proportions, so a narrow one
    // leaves the pale fill showing on both sides.
    return pdf::box(pdf::picture(picture, pdf::ImageFit::Contain, std::nullopt, height), areaStyle);
}

// The text does not wrap and no width is set here, so labels should be short.
pdf::NodePtr sharedRecordPdfChip(const QString& text, const QColor& fill) {
    pdf::BoxStyle style;
    style.fill = fill;
    style.radius = 3;
    style.padding = QMarginsF(6, 3, 6, 3);
    return pdf::box(pdf::text(text, sharedRecordPdfStyle(7.5, Qt::white, true), {.wrap = false}), style);
}

} // namespace corvane::actions
