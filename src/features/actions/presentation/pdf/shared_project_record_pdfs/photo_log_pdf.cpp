/*
 * Turns photo records into an A4 report of captioned tiles, followed by the photo notes in full.
 * The records are flattened into one newest-first list of entries, that list is cut into pages
 * that never mix two local days, and the pages are laid out as fixed pages. An entry's place in
 * the list gives its printed number, which is how a tile and its note card are matched. Pictures
 * are queued in that same order, so sorting has to come before queueing. Long notes are cut short
 * on the tiles and printed whole in a flowing section at the end.
 */
#include "features/actions/presentation/pdf/shared_project_record_pdfs/photo_log_pdf.h"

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

#include <algorithm>
#include <numeric>

namespace corvane::actions {

namespace {

const SharedRecordPdfColours kPhotoLogColours;

// One photo with its own copy of the record it came from, so a record with three photos yields
// three entries sharing title, time and reference.
struct PhotoLogEntry {
    ProjectActionItem record;
    // Position within the record's photoUrls, starting at 1, used to look up the note. It is not
    // the number printed in the report, which runs across all records.
    int photoNumber = 0;
    pdf::EncodedPicturePtr picture;
    bool isPortrait = false;
    QString note() const { return photoNoteForIndex(record.evidenceNote, photoNumber, true); }
};

// One sheet of the report: a run of consecutive entries created on the same local day.
struct PhotoLogPage {
    // Empty just on the placeholder page made when there are no photos; the drawing code uses this
    // to choose the empty message.
    std::optional<QDate> date;
    QList<PhotoLogEntry> photos;
    // Report-wide number of the first photo here; the tiles count on from it.
    int firstNumber = 1;
    // True from the second page of a day onwards, which adds "- continued" to the date band.
    bool continued = false;
    bool hasPortrait = false;
};

// Days are split by local calendar date, matching the local times printed on the tiles, so a photo
// taken just after local midnight belongs to the new day.
QDate createdDay(const ProjectActionItem& record) { return record.createdAt.toLocal().date(); }

// Builds the sorted entry list and attaches the pictures. Plan drawing records and blank addresses
// are left out, so the size of the result is the photo count shown in the report.
QList<PhotoLogEntry> photoLogEntries(const QList<ProjectActionItem>& photoRecords) {
    QList<PhotoLogEntry> entries;
    QStringList photos;
    for (const ProjectActionItem& record : photoRecords) {
        if (isPlanDrawingRecord(record)) {
            continue;
        }
        for (qsizetype at = 0; at < record.photoUrls.size(); ++at) {
            const QString photo = record.photoUrls[at].trimmed();
            if (photo.isEmpty()) {
                continue;
            }
            // The number counts blank addresses too: for "a", " ", "b" the entries get 1 and 3,
            // keeping each note lookup tied to the stored position.
            entries << PhotoLogEntry{record, int(at) + 1, nullptr, false};
            photos << photo;
        }
    }
    // Positions are sorted instead of the entries, so that the parallel list of addresses can be
    // rearranged in exactly the same way.
    QList<qsizetype> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    // Photos of one record share its creation time, so the sort must be stable to keep them in
    // their stored order. With an older record A and a newer B of two photos each, the result is
    // B1, B2, A1, A2.
    std::stable_sort(order.begin(), order.end(),
                     [&entries](qsizetype a, qsizetype b) { return entries[a].record.createdAt > entries[b].record.createdAt; });
    QList<PhotoLogEntry> sorted;
    QStringList sortedPhotos;
    for (const qsizetype at : order) {
        sorted << entries[at];
        sortedPhotos << photos[at];
    }
    // Prepared and decoded only while its page is written, in the order the pages draw them.
    const QList<pdf::EncodedPicturePtr> pictures = RecordPdfPhotoQueue::create(true)->add(sortedPhotos);
    // Relies on the queue returning one picture per address in the order given. A null picture is
    // accepted and treated as not portrait, as is a square one, because the width must be strictly
    // smaller.
    for (qsizetype at = 0; at < sorted.size(); ++at) {
        sorted[at].picture = pictures[at];
        sorted[at].isPortrait = pictures[at] && pictures[at]->size().width() < pictures[at]->size().height();
    }
    return sorted;
}

// Cuts the sorted entries into pages. Since they are ordered by time, the photos of one day sit
// next to each other and a single forward pass is enough.
QList<PhotoLogPage> photoLogPages(const QList<PhotoLogEntry>& entries) {
    QList<PhotoLogPage> pages;
    qsizetype at = 0;
    while (at < entries.size()) {
        const QDate day = createdDay(entries[at].record);
        qsizetype dayEnd = at;
        while (dayEnd < entries.size() && createdDay(entries[dayEnd].record) == day) {
            ++dayEnd;
        }
        bool continued = false;
        while (at < dayEnd) {
            // Looks at up to four photos left in the day. One portrait among them limits the page
            // to two, even if it is not one of those two: for landscape, landscape, portrait,
            // landscape the first page takes the two landscapes and the next takes the rest.
            const qsizetype window = std::min<qsizetype>(4, dayEnd - at);
            bool portraitInWindow = false;
            for (qsizetype index = at; index < at + window; ++index) {
                portraitInWindow = portraitInWindow || entries[index].isPortrait;
            }
            const qsizetype taken = std::min<qsizetype>(portraitInWindow ? 2 : 4, window);
            PhotoLogPage page{day, entries.mid(at, taken), int(at) + 1, continued, false};
            // Judged on the photos actually taken, not on the window, so in that example the first
            // page keeps the low image height and the second gets the tall one.
            page.hasPortrait = std::any_of(page.photos.cbegin(), page.photos.cend(), [](const PhotoLogEntry& e) { return e.isPortrait; });
            pages << page;
            at += taken;
            continued = true;
        }
    }
    // Guarantees at least one page, so a report without photos still has a sheet to carry its
    // header and message.
    if (pages.isEmpty()) {
        pages << PhotoLogPage{};
    }
    return pages;
}

// Draws picture, report number, reference, time, title and note in a frame. The number is padded
// to three digits, so 7 prints as "007" while 1000 keeps all four.
pdf::NodePtr photoLogTile(const PhotoLogEntry& entry, int number, double imageHeight) {
    pdf::BoxStyle barStyle;
    barStyle.fill = kPhotoLogColours.accent;
    barStyle.width = 3;
    barStyle.height = 12;
    const QDateTime created = entry.record.createdAt.toLocal().toQDateTime();
    pdf::Nodes parts{
        sharedRecordPdfImageArea(entry.picture, imageHeight, 110, kPhotoLogColours),
        pdf::row({{pdf::box(nullptr, barStyle), pdf::Sizing::fixed(3)},
                  {pdf::text(QStringLiteral("Photo %1").arg(number, 3, 10, QChar(u'0')), sharedRecordPdfStyle(9.5, kPhotoLogColours.accent, true)),
                   pdf::Sizing::flex()},
                  {pdf::text(QStringLiteral("Ref ") + entry.record.displayReference(), sharedRecordPdfStyle(8, kPhotoLogColours.muted),
                             {.alignment = Qt::AlignRight, .wrap = false}),
                   pdf::Sizing::intrinsic()}},
                 5, pdf::CrossAlignment::Center),
        pdf::text(created.toString(QStringLiteral("ddd dd.MM.yyyy")) + QStringLiteral("  ") + created.toString(QStringLiteral("HH:mm")),
                  sharedRecordPdfStyle(8, kPhotoLogColours.muted)),
        pdf::text(entry.record.title, sharedRecordPdfStyle(9.5, kPhotoLogColours.ink, true), {.maxLines = 2}),
    };
    const QString note = entry.note();
    // An empty note prints "No notes recorded.", except on a daily diary record, where the note
    // box is dropped altogether. Notes are held to three lines here because the full text follows
    // in the notes section.
    if (!(note.isEmpty() && isDailyDiaryPdfRecord(entry.record))) {
        pdf::BoxStyle noteStyle;
        noteStyle.fill = kSharedRecordPdfLightFill;
        noteStyle.padding = QMarginsF(5, 4, 5, 4);
        parts.push_back(pdf::box(pdf::text(note.isEmpty() ? QStringLiteral("No notes recorded.") : note, sharedRecordPdfStyle(8), {.maxLines = 3}),
                                 noteStyle));
    }
    pdf::BoxStyle tileStyle;
    tileStyle.border = kPhotoLogColours.border;
    tileStyle.borderWidth = 0.7;
    tileStyle.padding = QMarginsF(6, 6, 6, 6);
    return pdf::box(pdf::column(std::move(parts), 4), tileStyle);
}

// Lays the tiles out two to a row. Pages with a portrait have one row of tall images, the others
// up to two rows of low ones, which is what keeps the content within a fixed page.
pdf::NodePtr photoLogGrid(const PhotoLogPage& page) {
    const qsizetype shown = page.hasPortrait ? std::min<qsizetype>(2, page.photos.size()) : page.photos.size();
    const double imageHeight = page.hasPortrait ? 330 : 138;
    pdf::Nodes rows;
    for (qsizetype at = 0; at < shown; at += 2) {
        const pdf::NodePtr left = photoLogTile(page.photos[at], page.firstNumber + int(at), imageHeight);
        // An odd last photo is paired with an empty flexible cell, so it keeps its half of the row
        // instead of spreading over the full width.
        const pdf::NodePtr right = at + 1 < shown ? photoLogTile(page.photos[at + 1], page.firstNumber + int(at) + 1, imageHeight)
                                                  : pdf::spacer(0);
        rows.push_back(pdf::row({{left, pdf::Sizing::flex()}, {right, pdf::Sizing::flex()}}, 10));
    }
    return pdf::column(std::move(rows), 10);
}

pdf::RowItem photoLogMetric(const QString& caption, const QString& value) {
    return {pdf::column({pdf::text(caption.toUpper(), sharedRecordPdfStyle(7.5, kPhotoLogColours.muted, true)),
                         pdf::text(value, sharedRecordPdfStyle(10, kPhotoLogColours.ink, true), {.maxLines = 2})},
                        2),
            pdf::Sizing::flex()};
}

pdf::NodePtr photoLogSummary(qsizetype photoCount, const QString& visitLabel, const projects::Project& project) {
    pdf::BoxStyle style;
    style.fill = kSharedRecordPdfLightFill;
    style.border = kPhotoLogColours.border;
    style.padding = QMarginsF(10, 6, 10, 6);
    return pdf::box(pdf::row({photoLogMetric(QStringLiteral("Photos"), QString::number(photoCount)),
                              photoLogMetric(QStringLiteral("Visit"), visitLabel), photoLogMetric(QStringLiteral("Project"), project.projectName)},
                             10),
                    style);
}

// Reads the date without checking it, so it must be called just for pages that have one. The count
// at the right covers this page, not the whole day.
pdf::NodePtr photoLogDateBand(const PhotoLogPage& page) {
    QString heading = page.date->toString(QStringLiteral("dddd dd.MM.yyyy"));
    if (page.continued) {
        heading += QStringLiteral(" - continued");
    }
    pdf::BoxStyle style;
    style.fill = kSharedRecordPdfBandFill;
    style.padding = QMarginsF(8, 5, 8, 5);
    return pdf::box(pdf::row({{pdf::text(heading, sharedRecordPdfStyle(11, kPhotoLogColours.ink, true)), pdf::Sizing::flex()},
                              {pdf::text(photoCountText(page.photos.size()) + QStringLiteral(" on this page"),
                                         sharedRecordPdfStyle(8.5, kPhotoLogColours.muted), {.wrap = false}),
                               pdf::Sizing::intrinsic()}},
                             8, pdf::CrossAlignment::Center),
                    style);
}

// Prints the note without a line limit and asks for the card to stay on one page. The number
// passed in must be the report-wide one, padded as on the tile.
pdf::NodePtr photoLogNoteCard(const PhotoLogEntry& entry, int number, const QString& note) {
    pdf::BoxStyle style;
    style.border = kPhotoLogColours.border;
    style.borderWidth = 0.7;
    style.padding = QMarginsF(10, 8, 10, 8);
    const QString when = entry.record.createdAt.toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    return pdf::keepTogether(pdf::box(
        pdf::column({pdf::text(QStringLiteral("Photo %1 - %2").arg(number, 3, 10, QChar(u'0')).arg(entry.record.title),
                               sharedRecordPdfStyle(10.5, kPhotoLogColours.ink, true)),
                     pdf::text(entry.record.displayReference() + QStringLiteral(" | ") + when, sharedRecordPdfStyle(8.5, kPhotoLogColours.muted)),
                     pdf::text(note, sharedRecordPdfStyle(9.5))},
                    3),
        style));
}

} // namespace

pdf::Document sharedPhotoLogDocument(const QList<ProjectActionItem>& projectRecords, const programme::ProgrammeTitleDefaults& defaults,
                                     const projects::Project& project, const QList<ProjectActionItem>& photoRecords) {
    // Taken once so that the report header and the notes header show the same issue time.
    const QDateTime issuedAt = QDateTime::currentDateTime();
    // Throws on unresolved media before any address is queued or page drawn.
    ProjectActionItemsRepository::requireResolvedActionMedia(photoRecords);
    const QString visitLabel = photoLogVisitLabel(latestSiteReport(projectRecords));
    const QList<PhotoLogEntry> entries = photoLogEntries(photoRecords);
    const QList<PhotoLogPage> pages = photoLogPages(entries);
    const std::optional<QImage> logo = resolveActionLogo(defaults);

    pdf::Document document(QStringLiteral("Photo Log Report"));
    const auto footer = [](const pdf::PageInfo& page) { return sharedRecordPdfFooter(page, kPhotoLogColours); };
    const QString metaLine = visitLabel + QStringLiteral(" | ") + photoCountText(entries.size()) + QStringLiteral(" | Prepared by ") +
                             defaults.companyName;
    for (qsizetype index = 0; index < pages.size(); ++index) {
        const PhotoLogPage& page = pages[index];
        pdf::Nodes content;
        // The large header appears on the first page alone; the summary strip below it is repeated
        // on the later pages.
        if (index == 0) {
            content.push_back(sharedRecordPdfHeader(kPhotoLogColours, defaults, issuedAt, logo, project, metaLine, QStringLiteral("Photo Log Report")));
        }
        content.push_back(photoLogSummary(entries.size(), visitLabel, project));
        if (page.date) {
            content.push_back(photoLogDateBand(page));
            content.push_back(photoLogGrid(page));
        } else {
            pdf::BoxStyle emptyStyle;
            emptyStyle.height = 420;
            emptyStyle.alignment = Qt::AlignCenter;
            content.push_back(pdf::box(pdf::text(QStringLiteral("No photos are available for this report."),
                                                 sharedRecordPdfStyle(11, kPhotoLogColours.muted), {.alignment = Qt::AlignHCenter}),
                                       emptyStyle));
        }
        pdf::FixedPage fixed;
        fixed.format = pdf::PageFormat::a4().withMargins(36, 34, 36, 34);
        fixed.content = pdf::column(std::move(content), 10);
        fixed.footer = footer;
        document.addPage(std::move(fixed));
    }

    pdf::Nodes notes;
    int number = 0;
    for (const PhotoLogEntry& entry : entries) {
        // Counts entries without a note as well, to stay in step with the tiles. If photos 2 and 5
        // have notes, the cards read "Photo 002" and "Photo 005".
        ++number;
        if (const QString note = entry.note(); !note.isEmpty()) {
            notes.push_back(photoLogNoteCard(entry, number, note));
        }
    }
    if (!notes.empty()) {
        // Must be worked out before the notes are moved into the section and the heading is
        // inserted, or the count would be wrong.
        const QString notesMeta = visitLabel + QStringLiteral(" | Complete saved notes for ") + photoCountText(qsizetype(notes.size()));
        const pdf::NodePtr notesHeader =
            sharedRecordPdfHeader(kPhotoLogColours, defaults, issuedAt, logo, project, notesMeta, QStringLiteral("Photo Log Notes"));
        pdf::FlowSection section;
        section.format = pdf::PageFormat::a4().withMargins(36, 34, 36, 38);
        section.spacing = 8;
        // Unlike the photo pages, the notes repeat their header on every page.
        section.header = [notesHeader](const pdf::PageInfo&) { return notesHeader; };
        section.footer = footer;
        section.body = std::move(notes);
        section.body.insert(section.body.begin(), sharedRecordPdfSectionHeading(QStringLiteral("Photo evidence notes"), kPhotoLogColours));
        document.addSection(std::move(section));
    }
    return document;
}

// The arguments are taken by value so the coroutine owns them. Nothing is awaited inside, so the
// whole document is laid out and written in one stretch on the calling thread.
QCoro::Task<QByteArray> buildSharedPhotoLogPdf(QList<ProjectActionItem> projectRecords, programme::ProgrammeTitleDefaults defaults,
                                               projects::Project project, QList<ProjectActionItem> photoRecords) {
    QByteArray bytes = sharedPhotoLogDocument(projectRecords, defaults, project, photoRecords).build(corvanePdfTheme());
    co_return bytes;
}

} // namespace corvane::actions
