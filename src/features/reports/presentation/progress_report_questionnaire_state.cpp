/*
 * Copies a gathered pack's values into editable answers and, on confirmation, folds those answers
 * into a changed copy of the pack. The constructor fills the public fields, pickDate keeps the two
 * dates in order, and confirm trims and validates without altering the held pack, so it can be
 * called again after further edits. The three "supplied separately" answers are stored in the pack
 * as supporting report entries: they are read by kind on the way in and rebuilt on the way out, so
 * the kind strings at both ends must stay identical.
 */
#include "features/reports/presentation/progress_report_questionnaire_state.h"

#include <algorithm>

namespace corvane::reports {

namespace {

// The match on kind is exact and case-sensitive. An empty list gives false.
bool suppliesKind(const QList<ProgressReportSupportingReport>& reports, const char* kind) {
    return std::any_of(reports.begin(), reports.end(),
                       [kind](const ProgressReportSupportingReport& report) { return report.kind == QLatin1String(kind); });
}

// The period's end serves both as the entry's date and as the tail of its reference: prefix "Site
// Notes" with an end of 9 March 2025 gives "Site Notes - 09/03/25".
ProgressReportSupportingReport questionnaireSupportingReport(const char* title, const char* kind, const char* prefix,
                                                             const QDate& end) {
    return ProgressReportSupportingReport{.title = QString::fromLatin1(title),
                                          .kind = QString::fromLatin1(kind),
                                          .date = end,
                                          .reference = QString::fromLatin1(prefix) + QStringLiteral(" - ") +
                                                       end.toString(QStringLiteral("dd/MM/yy")),
                                          .note = std::nullopt};
}

} // namespace

ProgressReportQuestionnaireState::ProgressReportQuestionnaireState(ProgressReportPack pack) : m_pack(std::move(pack)) {
    // Reads from m_pack, because the pack parameter has already been moved from.
    const ProgressReportPackFields& source = m_pack.fields();
    fields.reportStartDate = source.reportStartDate;
    fields.reportEndDate = source.reportEndDate;
    fields.reportReference = source.reportReference;
    fields.revision = source.revision;
    fields.preparedBy = source.preparedBy;
    fields.clientName = source.clientName;
    // The answers are plain strings, so from here on an absent value and an empty one look the
    // same.
    fields.healthSafetyScore = source.healthSafetyScore.value_or(QString());
    fields.siteVisitDates = source.siteVisitDates.value_or(QString());
    fields.additionalProjectNotes = source.additionalProjectNotes.value_or(QString());
    summary = source.executiveSummary;
    fields.includeProgramme = source.includeProgramme;
    fields.includeProgrammeChanges = source.includeProgrammeChanges;
    fields.includeWeather = source.includeWeather;
    fields.includeVariations = source.includeVariations;
    fields.includeRfis = source.includeRfis;
    fields.includeActions = source.includeActions;
    fields.includeSiteNotes = source.includeSiteNotes;
    fields.includePhotos = source.includePhotos;
    fields.programmePdfSuppliedSeparately = suppliesKind(source.supportingReports, "programme_pdf");
    fields.siteNotesReportSuppliedSeparately = suppliesKind(source.supportingReports, "site_meeting_notes");
    fields.photoLogSuppliedSeparately = suppliesKind(source.supportingReports, "photo_log");
}

// The date just picked wins and the other end is pulled to it. With a period of 3 to 9 March,
// picking a start of 12 March gives 12 to 12 March. A start pick returns early and leaves the
// reference as it stands.
void ProgressReportQuestionnaireState::pickDate(bool start, const QDate& picked) {
    if (start) {
        fields.reportStartDate = picked;
        if (fields.reportEndDate < fields.reportStartDate) {
            fields.reportEndDate = fields.reportStartDate;
        }
        return;
    }
    fields.reportEndDate = picked;
    if (fields.reportStartDate > fields.reportEndDate) {
        fields.reportStartDate = fields.reportEndDate;
    }
    // Writing fields.reportReference directly does not set this flag. The caller has to call
    // markReportReferenceEdited as well, or the next end pick replaces the typed reference.
    if (!m_referenceEdited) {
        fields.reportReference = report_gathering::defaultReportReference(fields.reportEndDate);
    }
}

std::variant<ProgressReportPack, QString> ProgressReportQuestionnaireState::confirm(const DateTime& now) const {
    // The fields are public, so the dates can be set out of order without passing through
    // pickDate. Equal dates pass as a one-day period.
    if (fields.reportEndDate < fields.reportStartDate) {
        return QStringLiteral("Report end date must be after the start date.");
    }
    // Starts empty and is filled from the three flags alone, so an unticked answer leaves its
    // entry out even if the pack came with one.
    QList<ProgressReportSupportingReport> supporting;
    const QDate end = fields.reportEndDate;
    if (fields.programmePdfSuppliedSeparately) {
        supporting.append(questionnaireSupportingReport("Programme PDF Report", "programme_pdf", "Programme", end));
    }
    if (fields.siteNotesReportSuppliedSeparately) {
        supporting.append(questionnaireSupportingReport("Site Notes / Action Report", "site_meeting_notes", "Site Notes", end));
    }
    if (fields.photoLogSuppliedSeparately) {
        supporting.append(questionnaireSupportingReport("Photo Log Report", "photo_log", "Photo Log", end));
    }
    const QString reference = fields.reportReference.trimmed();
    const QString revision = fields.revision.trimmed();
    ProgressReportPackChanges changes;
    changes.reportStartDate = fields.reportStartDate;
    changes.reportEndDate = fields.reportEndDate;
    changes.reportDate = now;
    // The fallback is tested after trimming, so a reference of spaces alone becomes "Progress
    // Report", and a blank revision becomes "Draft" in the same way.
    changes.reportReference = reference.isEmpty() ? QStringLiteral("Progress Report") : reference;
    changes.revision = revision.isEmpty() ? QStringLiteral("Draft") : revision;
    changes.preparedBy = fields.preparedBy.trimmed();
    changes.clientName = fields.clientName.trimmed();
    changes.healthSafetyScore = fields.healthSafetyScore.trimmed();
    changes.siteVisitDates = fields.siteVisitDates.trimmed();
    changes.additionalProjectNotes = fields.additionalProjectNotes.trimmed();
    changes.executiveSummary = summary.trimmed();
    changes.includeProgramme = fields.includeProgramme;
    changes.includeProgrammeChanges = fields.includeProgrammeChanges;
    changes.includeWeather = fields.includeWeather;
    changes.includeVariations = fields.includeVariations;
    changes.includeRfis = fields.includeRfis;
    changes.includeActions = fields.includeActions;
    changes.includeSiteNotes = fields.includeSiteNotes;
    changes.includePhotos = fields.includePhotos;
    changes.supportingReports = supporting;
    return m_pack.copyWith(changes);
}

} // namespace corvane::reports
