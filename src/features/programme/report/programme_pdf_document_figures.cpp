/*
 * Turns the caller's options, project and tasks into one set of figures for the whole document,
 * then cuts the rows into pages. The tasks are first narrowed to the print range, and that list
 * feeds the window, progress, legend, focus and pages, so they agree on which tasks count.
 * Progress and focus also work from the same `now`, so both describe the same day.
 */
#include "features/programme/report/programme_pdf_document_figures.h"

#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/report/programme_report_header_text.h"
#include "features/programme/report/programme_report_start_on_site.h"
#include "features/projects/domain/project.h"

namespace corvane::reports {

std::optional<QImage> programmePdfLogo(const std::optional<QByteArray>& bytes) {
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    // A logo that does not decode is left out: the programme still prints without it.
    QImage image = QImage::fromData(*bytes);
    if (image.isNull())
        return std::nullopt;
    return image;
}

ProgrammePdfPlan programmePdfPlan(const ProgrammeReportOptions& options, const pdf::PageFormat& format,
                                  const projects::Project& project, const QList<programme::ProgrammeTask>& tasks,
                                  const DateTime& now) {
    ProgrammePdfPlan plan;
    ProgrammePdfDocumentFigures& figures = plan.figures;
    figures.options = options;
    figures.format = format;
    figures.metrics = ProgrammePageMetrics::forFormat(format);
    const QString givenName = options.projectName.value_or(QString()).trimmed();
    // A name of blanks counts as not given: "  " trims to empty, and the project's own name is
    // printed.
    figures.projectName = givenName.isEmpty() ? project.projectName : givenName;
    // Unlike the name, an address that is set but empty still replaces the project's own. The
    // heading address is then worked out against projectName, which must be settled first.
    const QString address = options.siteAddress ? *options.siteAddress : project.siteAddress.value_or(QString());
    figures.addressLine = programmeHeadingAddress(address, figures.projectName);
    figures.companyLogo = programmePdfLogo(options.companyLogoBytes);
    figures.clientLogo = programmePdfLogo(options.clientLogoBytes);

    const QList<programme::ProgrammeTask> rows = programmeTasksInRange(tasks, options);
    figures.window = programmeDateWindow(rows, options, now);
    // A print range that ends before it starts covers no day; draw its first day alone rather
    // than a timeline of no width.
    if (figures.window.last < figures.window.first)
        figures.window.last = figures.window.first;
    // Has to follow the clamp above: a window of 3 May to 3 May gives 1 day and 3 to 5 May gives
    // 3, so the count stays at least 1.
    figures.days = programme::programmeCalendarDaySpan(figures.window.first, figures.window.last);
    figures.startOnSite = options.startOnSiteDate ? *options.startOnSiteDate : inferProgrammeStartOnSiteDate(rows, now);
    figures.progress = programmeOverallProgress(rows, now);
    figures.legend = programmeTradeLegend(rows);
    figures.today = now.date();
    figures.focus = programmeFocus(rows, figures.today);
    figures.timelineWidth = figures.metrics.timelineWidthFor(options);
    figures.timelineLeft = figures.metrics.tableColumnsWidthFor(options);
    plan.pages = programmePageChunks(rows, figures.metrics);
    return plan;
}

} // namespace corvane::reports
