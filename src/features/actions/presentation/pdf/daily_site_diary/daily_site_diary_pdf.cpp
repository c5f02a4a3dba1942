/*
 * Builds the whole diary document from the records: it settles the logo, groups the records into
 * days, adds the day pages and then the photo evidence pages. Loading the stored defaults is the
 * one step that may suspend, and it happens before any page is made. The same day list feeds both
 * passes, so evidence pages carry on exactly where the panels stop.
 */
#include "features/actions/presentation/pdf/daily_site_diary/daily_site_diary_pdf.h"

#include "core/pdf/pdf_document.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/presentation/pdf/action_pdf_defaults.h"
#include "features/actions/presentation/pdf/daily_site_diary/daily_site_diary_days.h"
#include "features/actions/presentation/pdf/daily_site_diary/daily_site_diary_pdf_parts.h"

namespace corvane::actions {

namespace {

// Nine tiles make three full rows in the evidence grid, which sets three to a row.
constexpr int kDiaryEvidencePerPage = 9;

pdf::PageFormat diaryPageFormat() { return pdf::PageFormat::a4().withMargins(28, 24, 28, 24); }

} // namespace

// Records, project and title are taken by value because the coroutine may suspend, and references
// to the caller's objects could be gone when it resumes.
QCoro::Task<QByteArray> buildProjectDailySiteDiaryPdf(QList<ProjectActionItem> diaryRecords, projects::Project project, QString title,
                                                      DailySiteDiaryPdfOptions options) {
    if (options.includePhotos) {
        ProjectActionItemsRepository::requireResolvedActionMedia(diaryRecords);
    }
    programme::ProgrammeTitleDefaults defaults;
    // Defaults passed in win over the client, so no load takes place when both are given.
    if (options.pdfDefaults) {
        defaults = *options.pdfDefaults;
    } else if (options.client) {
        QCoro::Task<programme::ProgrammeTitleDefaults> loading = loadActionPdfDefaults(options.client, project.workspaceId);
        defaults = co_await std::move(loading);
    }
    const std::optional<QImage> logo = resolveActionLogo(defaults);
    const bool includePhotos = options.includePhotos;
    const QList<DailyDiaryPdfDay> days = dailyDiaryPdfDays(std::move(diaryRecords), includePhotos);

    const pdf::NodePtr header = dailyDiaryPdfCompactHeader(logo, title, project, days);
    // The lambdas capture by value, so the header node and project stay alive for as long as the
    // document holds the decorations.
    const pdf::PageDecoration headerOnEveryPage = [header](const pdf::PageInfo&) { return header; };
    const pdf::PageDecoration footer = [project](const pdf::PageInfo& page) { return dailyDiaryPdfFooter(project, page); };

    pdf::Document document(title);
    for (const QList<DailyDiaryPdfDay>& group : dailyDiaryPdfPageGroups(days)) {
        // Only a diary without days yields an empty group, so this page appears at most once.
        if (group.isEmpty()) {
            pdf::FixedPage page;
            page.format = diaryPageFormat();
            page.header = headerOnEveryPage;
            page.footer = footer;
            page.content = dailyDiaryPdfEmptyState();
            document.addPage(std::move(page));
            continue;
        }
        const DailyDiaryPanelMetrics metrics = group.size() > 1 ? DailyDiaryPanelMetrics::compact() : DailyDiaryPanelMetrics::single();
        pdf::FlowSection section;
        section.format = diaryPageFormat();
        section.header = headerOnEveryPage;
        section.footer = footer;
        section.spacing = 8;
        for (const DailyDiaryPdfDay& day : group) {
            section.body.push_back(dailyDiaryPdfDayPanel(day, metrics, includePhotos));
        }
        document.addSection(std::move(section));
    }

    if (includePhotos) {
        for (const DailyDiaryPdfDay& day : days) {
            const pdf::NodePtr evidenceHeader = dailyDiaryPdfEvidenceHeader(logo, project, day);
            // Starts after the photos already on the day's panel. With three there, a day of 14
            // gets two evidence pages, of nine and two photos; a day of three or fewer gets none.
            for (qsizetype at = kDailyDiaryPanelPhotos; at < day.photos.size(); at += kDiaryEvidencePerPage) {
                pdf::FixedPage page;
                page.format = diaryPageFormat();
                page.header = [evidenceHeader](const pdf::PageInfo&) { return evidenceHeader; };
                page.footer = footer;
                page.content = dailyDiaryPdfEvidenceGrid(day.photos.mid(at, kDiaryEvidencePerPage));
                document.addPage(std::move(page));
            }
        }
    }
    const QByteArray bytes = document.build();
    co_return bytes;
}

} // namespace corvane::actions
