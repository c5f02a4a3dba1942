/*
 * Keeps the ordered list of section keys, built on the first call and then handed out by reference
 * for the rest of the run, and builds the all-on selection from that same list, so a key added
 * there is switched on here as well.
 */
#include "features/reports/domain/evidence_report_options.h"

namespace corvane::reports {

const QStringList& evidenceReportSectionKeys() {
    static const QStringList keys{
        QStringLiteral("projectParticulars"), QStringLiteral("delayAttribution"), QStringLiteral("programmeRecord"),
        QStringLiteral("programmeMovements"), QStringLiteral("rfiSchedule"),      QStringLiteral("actionTracker"),
        QStringLiteral("variations"),         QStringLiteral("eotAndEwn"),        QStringLiteral("progressOverview"),
        QStringLiteral("weatherRecord"),      QStringLiteral("siteEvidence"),     QStringLiteral("projectRecords"),
        QStringLiteral("issuedPdfs"),
    };
    return keys;
}

AdjudicationReportOptions AdjudicationReportOptions::all() {
    const QStringList& keys = evidenceReportSectionKeys();
    return AdjudicationReportOptions(QSet<QString>(keys.begin(), keys.end()));
}

} // namespace corvane::reports
