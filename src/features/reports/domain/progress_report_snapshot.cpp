/*
 * Recovers the last reported position from a draft's JSON text, all or nothing: both percentages
 * and the time must be readable, or the caller gets none. Exceptions raised while reading end as
 * none too, so callers need handle just the one empty result.
 */
#include "features/reports/domain/progress_report_snapshot.h"

#include "core/json/json.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace corvane::reports {

namespace {

// Whole numbers as they are, other numbers rounded half away from zero, anything else by its text.
std::optional<qint64> snapshotPercent(const Json& value) {
    if (value.is_number_integer()) {
        return value.get<qint64>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // llround has no defined result for NaN or infinity, so these are refused first. A finite
        // 62.5 becomes 63.
        if (!std::isfinite(number)) {
            return std::nullopt;
        }
        return qint64(std::llround(number));
    }
    const std::optional<QString> text = json::text(value);
    if (!text) {
        return std::nullopt;
    }
    bool ok = false;
    // The whole trimmed text must be an integer: " 45 " gives 45, while "45.5" and "45%" give
    // none.
    const qint64 parsed = text->trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

// Clamps in 64 bits before narrowing, so 5000000000 becomes 100 instead of being cut down to an
// unrelated int.
int limitedPercent(qint64 value) {
    return int(std::clamp<qint64>(value, 0, 100));
}

} // namespace

std::optional<ProgressReportSnapshot> progressReportSnapshotFromJson(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    try {
        const Json document = json::parse(*text);
        if (!document.is_object()) {
            return std::nullopt;
        }
        const std::optional<qint64> planned = snapshotPercent(json::member(document, "lastReportedPlannedProgress"));
        const std::optional<qint64> actual = snapshotPercent(json::member(document, "lastReportedActualProgress"));
        const std::optional<QString> reportedText = json::text(json::member(document, "lastReportedAt"));
        const std::optional<DateTime> reported = reportedText ? DateTime::parse(*reportedText) : std::nullopt;
        // A percentage out of range is not a reason to refuse: 120 is kept as 100.
        if (!planned || !actual || !reported) {
            return std::nullopt;
        }
        return ProgressReportSnapshot{limitedPercent(*planned), limitedPercent(*actual), *reported};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace corvane::reports
