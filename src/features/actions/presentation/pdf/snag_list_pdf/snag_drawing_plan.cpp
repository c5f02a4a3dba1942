/*
 * Lays out one drawing of a snag list as a single PDF node: a framed picture with numbered pins, a
 * key beside it and tables by trade below. Control enters at actionPdfFullSnagPlan, which decodes
 * the picture first and stops there if that fails, then turns snag locations into pins and hands
 * the same snags, number map and day to the key and the log. Pins, key entries and table rows take
 * their number from that map and their colour from snagPlanColour, which is what lets a reader
 * match them. Nothing is remembered between calls.
 */
#include "features/actions/presentation/pdf/snag_list_pdf/snag_drawing_plan.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_flow.h"
#include "core/pdf/pdf_table.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/domain/action_pdf_colours.h"
#include "features/actions/domain/action_pdf_plan_geometry.h"
#include "features/actions/domain/action_pdf_texts.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/snag_list_pdf_groups.h"
#include "features/actions/domain/snag_list_pdf_rules.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/domain/snag_numbers.h"
#include "features/actions/media/pdf_ready_image.h"
#include "features/actions/presentation/pdf/action_pdf_blocks.h"
#include "features/actions/presentation/pdf/action_pdf_pictures.h"
#include "features/actions/presentation/pdf/action_pdf_plan_marker.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"

#include <QImage>

#include <algorithm>

namespace corvane::actions {

namespace {

const QColor kSnagPlanHeadingBar(0x3F, 0x51, 0xB5);  // #3F51B5
const QColor kSnagTradeLogAccent(0x00, 0x97, 0xA7);  // #0097A7
// Width, height and quality handed to pdfReadyInlineImageBytes. They concern the picture data; the
// size on the page is worked out separately from kActionPdfDrawingPlanBox.
constexpr int kSnagPlanPictureWidth = 1800;
constexpr int kSnagPlanPictureHeight = 1200;
constexpr int kSnagPlanPictureQuality = 78;
// Serves as the frame's border and as its padding, and is added twice to the frame's width, so
// these uses have to stay in step.
constexpr double kSnagPlanFrameWidth = 0.75;
constexpr double kSnagTradeLogWidth = 600;

pdf::NodePtr snagPlanBar(const QColor& colour, double height) {
    pdf::BoxStyle bar;
    bar.fill = colour;
    bar.width = 5;
    bar.height = height;
    return pdf::box(nullptr, bar);
}

pdf::BoxStyle snagPlanPanelStyle(const QColor& fill) {
    pdf::BoxStyle panel;
    panel.fill = fill;
    panel.border = kActionPdfChipBorder;
    panel.borderWidth = 0.75;
    panel.radius = 3;
    panel.padding = QMarginsF(8, 8, 8, 8);
    return panel;
}

// Takes the list by value, so sorting leaves the caller's order alone. The sort is stable: snags
// that snagNumberLess ranks as equal stay in the order they came in.
QList<ProjectActionItem> snagPlanByNumber(QList<ProjectActionItem> snags) {
    std::stable_sort(snags.begin(), snags.end(), snagNumberLess);
    return snags;
}

// The colour is worked out from the snag and `today`, so a pin, its key entry and its table marker
// agree only while they are given the same day.
QColor snagPlanColour(const ProjectActionItem& snag, const QDate& today) {
    return actionPdfColour(actionPdfSnagMarkerColour(snag, today));
}

pdf::NodePtr snagPlanKeyEntry(const ProjectActionItem& snag, const ActionPdfReportNumberMap& numbers, const QDate& today) {
    const int number = actionPdfReportNumber(snag, numbers);
    const QString heading =
        actionPdfReportReference(snag, numbers) + QStringLiteral(" (") + normalisedRag(snag.priority) + QStringLiteral(")");
    const pdf::NodePtr texts = pdf::column({pdf::text(heading, pdfBold(8)),
                                            pdf::text(fallback(snag.details, snag.title), pdfText(7.5), {.maxLines = 2}),
                                            pdf::text(snagTradeName(snag), pdfText(7, kActionPdfLabelColour), {.maxLines = 1})},
                                           1);
    // The marker column is fixed at the disc's diameter, so the texts of all entries start at the
    // same distance from the left whatever the number, and wrap in the width that remains.
    return pdf::row({{actionPdfPlanMarker(number, snagPlanColour(snag, today)), pdf::Sizing::fixed(kActionPdfMarkerDiameter)},
                     {texts, pdf::Sizing::flex()}},
                    6);
}

pdf::NodePtr snagTradeStrip(const SnagNamedGroup& trade) {
    pdf::BoxStyle strip = snagPlanPanelStyle(kActionPdfLightFill);
    // Replaces the 8 pt padding of the shared panel style with 7 at the sides and 5 above and
    // below. The style was returned by value, so the other panels are not affected.
    strip.padding = QMarginsF(7, 5, 7, 5);
    return pdf::box(pdf::row({{pdf::text(trade.name, pdfBold(9)), pdf::Sizing::flex()},
                              {pdf::text(snagItemCountText(trade.snags.size()), pdfText(8, kActionPdfLabelColour)),
                               pdf::Sizing::intrinsic()}},
                             8, pdf::CrossAlignment::Center),
                    strip);
}

// Builds the header and one row per snag, in the order the group holds them; the sort by snag
// number that the key uses is not applied here.
pdf::NodePtr snagTradeTable(const SnagNamedGroup& trade, const ActionPdfReportNumberMap& numbers, const QDate& today) {
    pdf::TableRow header;
    header.cells = {actionPdfHeaderCell(QStringLiteral("No.")), actionPdfHeaderCell(QStringLiteral("Action required")),
                    actionPdfHeaderCell(QStringLiteral("Location")), actionPdfHeaderCell(QStringLiteral("Due")),
                    actionPdfHeaderCell(QStringLiteral("Status"))};
    header.fill = kActionPdfInkColour;
    std::vector<pdf::TableRow> rows;
    for (const ProjectActionItem& snag : trade.snags) {
        pdf::TableRow row;
        // Cells are matched by position: their order has to follow the header cells above and the
        // column widths below, five of each.
        row.cells = {actionPdfTradeLogMarkerCell(actionPdfReportNumber(snag, numbers), snagPlanColour(snag, today)),
                     actionPdfTradeLogCell(snagActionRequiredText(snag), true), actionPdfTradeLogCell(snagArea(snag)),
                     actionPdfTradeLogCell(actionPdfDueText(snag, today)), actionPdfTradeLogCell(actionPdfSnagDecisionLabel(snag, today))};
        rows.push_back(std::move(row));
    }
    pdf::TableStyle style;
    style.border = kActionPdfChipBorder;
    style.borderWidth = 0.5;
    style.headerFill = kActionPdfInkColour;
    // The fixed columns take 32 + 48 + 74 = 154. Of the log's 600 that leaves 446, which the
    // flexible columns share as 2.8 to 1: about 329 for the action and 117 for the location.
    return pdf::table({pdf::Sizing::fixed(32), pdf::Sizing::flex(2.8), pdf::Sizing::flex(1.0), pdf::Sizing::fixed(48),
                       pdf::Sizing::fixed(74)},
                      header, std::move(rows), style);
}

} // namespace

// tradeLogCellLines decides the split. If it returns a bold line, that line and the remaining text
// become two texts of one line each; otherwise one plain text may wrap once. Either way a cell is
// at most two lines high, which keeps row heights even.
pdf::NodePtr actionPdfTradeLogCell(const QString& text, bool boldFirstLine) {
    const TradeLogCellLines lines = tradeLogCellLines(text, boldFirstLine);
    if (lines.boldLine) {
        return pdf::column({pdf::text(*lines.boldLine, pdfBold(8), {.maxLines = 1}), pdf::text(lines.text, pdfText(8), {.maxLines = 1})});
    }
    return pdf::text(lines.text, pdfText(8), {.maxLines = 2});
}

// Aligned to the top rather than the middle, so the disc stays level with the first line when a
// neighbouring cell runs to two.
pdf::NodePtr actionPdfTradeLogMarkerCell(int number, const QColor& colour) {
    return pdf::align(actionPdfPlanMarker(number, colour, kActionPdfMarkerDiameter, 0), Qt::AlignHCenter | Qt::AlignTop);
}

pdf::NodePtr actionPdfSnagPlanKey(const QList<ProjectActionItem>& snags, const ActionPdfReportNumberMap& numbers,
                                  const QDate& today) {
    const QList<ProjectActionItem> sorted = snagPlanByNumber(snags);
    pdf::Nodes content{pdf::text(QStringLiteral("Plan key"), pdfBold(10)), pdf::spacer(6)};
    // Stops at the shorter of the list and the limit: 3 snags give 3 entries, 11 give 8. std::min
    // needs both arguments to be of one type, so kSnagPlanKeyEntries has to remain a qsizetype.
    for (qsizetype index = 0; index < std::min(sorted.size(), kSnagPlanKeyEntries); ++index) {
        if (index > 0) {
            content.push_back(pdf::spacer(5));
        }
        content.push_back(snagPlanKeyEntry(sorted.at(index), numbers, today));
    }
    // Gets the full number of snags, not the number left over; whether a line is needed, and what
    // it says, is decided there.
    if (const std::optional<QString> more = snagPlanKeyOverflowLine(sorted.size())) {
        content.push_back(pdf::spacer(6));
        content.push_back(pdf::text(*more, pdfText(7.5, kActionPdfLabelColour)));
    }
    return pdf::box(pdf::column(std::move(content)), snagPlanPanelStyle(kActionPdfLightFill));
}

pdf::NodePtr actionPdfSnagTradeLog(const QList<ProjectActionItem>& snags, const ActionPdfReportNumberMap& numbers,
                                   const QDate& today) {
    pdf::Nodes content{pdf::row({{snagPlanBar(kSnagTradeLogAccent, 15), pdf::Sizing::fixed(5)},
                                 {pdf::text(QStringLiteral("Snag action log by trade"), pdfBold(11)), pdf::Sizing::flex()}},
                                7, pdf::CrossAlignment::Center),
                       pdf::spacer(6)};
    // Each trade adds three nodes to the column: strip, table and gap. They are not held together
    // as a block, so a long log can break across pages.
    for (const SnagNamedGroup& trade : actionSnagsByTrade(snags)) {
        content.push_back(snagTradeStrip(trade));
        content.push_back(snagTradeTable(trade, numbers, today));
        content.push_back(pdf::spacer(4));
    }
    // The width is set outright instead of following the parent. With the 8 pt padding on both
    // sides of the panel in actionPdfFullSnagPlan, the log takes up 616 across.
    pdf::BoxStyle width;
    width.width = kSnagTradeLogWidth;
    return pdf::box(pdf::column(std::move(content)), width);
}

pdf::NodePtr actionPdfFullSnagPlan(const ProjectActionItem& drawing, const ActionPdfReportNumberMap& numbers,
                                   const QList<ProjectActionItem>& snags, const QDate& today) {
    // Three steps can each come up empty: finding the picture, preparing its bytes and decoding
    // them. All end in a null image, so one test below covers them.
    const std::optional<QString> picture = drawingPicture(drawing);
    const std::optional<QByteArray> prepared =
        picture ? pdfReadyInlineImageBytes(*picture, kSnagPlanPictureWidth, kSnagPlanPictureHeight, kSnagPlanPictureQuality)
                : std::nullopt;
    const QImage image = prepared ? actionPdfPicture(*prepared) : QImage();
    // A non-null image also proves that `prepared` holds bytes, and the dereference in the size
    // calculation relies on that. Keep this return ahead of it.
    if (image.isNull()) {
        return pdf::spacer(0);
    }
    // The height limit is passed before the width limit.
    const QSizeF size = actionPdfFittedImageSize(*prepared, kActionPdfDrawingPlanBox.height(), kActionPdfDrawingPlanBox.width());
    QList<ActionPdfPlanPin> pins;
    for (const ProjectActionItem& snag : snags) {
        // A snag without a location gets no pin but stays in the key, the log and the heading's
        // count. With 5 snags of which 3 are located, the plan shows 3 pins and the heading counts
        // 5.
        if (const std::optional<QPointF> location = snagMetaForAction(snag).location) {
            pins.append({*location, actionPdfReportNumber(snag, numbers), snagPlanColour(snag, today)});
        }
    }
    pdf::BoxStyle frame;
    frame.fill = Qt::white;
    frame.border = kActionPdfPhotoBorder;
    frame.borderWidth = kSnagPlanFrameWidth;
    frame.radius = 4;
    frame.padding = QMarginsF(kSnagPlanFrameWidth, kSnagPlanFrameWidth, kSnagPlanFrameWidth, kSnagPlanFrameWidth);
    // The frame's width includes its padding, so a picture 300 wide needs a frame of 300 + 2 *
    // 0.75 = 301.5. Without the addition the picture would lose 1.5 of its fitted width.
    frame.width = size.width() + 2 * kSnagPlanFrameWidth;
    const pdf::NodePtr plan =
        pdf::box(actionPdfPlanPicture(image, size, pins, kActionPdfMarkerDiameter, kActionPdfMarkerRing), frame);

    const pdf::NodePtr heading = pdf::row({{snagPlanBar(kSnagPlanHeadingBar, 18), pdf::Sizing::fixed(5)},
                                           {pdf::text(drawing.title, pdfBold(11)), pdf::Sizing::flex()},
                                           {pdf::text(snagCountText(snags.size()), pdfText(8, kActionPdfLabelColour)),
                                            pdf::Sizing::intrinsic()}},
                                          7, pdf::CrossAlignment::Center);
    // The plan keeps exactly the frame's width and the key takes what is left of the row, so a
    // narrow, upright drawing leaves more room for the key.
    const pdf::NodePtr planRow =
        pdf::row({{plan, pdf::Sizing::fixed(*frame.width)}, {actionPdfSnagPlanKey(snags, numbers, today), pdf::Sizing::flex()}}, 10);
    // The heading goes with the plan; the log may run on over the next pages.
    const pdf::NodePtr content = pdf::column({pdf::keepTogether(pdf::column({heading, pdf::spacer(8), planRow})), pdf::spacer(6),
                                              actionPdfSnagTradeLog(snags, numbers, today)});
    return pdf::box(content, snagPlanPanelStyle(Qt::white));
}

} // namespace corvane::actions
