/*
 * Lays out one snag as a framed card. The number and the status colour are worked out once and
 * shared by the head, its chip and the plan inset, so they can't disagree. The text blocks are
 * built first and then placed either beside the plan and photos or alone across the full width,
 * with the sketch underneath. The day comes in from the caller and is passed down to everything
 * here that depends on it.
 */
#include "features/actions/presentation/pdf/snag_list_pdf/client_snag_card.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_flow.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/domain/action_pdf_colours.h"
#include "features/actions/domain/action_pdf_texts.h"
#include "features/actions/domain/journal_display.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/snag_list_pdf_rules.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/domain/snag_numbers.h"
#include "features/actions/media/pdf_ready_image.h"
#include "features/actions/media/snag_plan_inset.h"
#include "features/actions/presentation/pdf/action_pdf_evidence_image_box.h"
#include "features/actions/presentation/pdf/action_pdf_plan_inset.h"
#include "features/actions/presentation/pdf/action_pdf_plan_marker.h"
#include "features/actions/presentation/pdf/action_pdf_snag_photo_panels.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"

namespace corvane::actions {

namespace {

// Width of the plan column and of the photo column. With both present, they and the two 10 pt gaps
// take 2 × 238 + 20 = 496 pt before the texts get any.
constexpr double kClientSnagSideBlock = 238;
constexpr double kClientSnagGap = 8;
const QColor kClientSnagSketchColour(0x1E, 0x88, 0xE5); // #1E88E5
constexpr double kClientSnagSketchHeight = 170;

// Drops blank entries, so that the emptiness tests in the card mean there is something to show. A
// list holding only spaces comes back empty and opens no photo panel.
QStringList clientSnagPhotoEntries(const QStringList& entries) {
    QStringList kept;
    for (const QString& entry : entries) {
        if (const QString trimmed = entry.trimmed(); !trimmed.isEmpty()) {
            kept << trimmed;
        }
    }
    return kept;
}

// Shared box for the instruction, the response and the journal, which gives them the same fill,
// border and 2 pt line spacing.
pdf::NodePtr clientSnagInnerBox(pdf::Nodes content) {
    pdf::BoxStyle style;
    style.fill = kActionPdfLightFill;
    style.border = kActionPdfChipBorder;
    style.borderWidth = 0.6;
    style.radius = 3;
    style.padding = QMarginsF(8, 6, 8, 6);
    return pdf::box(pdf::column(std::move(content), 2), style);
}

// The due text and the decision label are judged against the same day as the colour passed in, so
// the chip's words and its fill belong together.
pdf::NodePtr clientSnagHead(const ProjectActionItem& snag, int number, const QColor& colour, const QDate& today) {
    const QString meta = QStringList{QStringLiteral("Item %1").arg(number), QStringLiteral("Area: ") + snagArea(snag),
                                     QStringLiteral("Owner: ") + fallback(snag.ownerName, snag.ownerType),
                                     QStringLiteral("Due: ") + actionPdfDueText(snag, today)}
                             .join(QStringLiteral(" | "));
    const pdf::NodePtr titles =
        pdf::column({pdf::text(snag.title, pdfBold(11)), pdf::spacer(2), pdf::text(meta, pdfText(8, kActionPdfLabelColour))});
    pdf::BoxStyle chip;
    chip.fill = colour;
    chip.radius = 3;
    chip.padding = QMarginsF(6, 4, 6, 4);
    const pdf::NodePtr decision = pdf::box(pdf::text(actionPdfSnagDecisionLabel(snag, today), pdfBold(8, Qt::white)), chip);
    // The marker is fixed and the chip keeps the width of its text, so a long title wraps in the
    // space between them and does not push the chip out.
    return pdf::row({{actionPdfPlanMarker(number, colour), pdf::Sizing::fixed(kActionPdfMarkerDiameter)},
                     {titles, pdf::Sizing::flex()},
                     {decision, pdf::Sizing::intrinsic()}},
                    8);
}

// Returns at least the head. The blocks after it bring their own 6 pt spacer, so a missing one
// leaves no double gap.
pdf::Nodes clientSnagTextBlocks(const ProjectActionItem& snag, int number, const QColor& colour, const QDate& today) {
    pdf::Nodes blocks{clientSnagHead(snag, number, colour, today)};
    // Also guards the dereference of details below. The owner line belongs to this block, so a
    // snag without details shows its owner in the head only.
    if (hasText(snag.details)) {
        blocks.push_back(pdf::spacer(6));
        blocks.push_back(clientSnagInnerBox({pdf::text(QStringLiteral("Trade / owner"), pdfLabel()),
                                             pdf::text(fallback(snag.ownerName, snag.ownerType), pdfText(8.5), {.maxLines = 2}),
                                             pdf::spacer(3), pdf::text(QStringLiteral("Snag instruction"), pdfLabel()),
                                             pdf::text(snag.details->trimmed(), pdfText(8.5), {.maxLines = 5})}));
    }
    if (const std::optional<QString> response = snagClientResponseLine(snag)) {
        blocks.push_back(pdf::spacer(6));
        blocks.push_back(clientSnagInnerBox({pdf::text(*response, pdfText(8.5))}));
    }
    // Trimming is only for the test: a journal of mere white space adds no box, while one with
    // text is printed untrimmed.
    if (const QString journal = formatActionJournal(snag, false); !journal.trimmed().isEmpty()) {
        blocks.push_back(pdf::spacer(6));
        blocks.push_back(clientSnagInnerBox({pdf::text(journal, pdfText(8))}));
    }
    return blocks;
}

} // namespace

pdf::NodePtr actionPdfClientSnagCard(const ProjectActionItem& snag, const QList<ProjectActionItem>& drawings,
                                     const ActionPdfReportNumberMap& numbers, const QDate& today) {
    const int number = actionPdfReportNumber(snag, numbers);
    const QColor colour = actionPdfColour(actionPdfSnagMarkerColour(snag, today));
    // Works on a copy, so the caller's list is untouched. The snag goes in last, behind the
    // drawings.
    QList<ProjectActionItem> insetSources = drawings;
    insetSources << snag;
    const std::optional<SnagPlanInset> inset = snagPlanInsetFor(snag, insetSources, number);
    const QStringList completions = clientSnagPhotoEntries(snagCompletionPhotos(snag));
    const QStringList originals = clientSnagPhotoEntries(snag.photoUrls);

    const pdf::NodePtr texts = pdf::column(clientSnagTextBlocks(snag, number, colour, today));
    pdf::Nodes content;
    // Texts move into the flexible third column only if a plan or a photo stands beside them;
    // otherwise a row would serve no purpose.
    if (inset || !completions.isEmpty() || !originals.isEmpty()) {
        std::vector<pdf::RowItem> row;
        if (inset) {
            row.push_back({actionPdfPlanPortraitInset(*inset, colour), pdf::Sizing::fixed(kClientSnagSideBlock)});
        }
        // One panel takes both lists, so photos from before alone or after alone are enough to
        // open it.
        if (!completions.isEmpty() || !originals.isEmpty()) {
            row.push_back({actionPdfSnagStackedPhotoPanel(completions, originals), pdf::Sizing::fixed(kClientSnagSideBlock)});
        }
        row.push_back({texts, pdf::Sizing::flex()});
        content.push_back(pdf::row(std::move(row), 10));
    } else {
        content.push_back(texts);
    }
    // Depends on a stored sketch, not on its preparation: the optional result goes to the image
    // box as it is, so the block is added even when no bytes come back.
    if (const std::optional<QString> sketch = snagMetaForAction(snag).sketchImage) {
        content.push_back(pdf::spacer(kClientSnagGap));
        content.push_back(actionPdfEvidenceImageBox(kClientSnagSketchColour, pdfReadyInlineImageBytes(*sketch),
                                                    QStringLiteral("Snagging sketch"), kClientSnagSketchHeight));
    }
    pdf::BoxStyle frame;
    frame.fill = Qt::white;
    frame.border = kActionPdfChipBorder;
    frame.borderWidth = 0.75;
    frame.radius = 4;
    frame.padding = QMarginsF(10, 10, 10, 10);
    // The gap below is kept with the card, so it can't be left behind at the top of another page.
    return pdf::keepTogether(pdf::column({pdf::box(pdf::column(std::move(content)), frame), pdf::spacer(kClientSnagGap)}));
}

} // namespace corvane::actions
