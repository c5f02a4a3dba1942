/*
 * Turns a report pack and the records in it into finished wording, and answers which parts of the
 * report have something to show. The functions are free and keep no state beyond constant regular
 * expressions, so they can be called in any order. Optional text goes through hasText, fallback or
 * a trimming helper, which treat blank text like missing text, so a placeholder stands in for
 * both. The content tests and the section title read the same include flags of the pack, so a
 * change to one of them has to be checked against the others.
 */
#include "features/reports/data/progress_report_pdf_texts.h"

#include "core/text/number_text.h"
#include "core/text/safe_file_name.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace corvane::reports::progress_pdf {

namespace {

constexpr qsizetype kProgressPdfChunkLength = 280;
// A space before this position is not used, as it would leave a chunk less than half full. It also
// keeps the cut at 140 or later, so the loop in pdfTextChunks shortens the rest on every pass.
constexpr qsizetype kProgressPdfEarliestSpaceCut = 140;

QString progressPdfTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// These four characters must match the class in leadingSeparator of headingSiteAddress. One added
// here alone would pass as a separator but stay in front of the shortened address.
bool isProgressPdfAddressSeparator(QChar character) {
    return character == u'-' || character == u',' || character == u'|' || character == u'/';
}

// Zero takes the plural too, as in "0 weather days".
QString progressPdfPluralS(qsizetype count) { return count == 1 ? QString() : QStringLiteral("s"); }

} // namespace

QStringList pdfTextChunks(const QString& text) {
    if (text.size() <= kProgressPdfChunkLength) {
        return {text};
    }
    // Both patterns are anchored, so blanks inside a chunk stay as typed; static keeps them
    // compiled between calls.
    static const QRegularExpression trailingBlanks(QStringLiteral(R"(\s+$)"));
    static const QRegularExpression leadingBlanks(QStringLiteral(R"(^\s+)"));
    QStringList chunks;
    QString rest = text;
    while (rest.size() > kProgressPdfChunkLength) {
        // The search runs backwards from index 280 inclusive, so a space directly after 280
        // characters still counts and gives a full chunk. Line breaks are not looked for.
        const qsizetype space = rest.lastIndexOf(u' ', kProgressPdfChunkLength);
        // No space gives -1, which is below 140 and so leads to the hard cut. With 300 characters
        // and spaces at 100 and 200, the cut is at 200 and 99 characters remain once the space is
        // dropped; with the space at 100 alone, the cut is at 280 and 20 remain.
        const qsizetype cut = space < kProgressPdfEarliestSpaceCut ? kProgressPdfChunkLength : space;
        chunks.append(rest.left(cut).remove(trailingBlanks));
        rest = rest.mid(cut).remove(leadingBlanks);
    }
    chunks.append(rest);
    return chunks;
}

// The C locale keeps the month names English whatever language the machine is set to, and a
// single-digit day gets no leading zero.
QString dateText(const QDate& date) { return QLocale::c().toString(date, QStringLiteral("d MMM yyyy")); }

QString dateText(const DateTime& date) { return QLocale::c().toString(date.toQDateTime(), QStringLiteral("d MMM yyyy")); }

QString dateTimeText(const DateTime& date) {
    return QLocale::c().toString(date.toQDateTime(), QStringLiteral("d MMM yyyy HH:mm"));
}

// True also means that the optional holds a value, which is why callers dereference it without a
// second test.
bool hasText(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

QString fallback(const std::optional<QString>& text, const QString& fallbackText) {
    return hasText(text) ? text->trimmed() : fallbackText;
}

QString period(const ProgressReportPack& pack) {
    return dateText(pack.fields().reportStartDate) + QStringLiteral(" to ") + dateText(pack.fields().reportEndDate);
}

QString signedPercent(int value) {
    return (value >= 1 ? QStringLiteral("+") : QString()) + QString::number(value) + u'%';
}

QString formatMm(double value) {
    // Infinity equals its own truncation, so without the finite test it would count as a whole
    // number. A value such as 3.04 is not whole and keeps one decimal place.
    const bool whole = std::isfinite(value) && value == std::trunc(value);
    return text::fixedDecimalText(value, whole ? 0 : 1) + QStringLiteral("mm");
}

// With one reading missing the other is named "Max" or "Min", since a lone number would not tell
// which end of the range it is. The early returns also make sure that both optionals hold a value
// at the last line.
QString weatherTemperature(const ProgressReportWeatherDay& day) {
    const auto degrees = [](double value) { return text::fixedDecimalText(value, 1); };
    if (!day.temperatureMinC && !day.temperatureMaxC) {
        return QStringLiteral("-");
    }
    if (!day.temperatureMinC) {
        return QStringLiteral("Max ") + degrees(*day.temperatureMaxC) + QStringLiteral(" C");
    }
    if (!day.temperatureMaxC) {
        return QStringLiteral("Min ") + degrees(*day.temperatureMinC) + QStringLiteral(" C");
    }
    return degrees(*day.temperatureMinC) + u'-' + degrees(*day.temperatureMaxC) + QStringLiteral(" C");
}

// The order is speed, then gust. A missing half becomes "-" so the other keeps its place: a speed
// of 12 without a gust reads "12 / - mph".
QString weatherWind(const ProgressReportWeatherDay& day) {
    if (!day.windSpeedMph && !day.windGustMph) {
        return QStringLiteral("-");
    }
    const auto speed = [](const std::optional<double>& value) {
        return value ? text::fixedDecimalText(*value, 0) : QStringLiteral("-");
    };
    return speed(day.windSpeedMph) + QStringLiteral(" / ") + speed(day.windGustMph) + QStringLiteral(" mph");
}

QString weatherStatus(const ProgressReportWeatherDay& day, const ProgressReportPack& pack) {
    // Tested first, so a non-working day is labelled as such even when its readings reach a
    // threshold.
    if (day.isNonWorkingDay) {
        return QStringLiteral("Non-working day");
    }
    const ProgressReportPackFields& fields = pack.fields();
    QStringList reached;
    // Reaching the threshold is enough: with a threshold of 5, a rainfall of exactly 5 counts as
    // "Rain". A missing reading never counts as reached.
    if (day.rainfallMm && *day.rainfallMm >= fields.rainThresholdMm) {
        reached.append(QStringLiteral("Rain"));
    }
    // Speed and gust share one threshold and either can reach it, but "Wind" is added once.
    if ((day.windSpeedMph && *day.windSpeedMph >= fields.windThresholdMph) ||
        (day.windGustMph && *day.windGustMph >= fields.windThresholdMph)) {
        reached.append(QStringLiteral("Wind"));
    }
    if (day.isRedColdDay(fields.coldThresholdC)) {
        reached.append(QStringLiteral("Cold/frost"));
    }
    if (!reached.isEmpty()) {
        return reached.join(QStringLiteral(", "));
    }
    // Tells a day without data from a calm one. Conditions text alone counts as data, so such a
    // day reads "Below thresholds" and not "Pending".
    const bool noValues = !day.rainfallMm && !day.temperatureMinC && !day.temperatureMaxC && !day.windSpeedMph &&
                          !day.windGustMph && !hasText(day.conditions);
    return noValues ? QStringLiteral("Pending") : QStringLiteral("Below thresholds");
}

QString joinLines(const QList<std::optional<QString>>& texts) {
    QStringList lines;
    for (const std::optional<QString>& text : texts) {
        if (hasText(text)) {
            lines.append(text->trimmed());
        }
    }
    return lines.isEmpty() ? QStringLiteral("-") : lines.join(u'\n');
}

// Unlike joinLines, this gives an empty string when neither comment has text, so a caller can test
// the result. Two equal comments are both kept.
QString joinReportComments(const std::optional<QString>& first, const std::optional<QString>& second) {
    QStringList comments;
    for (const std::optional<QString>* comment : {&first, &second}) {
        if (hasText(*comment)) {
            comments.append((*comment)->trimmed());
        }
    }
    return comments.join(QStringLiteral("\n\n"));
}

// Compares the whole trimmed text in any case, so a longer name that merely contains the word does
// not match.
bool isCorvaneName(const QString& text) { return text.trimmed().toLower() == QStringLiteral("corvane"); }

QString issuerName(const ProgressReportPack& pack) {
    const QString company = progressPdfTrimmed(pack.fields().companyName);
    const QString preparedBy = pack.fields().preparedBy.trimmed();
    if (!company.isEmpty() && !isCorvaneName(company)) {
        return company;
    }
    if (!preparedBy.isEmpty() && !isCorvaneName(preparedBy)) {
        return preparedBy;
    }
    // Reached when neither text names anyone but the product. A company typed as "CORVANE" comes
    // back in that spelling; the constant stands in when the company is blank.
    return company.isEmpty() ? QStringLiteral("Corvane") : company;
}

QString coverTaskList(const QList<programme::ProgrammeTask>& tasks) {
    if (tasks.isEmpty()) {
        return QStringLiteral("None recorded for this period.");
    }
    constexpr qsizetype kNamed = 4;
    QStringList names;
    for (qsizetype index = 0; index < std::min(kNamed, tasks.size()); ++index) {
        names.append(tasks[index].taskName.trimmed());
    }
    QString list = names.join(QStringLiteral(", "));
    // With six tasks the list names four and ends in " and 2 more."; with exactly four nothing is
    // added.
    if (tasks.size() > kNamed) {
        list += QStringLiteral(" and %1 more.").arg(tasks.size() - kNamed);
    }
    return list;
}

QString overdueSentence(int pastDueCount) {
    if (pastDueCount == 0) {
        return QStringLiteral("No overdue programme activities currently recorded.");
    }
    return QString::number(pastDueCount) +
           (pastDueCount == 1 ? QStringLiteral(" overdue activity") : QStringLiteral(" overdue activities")) +
           QStringLiteral(" require review.");
}

QString weatherSentence(const ProgressReportPack& pack) {
    // Tested before the count, so that missing weather evidence is not reported as zero red days.
    if (!pack.hasVerifiedWeather()) {
        return QStringLiteral("Weather feed pending; source-backed weather evidence is not yet available.");
    }
    const int red = pack.redWeatherDaysThisPeriod();
    return QString::number(red) + QStringLiteral(" weather day") + progressPdfPluralS(red) +
           QStringLiteral(" highlighted in red during the selected period.");
}

QString positionSignal(const ProgressReportPack& pack) {
    // The pre-start test comes before the variance here and in positionMetric, so the two agree
    // that a project not yet started is neither behind nor ahead.
    if (pack.isPreStart()) {
        return QStringLiteral("Pre-start");
    }
    const int variance = pack.progressVariance();
    if (variance == 0) {
        return QStringLiteral("On plan");
    }
    if (variance < 0) {
        // The minus sign is dropped because the word "behind" carries it: a variance of -7 gives
        // "7% behind".
        return QString::number(-variance) + QStringLiteral("% behind");
    }
    return u'+' + QString::number(variance) + QStringLiteral("% ahead");
}

QString positionMetric(const ProgressReportPack& pack, bool* behind) {
    const bool preStart = pack.isPreStart();
    const int variance = pack.progressVariance();
    // The flag may be null when the caller has no use for it. When given it is written in both
    // directions, so the caller need not set it beforehand.
    if (behind) {
        *behind = !preStart && variance < 0;
    }
    return preStart ? QStringLiteral("Pre-start") : signedPercent(variance);
}

QString safeFilenamePart(const QString& reference) {
    return safeFileNamePart(reference, QStringLiteral("progress-report"));
}

QString progressReportFileName(const QString& reference) {
    // The prefix is put on after the cleaning, so a reference with nothing usable in it gives
    // "corvane-progress-report-progress-report.pdf".
    return QStringLiteral("corvane-progress-report-") + safeFilenamePart(reference) + QStringLiteral(".pdf");
}

std::optional<QString> headingSiteAddress(const projects::Project& project) {
    const QString address = progressPdfTrimmed(project.siteAddress);
    if (address.isEmpty()) {
        return std::nullopt;
    }
    const QString name = project.projectName.trimmed();
    // Only a whole repeated name is cut: project "Mill" keeps "Millbrook Road" as it is.
    const bool repeatsName = !name.isEmpty() && address.startsWith(name, Qt::CaseInsensitive) &&
                             (address.size() == name.size() || address.at(name.size()).isSpace() ||
                              isProgressPdfAddressSeparator(address.at(name.size())));
    if (!repeatsName) {
        return address;
    }
    static const QRegularExpression leadingSeparator(QStringLiteral(R"(^\s*[-,|/]\s*)"));
    // For project "Mill", the address "Mill - North Gate" leaves " - North Gate", and the pattern
    // takes off the separator with its blanks to give "North Gate". The pattern removes one
    // separator at most; with a plain space in between it does not match and trimming does the
    // work.
    const QString rest = address.mid(name.size()).remove(leadingSeparator).trimmed();
    if (rest.isEmpty()) {
        return std::nullopt;
    }
    return rest;
}

// The first report of the kind wins. The pointer leads into the pack's own list, so it must not be
// used after the pack is gone or changed; null means that there is none.
const ProgressReportSupportingReport* supportingReportFor(const ProgressReportPack& pack, const QString& kind) {
    for (const ProgressReportSupportingReport& report : pack.fields().supportingReports) {
        if (report.kind == kind) {
            return &report;
        }
    }
    return nullptr;
}

QString separateReportText(const ProgressReportSupportingReport& report) {
    return report.title + QStringLiteral(" has been supplied separately on ") + dateText(report.date) +
           QStringLiteral(". This progress report records the weekly overview only.");
}

// Either one is enough: a score without entries counts as content, and so do entries without a
// score.
bool hasHealthSafetyContent(const ProgressReportPack& pack) {
    return !pack.fields().healthSafetyEntries.isEmpty() || hasText(pack.fields().healthSafetyScore);
}

// Open items count only while their own include flag is on, so open RFIs do not make content when
// RFIs are left out and there are no included actions.
bool hasRfiOrActionContent(const ProgressReportPack& pack) {
    return (pack.fields().includeRfis && !pack.openRfiItems().isEmpty()) ||
           (pack.fields().includeActions && !pack.openActionItems().isEmpty());
}

// A separately supplied report is enough by itself, as there is then something to refer to even
// without visits or notes. showsPhotos follows the same rule with its own flag and kind.
bool showsSiteNotes(const ProgressReportPack& pack) {
    const ProgressReportPackFields& fields = pack.fields();
    return fields.includeSiteNotes && (!fields.siteVisits.isEmpty() || !fields.siteNotes.isEmpty() ||
                                       supportingReportFor(pack, QStringLiteral("site_meeting_notes")));
}

bool showsPhotos(const ProgressReportPack& pack) {
    const ProgressReportPackFields& fields = pack.fields();
    return fields.includePhotos && (!fields.photos.isEmpty() || supportingReportFor(pack, QStringLiteral("photo_log")));
}

bool hasMeetingOrPhotoContent(const ProgressReportPack& pack) { return showsSiteNotes(pack) || showsPhotos(pack); }

// Both flags off also gives "Actions", but hasRfiOrActionContent is false in that case.
QString rfiAndActionTitle(const ProgressReportPack& pack) {
    if (!pack.fields().includeRfis) {
        return QStringLiteral("Actions");
    }
    return pack.fields().includeActions ? QStringLiteral("RFIs And Actions") : QStringLiteral("RFIs");
}

// Part-approved variations stay on the list because some of each is still undecided. The result
// holds copies in the pack's order.
QList<variations::VariationLog> outstandingVariations(const ProgressReportPack& pack) {
    QList<variations::VariationLog> outstanding;
    for (const variations::VariationLog& variation : pack.fields().variations) {
        if (variation.approvalStatus == variations::VariationApprovalStatus::pending ||
            variation.approvalStatus == variations::VariationApprovalStatus::partApproved) {
            outstanding.append(variation);
        }
    }
    return outstanding;
}

QString outstandingVariationsNote(qsizetype count) {
    return QString::number(count) + QStringLiteral(" outstanding variation") + progressPdfPluralS(count) +
           QStringLiteral(" require review. No commercial values are shown in this progress report. Refer to the "
                          "separate Financial Statement for values and approval.");
}

QString earlyWarningDescription(const ProgressReportTextItem& item) {
    return hasText(item.notes) ? item.title + QStringLiteral(" - ") + item.notes->trimmed() : item.title;
}

// Tries the item's own addressee, then the pack's client name, then the word "Client", so the
// result is not blank.
QString earlyWarningContact(const ProgressReportTextItem& item, const ProgressReportPack& pack) {
    if (hasText(item.issuedTo)) {
        return item.issuedTo->trimmed();
    }
    return fallback(pack.fields().clientName, QStringLiteral("Client"));
}

// Not overdue and overdue by zero days both read "-". The date is passed in, so the result depends
// on the report's day and not on the clock.
QString overdueCell(const ProgressReportTextItem& item, const QDate& asOf) {
    const std::optional<int> days = item.daysOverdue(asOf);
    return days && *days != 0 ? QString::number(*days) + (*days == 1 ? QStringLiteral(" day") : QStringLiteral(" days")) : QStringLiteral("-");
}

QString handoverRisk(const ProgressReportTextItem& item) {
    // The notes are taken only when no programme risk is set at all; the placeholder covers blank
    // text in whichever of the two was chosen.
    return fallback(item.programmeRisk ? item.programmeRisk : item.notes, QStringLiteral("To be reviewed"));
}

// The day of the visit wins over the day the record was made, which stands in when no visit date
// was entered.
QString siteVisitDateLine(const site_visits::SiteVisit& visit) {
    if (visit.visitDate) {
        return dateText(*visit.visitDate);
    }
    return visit.createdAt ? dateText(*visit.createdAt) : QStringLiteral("Date not recorded");
}

QString siteVisitBody(const site_visits::SiteVisit& visit) {
    QStringList lines;
    // The list fixes the order of the lines, and going through pointers avoids copying the five
    // texts.
    for (const std::optional<QString>* part :
         {&visit.requirements, &visit.notes, &visit.materialsNotes, &visit.labourNotes, &visit.risksIssues}) {
        if (hasText(*part)) {
            lines.append((*part)->trimmed());
        }
    }
    return lines.isEmpty() ? QStringLiteral("No note detail recorded.") : lines.join(u'\n');
}

// The first line is always there; the logged date and the author each add a line of their own when
// known.
QString delayIssueCell(const delay_logs::DelayLog& delay) {
    QString cell = fallback(delay.issue, QStringLiteral("Delay item"));
    if (delay.createdAt) {
        cell += QStringLiteral("\nLogged ") + dateText(*delay.createdAt);
    }
    if (hasText(delay.createdBy)) {
        cell += QStringLiteral("\nBy ") + delay.createdBy->trimmed();
    }
    return cell;
}

} // namespace corvane::reports::progress_pdf
