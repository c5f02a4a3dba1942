/*
 * Assembles the whole client progress report as a PDF and offers it as bytes, as a preview or for
 * sharing. The cover is one fixed page, and the body is a flowing section whose nodes are
 * collected in reading order from the section builders. The helpers here decide which sections
 * appear, with what title, gap and break, and append to one shared node list, so the order of the
 * calls is the order on paper. Preview and share both await the same build and return the bytes
 * they handed on.
 */
#include "features/reports/data/progress_report_pdf_service.h"

#include "core/pdf/pdf.h"
#include "core/pdf/pdf_output.h"
#include "features/reports/data/progress_report_pdf_blocks.h"
#include "features/reports/data/progress_report_pdf_cover.h"
#include "features/reports/data/progress_report_pdf_sections.h"
#include "features/reports/data/progress_report_pdf_texts.h"

namespace corvane::reports::progress_pdf {

using namespace corvane::pdf;

namespace {

// Takes the list by value and moves the nodes out of it, so callers can pass a section's result
// directly.
void appendProgressNodes(Nodes& body, Nodes nodes) {
    for (NodePtr& node : nodes) {
        body.push_back(std::move(node));
    }
}

// Opens a section: the break asked for (none for 0), the gap and the title.
void openProgressSection(Nodes& body, double breakAt, double gap, const QString& title) {
    // The break has to come before the gap and the title; placed after them, it could leave the
    // title at the foot of a page and its content on the next.
    if (breakAt > 0) {
        body.push_back(breakIfLessThan(breakAt));
    }
    body.push_back(spacer(gap));
    body.push_back(sectionTitle(title));
}

// The overview table is always printed, followed by a titled table for each task list that has
// rows.
void appendProgrammePosition(Nodes& body, const ProgressReportPack& pack) {
    openProgressSection(body, 150, 20, QStringLiteral("Programme Position"));
    body.push_back(programmeOverview(pack));
    // The array order is the order of the tables on paper. The lists are fetched once and then
    // tested, since taskTable expects at least one task.
    const std::pair<QString, QList<programme::ProgrammeTask>> lists[] = {
        {QStringLiteral("Completed This Period"), pack.completedThisPeriod()},
        {QStringLiteral("Live Works"), pack.liveTasks()},
        {QStringLiteral("Next 7 Days"), pack.nextSevenDays()},
        {QStringLiteral("Past Due / At Risk"), pack.pastDueTasks()},
    };
    for (const auto& [title, tasks] : lists) {
        if (!tasks.isEmpty()) {
            body.push_back(spacer(10));
            appendProgressNodes(body, taskTable(title, tasks));
        }
    }
}

// The caller checks that there is something to show; otherwise the title would stand here with
// nothing under it.
void appendRfisAndActions(Nodes& body, const ProgressReportPack& pack) {
    const ProgressReportPackFields& fields = pack.fields();
    openProgressSection(body, 180, 20, rfiAndActionTitle(pack));
    const QList<ProgressReportTextItem> rfis = pack.openRfiItems();
    const QList<ProgressReportTextItem> actions = pack.openActionItems();
    // A group needs both its include flag and at least one open item, so switching off RFIs leaves
    // the actions untouched.
    const bool showRfis = fields.includeRfis && !rfis.isEmpty();
    const bool showActions = fields.includeActions && !actions.isEmpty();
    if (showRfis) {
        appendProgressNodes(body, textItemSection(QStringLiteral("RFIs"), rfis, pack,
                                        joinReportComments(fields.pastDueRfiSummary, fields.carriedForwardRfiSummary)));
    }
    // The gap separates two groups, so it is left out when just one is printed.
    if (showRfis && showActions) {
        body.push_back(spacer(8));
    }
    if (showActions) {
        appendProgressNodes(body, textItemSection(QStringLiteral("Actions"), actions, pack,
                                        joinReportComments(fields.pastDueActionSummary, fields.carriedForwardActionSummary)));
    }
}

// Notes and photos share one title, and either may be missing. The section builders then choose
// between the real content and the panel for a separate report.
void appendMeetingNotesAndPhotos(Nodes& body, const ProgressReportPack& pack) {
    openProgressSection(body, 190, 20, QStringLiteral("Meeting Notes And Progress Photos"));
    if (showsSiteNotes(pack)) {
        appendProgressNodes(body, siteNotesSection(pack));
    }
    if (showsPhotos(pack)) {
        body.push_back(spacer(10));
        appendProgressNodes(body, photosSection(pack));
    }
}

// Builds the body from top to bottom. The executive summary, the metrics, the project details and
// the issue record are always present; the other sections are tested first, so no title is left
// standing over an empty table.
Nodes progressReportBody(const ProgressReportPack& pack) {
    const ProgressReportPackFields& fields = pack.fields();
    Nodes body;
    body.push_back(sectionTitle(QStringLiteral("Executive Summary")));
    body.push_back(metricGrid(pack));
    body.push_back(spacer(14));
    body.push_back(narrativePanel(fields.executiveSummary));
    if (!fields.supportingReports.isEmpty()) {
        body.push_back(spacer(14));
        body.push_back(supportingReportsSection(pack));
    }
    openProgressSection(body, 0, 18, QStringLiteral("Project Details"));
    body.push_back(projectDetails(pack));
    if (hasText(fields.additionalProjectNotes)) {
        openProgressSection(body, 140, 18, QStringLiteral("Project Notes"));
        body.push_back(narrativePanel(fields.additionalProjectNotes->trimmed()));
    }
    if (hasHealthSafetyContent(pack)) {
        openProgressSection(body, 150, 18, QStringLiteral("Health and Safety"));
        appendProgressNodes(body, healthSafetySection(pack));
    }
    if (fields.includeProgramme) {
        appendProgrammePosition(body, pack);
    }
    if (fields.includeProgrammeChanges && !fields.programmeMovements.isEmpty()) {
        openProgressSection(body, 160, 20, QStringLiteral("Programme Changes"));
        body.push_back(programmeChangesSection(pack));
    }
    if (!fields.progressUpdates.isEmpty()) {
        openProgressSection(body, 170, 20, QStringLiteral("Recorded Progress Updates"));
        body.push_back(progressUpdatesSection(fields.progressUpdates));
    }
    // Both conditions are needed: the report must ask for weather and the pack must hold verified
    // data. Without verified data the section is dropped and the red rain metric reads "Pending".
    if (fields.includeWeather && pack.hasVerifiedWeather()) {
        openProgressSection(body, 170, 20, QStringLiteral("Weather Record"));
        appendProgressNodes(body, weatherSection(pack));
    }
    // This uses the same filter as the section itself, so a pack whose variations are all settled
    // prints neither title nor table.
    if (fields.includeVariations && !outstandingVariations(pack).isEmpty()) {
        openProgressSection(body, 170, 20, QStringLiteral("Outstanding Variations"));
        appendProgressNodes(body, outstandingVariationsSection(pack));
    }
    if (!fields.earlyWarnings.isEmpty()) {
        // Potential events always start on a new page, so the section is opened with 0 to leave
        // out the conditional break.
        body.push_back(pageBreak());
        openProgressSection(body, 0, 20, QStringLiteral("Potential Events"));
        appendProgressNodes(body, earlyWarningSection(pack));
    }
    if (hasRfiOrActionContent(pack)) {
        appendRfisAndActions(body, pack);
    }
    if (hasMeetingOrPhotoContent(pack)) {
        appendMeetingNotesAndPhotos(body, pack);
    }
    if (!fields.delays.isEmpty()) {
        openProgressSection(body, 170, 20, QStringLiteral("Delays, Risks And Blockers"));
        body.push_back(delaySection(fields.delays));
    }
    openProgressSection(body, 150, 20, QStringLiteral("Issue Record"));
    body.push_back(issueRecord(pack));
    return body;
}

} // namespace

} // namespace corvane::reports::progress_pdf

namespace corvane::reports {

// Does the whole build in one go: the logo is resolved first because the cover needs it, then the
// cover and the body are described, and build turns both into bytes.
QByteArray buildProgressReportPdfBytes(const ProgressReportPack& pack) {
    using namespace corvane::pdf;
    using namespace corvane::reports::progress_pdf;
    const PdfTheme& theme = corvanePdfTheme();
    const std::optional<QImage> logo = resolveLogo(pack);
    const PageFormat cover = PageFormat::a4().portrait().withMargins(34);
    FixedPage coverPageSpec;
    coverPageSpec.format = cover;
    // The cover gets the height inside its margins, about 841.89 - 2 * 34 = 773.89 pt for A4, so
    // that it can place its foot at the bottom of the page.
    coverPageSpec.content = coverPage(pack, logo, cover.contentHeight());

    FlowSection section;
    // The 34 pt side margins are also built into kProgressPdfBodyWidth in the sections code;
    // change both together, or the number of photo cards in a run no longer fits the page.
    section.format = PageFormat::a4().portrait().withMargins(34, 34, 34, 42);
    // The header and footer callbacks hold their own copies of the pack, so they do not depend on
    // the caller's reference. The footer passes on the page information, while the header is the
    // same on each page.
    section.header = [pack](const PageInfo&) { return pageHeader(pack); };
    section.headerGap = 12;
    section.footer = [pack](const PageInfo& page) { return pageFooter(pack, page); };
    section.body = progressReportBody(pack);

    Document document(QStringLiteral("Progress Report"));
    document.addPage(std::move(coverPageSpec));
    document.addSection(std::move(section));
    return document.build(theme);
}

// Nothing is awaited here, so the build runs to its end on the calling thread. The pack is taken
// by value because a coroutine may outlive the caller's object.
QCoro::Task<QByteArray> ProgressReportPdfService::buildProgressReportPdf(ProgressReportPack pack) const {
    co_return buildProgressReportPdfBytes(pack);
}

QCoro::Task<QByteArray> ProgressReportPdfService::previewProgressReport(ProgressReportPack pack) const {
    const QByteArray bytes = co_await buildProgressReportPdf(pack);
    // The callback ignores the page format it is given and returns the finished bytes, so choosing
    // another paper size does not lay the report out again. It is kept in a named variable because
    // a coroutine lambda reads its captures from the closure, which must stay alive until the
    // awaited call ends.
    const PdfOutput::LayoutCallback builtBytes = [bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return bytes; };
    co_await PdfOutput::layoutPdf(builtBytes);
    co_return bytes;
}

QCoro::Task<QByteArray> ProgressReportPdfService::shareProgressReport(ProgressReportPack pack) const {
    const QByteArray bytes = co_await buildProgressReportPdf(pack);
    // The file name is derived from the report reference, so copies shared from the same report
    // carry the same name.
    const QString fileName = progress_pdf::progressReportFileName(pack.fields().reportReference);
    co_await PdfOutput::sharePdf(bytes, fileName);
    co_return bytes;
}

} // namespace corvane::reports
