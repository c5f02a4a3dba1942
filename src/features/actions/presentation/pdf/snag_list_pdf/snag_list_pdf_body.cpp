/*
 * Turns a list of snags into the sequence of PDF nodes that makes up the report body.
 * actionPdfSnagListBody puts the summary first and, unless the list is empty, appends the
 * sections. Those are built by sorting and numbering the snags once, then walking them by drawing
 * and, within each drawing, by area. The same number map goes to the plans and to the cards, so a
 * snag keeps one number throughout. Page breaks are steered by nodes placed ahead of the headings.
 */
#include "features/actions/presentation/pdf/snag_list_pdf/snag_list_pdf_body.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_flow.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/domain/action_pdf_colours.h"
#include "features/actions/domain/action_pdf_numbering.h"
#include "features/actions/domain/snag_list_pdf_groups.h"
#include "features/actions/domain/snag_list_pdf_rules.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/presentation/pdf/action_pdf_blocks.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"
#include "features/actions/presentation/pdf/snag_list_pdf/client_snag_card.h"
#include "features/actions/presentation/pdf/snag_list_pdf/snag_drawing_plan.h"

#include <algorithm>

namespace corvane::actions {

namespace {

const QColor kSnagAreaBar(0x3F, 0x51, 0xB5); // #3F51B5
// A heading starts the next page rather than stand alone at the foot of one: below a floor
// heading comes a card, or the drawing plan's heading, picture and key, kept whole.
constexpr double kSnagHeadingRoom = 120;
// Used in place of the smaller value when a plan follows the heading, since the plan's upper part
// cannot be split and needs far more height.
constexpr double kSnagPlanHeadingRoom = 400;

// Shared by the floor and area headings. The heading takes the flexible width, which pushes the
// count to the right edge; keepTogether stops the strip from being split between pages.
pdf::NodePtr snagListStrip(pdf::NodePtr lead, const QString& heading, double headingSize, const QString& count, const QColor& fill) {
    pdf::BoxStyle style;
    style.fill = fill;
    style.border = kActionPdfChipBorder;
    style.borderWidth = 0.5;
    style.radius = 3;
    style.padding = QMarginsF(9, 6, 9, 6);
    std::vector<pdf::RowItem> items;
    // Without a lead no item is added at all, so the heading starts right at the padding. The
    // fixed 4 equals the width of the bar that actionPdfSnagAreaHeader passes in; change both
    // together.
    if (lead) {
        items.push_back({lead, pdf::Sizing::fixed(4)});
    }
    items.push_back({pdf::text(heading, pdfBold(headingSize)), pdf::Sizing::flex()});
    items.push_back({pdf::text(count, pdfText(8, kActionPdfLabelColour)), pdf::Sizing::intrinsic()});
    return pdf::keepTogether(pdf::box(pdf::row(std::move(items), 8, pdf::CrossAlignment::Center), style));
}

} // namespace

// Counts the whole list at once, before any grouping, so the tiles describe the full report and
// not a single drawing.
pdf::NodePtr actionPdfSnagClientSummary(const QList<ProjectActionItem>& snags, const QDate& today) {
    const SnagClientSummaryCounts counts = snagClientSummaryCounts(snags, today);
    return pdf::row({actionPdfMetric(QStringLiteral("Open"), QString::number(counts.open), actionPdfColour(kActionPdfAmber)),
                     actionPdfMetric(QStringLiteral("Overdue"), QString::number(counts.overdue), actionPdfColour(kActionPdfRed)),
                     actionPdfMetric(QStringLiteral("Ready for client sign-off"), QString::number(counts.readyForSignOff),
                                     actionPdfColour(kActionPdfBlue)),
                     actionPdfMetric(QStringLiteral("Client signed off"), QString::number(counts.clientSignedOff),
                                     actionPdfColour(kActionPdfGreen))},
                    8);
}

pdf::NodePtr actionPdfSnagFloorHeader(const QString& title, qsizetype count) {
    return snagListStrip(nullptr, title, 13, snagCountText(count), QColor(0xEC, 0xEF, 0xF1));
}

pdf::NodePtr actionPdfSnagAreaHeader(const QString& area, qsizetype count) {
    pdf::BoxStyle bar;
    bar.fill = kSnagAreaBar;
    bar.width = 4;
    bar.height = 16;
    return snagListStrip(pdf::box(nullptr, bar), area, 10.5, snagItemCountText(count), kActionPdfLightFill);
}

pdf::Nodes actionPdfSnagReportSections(const QList<ProjectActionItem>& snags, const QList<ProjectActionItem>& contextRecords,
                                       const QDate& today) {
    // Order matters here: the number map is built from the sorted list, and the groups below are
    // cut from that same list. Mapping the unsorted list would number the snags in another order
    // than the report shows.
    const QList<ProjectActionItem> sorted = snagsInReportOrder(snags);
    const ActionPdfReportNumberMap numbers = actionPdfReportNumberMap(sorted);
    // Resolved once and used twice: to group the snags and, further down, by each card.
    const QList<ProjectActionItem> drawings = snagDrawingItemsWithSnapshots(contextRecords, sorted);
    pdf::Nodes body;
    for (const SnagDrawingGroup& group : actionSnagsByDrawing(sorted, drawings)) {
        const bool located = std::any_of(group.snags.begin(), group.snags.end(),
                                         [](const ProjectActionItem& snag) { return snagMetaForAction(snag).location.has_value(); });
        // One located snag is enough for a plan. The picture is not tested here; if it cannot be
        // decoded, actionPdfFullSnagPlan returns a block of no height and the cards follow as
        // usual.
        const bool planned = group.drawing && located;
        // Must come before the heading it protects. With 300 left on the page, a group with a plan
        // moves to the next page, while one without a plan needs 120 and stays.
        body.push_back(pdf::breakIfLessThan(planned ? kSnagPlanHeadingRoom : kSnagHeadingRoom));
        body.push_back(actionPdfSnagFloorHeader(group.drawing ? group.drawing->title : QStringLiteral("No drawing selected"),
                                                group.snags.size()));
        body.push_back(pdf::spacer(6));
        if (planned) {
            body.push_back(actionPdfFullSnagPlan(*group.drawing, numbers, group.snags, today));
            body.push_back(pdf::spacer(8));
        }
        for (const SnagNamedGroup& area : actionSnagsByArea(group.snags)) {
            // Checked again for each area, because the plan or the cards of the previous area may
            // have used up the page since the floor heading.
            body.push_back(pdf::breakIfLessThan(kSnagHeadingRoom));
            body.push_back(actionPdfSnagAreaHeader(area.name, area.snags.size()));
            body.push_back(pdf::spacer(6));
            for (const ProjectActionItem& snag : area.snags) {
                // Snags already listed in the plan's key and log still get their full card here.
                body.push_back(actionPdfClientSnagCard(snag, drawings, numbers, today));
            }
        }
        body.push_back(pdf::spacer(6));
    }
    return body;
}

pdf::Nodes actionPdfSnagListBody(const QList<ProjectActionItem>& snags, const QList<ProjectActionItem>& contextRecords,
                                 const QDate& today) {
    pdf::Nodes body{actionPdfSnagClientSummary(snags, today), pdf::spacer(12)};
    // The summary is already in the body at this point, so an empty list still prints the tiles,
    // with the message below them.
    if (snags.isEmpty()) {
        body.push_back(actionPdfEmptyState(QStringLiteral("No snag records are available for this list.")));
        return body;
    }
    pdf::Nodes sections = actionPdfSnagReportSections(snags, contextRecords, today);
    // Moves the nodes over instead of copying them; `sections` is local and is not read
    // afterwards.
    body.insert(body.end(), std::make_move_iterator(sections.begin()), std::make_move_iterator(sections.end()));
    return body;
}

} // namespace corvane::actions
