#pragma once

// The texts of the client progress report: how values, placeholders and sentences read. Kept
// apart from the drawing so each rule can be checked on its own.

#include "core/time/date_time.h"
#include "features/reports/domain/progress_report_pack.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::reports::progress_pdf {

// Cells longer than 280 characters are cut into chunks of at most 280, at the last space when
// one lies from position 140 on (trailing and leading blanks of the cut dropped), else hard at
// 280. A text of at most 280 characters is one chunk, unchanged; an empty text one empty chunk.
QStringList pdfTextChunks(const QString& text);

// "d MMM yyyy" and "d MMM yyyy HH:mm", in the zone the value carries.
QString dateText(const QDate& date);
QString dateText(const DateTime& date);
QString dateTimeText(const DateTime& date);

bool hasText(const std::optional<QString>& text);
// The trimmed text when it has text, else the fallback.
QString fallback(const std::optional<QString>& text, const QString& fallbackText);
// Start date " to " end date.
QString period(const ProgressReportPack& pack);

// "+4%", "0%", "-3%".
QString signedPercent(int value);
// "3mm", "2.5mm".
QString formatMm(double value);
QString weatherTemperature(const ProgressReportWeatherDay& day);
QString weatherWind(const ProgressReportWeatherDay& day);
QString weatherStatus(const ProgressReportWeatherDay& day, const ProgressReportPack& pack);

// The present texts trimmed, empty ones dropped, one per line; "-" when none is left.
QString joinLines(const QList<std::optional<QString>>& texts);
// The two comments that have text, trimmed, a blank line between them.
QString joinReportComments(const std::optional<QString>& first, const std::optional<QString>& second);

bool isCorvaneName(const QString& text);
// The company name, else the prepared-by text, when either is not the product's own name;
// else the company name as typed; else "Corvane".
QString issuerName(const ProgressReportPack& pack);
// The first four task names and " and N more." for the rest.
QString coverTaskList(const QList<programme::ProgrammeTask>& tasks);
QString overdueSentence(int pastDueCount);
QString weatherSentence(const ProgressReportPack& pack);
// The cover's Position signal: "Pre-start", "On plan", "7% behind" or "+4% ahead".
QString positionSignal(const ProgressReportPack& pack);
// The Position metric's value; `behind` tells whether it is drawn red.
QString positionMetric(const ProgressReportPack& pack, bool* behind);

// The reference made safe for a file name: runs of anything but letters, digits, ".", "_" and
// "-" become one "-"; no leading or trailing "-"; "progress-report" when nothing is left.
QString safeFilenamePart(const QString& reference);
// "corvane-progress-report-<safe reference>.pdf".
QString progressReportFileName(const QString& reference);
// The site address under the cover title, without the project name in front when the address
// repeats it as a whole word (followed by the end, a space or a separator); none when empty.
std::optional<QString> headingSiteAddress(const projects::Project& project);

const ProgressReportSupportingReport* supportingReportFor(const ProgressReportPack& pack, const QString& kind);
QString separateReportText(const ProgressReportSupportingReport& report);
bool hasHealthSafetyContent(const ProgressReportPack& pack);
bool hasRfiOrActionContent(const ProgressReportPack& pack);
bool hasMeetingOrPhotoContent(const ProgressReportPack& pack);
bool showsSiteNotes(const ProgressReportPack& pack);
bool showsPhotos(const ProgressReportPack& pack);
// "RFIs And Actions", "RFIs" or "Actions".
QString rfiAndActionTitle(const ProgressReportPack& pack);
QList<variations::VariationLog> outstandingVariations(const ProgressReportPack& pack);
QString outstandingVariationsNote(qsizetype count);

QString earlyWarningDescription(const ProgressReportTextItem& item);
QString earlyWarningContact(const ProgressReportTextItem& item, const ProgressReportPack& pack);
QString overdueCell(const ProgressReportTextItem& item, const QDate& asOf);
QString handoverRisk(const ProgressReportTextItem& item);
QString siteVisitDateLine(const site_visits::SiteVisit& visit);
QString siteVisitBody(const site_visits::SiteVisit& visit);
QString delayIssueCell(const delay_logs::DelayLog& delay);

} // namespace corvane::reports::progress_pdf
