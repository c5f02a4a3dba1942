/*
 * Turns programme figures and dates into the colours and words that the progress widgets show. The
 * functions keep no state and can be called in any order. Dates go through two shared helpers, so
 * the date range and its working-day count rest on the same local days, and the variance text
 * builds on percentage() for its number.
 */
#include "features/mobile/presentation/widgets/programme/mobile_programme_progress_text.h"

#include "features/programme/domain/programme_progress_calculation.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace corvane::mobile {

using programme::ProgrammeProgressBand;

namespace {

// The C locale keeps month names in English whatever language the device uses.
QString programmeDayText(const QDate& date, const QString& format) {
    return QLocale::c().toString(date, format);
}

// Converts to local time before taking the day: 23:30 UTC is already the next day at UTC+1.
QDate programmeLocalDay(const DateTime& value) {
    return value.toLocal().date();
}

} // namespace

// The red after the switch serves the behind band and would also catch a value outside the enum.
QColor programmeBandColour(ProgrammeProgressBand band) {
    switch (band) {
    case ProgrammeProgressBand::onOrAhead:
        return QColor(0x22, 0xC5, 0x5E);
    case ProgrammeProgressBand::withinFivePointsBehind:
        return QColor(0xF5, 0x9E, 0x0B);
    case ProgrammeProgressBand::behind:
        break;
    }
    return QColor(0xEF, 0x44, 0x44);
}

QColor programmeBandDarkColour(ProgrammeProgressBand band) {
    switch (band) {
    case ProgrammeProgressBand::onOrAhead:
        return QColor(0x04, 0x78, 0x57);
    case ProgrammeProgressBand::withinFivePointsBehind:
        return QColor(0x9A, 0x67, 0x00);
    case ProgrammeProgressBand::behind:
        break;
    }
    return QColor(0xB4, 0x23, 0x18);
}

// Completion is tested first, so a finished row never reads as behind, whatever was planned. Being
// within five points behind already counts as "Behind Plan", and so does an unstarted row that
// trails its plan.
QString programmeProgressStatusWord(double planned, double progress) {
    if (progress >= 100) {
        return QStringLiteral("Complete");
    }
    if (programme::programmeProgressBandFor(planned, progress) == ProgrammeProgressBand::onOrAhead) {
        return progress > 0 ? QStringLiteral("In Progress") : QStringLiteral("Not Started");
    }
    return QStringLiteral("Behind Plan");
}

QString programmeTradeLine(const QString& trade) {
    const QString trimmed = trade.trimmed();
    return QStringLiteral("Trade: ") + (trimmed.isEmpty() ? QStringLiteral("Not assigned") : trimmed);
}

int snapProgressToFive(int value) {
    const int clamped = std::clamp(value, 0, 100);
    // 12 gives 2.4, rounds to 2 and becomes 10; 13 gives 2.6 and becomes 15. A whole number is
    // never exactly halfway between two multiples of 5.
    const int snapped = int(std::lround(clamped / 5.0)) * 5;
    return std::clamp(snapped, 0, 100);
}

QString programmeDurationLabel(const QDate& start, const QDate& finish, const MobileProgrammeTask& row) {
    QList<programme::ProgrammeDateRange> ranges;
    for (const programme::ProgrammeTaskSegment& segment : row.segments) {
        ranges.append({programmeLocalDay(segment.startDate), programmeLocalDay(segment.endDate)});
    }
    // A count of 0 is raised to 1 before the singular is chosen, so it reads "1 working day".
    const int days = std::max(1, programme::programmeWorkingDuration(row.calendar, start, finish, ranges));
    return QStringLiteral("%1 working %2")
        .arg(days)
        .arg(days == 1 ? QStringLiteral("day") : QStringLiteral("days"));
}

QString programmeDateRange(const MobileProgrammeTask& row) {
    const QString full = QStringLiteral("dd MMM yyyy");
    // The missing-date cases come first because the code below dereferences both dates. With only
    // one date there is no duration to add.
    if (!row.startDate && !row.endDate) {
        return QStringLiteral("No programme dates recorded");
    }
    if (!row.startDate) {
        return QStringLiteral("Finishes ") + programmeDayText(programmeLocalDay(*row.endDate), full);
    }
    if (!row.endDate) {
        return QStringLiteral("Starts ") + programmeDayText(programmeLocalDay(*row.startDate), full);
    }
    const QDate start = programmeLocalDay(*row.startDate);
    const QDate finish = programmeLocalDay(*row.endDate);
    const QString duration = QStringLiteral(" \u00B7 ") + programmeDurationLabel(start, finish, row);
    const QString finishText = programmeDayText(finish, full);
    if (start == finish) {
        return programmeDayText(start, full) + duration;
    }
    // Parts shared by both dates are written once: "dd–dd MMM yyyy" within a month, "dd MMM – dd
    // MMM yyyy" within a year, and both in full across years.
    if (start.year() == finish.year() && start.month() == finish.month()) {
        return programmeDayText(start, QStringLiteral("dd")) + QStringLiteral("\u2013") + finishText +
               duration;
    }
    if (start.year() == finish.year()) {
        return programmeDayText(start, QStringLiteral("dd MMM")) + QStringLiteral(" \u2013 ") + finishText +
               duration;
    }
    return programmeDayText(start, full) + QStringLiteral(" \u2013 ") + finishText + duration;
}

QString percentage(double value) {
    const double whole = std::round(value);
    // 42.04 becomes "42%" and 42.06 becomes "42.1%"; 42.97 becomes "43%" rather than "43.0%".
    if (std::abs(value - whole) >= 0.05) {
        return QString::number(value, 'f', 1) + QStringLiteral("%");
    }
    return QString::number(qint64(whole)) + QStringLiteral("%");
}

QString programmeVarianceText(double planned, double actual) {
    const double difference = actual - planned;
    const double size = std::abs(difference);
    // Absorbs floating-point residue, so equal figures don't show a signed tiny gap.
    if (size < 1e-9) {
        return QStringLiteral("0%");
    }
    const QString sign = difference >= 0 ? QStringLiteral("+") : QStringLiteral("\u2212");
    // The size is passed without its sign, which is added here: planned 50 and actual 47.5 give
    // "−2.5%". Below 0.1 percentage() could print "0%", so the text says "<0.1%" instead.
    return sign + (size >= 0.1 ? percentage(size) : QStringLiteral("<0.1%"));
}

QString programmeSectionCompleteLine(int complete, int total) {
    return QStringLiteral("%1 of %2 rows complete").arg(complete).arg(total);
}

QString programmePhotoButtonLabel(int count) {
    if (count <= 0) {
        return QStringLiteral("Add Photo");
    }
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? QStringLiteral("Photo")
                                                             : QStringLiteral("Photos"));
}

} // namespace corvane::mobile
