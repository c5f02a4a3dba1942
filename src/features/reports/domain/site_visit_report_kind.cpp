/*
 * Keeps one fixed row of texts per document kind and finds it by kind or by key. The tables are
 * local statics, built on first use and handed out by reference, so those references stay valid
 * while the program runs.
 */
#include "features/reports/domain/site_visit_report_kind.h"

#include <array>

namespace corvane::reports {

namespace {

// Rows must stand in the order of the enum, because the kind's value is the index: ProgressSummary
// is 3 and reads the fourth row. A new kind needs a row here, a larger array size and an entry in
// siteVisitReportKinds().
const std::array<SiteVisitReportKindTexts, 4>& allSiteVisitKindTexts() {
    static const std::array<SiteVisitReportKindTexts, 4> texts = {{
        {QStringLiteral("programme"), QStringLiteral("Programme"), QStringLiteral("Adjusted programme"),
         QStringLiteral("programme"), QStringLiteral("Programme PDF"), QStringLiteral("Site Visit Programme"),
         QStringLiteral("programme")},
        {QStringLiteral("siteNotes"), QStringLiteral("Site notes"), QStringLiteral("Site meeting notes"),
         QStringLiteral("site-notes"), QStringLiteral("Site notes PDF"), QStringLiteral("Site Visit Notes"),
         QStringLiteral("site-notes")},
        {QStringLiteral("photoLog"), QStringLiteral("Photo log"), QStringLiteral("Photo log"), QStringLiteral("photo-log"),
         QStringLiteral("Photo log PDF"), QStringLiteral("Site Visit Photo Log"), QStringLiteral("photo-log")},
        {QStringLiteral("progressSummary"), QStringLiteral("Progress"), QStringLiteral("Progress report"),
         QStringLiteral("progress"), QStringLiteral("Progress report PDF"), std::nullopt, std::nullopt},
    }};
    return texts;
}

} // namespace

const QList<SiteVisitReportKind>& siteVisitReportKinds() {
    static const QList<SiteVisitReportKind> kinds = {SiteVisitReportKind::Programme, SiteVisitReportKind::SiteNotes,
                                                     SiteVisitReportKind::PhotoLog, SiteVisitReportKind::ProgressSummary};
    return kinds;
}

const SiteVisitReportKindTexts& siteVisitReportKindTexts(SiteVisitReportKind kind) {
    // The index is not range-checked, so `kind` must be one of the declared enumerators.
    return allSiteVisitKindTexts()[static_cast<std::size_t>(kind)];
}

// The match is exact and case-sensitive: "siteNotes" is found, the file key "site-notes" is not. A
// kind left out of siteVisitReportKinds() cannot be found.
std::optional<SiteVisitReportKind> siteVisitReportKindFromKey(const QString& key) {
    for (const SiteVisitReportKind kind : siteVisitReportKinds()) {
        if (siteVisitReportKindTexts(kind).key == key) {
            return kind;
        }
    }
    return std::nullopt;
}

} // namespace corvane::reports
