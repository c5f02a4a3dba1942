/*
 * Turns a list of records into a PDF request limited to days the user picks. Each request first
 * narrows the records to its own kind and stops with a snack bar message if none are left;
 * otherwise two date pickers run one after the other, bounded by the days of those records. The
 * request then holds the records within the range, the full list beside them, and a file name
 * suffix naming both days. An empty result means there was nothing to export, the user cancelled
 * or the widget went away, and the caller can't tell which.
 */
#include "features/actions/presentation/exports/record_date_range_exports.h"

#include "core/theme/corvane_snack_bar.h"
#include "features/actions/domain/record_export_selection.h"
#include "features/actions/domain/record_sections.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QDialog>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <chrono>

namespace corvane::actions {

namespace {

// With the year first and zero-padded parts, names that differ only in this suffix sort by start
// day. A one-day range names the same day twice.
QString rangeFileSuffix(const QDate& start, const QDate& end) {
    return start.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("-to-") + end.toString(QStringLiteral("yyyy-MM-dd"));
}

// Asks for the range over the records' days; none when cancelled or the context is gone.
QCoro::Task<std::optional<std::pair<QDate, QDate>>> pickRangeOverDays(QWidget* context, QList<ProjectActionItem> records,
                                                                     RecordDay dayOf, QString label) {
    // The list must not be empty, since its first and last days bound the pickers; both callers
    // return earlier when they have no records.
    const QList<QDate> days = sortedRecordDays(records, dayOf);
    QCoro::Task<std::optional<std::pair<QDate, QDate>>> picking =
        pickInclusiveRecordDateRange(context, days.first(), days.last(), label);
    const std::optional<std::pair<QDate, QDate>> range = co_await std::move(picking);
    co_return range;
}

} // namespace

QCoro::Task<std::optional<std::pair<QDate, QDate>>> pickInclusiveRecordDateRange(QWidget* context, QDate first, QDate last,
                                                                                QString label) {
    // The widget may be destroyed while a picker is open. This pointer then turns null, whereas
    // the raw parameter would dangle, so only this one is used after the first wait.
    const QPointer<QWidget> alive(context);
    CorvaneDatePickerOptions startOptions;
    startOptions.firstDate = first;
    startOptions.initialDate = first;
    startOptions.lastDate = last;
    startOptions.helpText = QStringLiteral("Choose the first ") + label + QStringLiteral(" date");
    QCoro::Task<std::optional<QDate>> pickingStart = showCorvaneDatePicker(context, startOptions);
    const std::optional<QDate> start = co_await std::move(pickingStart);
    if (!start || !alive) {
        co_return std::nullopt;
    }
    CorvaneDatePickerOptions endOptions;
    // The end can't be picked before the start: for records from the 3rd to the 20th and a start
    // on the 10th, the second picker offers the 10th to the 20th and opens on the 20th.
    endOptions.firstDate = *start;
    // Keeps the opening day from falling before the first one allowed, should the start lie after
    // `last`.
    endOptions.initialDate = last < *start ? *start : last;
    endOptions.lastDate = last;
    endOptions.helpText = QStringLiteral("Choose the final ") + label + QStringLiteral(" date");
    QCoro::Task<std::optional<QDate>> pickingEnd = showCorvaneDatePicker(alive.data(), endOptions);
    const std::optional<QDate> end = co_await std::move(pickingEnd);
    if (!end || !alive) {
        co_return std::nullopt;
    }
    const std::pair<QDate, QDate> range{*start, *end};
    co_return range;
}

QCoro::Task<std::optional<RecordPdfRequest>> dailyDiaryRangeRequest(QWidget* context, projects::Project project,
                                                                    QList<ProjectActionItem> records) {
    const QList<ProjectActionItem> entries = dailyDiaryExportEntries(records);
    if (entries.isEmpty()) {
        // Without a widget there is nowhere to show the message, so the request just ends empty.
        if (context) {
            showCorvaneSnackBar(context, QStringLiteral("No Daily Site Diary entries are available yet."), std::chrono::seconds(4));
        }
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<std::pair<QDate, QDate>>> picking =
        pickRangeOverDays(context, entries, raisedDayAsHeld, QStringLiteral("Daily Site Diary"));
    const std::optional<std::pair<QDate, QDate>> range = co_await std::move(picking);
    if (!range) {
        co_return std::nullopt;
    }
    RecordPdfRequest request;
    request.project = project;
    // The same day function set the pickers' bounds, so picking the full span covers the days
    // offered.
    request.items = recordsWithinDays(entries, raisedDayAsHeld, range->first, range->second);
    request.section = QStringLiteral("Daily Site Diary");
    // The unfiltered input, with records of other kinds and days outside the range.
    request.allRecords = records;
    request.titleOverride = QStringLiteral("Collated Daily Site Diary");
    request.includeDailyDiaryPhotos = false;
    request.fileNameSuffix = rangeFileSuffix(range->first, range->second);
    co_return request;
}

QCoro::Task<std::optional<RecordPdfRequest>> photoLogRangeRequest(QWidget* context, projects::Project project,
                                                                  QList<ProjectActionItem> records) {
    const QList<ProjectActionItem> photos = itemsForSection(records, recordSectionForLabel(QStringLiteral("Photo Evidence")));
    if (photos.isEmpty()) {
        if (context) {
            showCorvaneSnackBar(context, QStringLiteral("No Photo Log images are available yet."), std::chrono::seconds(4));
        }
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<std::pair<QDate, QDate>>> picking =
        pickRangeOverDays(context, photos, createdDayAsHeld, QStringLiteral("Photo Log"));
    const std::optional<std::pair<QDate, QDate>> range = co_await std::move(picking);
    if (!range) {
        co_return std::nullopt;
    }
    RecordPdfRequest request;
    request.project = project;
    // Photos are matched by the day they were created, unlike diary entries, which go by the day
    // raised.
    request.items = recordsWithinDays(photos, createdDayAsHeld, range->first, range->second);
    request.section = QStringLiteral("Photo Evidence");
    request.allRecords = records;
    request.fileNameSuffix = rangeFileSuffix(range->first, range->second);
    co_return request;
}

} // namespace corvane::actions
