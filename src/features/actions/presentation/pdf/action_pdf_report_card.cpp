/*
 * Composes the card of one site record as a tree of PDF nodes. The function that takes a date
 * gathers the blocks from top to bottom in one list, header, detail chips, notes and then
 * pictures, and wraps that list in a coloured frame. A snag takes its own path for the pictures,
 * with a plan inset, a photo comparison and an optional sketch, while other records get a plain
 * photo panel. The same date goes to the chips, the marker colour and the frame, so one card never
 * judges its record by two different days.
 */
#include "features/actions/presentation/pdf/action_pdf_report_card.h"

#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_flow.h"
#include "core/pdf/pdf_text.h"
#include "core/time/clock.h"
#include "features/actions/domain/action_pdf_card_rules.h"
#include "features/actions/domain/action_pdf_colours.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/media/pdf_ready_image.h"
#include "features/actions/media/snag_plan_inset.h"
#include "features/actions/presentation/pdf/action_pdf_blocks.h"
#include "features/actions/presentation/pdf/action_pdf_evidence_image_box.h"
#include "features/actions/presentation/pdf/action_pdf_photo_panel.h"
#include "features/actions/presentation/pdf/action_pdf_plan_inset.h"
#include "features/actions/presentation/pdf/action_pdf_snag_photo_panels.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"

namespace corvane::actions {

namespace {

constexpr double kReportCardGap = 8;
constexpr double kReportCardReferenceWidth = 58;
const QColor kReportCardSketchColour(0x1E, 0x88, 0xE5); // #1E88E5
constexpr double kReportCardSketchHeight = 170;

// Trims each entry and drops those left blank, so a list of one photo and one entry of spaces
// counts as one photo. Order and duplicates are kept.
QStringList reportCardPhotos(const QStringList& entries) {
    QStringList photos;
    for (const QString& entry : entries) {
        if (const QString photo = entry.trimmed(); !photo.isEmpty()) {
            photos << photo;
        }
    }
    return photos;
}

// One row: the reference chip in a fixed column, the titles in whatever width is left, and the
// three tags at their own width. The chip's box and its column take their 58 pt from one constant,
// which keeps them equal.
pdf::NodePtr reportCardHeader(const ProjectActionItem& item) {
    pdf::BoxStyle chip;
    chip.fill = kActionPdfInkColour;
    chip.radius = 3;
    chip.padding = QMarginsF(4, 5, 4, 5);
    chip.width = kReportCardReferenceWidth;
    const pdf::NodePtr reference =
        pdf::box(pdf::text(item.displayReference(), pdfBold(9, Qt::white), {.alignment = Qt::AlignHCenter}), chip);
    const pdf::NodePtr titles = pdf::column(
        {pdf::text(item.title, pdfBold(12)), pdf::spacer(2), pdf::text(actionPdfCardMetaLine(item), pdfText(8, kActionPdfLabelColour))});
    // The normalised value is both the tag's text and the key to its colour, so the two cannot
    // disagree.
    const QString rag = normalisedRag(item.priority);
    const pdf::NodePtr tags =
        pdf::row({{actionPdfTag(item.category, actionPdfColour(actionPdfCategoryColour(item.category))), pdf::Sizing::intrinsic()},
                  {actionPdfTag(item.status, actionPdfColour(actionPdfStatusColour(item.status))), pdf::Sizing::intrinsic()},
                  {actionPdfTag(rag, actionPdfColour(actionPdfRagColour(rag))), pdf::Sizing::intrinsic()}},
                 5);
    return pdf::row({{reference, pdf::Sizing::fixed(kReportCardReferenceWidth)},
                     {titles, pdf::Sizing::flex()},
                     {tags, pdf::Sizing::intrinsic()}},
                    9);
}

pdf::NodePtr reportCardDetails(const ProjectActionItem& item, const QDate& today) {
    pdf::Nodes chips;
    for (const ActionPdfDetailChip& chip : actionPdfCardDetails(item, today)) {
        const std::optional<QColor> colour = chip.colour ? std::optional(actionPdfColour(*chip.colour)) : std::nullopt;
        chips.push_back(actionPdfDetail(chip.label, chip.value, colour));
    }
    return actionPdfDetailWrap(std::move(chips));
}

// The snag's plan location, photos before and after, and sketch, each with the gap before the
// next block.
void addReportCardSnagBlocks(pdf::Nodes& content, const ProjectActionItem& item, const QList<ProjectActionItem>& contextRecords,
                             const QDate& today) {
    // The record itself joins a copy of the context list as the last candidate for the plan inset;
    // the caller's list stays as it was.
    QList<ProjectActionItem> drawings = contextRecords;
    drawings << item;
    if (const std::optional<SnagPlanInset> inset = snagPlanInsetFor(item, drawings)) {
        content.push_back(pdf::keepTogether(actionPdfPlanInset(*inset, actionPdfColour(actionPdfSnagMarkerColour(item, today)))));
        content.push_back(pdf::spacer(kReportCardGap));
    }
    // Completion photos go first and original photos second. Both are string lists, so swapping
    // them would compile and put each set under the other's title.
    content.push_back(pdf::keepTogether(
        actionPdfSnagPhotoComparisonPanel(reportCardPhotos(snagCompletionPhotos(item)), reportCardPhotos(item.photoUrls))));
    // The gap is added only along with a sketch, so a snag without one ends at the photo
    // comparison. A sketch that cannot be prepared still gets its box, because the optional bytes
    // are passed on as they are.
    if (const std::optional<QString> sketch = snagMetaForAction(item).sketchImage) {
        content.push_back(pdf::spacer(kReportCardGap));
        content.push_back(actionPdfEvidenceImageBox(kReportCardSketchColour, pdfReadyInlineImageBytes(*sketch),
                                                    QStringLiteral("Snagging sketch"), kReportCardSketchHeight));
    }
}

} // namespace

pdf::BoxStyle actionPdfReportCardFrameStyle(const ProjectActionItem& item, const QDate& today) {
    const ActionPdfCardFrame frame = actionPdfCardFrame(item, today);
    pdf::BoxStyle style;
    style.fill = actionPdfColour(frame.fill);
    style.border = actionPdfColour(frame.border);
    style.borderWidth = frame.borderWidth;
    style.radius = 4;
    style.padding = QMarginsF(10, 10, 10, 10);
    return style;
}

pdf::NodePtr actionPdfReportCard(const ProjectActionItem& item, const QList<ProjectActionItem>& contextRecords,
                                 const QDate& today) {
    pdf::Nodes content{reportCardHeader(item), pdf::spacer(kReportCardGap), reportCardDetails(item, today)};
    const QList<ActionPdfLongTextEntry> notes = actionPdfCardNotes(item);
    if (!notes.isEmpty()) {
        content.push_back(pdf::spacer(kReportCardGap));
        for (const ActionPdfLongTextEntry& note : notes) {
            content.push_back(actionPdfLongText(note.label, note.text));
        }
    }
    // Added before the kind of record is looked at, so a record whose photo panel is null keeps
    // these 8 pt below its last text, on top of the frame's own 10 pt padding.
    content.push_back(pdf::spacer(kReportCardGap));
    if (isSnagItem(item)) {
        addReportCardSnagBlocks(content, item, contextRecords, today);
    } else if (const pdf::NodePtr photos = actionPdfPhotoPanel(reportCardPhotos(item.photoUrls))) {
        content.push_back(pdf::keepTogether(photos));
    }
    const pdf::NodePtr frame = pdf::box(pdf::column(std::move(content)), actionPdfReportCardFrameStyle(item, today));
    // The 7 pt of room lies outside the frame, so it is not coloured, but inside the kept block,
    // so it moves to the next page with its card.
    return pdf::keepTogether(pdf::column({frame, pdf::spacer(7)}));
}

pdf::NodePtr actionPdfReportCard(const ProjectActionItem& item, const QList<ProjectActionItem>& contextRecords) {
    return actionPdfReportCard(item, contextRecords, Clock::instance().today());
}

} // namespace corvane::actions
