/*
 * Lays out a snag's zoomed plan picture with its heading, title and numbered marker, in a wide
 * form with text beside the picture and a narrow form with text above it. Both forms share the
 * same pieces: framedPlanPicture decodes, fits and frames the picture with its pin, and
 * planInsetPanel wraps the result. The inset's number appears both on the picture and in the text,
 * in the same colour, which ties the two together.
 */
#include "features/actions/presentation/pdf/action_pdf_plan_inset.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/domain/action_pdf_plan_geometry.h"
#include "features/actions/presentation/pdf/action_pdf_pictures.h"
#include "features/actions/presentation/pdf/action_pdf_plan_marker.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"

#include <QImage>

namespace corvane::actions {

namespace {

constexpr double kPlanInsetFrameWidth = 0.75;
// These diameters apply to the pin on the picture; the marker in the text uses
// kActionPdfMarkerDiameter.
constexpr double kLandscapeInsetMarker = 20;
constexpr double kPortraitInsetMarker = 22;
constexpr double kPortraitInsetMarkerRing = 1.4;

// An empty box: its size and fill make the bar. Callers give it a fixed 5 pt cell, which must
// match the width here.
pdf::NodePtr planInsetStatusBar(const QColor& colour) {
    pdf::BoxStyle bar;
    bar.fill = colour;
    bar.width = 5;
    bar.height = 18;
    return pdf::box(nullptr, bar);
}

pdf::NodePtr planInsetHeading() { return pdf::text(QStringLiteral("Zoomed plan location"), pdfBold(9)); }

// The line limit keeps a long title from outgrowing the picture beside it or pushing down the one
// below.
pdf::NodePtr planInsetTitle(const SnagPlanInset& inset, int maxLines) {
    return pdf::text(inset.title, pdfText(8), {.maxLines = maxLines});
}

// The picture at its fitted size inside a thin frame, optionally on white.
pdf::RowItem framedPlanPicture(const SnagPlanInset& inset, const QColor& colour, const QSizeF& box, double diameter, double ring) {
    const QImage picture = actionPdfPicture(inset.jpeg);
    // When the bytes do not decode, the size is worked out from the box alone, and the frame and
    // pin are still drawn.
    const std::optional<QSizeF> pictureSize = picture.isNull() ? std::nullopt : std::optional<QSizeF>(picture.size());
    const QSizeF size = actionPdfFittedSize(pictureSize, box);
    pdf::BoxStyle frame;
    frame.fill = Qt::white;
    frame.border = kActionPdfPhotoBorder;
    frame.borderWidth = kPlanInsetFrameWidth;
    frame.radius = 4;
    frame.padding = QMarginsF(kPlanInsetFrameWidth, kPlanInsetFrameWidth, kPlanInsetFrameWidth, kPlanInsetFrameWidth);
    // The frame's width includes its padding, so both sides are added to leave the picture exactly
    // its fitted width: 200 pt gives 201.5 pt.
    frame.width = size.width() + 2 * kPlanInsetFrameWidth;
    const pdf::NodePtr drawn = actionPdfPlanPicture(picture, size, {{inset.marker, inset.number, colour}}, diameter, ring);
    // The cell repeats the frame's width, set just above, so the row neither stretches nor
    // squeezes the picture.
    return {pdf::box(drawn, frame), pdf::Sizing::fixed(*frame.width)};
}

pdf::NodePtr planInsetPanel(pdf::NodePtr content) {
    pdf::BoxStyle panel;
    panel.fill = kActionPdfLightFill;
    panel.border = kActionPdfChipBorder;
    panel.borderWidth = 0.75;
    panel.radius = 3;
    panel.padding = QMarginsF(8, 8, 8, 8);
    return pdf::box(std::move(content), panel);
}

} // namespace

// The text column takes what the picture leaves. In a row 499 pt wide, a picture 250 pt wide takes
// 251.5 with its frame and the gap 8, leaving 239.5 pt.
pdf::NodePtr actionPdfPlanInset(const SnagPlanInset& inset, const QColor& colour) {
    const pdf::NodePtr heading = pdf::row({{planInsetStatusBar(colour), pdf::Sizing::fixed(5)}, {planInsetHeading(), pdf::Sizing::flex()}},
                                          6, pdf::CrossAlignment::Center);
    const pdf::NodePtr markerLine =
        pdf::row({{actionPdfPlanMarker(inset.number, colour), pdf::Sizing::fixed(kActionPdfMarkerDiameter)},
                  {pdf::text(QStringLiteral("Marker %1").arg(inset.number), pdfBold(8)), pdf::Sizing::flex()}},
                 6, pdf::CrossAlignment::Center);
    // The spacers are the only gaps here, as this column is given no spacing of its own.
    const pdf::NodePtr side =
        pdf::column({heading, pdf::spacer(5), planInsetTitle(inset, 3), pdf::spacer(6), markerLine});
    return planInsetPanel(pdf::row(
        {framedPlanPicture(inset, colour, kActionPdfLandscapeInsetBox, kLandscapeInsetMarker, kActionPdfMarkerRing),
         {side, pdf::Sizing::flex()}},
        8));
}

// The titles take the flexible cell between two fixed ones, which pushes the marker to the right
// edge.
pdf::NodePtr actionPdfPlanPortraitInset(const SnagPlanInset& inset, const QColor& colour) {
    const pdf::NodePtr titles = pdf::column({planInsetHeading(), pdf::spacer(2), planInsetTitle(inset, 2)});
    const pdf::NodePtr header = pdf::row({{planInsetStatusBar(colour), pdf::Sizing::fixed(5)},
                                          {titles, pdf::Sizing::flex()},
                                          {actionPdfPlanMarker(inset.number, colour), pdf::Sizing::fixed(kActionPdfMarkerDiameter)}},
                                         6, pdf::CrossAlignment::Center);
    const pdf::RowItem picture =
        framedPlanPicture(inset, colour, kActionPdfPortraitInsetBox, kPortraitInsetMarker, kPortraitInsetMarkerRing);
    // The picture is wrapped in a row of one so that its fixed width holds; a row item carries its
    // sizing, which a column's plain nodes do not.
    return planInsetPanel(pdf::column({header, pdf::spacer(6), pdf::row({picture})}));
}

} // namespace corvane::actions
