#pragma once

// What the progress report options sheet holds while it is open, kept apart from its widgets so
// the period rules, the reference tracking and the draft save and restore run without a window.
//
//     ProgressReportSheetState state(sources, std::nullopt, today, titleDefaults.revisionReference);
//     co_await state.loadSavedDraft();           // may move the period and fill the answers
//     state.pickDate(false, picked);             // the end date: other texts follow it
//     co_await state.saveDraft(true);            // after an issued report

#include "features/reports/domain/progress_report_gathering.h"
#include "features/reports/domain/progress_report_pack.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvane::reports {

// The sheet's text fields and switches, as the draft names them.
enum class ProgressSheetInput {
    Reference, Revision, PreparedBy, ClientName, HealthSafety, VisitDates, Notes, Summary,
    IncludeProgramme, IncludeProgrammeChanges, IncludeWeather, IncludeVariations, IncludeRfis,
    IncludeActions, IncludeSiteNotes, IncludePhotos,
    ProgrammePdfSupplied, SiteNotesReportSupplied, PhotoLogSupplied,
};

class ProgressReportSheetState {
public:
    ProgressReportSheetState(ProgressReportSources sources, std::optional<QDate> initialReportEndDate, QDate today,
                             const QString& defaultRevision);
    ~ProgressReportSheetState() { close(); }
    ProgressReportSheetState(const ProgressReportSheetState&) = delete;
    ProgressReportSheetState& operator=(const ProgressReportSheetState&) = delete;

    const ProgressReportSources& sources() const { return m_sources; }
    const ProgressReportSheetFields& fields() const { return m_fields; }
    const QString& summary() const { return m_summary; }
    bool referenceEdited() const { return m_referenceEdited; }
    const std::optional<QDate>& lastReportEndDate() const { return m_lastReportEndDate; }

    // A text typed by the user. Any change of the reference, focusing it included, stops the
    // automatic reference for good.
    void setText(ProgressSheetInput input, const QString& text);
    void setSwitch(ProgressSheetInput input, bool on);
    void markReportReferenceEdited();

    // A picked start (or end) date: the other end follows when the period would turn over; the
    // visit dates and summary are redrafted, and an unedited health-and-safety text and reference too.
    void pickDate(bool start, const QDate& picked);
    // "Refresh draft": the generated summary replaces any hand edits.
    void refreshSummary();
    QString draftSummary() const;
    ProgressReportPack buildPack(const QString& executiveSummary) const;

    // The draft document in its stored key order; an issued save moves the last report end date.
    Json draftDocument(bool issued);
    QCoro::Task<void> saveDraft(bool issued);
    // Restores a stored draft. What the user changed since the sheet opened is kept.
    void applyDraft(const QString& text);
    QCoro::Task<void> loadSavedDraft();
    // Puts the next free revision label of the project's progress reports into the revision
    // field, unless the user changed it meanwhile. A failing suggestion changes nothing.
    QCoro::Task<void> loadSuggestedRevision();
    // Stops pending loads from changing the state (the sheet was closed).
    void close() { *m_open = false; }

private:
    void setReferenceForEndDate();
    void setSwitchValue(ProgressSheetInput input, bool on);
    bool* switchFor(ProgressSheetInput input);

    ProgressReportSources m_sources;
    std::optional<QDate> m_initialReportEndDate;
    ProgressReportSheetFields m_fields;
    QString m_summary;
    bool m_referenceEdited = false;
    bool m_applyingReference = false;
    std::optional<QDate> m_lastReportEndDate;
    QSet<ProgressSheetInput> m_changedByUser;
    std::shared_ptr<bool> m_open = std::make_shared<bool>(true);
};

} // namespace corvane::reports
