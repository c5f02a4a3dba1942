/*
 * Derives dates for the project form and words them for display. defectsReleaseBasisDate picks the
 * date to count from, defectsTargetDate moves it on by the period, and retentionReleasePreview
 * words the outcome. The functions hold no state and leave it to the caller to pass one result
 * into the next. Missing dates get a fixed text instead of an error; only calculateProjectHandover
 * refuses its input.
 */
#include "features/projects/domain/project_form_dates.h"

#include "core/time/calendar.h"

#include <cmath>
#include <limits>

namespace corvane::projects {

// The base class is initialised before the members, so name and message are still intact when the
// what() text is built; the moves follow.
ProjectArgumentError::ProjectArgumentError(QString name, QString message)
    : std::invalid_argument(QStringLiteral("Invalid argument (%1): %2").arg(name, message).toStdString())
    , m_name(std::move(name))
    , m_message(std::move(message)) {}

QDate calculateProjectHandover(const QDate& start, int duration, bool weeks) {
    if (duration < 1) {
        throw ProjectArgumentError(QStringLiteral("duration"), QStringLiteral("Must be positive"));
    }
    // Widened before multiplying, so a large week count cannot overflow int; 6 weeks give 42 days.
    const qint64 days = weeks ? qint64(duration) * 7 : qint64(duration);
    return start.addDays(days);
}

std::optional<QDate> defectsReleaseBasisDate(const std::optional<QDate>& defectsStart,
                                             const std::optional<QDate>& forecastHandover,
                                             const std::optional<QDate>& handover) {
    if (defectsStart) {
        return defectsStart;
    }
    if (forecastHandover) {
        return forecastHandover;
    }
    return handover;
}

QDate defectsTargetDate(const QDate& basis, qint64 months) {
    // Caps a huge month count at 1073741823, so that it still fits the cast to int.
    const qint64 limited = std::min<qint64>(months, std::numeric_limits<int>::max() / 2);
    return calendar::addMonths(basis, int(limited));
}

RetentionReleasePreviewText retentionReleasePreview(const std::optional<QDate>& basis,
                                                    const std::optional<QDate>& defectsEnd,
                                                    bool defectsStartKnown, bool periodKnown) {
    // An unknown period outranks the dates: even with a basis and an end date, no release is
    // announced.
    if (!periodKnown) {
        return {QStringLiteral("No defects period"), QStringLiteral("No release date will be scheduled")};
    }
    RetentionReleasePreviewText preview;
    // The main line depends on the end date alone and the caption on the basis, so a known basis
    // without an end date still shows "Awaiting programme handover".
    preview.mainLine = defectsEnd ? defectsEnd->toString(QStringLiteral("dd MMM yyyy"))
                                  : QStringLiteral("Awaiting programme handover");
    if (!basis) {
        preview.caption = QStringLiteral("Set automatically from the programme");
    } else if (defectsStartKnown) {
        preview.caption = QStringLiteral("Calculated from actual handover");
    } else {
        preview.caption = QStringLiteral("Forecast from current programme handover");
    }
    return preview;
}

QString defectsSummaryDateText(const std::optional<QDate>& date) {
    return date ? date->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("Not set");
}

QString retentionSummaryText(const std::optional<double>& percentage) {
    if (!percentage || !std::isfinite(*percentage)) {
        return QStringLiteral("Not set");
    }
    const double value = *percentage;
    // Zero is a set value and reads "0%". Fractions are rounded to two places, so 2.999 reads
    // "3.00%".
    const QString number =
        value == std::floor(value) ? QString::number(value, 'f', 0) : QString::number(value, 'f', 2);
    return number + QLatin1Char('%');
}

} // namespace corvane::projects
