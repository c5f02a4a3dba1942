/*
 * Turns a project's tasks into the bytes of a PDF and passes them on to a preview or a share.
 * buildProgrammePdfBytes first makes a plan that splits the rows into pages, then adds one fixed
 * page for each, builds the document and stores the printed rows' links in its info entries. The
 * service's methods go through buildProgrammePdf, and preview and share wait for the finished
 * bytes before they open the output, then return those same bytes.
 */
#include "features/programme/report/programme_pdf_service.h"

#include "core/pdf/pdf.h"
#include "core/pdf/pdf_info.h"
#include "core/pdf/pdf_output.h"
#include "core/time/clock.h"
#include "features/programme/domain/printed_programme_links.h"
#include "features/programme/report/programme_pdf_document_figures.h"
#include "features/programme/report/programme_pdf_header.h"
#include "features/programme/report/programme_pdf_table.h"
#include "features/programme/report/programme_report_header_text.h"

namespace corvane::reports {

namespace {

// Stacks one page's parts from top to bottom. `page` counts from 1; the focus strip and the key's
// periods appear on page 1 alone.
pdf::NodePtr programmePdfPage(const ProgrammePdfDocumentFigures& figures, const QList<programme::ProgrammeTask>& rows,
                              int page, int pages) {
    pdf::Nodes parts{programmePdfHeader(figures, page, pages), pdf::spacer(12)};
    if (page == 1 && figures.options.showProgrammeFocus) {
        parts.push_back(programmePdfFocusStrip(figures));
        parts.push_back(pdf::spacer(8));
    }
    if (figures.options.showTradeKey) {
        // The spacer is added together with the key, so a page with nothing to list gets no empty
        // gap.
        if (pdf::NodePtr key = programmePdfTradeKey(figures, page == 1)) {
            parts.push_back(std::move(key));
            parts.push_back(pdf::spacer(8));
        }
    }
    parts.push_back(pdf::align(programmePdfTable(rows, figures), Qt::AlignLeft));
    return pdf::column(std::move(parts));
}

} // namespace

QByteArray buildProgrammePdfBytes(const ProgrammeReportOptions& options, ProgrammePageOrientation orientation,
                                  ProgrammePageSize pageSize, const projects::Project& project,
                                  const QList<programme::ProgrammeTask>& tasks, const DateTime& now) {
    // The page is turned before planning, because the plan is worked out for the final format. The
    // margin comes out of the plan, so the format with margins can only be made after it.
    const pdf::PageFormat format = orientation.apply(programmePageFormat(pageSize));
    const ProgrammePdfPlan plan = programmePdfPlan(options, format, project, tasks, now);
    const pdf::PageFormat page = format.withMargins(plan.figures.metrics.margin);
    pdf::Document document(programmeTitle(options));
    // The page total is known before the first page is built, so every header can show it.
    const int pages = static_cast<int>(plan.pages.size());
    for (int index = 0; index < pages; ++index) {
        pdf::FixedPage fixed;
        fixed.format = page;
        fixed.content = programmePdfPage(plan.figures, plan.pages[index], index + 1, pages);
        document.addPage(std::move(fixed));
    }
    const QByteArray bytes = document.build(corvanePdfTheme());
    // Collected from the plan's pages rather than from `tasks`, so the links are encoded from the
    // rows as printed, in their printed order.
    QList<programme::ProgrammeTask> printed;
    for (const QList<programme::ProgrammeTask>& rows : plan.pages) {
        printed.append(rows);
    }
    const QString links = programme::encodePrintedProgrammeLinks(printed);
    // The entry is added to the finished bytes; with no links they are returned as built.
    return links.isEmpty() ? bytes : pdf::withInfoEntry(bytes, QString(programme::kPrintedProgrammeLinksKey), links);
}

QCoro::Task<QByteArray> ProgrammePdfService::buildProgrammePdf(ProgrammeReportOptions options,
                                                               ProgrammePageOrientation orientation,
                                                               ProgrammePageSize pageSize, projects::Project project,
                                                               QList<programme::ProgrammeTask> tasks) const {
    // The clock is read once for the whole document, so its pages share one moment.
    co_return buildProgrammePdfBytes(options, orientation, pageSize, project, tasks, Clock::instance().now());
}

QCoro::Task<QByteArray> ProgrammePdfService::previewProgramme(ProgrammeReportOptions options,
                                                              ProgrammePageOrientation orientation,
                                                              ProgrammePageSize pageSize, projects::Project project,
                                                              QList<programme::ProgrammeTask> tasks) const {
    const QByteArray bytes = co_await buildProgrammePdf(options, orientation, pageSize, project, tasks);
    // The callback ignores the format it is given and returns the same bytes each time. It is a
    // coroutine that reads `bytes` from its closure, so it is kept in a local that lives until
    // layoutPdf has finished.
    const PdfOutput::LayoutCallback builtBytes = [bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return bytes; };
    const pdf::PageFormat format = orientation.apply(programmePageFormat(pageSize));
    const QString jobName = QStringLiteral("Corvane programme");
    co_await PdfOutput::layoutPdf(builtBytes, format, jobName);
    co_return bytes;
}

QCoro::Task<QByteArray> ProgrammePdfService::shareProgramme(ProgrammeReportOptions options,
                                                            ProgrammePageOrientation orientation,
                                                            ProgrammePageSize pageSize, projects::Project project,
                                                            QList<programme::ProgrammeTask> tasks) const {
    // A failure while building leaves here as an exception, before anything is offered for
    // sharing.
    const QByteArray bytes = co_await buildProgrammePdf(options, orientation, pageSize, project, tasks);
    const QString fileName = QStringLiteral("corvane-programme-of-works.pdf");
    co_await PdfOutput::sharePdf(bytes, fileName);
    co_return bytes;
}

} // namespace corvane::reports
