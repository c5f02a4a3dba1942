/*
 * Words an issue log entry's period and file size for display, returning none where there is
 * nothing to state.
 */
#include "features/reports/domain/report_export_display_texts.h"

#include "core/text/uk_format.h"

namespace corvane::reports {

namespace {

// Converts to local time before taking the date, as the day can differ: 23:30 UTC on 31 March is 1
// April in UK summer time.
QString periodDateText(const DateTime& value) {
    return text::formatDate(value.toLocal().date(), QStringLiteral("dd MMM yyyy"));
}

} // namespace

std::optional<QString> reportExportPeriod(const issued_documents::ReportExportLogEntry& entry) {
    const auto& start = entry.periodStart();
    const auto& end = entry.periodEnd();
    if (start && end) {
        return periodDateText(*start) + QStringLiteral(" - ") + periodDateText(*end);
    }
    if (start) {
        return QStringLiteral("From ") + periodDateText(*start);
    }
    if (end) {
        return QStringLiteral("To ") + periodDateText(*end);
    }
    return std::nullopt;
}

std::optional<QString> reportExportFileSize(const issued_documents::ReportExportLogEntry& entry) {
    std::optional<qint64> size = entry.fileSizeBytes();
    // The copy is consulted just when no size is stored; a stored 0 is not replaced and ends as
    // absent.
    if (!size && entry.pdfCopy()) {
        size = entry.pdfCopy()->size();
    }
    if (!size || *size <= 0) {
        return std::nullopt;
    }
    if (*size < 1024) {
        return QString::number(*size) + QStringLiteral(" bytes");
    }
    // Units step by 1024: 1536 bytes give "1.5 KB" and 2097152 give "2.0 MB". MB is the largest
    // unit, however big the file.
    const double kilobytes = static_cast<double>(*size) / 1024.0;
    if (kilobytes < 1024.0) {
        return QString::number(kilobytes, 'f', 1) + QStringLiteral(" KB");
    }
    return QString::number(kilobytes / 1024.0, 'f', 1) + QStringLiteral(" MB");
}

} // namespace corvane::reports
