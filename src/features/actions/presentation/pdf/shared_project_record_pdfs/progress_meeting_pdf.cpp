/*
 * Turns a visit's records into a flowing A4 meeting report: first the actions grouped by owner,
 * then the records grouped by category with their photos. sharedProgressMeetingDocument obtains
 * the grouping and hands it to meetingBody, which produces one flat list of nodes for the page
 * flow to break up. All photos are queued before drawing begins, and a shared cursor then deals
 * the pictures out record by record. That works just as long as queueing and drawing walk the
 * category groups in the same order and count photos by the same rule.
 */
#include "features/actions/presentation/pdf/shared_project_record_pdfs/progress_meeting_pdf.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_document.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_flow.h"
#include "core/pdf/pdf_text.h"
#include "core/pdf/pdf_theme.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/domain/meeting_record_rules.h"
#include "features/actions/domain/record_helpers.h"
#include "features/actions/presentation/pdf/action_pdf_defaults.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/record_pdf_photo_queue.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/shared_record_pdf_parts.h"

#include <QDateTime>

namespace corvane::actions {

namespace {

const SharedRecordPdfColours kMeetingColours;

QString meetingDate(const DateTime& time) { return time.toLocal().date().toString(QStringLiteral("dd.MM.yyyy")); }

// Owner name on the left and the number of actions on the right, as "1 item" or "2 items".
pdf::NodePtr meetingOwnerHeading(const QString& owner, qsizetype count) {
    pdf::BoxStyle style;
    style.fill = kSharedRecordPdfLightFill;
    style.border = kMeetingColours.border;
    style.padding = QMarginsF(8, 5, 8, 5);
    const QString items = QStringLiteral("%1 %2").arg(count).arg(count == 1 ? QStringLiteral("item") : QStringLiteral("items"));
    return pdf::box(pdf::row({{pdf::text(owner, sharedRecordPdfStyle(11, kMeetingColours.ink, true)), pdf::Sizing::flex()},
                              {pdf::text(items, sharedRecordPdfStyle(9, kMeetingColours.muted), {.wrap = false}), pdf::Sizing::intrinsic()}},
                             8),
                    style);
}

// Closed is tested first, so a closed action past its due date is green, not red. Of the open
// ones, overdue gives red and the rest amber.
QColor actionStatusColour(const ProjectActionItem& record) {
    if (record.isClosed()) {
        return kMeetingColours.green;
    }
    return record.isOverdue() ? kMeetingColours.red : kMeetingColours.amber;
}

// One action as a framed row of three columns: due date and reference, the text, and the status
// chip. The bar and the chip share one colour, and the row is kept whole across page breaks.
pdf::NodePtr meetingActionRow(const ProjectActionItem& record, bool carried) {
    const QColor statusColour = actionStatusColour(record);
    pdf::BoxStyle barStyle;
    barStyle.fill = statusColour;
    // No height is set: the stretched outer row makes the bar as tall as the text beside it.
    barStyle.width = 4;
    const QString due = record.dueAt ? meetingDate(*record.dueAt) : QStringLiteral("No due date");
    const pdf::NodePtr left = pdf::column({pdf::text(due, sharedRecordPdfStyle(9, kMeetingColours.ink, true)),
                                           pdf::text(record.displayReference(), sharedRecordPdfStyle(8, kMeetingColours.muted))},
                                          2);
    pdf::Nodes middle{pdf::text(record.title, sharedRecordPdfStyle(10.5, kMeetingColours.ink, true)),
                      pdf::text(record.category, sharedRecordPdfStyle(8.5, kMeetingColours.muted))};
    // Details that are missing or hold just spaces add no line, which avoids an empty gap in the
    // column.
    if (const QString details = record.details.value_or(QString()).trimmed(); !details.isEmpty()) {
        middle.push_back(pdf::text(details, sharedRecordPdfStyle(9)));
    }
    if (const QStringList metadata = progressRecordMetadata(record); !metadata.isEmpty()) {
        middle.push_back(pdf::text(metadata.join(QStringLiteral(" | ")), sharedRecordPdfStyle(8, kMeetingColours.muted)));
    }
    // Marks an action that was brought over from an earlier visit, since its owner's list mixes it
    // with the current ones.
    if (carried) {
        middle.push_back(pdf::text(QStringLiteral("Carried forward"), sharedRecordPdfStyle(8, kMeetingColours.accent, true)));
    }
    pdf::BoxStyle contentStyle;
    contentStyle.padding = QMarginsF(8, 6, 8, 6);
    pdf::BoxStyle frameStyle;
    frameStyle.border = kMeetingColours.border;
    frameStyle.borderWidth = 0.7;
    const pdf::NodePtr content = pdf::box(pdf::row({{left, pdf::Sizing::fixed(84)},
                                                    {pdf::column(std::move(middle), 2), pdf::Sizing::flex()},
                                                    {sharedRecordPdfChip(record.status, statusColour), pdf::Sizing::intrinsic()}},
                                                   8),
                                          contentStyle);
    return pdf::keepTogether(pdf::box(
        pdf::row({{pdf::box(nullptr, barStyle), pdf::Sizing::fixed(4)}, {content, pdf::Sizing::flex()}}, 0, pdf::CrossAlignment::Stretch),
        frameStyle));
}

// The full card for a record in its category. It may show a record that also has an action row,
// with its creation time, owner and client response added.
pdf::NodePtr meetingRecordCard(const ProjectActionItem& record) {
    // Overdue is not singled out here: an open overdue record has an amber chip on its card but a
    // red one in the action list.
    const QColor chipColour = record.isClosed() ? kMeetingColours.green : kMeetingColours.amber;
    QStringList second{record.displayReference(),
                       record.createdAt.toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))};
    // The owner joins the reference and time on the second line when the trimmed name is not
    // empty, so no bare "Owner: " is printed.
    if (const QString owner = record.ownerName.value_or(QString()).trimmed(); !owner.isEmpty()) {
        second << QStringLiteral("Owner: ") + owner;
    }
    pdf::Nodes lines{pdf::row({{pdf::text(record.title, sharedRecordPdfStyle(11, kMeetingColours.ink, true)), pdf::Sizing::flex()},
                               {sharedRecordPdfChip(record.status, chipColour), pdf::Sizing::intrinsic()}},
                              8),
                     pdf::text(second.join(QStringLiteral(" | ")), sharedRecordPdfStyle(8.5, kMeetingColours.muted))};
    if (const QString details = record.details.value_or(QString()).trimmed(); !details.isEmpty()) {
        lines.push_back(pdf::text(details, sharedRecordPdfStyle(9.5)));
    }
    if (const QStringList metadata = progressRecordMetadata(record); !metadata.isEmpty()) {
        pdf::BoxStyle metaStyle;
        metaStyle.fill = kSharedRecordPdfLightFill;
        metaStyle.padding = QMarginsF(6, 4, 6, 4);
        lines.push_back(pdf::box(pdf::text(metadata.join(QStringLiteral(" | ")), sharedRecordPdfStyle(8, kMeetingColours.muted)), metaStyle));
    }
    // The client response comes last and is left out when the helper returns an empty text.
    if (const QString response = clientResponseDetails(record); !response.isEmpty()) {
        lines.push_back(pdf::text(response, sharedRecordPdfStyle(9, kMeetingColours.ink)));
    }
    pdf::BoxStyle cardStyle;
    cardStyle.border = kMeetingColours.border;
    cardStyle.borderWidth = 0.7;
    cardStyle.padding = QMarginsF(10, 8, 10, 8);
    return pdf::keepTogether(pdf::box(pdf::column(std::move(lines), 4), cardStyle));
}

// A photo ready to draw, with its picture already taken from the queue and its note already looked
// up.
struct MeetingPhoto {
    // Starts again at 1 for each record, so the tile caption adds the record's reference to tell
    // photos apart.
    int number;
    pdf::EncodedPicturePtr picture; // decoded only while its page is written
    QString note;
};

// The note is limited to two lines to keep the tiles of a pair similar in height;
// meetingRecordBlock prints the whole text below.
pdf::NodePtr meetingPhotoTile(const MeetingPhoto& photo, const ProjectActionItem& record) {
    pdf::Nodes parts{sharedRecordPdfImageArea(photo.picture, 132, 132, kMeetingColours),
                     pdf::text(QStringLiteral("Photo %1 - %2").arg(photo.number).arg(record.displayReference()),
                               sharedRecordPdfStyle(8.5, kMeetingColours.accent, true))};
    if (!photo.note.isEmpty()) {
        parts.push_back(pdf::text(photo.note, sharedRecordPdfStyle(8.5), {.maxLines = 2}));
    }
    pdf::BoxStyle tileStyle;
    tileStyle.border = kMeetingColours.border;
    tileStyle.borderWidth = 0.7;
    tileStyle.padding = QMarginsF(6, 6, 6, 6);
    return pdf::box(pdf::column(std::move(parts), 4), tileStyle);
}

// The one rule for which addresses count as photos: trimmed and not blank. It serves both to fill
// the queue and to count what a record takes from it, so the two cannot drift apart.
QStringList meetingPhotos(const ProjectActionItem& record) {
    QStringList photos;
    for (const QString& url : record.photoUrls) {
        if (const QString trimmed = url.trimmed(); !trimmed.isEmpty()) {
            photos << trimmed;
        }
    }
    return photos;
}

// The record's pictures are the next ones of `pictures`, taken in the order the pages draw them.
pdf::Nodes meetingRecordBlock(const ProjectActionItem& record, const QList<pdf::EncodedPicturePtr>& pictures, qsizetype& nextPicture) {
    // The pictures are taken before anything is drawn, moving the caller's cursor on. If the first
    // record has two photos and the second three, they receive positions 0 to 1 and 2 to 4.
    QList<MeetingPhoto> photos;
    const qsizetype count = meetingPhotos(record).size();
    for (int number = 1; number <= count; ++number) {
        photos.append({number, pictures[nextPicture++], photoNoteForIndex(record.evidenceNote, number, true)});
    }
    pdf::Nodes block{meetingRecordCard(record)};
    if (photos.isEmpty()) {
        return block;
    }
    const pdf::NodePtr caption =
        pdf::text(QStringLiteral("Attached photos (%1)").arg(photos.size()), sharedRecordPdfStyle(9, kMeetingColours.muted, true));
    // Goes through the photos in pairs. Five photos make three rows, the last filled with an empty
    // flexible cell so the single tile keeps half the width.
    for (qsizetype at = 0; at < photos.size(); at += 2) {
        const pdf::NodePtr right = at + 1 < photos.size() ? meetingPhotoTile(photos[at + 1], record) : pdf::spacer(0);
        const pdf::NodePtr pair = pdf::row({{meetingPhotoTile(photos[at], record), pdf::Sizing::flex()}, {right, pdf::Sizing::flex()}}, 10);
        // The caption never stays behind at a page end without its first photos.
        block.push_back(at == 0 ? pdf::keepTogether(pdf::column({caption, pair}, 8)) : pair);
    }
    // Gathers the notes in full under the numbers used on the tiles. A record whose photos have no
    // notes gets no box.
    pdf::Nodes notes;
    for (const MeetingPhoto& photo : photos) {
        if (!photo.note.isEmpty()) {
            notes.push_back(pdf::text(QStringLiteral("Photo %1: %2").arg(photo.number).arg(photo.note), sharedRecordPdfStyle(8.5)));
        }
    }
    if (!notes.empty()) {
        notes.insert(notes.begin(), pdf::text(QStringLiteral("Complete photo notes"), sharedRecordPdfStyle(9, kMeetingColours.ink, true)));
        pdf::BoxStyle notesStyle;
        notesStyle.fill = kSharedRecordPdfLightFill;
        notesStyle.border = kMeetingColours.border;
        notesStyle.padding = QMarginsF(8, 6, 8, 6);
        // The heading and the notes form a single box, so they move to the next page together.
        block.push_back(pdf::keepTogether(pdf::box(pdf::column(std::move(notes), 3), notesStyle)));
    }
    return block;
}

// Returns the report's content in reading order and always at least one node.
pdf::Nodes meetingBody(const ProgressMeetingSelection& selection) {
    // Collects the addresses with the same nested loops that draw the cards further down. Changing
    // the order or skipping a record in just one place would put pictures under the wrong record.
    QStringList photos;
    for (const auto& [category, records] : selection.categoryGroups) {
        for (const ProjectActionItem& record : records) {
            photos << meetingPhotos(record);
        }
    }
    // Prepared and decoded only while its page is written.
    const QList<pdf::EncodedPicturePtr> pictures = RecordPdfPhotoQueue::create(false)->add(photos);
    // Lives outside the loops because it must run on across records and categories; resetting it
    // would hand out the first pictures again.
    qsizetype nextPicture = 0;
    pdf::Nodes body;
    if (!selection.ownerGroups.isEmpty()) {
        body.push_back(sharedRecordPdfSectionHeading(QStringLiteral("Action list by owner"), kMeetingColours));
        // The explanation appears just when something was carried forward; otherwise it would
        // describe items that are not in the list.
        if (!selection.carriedForward.isEmpty()) {
            body.push_back(pdf::text(QStringLiteral("Includes current meeting actions and unresolved items carried forward from earlier visits."),
                                     sharedRecordPdfStyle(9, kMeetingColours.muted)));
        }
        for (const auto& [owner, records] : selection.ownerGroups) {
            body.push_back(meetingOwnerHeading(owner, records.size()));
            for (const ProjectActionItem& record : records) {
                body.push_back(meetingActionRow(record, selection.isCarriedForward(record.id)));
            }
        }
    }
    for (const auto& [category, records] : selection.categoryGroups) {
        // Asks for a new page when little room is left, so that a category heading is not stranded
        // at the foot of a page away from its first card.
        body.push_back(pdf::breakIfLessThan(140));
        body.push_back(sharedRecordPdfSectionHeading(category, kMeetingColours));
        for (const ProjectActionItem& record : records) {
            // The block's nodes are added one by one instead of as one column, so the flow can
            // break between the card, its photo rows and its notes.
            for (pdf::NodePtr& node : meetingRecordBlock(record, pictures, nextPicture)) {
                body.push_back(std::move(node));
            }
        }
    }
    // Needs both groupings to be empty: a visit with records but no actions simply starts with its
    // categories.
    if (selection.ownerGroups.isEmpty() && selection.categoryGroups.isEmpty()) {
        body.push_back(pdf::text(QStringLiteral("No site records have been captured for this visit."),
                                 sharedRecordPdfStyle(11, kMeetingColours.muted)));
    }
    return body;
}

} // namespace

pdf::Document sharedProgressMeetingDocument(const QList<ProjectActionItem>& projectRecords, const programme::ProgrammeTitleDefaults& defaults,
                                            const projects::Project& project, const QList<ProjectActionItem>& selectedRecords) {
    const QDateTime issuedAt = QDateTime::currentDateTime();
    // Runs before the grouping and before any photo is queued, so a selected record with
    // unresolved media stops the report early.
    ProjectActionItemsRepository::requireResolvedActionMedia(selectedRecords);
    const ProgressMeetingSelection selection = progressMeetingSelection(projectRecords, selectedRecords);
    const std::optional<QImage> logo = resolveActionLogo(defaults);
    const QString title = progressMeetingTitle(selection.report);
    const QString metaLine = progressMeetingMetaLine(selection.report, project.clientName, defaults.companyName);
    // Built once and captured by the header callback, rather than rebuilt while the pages are laid
    // out.
    const pdf::NodePtr header = sharedRecordPdfHeader(kMeetingColours, defaults, issuedAt, logo, project, metaLine, title);

    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().withMargins(36, 34, 36, 38);
    section.spacing = 8;
    // Pages after the first get a null header, leaving their space to the records.
    section.header = [header](const pdf::PageInfo& page) -> pdf::NodePtr { return page.pageNumber == 1 ? header : nullptr; };
    section.footer = [](const pdf::PageInfo& page) { return sharedRecordPdfFooter(page, kMeetingColours); };
    section.body = meetingBody(selection);
    pdf::Document document(QStringLiteral("Progress Meeting Report"));
    document.addSection(std::move(section));
    return document;
}

// Owns its arguments by value and awaits nothing, so building and writing happen in one stretch.
// An error such as unresolved media reaches the caller when the task is awaited.
QCoro::Task<QByteArray> buildSharedProgressMeetingPdf(QList<ProjectActionItem> projectRecords,
                                                      programme::ProgrammeTitleDefaults defaults, projects::Project project,
                                                      QList<ProjectActionItem> selectedRecords) {
    QByteArray bytes = sharedProgressMeetingDocument(projectRecords, defaults, project, selectedRecords).build(corvanePdfTheme());
    co_return bytes;
}

} // namespace corvane::actions
