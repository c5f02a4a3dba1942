/*
 * Keeps the sheet's answers, generates the texts that depend on the period, and converts the
 * answers to and from a stored JSON draft. The constructor sets up a complete starting state, the
 * two load methods may then refine it, and saveDraft writes it back. m_changedByUser decides what
 * a draft may overwrite, and m_referenceEdited freezes the reference. m_open is shared with the
 * running loads, which check it before they touch the state again. Dates are settled before the
 * texts, and the summary is drafted last because it is built from all the other fields.
 */
#include "features/reports/presentation/progress_report_sheet_state.h"

#include "core/json/json.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/reports/data/progress_report_draft_storage.h"
#include "features/reports/domain/progress_report_sheet_texts.h"

#include <QDateTime>

#include <array>
#include <exception>
#include <utility>

namespace corvane::reports {

namespace {

using Input = ProgressSheetInput;

// The switches in the draft's key order; "includeCommercial" sits after the third.
constexpr std::array<std::pair<Input, const char*>, 11> kDraftSwitches{{
    {Input::IncludeProgramme, "includeProgramme"},
    {Input::IncludeProgrammeChanges, "includeProgrammeChanges"},
    {Input::IncludeWeather, "includeWeather"},
    {Input::IncludeVariations, "includeVariations"},
    {Input::IncludeRfis, "includeRfis"},
    {Input::IncludeActions, "includeActions"},
    {Input::IncludeSiteNotes, "includeSiteNotes"},
    {Input::IncludePhotos, "includePhotos"},
    {Input::ProgrammePdfSupplied, "programmePdfSuppliedSeparately"},
    {Input::SiteNotesReportSupplied, "siteNotesReportSuppliedSeparately"},
    {Input::PhotoLogSupplied, "photoLogSuppliedSeparately"},
}};

// Reads the dates at the moment of the call, so a default text for a new period must be requested
// after both dates are final.
ProgressReportPeriod periodOf(const ProgressReportSheetFields& fields) {
    return {fields.reportStartDate, fields.reportEndDate};
}

// A JSON null, a value without text and a text that does not parse all end up as no date.
std::optional<DateTime> dateFromDraft(const Json& value) {
    const std::optional<QString> text = json::text(value);
    return text && !value.is_null() ? DateTime::parse(*text) : std::nullopt;
}

// Blank text counts as missing: "  " gives the fallback, while " Final " gives "Final".
QString textFromDraft(const Json& value, const QString& fallback) {
    const QString text = json::text(value).value_or(QString()).trimmed();
    return text.isEmpty() ? fallback : text;
}

} // namespace

ProgressReportSheetState::ProgressReportSheetState(ProgressReportSources sources, std::optional<QDate> initialReportEndDate,
                                                   QDate today, const QString& defaultRevision)
    : m_sources(std::move(sources)), m_initialReportEndDate(std::move(initialReportEndDate)) {
    m_fields.reportEndDate = m_initialReportEndDate.value_or(today);
    // Both ends belong to the period, so six days back makes a week: an end of 9 March gives a
    // start of 3 March.
    m_fields.reportStartDate = m_fields.reportEndDate.addDays(-6);
    m_fields.reportReference = report_gathering::defaultReportReference(m_fields.reportEndDate);
    m_fields.revision = progressReportDefaultIssueStatus(defaultRevision);
    // Uses m_sources because the sources parameter has been moved from.
    m_fields.preparedBy = report_gathering::defaultPreparedBy(m_sources.project, m_sources.titleDefaults);
    m_fields.healthSafetyScore = report_gathering::defaultHealthSafetyText(m_sources.siteRecords, periodOf(m_fields));
    m_fields.siteVisitDates = report_gathering::defaultVisitDates(m_sources.siteVisits, periodOf(m_fields));
    m_summary = draftSummary();
}

void ProgressReportSheetState::setText(ProgressSheetInput input, const QString& text) {
    // The mark stays for the lifetime of the state, even if the text is later put back to its old
    // value.
    m_changedByUser.insert(input);
    switch (input) {
    case Input::Reference:
        m_fields.reportReference = text;
        markReportReferenceEdited();
        break;
    case Input::Revision: m_fields.revision = text; break;
    case Input::PreparedBy: m_fields.preparedBy = text; break;
    case Input::ClientName: m_fields.clientName = text; break;
    case Input::HealthSafety: m_fields.healthSafetyScore = text; break;
    case Input::VisitDates: m_fields.siteVisitDates = text; break;
    case Input::Notes: m_fields.additionalProjectNotes = text; break;
    case Input::Summary: m_summary = text; break;
    default: break;
    }
}

// Marks the switch as the user's own. A restored draft goes through setSwitchValue instead, so its
// values do not count as user changes.
void ProgressReportSheetState::setSwitch(ProgressSheetInput input, bool on) {
    m_changedByUser.insert(input);
    setSwitchValue(input, on);
}

void ProgressReportSheetState::markReportReferenceEdited() {
    // A call that arrives while setReferenceForEndDate is writing does not count as a hand edit.
    // Otherwise the automatic reference would switch itself off.
    if (!m_applyingReference) {
        m_referenceEdited = true;
    }
}

// Returns a pointer into m_fields, or null for the text inputs. draftDocument dereferences the
// result without a test, so an input listed in kDraftSwitches needs a case here.
bool* ProgressReportSheetState::switchFor(ProgressSheetInput input) {
    switch (input) {
    case Input::IncludeProgramme: return &m_fields.includeProgramme;
    case Input::IncludeProgrammeChanges: return &m_fields.includeProgrammeChanges;
    case Input::IncludeWeather: return &m_fields.includeWeather;
    case Input::IncludeVariations: return &m_fields.includeVariations;
    case Input::IncludeRfis: return &m_fields.includeRfis;
    case Input::IncludeActions: return &m_fields.includeActions;
    case Input::IncludeSiteNotes: return &m_fields.includeSiteNotes;
    case Input::IncludePhotos: return &m_fields.includePhotos;
    case Input::ProgrammePdfSupplied: return &m_fields.programmePdfSuppliedSeparately;
    case Input::SiteNotesReportSupplied: return &m_fields.siteNotesReportSuppliedSeparately;
    case Input::PhotoLogSupplied: return &m_fields.photoLogSuppliedSeparately;
    default: return nullptr;
    }
}

void ProgressReportSheetState::setSwitchValue(ProgressSheetInput input, bool on) {
    if (bool* flag = switchFor(input)) {
        *flag = on;
    }
}

void ProgressReportSheetState::setReferenceForEndDate() {
    m_applyingReference = true;
    m_fields.reportReference = report_gathering::defaultReportReference(m_fields.reportEndDate);
    m_applyingReference = false;
}

void ProgressReportSheetState::pickDate(bool start, const QDate& picked) {
    // Must be worked out before the dates change: it is the text the old period would have
    // generated, and the comparison below uses it to tell whether the user wrote something else.
    const QString previousDefault = report_gathering::defaultHealthSafetyText(m_sources.siteRecords, periodOf(m_fields)).trimmed();
    if (start) {
        m_fields.reportStartDate = picked;
        // With a period of 3 to 9 March, a start of 12 March moves the end to 12 March as well.
        // The reference is left alone on this path.
        if (m_fields.reportEndDate < m_fields.reportStartDate) {
            m_fields.reportEndDate = m_fields.reportStartDate;
        }
    } else {
        m_fields.reportEndDate = picked;
        if (m_fields.reportStartDate > m_fields.reportEndDate) {
            m_fields.reportStartDate = m_fields.reportEndDate;
        }
        if (!m_referenceEdited) {
            setReferenceForEndDate();
        }
    }
    // This does not consult m_changedByUser, so typed visit dates are replaced too, as is a typed
    // summary below.
    m_fields.siteVisitDates = report_gathering::defaultVisitDates(m_sources.siteVisits, periodOf(m_fields));
    const QString health = m_fields.healthSafetyScore.trimmed();
    // Refills the text if it is empty or still equals the old period's default. Any other wording
    // is kept across the date change.
    if (health.isEmpty() || health == previousDefault) {
        m_fields.healthSafetyScore = report_gathering::defaultHealthSafetyText(m_sources.siteRecords, periodOf(m_fields));
    }
    m_summary = draftSummary();
}

void ProgressReportSheetState::refreshSummary() {
    m_summary = draftSummary();
}

// Reads the clock on each call, so two packs built from the same answers can carry different
// times.
ProgressReportPack ProgressReportSheetState::buildPack(const QString& executiveSummary) const {
    return report_gathering::buildReportPack(m_sources, m_fields, executiveSummary,
                                             DateTime::fromQDateTime(QDateTime::currentDateTime()));
}

QString ProgressReportSheetState::draftSummary() const {
    // Passes an empty summary because the summary is what is being generated; the current
    // m_summary has no influence on the new draft.
    return progressReportDraftSummary(buildPack(QString()));
}

Json ProgressReportSheetState::draftDocument(bool issued) {
    // Has to happen before the date is written below. A save without an issue writes the earlier
    // date back, so the next period still follows the last issued report.
    if (issued) {
        m_lastReportEndDate = m_fields.reportEndDate;
    }
    Json draft = Json::object();
    if (m_lastReportEndDate) {
        // Written as midnight without a zone: 9 March 2025 becomes "2025-03-09T00:00:00.000".
        draft["lastReportEndDate"] = (m_lastReportEndDate->toString(Qt::ISODate) + QStringLiteral("T00:00:00.000")).toStdString();
    }
    draft["issueStatus"] = report_gathering::issueStatusText(m_fields.revision).toStdString();
    draft["preparedBy"] = report_gathering::preparedByText(m_fields.preparedBy, m_sources.project, m_sources.titleDefaults).toStdString();
    draft["clientName"] = m_fields.clientName.trimmed().toStdString();
    draft["healthSafetyScore"] = m_fields.healthSafetyScore.trimmed().toStdString();
    draft["additionalProjectNotes"] = m_fields.additionalProjectNotes.trimmed().toStdString();
    for (std::size_t i = 0; i < kDraftSwitches.size(); ++i) {
        draft[kDraftSwitches[i].second] = *switchFor(kDraftSwitches[i].first);
        // Index 2 is IncludeWeather. The extra key has a fixed value and no input of its own, and
        // applyDraft does not read it. Reordering the table would change which switch it follows.
        if (i == 2) {
            draft["includeCommercial"] = false;
        }
    }
    draft["savedAt"] = DateTime::fromQDateTime(QDateTime::currentDateTimeUtc()).toUtcIsoString().toStdString();
    return draft;
}

QCoro::Task<void> ProgressReportSheetState::saveDraft(bool issued) {
    // The id and the document are complete before the wait, and no member is used after it, so
    // this method needs no check of m_open.
    const QString projectId = m_sources.project.id;
    const QString text = json::dump(draftDocument(issued));
    co_await saveProgressReportDraftJson(projectId, text);
}

void ProgressReportSheetState::applyDraft(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return;
    }
    const Json draft = json::tryParse(text.toUtf8());
    // Unreadable text, or JSON that is not an object, leaves the whole state as it was.
    if (draft.is_discarded() || !draft.is_object()) {
        return;
    }
    const std::optional<DateTime> lastEnd = dateFromDraft(json::member(draft, "lastReportEndDate"));
    // Also clears a date held so far when the draft has none or it cannot be read.
    m_lastReportEndDate = lastEnd ? std::optional<QDate>(lastEnd->date()) : std::nullopt;

    const auto untouched = [this](Input input) { return !m_changedByUser.contains(input); };
    // Continues from the last issued report unless the sheet was opened for a given end date: a
    // last end of 9 March gives 10 to 16 March. This comes first because the defaults below depend
    // on the period.
    if (m_lastReportEndDate && !m_initialReportEndDate) {
        m_fields.reportStartDate = m_lastReportEndDate->addDays(1);
        m_fields.reportEndDate = m_fields.reportStartDate.addDays(6);
        if (!m_referenceEdited) {
            setReferenceForEndDate();
        }
    }
    const Json& issueStatus = json::member(draft, "issueStatus");
    // "issueStatus" wins; "revision" is consulted when the former is null.
    const Json& revision = issueStatus.is_null() ? json::member(draft, "revision") : issueStatus;
    if (untouched(Input::Revision)) {
        // A blank value keeps the current revision, whereas blank entries for the next fields fall
        // back to a generated default or to empty text.
        m_fields.revision = textFromDraft(revision, m_fields.revision);
    }
    if (untouched(Input::PreparedBy)) {
        m_fields.preparedBy = textFromDraft(json::member(draft, "preparedBy"),
                                            report_gathering::defaultPreparedBy(m_sources.project, m_sources.titleDefaults));
    }
    if (untouched(Input::ClientName)) {
        m_fields.clientName = textFromDraft(json::member(draft, "clientName"), QString());
    }
    if (untouched(Input::HealthSafety)) {
        m_fields.healthSafetyScore = textFromDraft(json::member(draft, "healthSafetyScore"),
                                                   report_gathering::defaultHealthSafetyText(m_sources.siteRecords, periodOf(m_fields)));
    }
    if (untouched(Input::Notes)) {
        m_fields.additionalProjectNotes = textFromDraft(json::member(draft, "additionalProjectNotes"), QString());
    }
    for (const auto& [input, key] : kDraftSwitches) {
        const Json& value = json::member(draft, key);
        // A missing or non-boolean entry leaves the switch at its present value.
        if (value.is_boolean() && untouched(input)) {
            setSwitchValue(input, value.get<bool>());
        }
    }
    // The draft document holds no visit dates, reference or summary, so these are generated again
    // for the restored period. Unlike in pickDate, typed visit dates and a typed summary survive.
    if (untouched(Input::VisitDates)) {
        m_fields.siteVisitDates = report_gathering::defaultVisitDates(m_sources.siteVisits, periodOf(m_fields));
    }
    if (untouched(Input::Summary)) {
        m_summary = draftSummary();
    }
}

QCoro::Task<void> ProgressReportSheetState::loadSavedDraft() {
    // This copy keeps the flag alive if the state is destroyed during the wait. The destructor
    // sets it to false, so it must be tested before any member is used.
    const std::shared_ptr<bool> open = m_open;
    const QString projectId = m_sources.project.id;
    std::optional<QString> text;
    try {
        text = co_await loadProgressReportDraftJson(projectId);
    } catch (const std::exception&) {
        co_return; // a restore never reports: the sheet keeps its starting values
    }
    if (*open && text) {
        applyDraft(*text);
    }
}

QCoro::Task<void> ProgressReportSheetState::loadSuggestedRevision() {
    const std::shared_ptr<bool> open = m_open;
    // Everything the request needs is copied before the wait, and this copy also serves to detect
    // a change of the field in the meantime.
    const QString remembered = m_fields.revision;
    const QString projectId = m_sources.project.id;
    const QString reference = m_fields.reportReference;
    const std::optional<DateTime> start = DateTime::fromDate(m_fields.reportStartDate);
    const std::optional<DateTime> end = DateTime::fromDate(m_fields.reportEndDate);
    const std::optional<QString> preferred = remembered;
    QString suggestion;
    try {
        suggestion = co_await issued_documents::suggestNextPdfReportRevision(
            projectId, QStringLiteral("Progress Report"), reference, start, end, preferred);
    } catch (const std::exception&) {
        co_return;
    }
    // If the field reads differently by now, through typing or a restored draft, the suggestion is
    // dropped. Writing it does not mark the field as changed by the user, so a draft applied later
    // can still replace it.
    if (*open && m_fields.revision == remembered && suggestion != remembered) {
        m_fields.revision = suggestion;
    }
}

} // namespace corvane::reports
