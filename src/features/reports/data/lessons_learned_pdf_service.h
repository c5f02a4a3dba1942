#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/delay_logs/domain/delay_log.h"
#include "features/programme/domain/programme_movement.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/progress/data/progress_update.h"
#include "features/projects/domain/project.h"
#include "features/reports/data/lessons_analysis.h"
#include "features/site_visits/data/site_visit.h"
#include "features/variations/data/variation_log.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvane::reports {

// What one close-out review is built from; the lists may hold other projects' records, which are
// left out.
struct LessonsLearnedPdfInput {
    QList<actions::ProjectActionItem> siteRecords;
    programme::ProgrammeTitleDefaults titleDefaults;
    QList<delay_logs::DelayLog> delays;
    std::optional<LessonsFinancialPosition> financialPosition;
    std::vector<LessonsLabourComparison> labourComparison;
    QList<programme::ProgrammeMovement> movements;
    QList<progress::ProgressUpdate> progressUpdates;
    projects::Project project;
    QList<site_visits::SiteVisit> siteVisits;
    QList<programme::ProgrammeTask> tasks;
    QList<variations::VariationLog> variations;
};

// The Project Close-Out Review: an A4 landscape lessons-learned document of the project's
// programme slippage, turnaround times, diary coverage, labour, commercial position and
// recommendations. Holds nothing; the generated-at time is read once per build.
class LessonsLearnedPdfService {
public:
    // Throws what the document engine throws (fonts that cannot be loaded, a PDF that cannot be
    // written).
    QByteArray build(const LessonsLearnedPdfInput& input) const;

    // The document's text rules.
    // Curly quotes straight, en and em dashes "-", the ellipsis "...", no-break spaces plain.
    static QString safe(const QString& text);
    // "05 Mar 2025".
    static QString date(const DateTime& value);
    static QString dateOrDash(const std::optional<DateTime>& value);
    static QString fallback(const std::optional<QString>& value, const QString& text);
    // The trimmed non-blank values joined with " - "; "-" when none is left.
    static QString join(const QList<std::optional<QString>>& values);
    // "GBP 1,234.50", "-GBP 1,234.50".
    static QString money(double amount);
    // "+GBP 250.00", "-GBP 12.00", and "GBP 0.00" for zero.
    static QString signedMoney(double amount);
    // "Not measured", "1 day", "8 days".
    static QString days(std::optional<double> value);
    // No decimals when whole, else one.
    static QString quantity(double value);
    static QString signedPoints(int value);
    static QString signedPercent(int value);
    // "On target", "1 day later", "3 days earlier".
    static QString handoverVariance(const DateTime& proposed, const DateTime& forecast);
    // Grey without an average, green to 7 days, amber to 14, red above.
    static LessonsStatusColour turnaroundColour(std::optional<double> averageDays);
    // The tile's value size: 10.5 pt for values of 18 characters or more, else 13 pt.
    static double metricValueSize(const QString& value);
    // "1 photo", "3 photos", "No completion photo".
    static QString completionEvidence(int photos);
    // Days from raised to closed, or to `now` while open: "1 day", "12 days".
    static QString elapsed(const actions::ProjectActionItem& record, const DateTime& now);
};

} // namespace corvane::reports
