// The records page's PDF and CSV exports.

#include "features/actions/presentation/project_actions_page.h"

#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_export_selection.h"
#include "features/actions/domain/site_survey_meta.h"
#include "features/actions/domain/snag_list_groups.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/presentation/exports/record_csv_export.h"
#include "features/actions/presentation/exports/record_date_range_exports.h"
#include "features/actions/presentation/exports/record_pdf_export.h"

#include <QPointer>

#include <algorithm>

namespace corvane::actions {

namespace {

// Turns the page's loaded project and records into exports and waits for each one to finish. The
// PDF methods fill a RecordPdfRequest with the records to print, a section label and the wider
// record list, some adding a title or a file name suffix, and hand it to exportPdf, which clears
// m_busy and redraws. The date range methods first wait for a request that may not come, and the
// CSV export does not pass through exportPdf. All but exportPdf return at once while m_project has
// no data, and those that read m_records directly need its data too.
QString dayFileSuffix(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

QCoro::Task<void> ProjectActionsPage::exportPdf(RecordPdfRequest request) {
    QPointer<ProjectActionsPage> alive(this);
    QCoro::Task<void> exporting = exportRecordPdf(this, m_container, std::move(request));
    co_await std::move(exporting);
    // The page can be destroyed while the export is awaited, so `alive` is tested before any
    // member is touched. The redraw happens only if the flag was still set, which spares a rebuild
    // when there is nothing to clear.
    if (alive && m_busy) {
        m_busy = false;
        render();
    }
}

QCoro::Task<void> ProjectActionsPage::exportSectionPdf() {
    // Both values are read below, so both must be present. currentRecords() would not do here,
    // since its empty list looks the same for "not loaded" and "no records".
    if (!m_project.hasData() || !m_records.hasData()) {
        co_return;
    }
    RecordPdfRequest request;
    request.project = m_project.value();
    request.items = itemsForSection(m_records.value(), section());
    request.section = section().label;
    request.allRecords = m_records.value();
    QCoro::Task<void> exporting = exportPdf(request);
    co_await std::move(exporting);
}

QCoro::Task<void> ProjectActionsPage::exportCsv(QString section) {
    if (!m_project.hasData() || !m_records.hasData()) {
        co_return;
    }
    // The section comes from the argument, so it can differ from the tab that is open.
    const QList<ProjectActionItem> items = itemsForSection(m_records.value(), recordSectionForLabel(section));
    QCoro::Task<void> saving = exportRecordCsv(m_project.value(), items, recordSectionForLabel(section));
    co_await std::move(saving);
}

QCoro::Task<void> ProjectActionsPage::exportDailyDiaryDateRange() {
    if (!m_project.hasData() || !m_records.hasData()) {
        co_return;
    }
    QPointer<ProjectActionsPage> alive(this);
    QCoro::Task<std::optional<RecordPdfRequest>> choosing = dailyDiaryRangeRequest(this, m_project.value(), m_records.value());
    const std::optional<RecordPdfRequest> request = co_await std::move(choosing);
    // Without a request nothing is exported. The page is tested as well because exportPdf is a
    // member and starts by using it.
    if (alive && request) {
        QCoro::Task<void> exporting = exportPdf(*request);
        co_await std::move(exporting);
    }
}

QCoro::Task<void> ProjectActionsPage::exportPhotoLogDateRange() {
    if (!m_project.hasData() || !m_records.hasData()) {
        co_return;
    }
    QPointer<ProjectActionsPage> alive(this);
    QCoro::Task<std::optional<RecordPdfRequest>> choosing = photoLogRangeRequest(this, m_project.value(), m_records.value());
    const std::optional<RecordPdfRequest> request = co_await std::move(choosing);
    if (alive && request) {
        QCoro::Task<void> exporting = exportPdf(*request);
        co_await std::move(exporting);
    }
}

QCoro::Task<void> ProjectActionsPage::exportRegisterDay(QDate date, QList<ProjectActionItem> dayRecords) {
    if (!m_project.hasData()) {
        co_return;
    }
    // std::all_of is true for an empty list, so the isEmpty() test keeps a day without records
    // from counting as a diary day. Two diary records give true; two diary records and one snag
    // give false, and the day prints under the open section.
    const bool diaryDay = !dayRecords.isEmpty() && std::all_of(dayRecords.cbegin(), dayRecords.cend(), isDailyDiaryItem);
    const RecordSection& printed = diaryDay ? recordSectionForLabel(QStringLiteral("Daily Site Diary")) : section();
    RecordPdfRequest request;
    request.project = m_project.value();
    request.items = dayRecords;
    request.section = printed.label;
    // Only the project is required above: currentRecords() gives an empty list while no records
    // are loaded, and the day's own records are passed in beside it.
    request.allRecords = reportItemsForDate(currentRecords(), date, dayRecords);
    if (printed.label == u"All") {
        request.titleOverride = QStringLiteral("Progress Meeting Report");
    }
    request.fileNameSuffix = dayFileSuffix(date);
    QCoro::Task<void> exporting = exportPdf(request);
    co_await std::move(exporting);
}

QCoro::Task<void> ProjectActionsPage::exportGalleryDay(QDate date, QList<ProjectActionItem> dayRecords) {
    if (!m_project.hasData()) {
        co_return;
    }
    RecordPdfRequest request;
    request.project = m_project.value();
    request.items = dayRecords;
    request.section = section().label;
    request.allRecords = reportItemsForDate(currentRecords(), date, dayRecords);
    request.fileNameSuffix = dayFileSuffix(date);
    QCoro::Task<void> exporting = exportPdf(request);
    co_await std::move(exporting);
}

QCoro::Task<void> ProjectActionsPage::exportSnagList(DesktopSnagListGroup list) {
    if (!m_project.hasData()) {
        co_return;
    }
    RecordPdfRequest request;
    request.project = m_project.value();
    request.items = list.snags;
    // The label is fixed rather than taken from section(), so the request does not depend on which
    // tab is open by then.
    request.section = QStringLiteral("Snag List");
    request.allRecords = currentRecords();
    request.titleOverride = snagListDisplayLabel(list.title, list.date);
    // The suffix is the list's key, where the day exports use the date.
    request.fileNameSuffix = list.key;
    QCoro::Task<void> exporting = exportPdf(request);
    co_await std::move(exporting);
}

QCoro::Task<void> ProjectActionsPage::exportSiteSurveyReport(SiteSurveyReportGroup report) {
    if (!m_project.hasData()) {
        co_return;
    }
    RecordPdfRequest request;
    request.project = m_project.value();
    request.items = report.records;
    request.section = QStringLiteral("Site Survey");
    request.allRecords = currentRecords();
    request.titleOverride = siteSurveyReportDisplayLabel(report);
    request.fileNameSuffix = report.key;
    QCoro::Task<void> exporting = exportPdf(request);
    co_await std::move(exporting);
}

} // namespace corvane::actions
