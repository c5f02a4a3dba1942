/*
 * Lays out the notes of one site visit as an A4 PDF and returns its bytes. The entry point at the
 * end takes one timestamp, passes the carried and own records through recordsForSiteNotes,
 * resolves the logo and puts a header, a footer and a body into a single flow section. The body
 * starts with the visit summary, then lists actions by owner from both lists, then prints the
 * visit's own records in groups. The helpers above it turn a record or the visit into layout nodes
 * and share one colour set. They keep no state between calls, so "today" is passed down to each
 * helper that needs it.
 */
#include "features/reports/presentation/pdf/site_visit_notes_pdf.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_document.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_flow.h"
#include "core/pdf/pdf_graphics.h"
#include "core/pdf/pdf_text.h"
#include "core/pdf/pdf_theme.h"
#include "features/actions/domain/record_helpers.h"
#include "features/actions/presentation/pdf/action_pdf_defaults.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/shared_record_pdf_parts.h"
#include "features/reports/domain/site_visit_notes_content.h"

#include <QDateTime>
#include <QSet>

namespace corvane::reports {

using actions::ProjectActionItem;
using actions::sharedRecordPdfStyle;

namespace {

const actions::SharedRecordPdfColours kVisitNotesColours;
// Tints the blocks of carried items in the owner list; the visit's own actions stay white.
const QColor kVisitNotesCarriedFill(0xFF, 0xF3, 0xE0);

// Converts to local time before taking the date, so a moment near midnight prints the day it had
// locally. An invalid time gives an empty string, and the label in front of it is still printed.
QString visitNotesDate(const DateTime& time) {
    return time.isValid() ? time.toLocal().date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Folds three cases into one: a missing value, an empty one and one of spaces alone each come back
// as an empty string. Callers therefore need a single isEmpty() test before they add a label such
// as "Owner: ".
QString visitNotesBlank(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// The fill and the label are both worked out from the same record and day, so they cannot disagree
// about the status. The text is held to one unwrapped line because the callers place the chip in a
// column of fixed width 58.
pdf::NodePtr visitNotesChip(const ProjectActionItem& record, const QDate& today) {
    pdf::BoxStyle style;
    style.fill = siteNotesStatusColour(record, today);
    style.padding = QMarginsF(4, 3, 4, 3);
    return pdf::box(pdf::text(siteNotesStatusLabel(record, today), sharedRecordPdfStyle(8, Qt::white, true),
                              {.alignment = Qt::AlignHCenter, .maxLines = 1, .wrap = false}),
                    style);
}

// The category changes the wording, not the date. A record due on 5 March 2025 gives "Due
// 05.03.2025"; in the category "Weather" it gives "Weather date", a line break and "05.03.2025".
// The break puts the date on its own line in the narrow date column. Without a due date the text
// still says so, and so the column is not left blank.
QString visitNotesDueText(const ProjectActionItem& record) {
    const bool weather = record.category == u"Weather";
    if (!record.dueAt) {
        return weather ? QStringLiteral("No weather date") : QStringLiteral("No due date");
    }
    return weather ? QStringLiteral("Weather date\n") + visitNotesDate(*record.dueAt)
                   : QStringLiteral("Due ") + visitNotesDate(*record.dueAt);
}

// One entry of the owner list: a status bar, then date and reference, title and note, and the
// status chip. The fixed parts take 78 + 58 for the outer columns, 2 x 8 for the gaps, 16 for the
// side padding and 4 for the bar, 172 in total; the middle column flexes into what the frame has
// left. A change to one of these widths is paid for by the title and note.
pdf::NodePtr visitNotesActionBlock(const ProjectActionItem& record, bool carried, const QDate& today) {
    pdf::BoxStyle barStyle;
    // Same colour call as in visitNotesChip, so the bar and the chip of one block match.
    barStyle.fill = siteNotesStatusColour(record, today);
    barStyle.width = 4;
    barStyle.height = 44;
    const pdf::NodePtr dates = pdf::column({pdf::text(visitNotesDueText(record), sharedRecordPdfStyle(9, kVisitNotesColours.ink, true)),
                                            pdf::text(record.displayReference(), sharedRecordPdfStyle(8, kVisitNotesColours.muted))},
                                           2);
    pdf::Nodes middle{pdf::text(record.title, sharedRecordPdfStyle(10.5, kVisitNotesColours.ink, true)),
                      pdf::text(record.category + (carried ? QStringLiteral(" | Carried forward") : QString()),
                                sharedRecordPdfStyle(8.5, kVisitNotesColours.muted))};
    // The owner list prints what siteNotesShortNote makes of the details, and no line when that is
    // empty. The untrimmed length belongs in visitNotesRecordBlock, which prints the details in
    // full.
    if (const QString note = siteNotesShortNote(record.details); !note.isEmpty()) {
        middle.push_back(pdf::text(note, sharedRecordPdfStyle(9)));
    }
    pdf::BoxStyle contentStyle;
    contentStyle.padding = QMarginsF(8, 6, 8, 6);
    pdf::BoxStyle frameStyle;
    frameStyle.border = kVisitNotesColours.border;
    frameStyle.borderWidth = 0.7;
    frameStyle.fill = carried ? kVisitNotesCarriedFill : QColor(Qt::white);
    const pdf::NodePtr content = pdf::box(pdf::row({{dates, pdf::Sizing::fixed(78)},
                                                    {pdf::column(std::move(middle), 2), pdf::Sizing::flex()},
                                                    {visitNotesChip(record, today), pdf::Sizing::fixed(58)}},
                                                   8),
                                          contentStyle);
    // The block is wrapped as a unit so a page break does not part a title from its date or
    // status. Start alignment keeps the bar, which has a fixed height of 44, at the top when the
    // text beside it grows taller.
    return pdf::keepTogether(pdf::box(
        pdf::row({{pdf::box(nullptr, barStyle), pdf::Sizing::fixed(4)}, {content, pdf::Sizing::flex()}}, 0, pdf::CrossAlignment::Start),
        frameStyle));
}

// The full card of one record. Title, chip and time share the first line, reference and category
// with the optional due date and owner form the second, and details, evidence and photo count
// follow when present. Each optional line is added after its own test, so a sparse record gives a
// shorter card with no empty labels.
pdf::NodePtr visitNotesRecordBlock(const ProjectActionItem& record, const QDate& today) {
    QStringList second{record.displayReference(), record.category};
    if (record.dueAt) {
        // Unlike in visitNotesDueText, the weather date stays on the same line here, because it is
        // one part of a line joined with " | ". A record without a due date adds nothing.
        second << (record.category == u"Weather" ? QStringLiteral("Weather date ") : QStringLiteral("Due ")) +
                      visitNotesDate(*record.dueAt);
    }
    if (const QString owner = visitNotesBlank(record.ownerName); !owner.isEmpty()) {
        second << QStringLiteral("Owner: ") + owner;
    }
    // Local time of day without the date. An invalid creation time leaves the text empty, and the
    // intrinsic column then has no text to make room for.
    const QString created = record.createdAt.isValid() ? record.createdAt.toLocal().toQDateTime().toString(QStringLiteral("HH:mm")) : QString();
    pdf::Nodes lines{pdf::row({{pdf::text(record.title, sharedRecordPdfStyle(11, kVisitNotesColours.ink, true)), pdf::Sizing::flex()},
                               {visitNotesChip(record, today), pdf::Sizing::fixed(58)},
                               {pdf::text(created, sharedRecordPdfStyle(8.5, kVisitNotesColours.muted), {.wrap = false}),
                                pdf::Sizing::intrinsic()}},
                              8),
                     pdf::text(second.join(QStringLiteral(" | ")), sharedRecordPdfStyle(8.5, kVisitNotesColours.muted))};
    if (const QString details = visitNotesBlank(record.details); !details.isEmpty()) {
        lines.push_back(pdf::text(details, sharedRecordPdfStyle(9.5)));
    }
    if (const QString evidence = visitNotesBlank(record.evidenceNote); !evidence.isEmpty()) {
        lines.push_back(pdf::text(QStringLiteral("Evidence: ") + evidence, sharedRecordPdfStyle(9)));
    }
    // One photo gives "1 photo attached", three give "3 photos attached"; with none the line is
    // left out.
    if (const qsizetype photos = record.photoUrls.size(); photos > 0) {
        lines.push_back(pdf::text(QStringLiteral("%1 %2 attached").arg(photos).arg(photos == 1 ? QStringLiteral("photo") : QStringLiteral("photos")),
                                  sharedRecordPdfStyle(8.5, kVisitNotesColours.muted)));
    }
    pdf::BoxStyle cardStyle;
    cardStyle.border = kVisitNotesColours.border;
    cardStyle.borderWidth = 0.7;
    cardStyle.padding = QMarginsF(10, 8, 10, 8);
    return pdf::keepTogether(pdf::box(pdf::column(std::move(lines), 4), cardStyle));
}

// The heading is printed even when details, client and author are all blank, so the report body
// always opens with this box. The second line appears once at least one part has text.
pdf::NodePtr visitNotesSummary(const ProjectActionItem& visit) {
    QStringList parts;
    if (const QString details = visitNotesBlank(visit.details); !details.isEmpty()) {
        parts << details;
    }
    if (const QString client = visitNotesBlank(visit.ownerCompany); !client.isEmpty()) {
        parts << QStringLiteral("Client: ") + client;
    }
    if (const QString by = visitNotesBlank(visit.raisedBy); !by.isEmpty()) {
        parts << QStringLiteral("Carried out by: ") + by;
    }
    pdf::Nodes lines{pdf::text(QStringLiteral("Visit details"), sharedRecordPdfStyle(11, kVisitNotesColours.ink, true))};
    if (!parts.isEmpty()) {
        lines.push_back(pdf::text(parts.join(QStringLiteral(" | ")), sharedRecordPdfStyle(9.5)));
    }
    pdf::BoxStyle style;
    style.fill = actions::kSharedRecordPdfLightFill;
    style.border = kVisitNotesColours.border;
    style.padding = QMarginsF(10, 8, 10, 8);
    return pdf::box(pdf::column(std::move(lines), 4), style);
}

// The compact form of the visit for the page header. Title and visit date are always there; client
// and author join when they are not blank. The date comes from raisedAt, the visit record's own
// time, and not from the time of issue.
QString visitNotesMetaLine(const ProjectActionItem& visit) {
    QStringList parts{siteNotesDisplayTitle(visit), QStringLiteral("Visit date: ") + visitNotesDate(visit.raisedAt)};
    if (const QString client = visitNotesBlank(visit.ownerCompany); !client.isEmpty()) {
        parts << QStringLiteral("Client: ") + client;
    }
    if (const QString by = visitNotesBlank(visit.raisedBy); !by.isEmpty()) {
        parts << QStringLiteral("By: ") + by;
    }
    return parts.join(QStringLiteral(" | "));
}

// The order of the nodes is the reading order of the report. Carried records are printed in the
// owner list alone, since the groups further down are built from `own`. An own record can appear
// twice: briefly under its owner and in full in its group.
pdf::Nodes visitNotesBody(const QList<ProjectActionItem>& carried, const QList<ProjectActionItem>& own,
                          const ProjectActionItem& visit, const QDate& today) {
    pdf::Nodes body{visitNotesSummary(visit)};
    // Owner groups mix carried and own records, and a group does not say which list a record came
    // from. The set of ids answers that for each block. It goes by id alone, so an id found in
    // both lists is marked as carried.
    QSet<QString> carriedIds;
    for (const ProjectActionItem& record : carried) {
        carriedIds.insert(record.id);
    }
    const QList<SiteNotesOwnerGroup> owners = siteNotesOwnerGroups(carried, own);
    if (!owners.isEmpty()) {
        body.push_back(actions::sharedRecordPdfSectionHeading(QStringLiteral("Action list by owner"), kVisitNotesColours));
        if (!carried.isEmpty()) {
            body.push_back(pdf::text(QStringLiteral("Includes current meeting actions and unresolved items carried forward from earlier visits."),
                                     sharedRecordPdfStyle(9, kVisitNotesColours.muted)));
        }
        for (const SiteNotesOwnerGroup& group : owners) {
            body.push_back(pdf::text(group.owner, sharedRecordPdfStyle(11, kVisitNotesColours.ink, true)));
            for (const ProjectActionItem& record : group.actions) {
                body.push_back(visitNotesActionBlock(record, carriedIds.contains(record.id), today));
            }
        }
    }
    // No groups means a boxed notice in place of the records. The owner list above may still have
    // entries then, for example when the visit has nothing of its own but items were carried into
    // it.
    const QList<SiteNotesGroup> groups = siteNotesBodyGroups(own);
    if (groups.isEmpty()) {
        pdf::BoxStyle style;
        style.border = kVisitNotesColours.border;
        style.padding = QMarginsF(10, 10, 10, 10);
        body.push_back(pdf::box(pdf::text(QStringLiteral("No site notes are linked to this visit."),
                                          sharedRecordPdfStyle(10, kVisitNotesColours.muted)),
                                style));
        return body;
    }
    for (const SiteNotesGroup& group : groups) {
        // Comes before the heading so that a heading near the foot of a page moves on together
        // with its first records instead of standing there alone.
        body.push_back(pdf::breakIfLessThan(140));
        body.push_back(actions::sharedRecordPdfSectionHeading(group.heading, kVisitNotesColours));
        for (const ProjectActionItem& record : group.records) {
            body.push_back(visitNotesRecordBlock(record, today));
        }
    }
    return body;
}

// The site address alone: the client's address is where the client is, not where the visit was.
QString visitNotesSiteAddress(const projects::Project& project) {
    const QString site = visitNotesBlank(project.siteAddress);
    return site.isEmpty() ? QStringLiteral("Site address not recorded") : site;
}

// Both variants have the same outer size, 128 by 58, so the title column starts at the same place
// with or without a logo. The image is fitted inside the box with its proportions kept; without
// one the company name stands in, on up to three lines within a border.
pdf::NodePtr visitNotesLogoBox(const programme::ProgrammeTitleDefaults& defaults, const std::optional<QImage>& logo) {
    pdf::BoxStyle style;
    style.width = 128;
    style.height = 58;
    style.alignment = Qt::AlignCenter;
    if (logo) {
        style.fill = Qt::white;
        return pdf::box(pdf::image(*logo, pdf::ImageFit::Contain, 128, 58), style);
    }
    style.border = kVisitNotesColours.border;
    style.padding = QMarginsF(6, 4, 6, 4);
    return pdf::box(pdf::text(defaults.companyName, sharedRecordPdfStyle(10, kVisitNotesColours.ink, true),
                              {.alignment = Qt::AlignHCenter, .maxLines = 3}),
                    style);
}

// First page only: the logo box, the title block with the project, the site address and the meta
// line, and the issue box, with a rule below.
pdf::NodePtr visitNotesHeader(const programme::ProgrammeTitleDefaults& defaults, const std::optional<QImage>& logo,
                              const projects::Project& project, const ProjectActionItem& visit,
                              const QDateTime& issuedAt) {
    const auto& colours = kVisitNotesColours;
    // Splitting keeps empty parts, so the list holds at least one element even for an empty title
    // and first() is valid. A title "A\nB\nC" prints "A" in the large size and "B C" on one
    // smaller line below.
    const QStringList titleLines = siteNotesHeaderTitle(visit).split(u'\n');
    const pdf::TextOptions oneLine{.maxLines = 1, .wrap = false};
    pdf::Nodes title{pdf::text(titleLines.first(), sharedRecordPdfStyle(22, colours.ink, true), oneLine)};
    if (titleLines.size() > 1) {
        title.push_back(pdf::text(titleLines.mid(1).join(u' '), sharedRecordPdfStyle(16.5, colours.ink, true), oneLine));
    }
    // Address and meta line are cut to two lines each, which limits how far long project data can
    // push the header down the first page.
    const pdf::TextOptions twoLines{.maxLines = 2};
    const pdf::NodePtr middle =
        pdf::column({pdf::column(std::move(title), 1.5), pdf::text(project.projectName, sharedRecordPdfStyle(11, colours.ink, true)),
                     pdf::text(visitNotesSiteAddress(project), sharedRecordPdfStyle(9, colours.muted), twoLines),
                     pdf::text(visitNotesMetaLine(visit), sharedRecordPdfStyle(9, colours.muted), twoLines)},
                    2);

    pdf::BoxStyle issuedStyle;
    issuedStyle.width = 96;
    issuedStyle.border = colours.border;
    issuedStyle.fill = actions::kSharedRecordPdfLightFill;
    issuedStyle.padding = QMarginsF(8, 6, 8, 6);
    const pdf::NodePtr issued =
        pdf::box(pdf::column({pdf::text(QStringLiteral("Issued"), sharedRecordPdfStyle(8, colours.muted, true)),
                              pdf::text(issuedAt.toString(QStringLiteral("dd.MM.yyyy")), sharedRecordPdfStyle(11, colours.ink, true)),
                              pdf::text(issuedAt.toString(QStringLiteral("HH:mm")), sharedRecordPdfStyle(9, colours.muted))},
                             2),
                 issuedStyle);

    pdf::BoxStyle ruleStyle;
    ruleStyle.fill = colours.border;
    ruleStyle.height = 0.8;
    return pdf::column({pdf::row({{visitNotesLogoBox(defaults, logo), pdf::Sizing::fixed(128)},
                                  {middle, pdf::Sizing::flex()},
                                  {issued, pdf::Sizing::fixed(96)}},
                                 12),
                        pdf::box(nullptr, ruleStyle)},
                       8);
}

} // namespace

// The arguments are taken by value so that the coroutine owns them and does not depend on objects
// of the caller. There is no co_await in the body: the whole document is built in one run, on the
// thread that runs the coroutine.
QCoro::Task<QByteArray> buildSharedSiteVisitNotesPdf(QList<ProjectActionItem> carried,
                                                     programme::ProgrammeTitleDefaults defaults,
                                                     QList<ProjectActionItem> own, projects::Project project,
                                                     ProjectActionItem visit) {
    // The clock is read once. The issue box and the day used for the status colours and labels
    // come from this one value, so a build that runs over midnight does not mix two days.
    const QDateTime issuedAt = QDateTime::currentDateTime();
    const QDate today = issuedAt.date();
    const QList<ProjectActionItem> carriedNotes = actions::recordsForSiteNotes(carried);
    const QList<ProjectActionItem> ownNotes = actions::recordsForSiteNotes(own);
    const std::optional<QImage> logo = actions::resolveActionLogo(defaults);
    const pdf::NodePtr header = visitNotesHeader(defaults, logo, project, visit, issuedAt);

    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().withMargins(36, 34, 36, 38);
    section.spacing = 8;
    // The section asks for a header per page. The first page gets the prepared node and later ones
    // nullptr, which leaves them without a header. The lambda holds its own copy of the pointer,
    // because the section is moved into the document before the build runs.
    section.header = [header](const pdf::PageInfo& page) -> pdf::NodePtr { return page.pageNumber == 1 ? header : nullptr; };
    section.footer = [](const pdf::PageInfo& page) { return actions::sharedRecordPdfFooter(page, kVisitNotesColours); };
    section.body = visitNotesBody(carriedNotes, ownNotes, visit, today);
    pdf::Document document(QStringLiteral("Site Notes Report"));
    document.addSection(std::move(section));
    // The section must be complete and added before this call, since the bytes are made here.
    QByteArray bytes = document.build(corvanePdfTheme());
    co_return bytes;
}

} // namespace corvane::reports
