/*
 * Builds the data of a full progress report from one site report record and the project's other
 * records. buildMobileFullProgressReportPack settles the period, awaits the programme tasks,
 * programme state and report defaults, then passes them on to
 * assembleMobileFullProgressReportPack, which awaits nothing and takes the current time from its
 * sources. The assembly picks records by category, tag, reference prefix and period, and gathers
 * the mapped items in a single ProgressReportPackFields. The executive summary is worded from
 * those gathered fields, so it is written after them, just before they are moved into the pack.
 */
#include "features/reports/site_app/mobile_progress_report.h"

#include "core/backend/supabase_client.h"
#include "core/time/clock.h"
#include "features/mobile/data/mobile_programme_snapshots.h"
#include "features/programme/domain/programme_progress_calculation.h"
#include "features/mobile/data/mobile_report_defaults.h"
#include "features/mobile/domain/mobile_photo_references.h"
#include "features/mobile/domain/mobile_programme.h"
#include "features/mobile/domain/mobile_site_reports.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/domain/mobile_variation_status.h"
#include "features/mobile/domain/site_visit_reports.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "features/programme/domain/programme_movement.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace corvane::reports {

namespace {

using actions::ProjectActionItem;

QString lowerTrimmed(const QString& text) { return text.trimmed().toLower(); }

// Absent, empty and whitespace-only text all count as blank, so callers may dereference the
// optional once this returns false.
bool isBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// The category is compared trimmed and in lower case, but the tag has to match exactly, case
// included. Either one is enough.
bool isDailyDiaryRecord(const ProjectActionItem& record) {
    return lowerTrimmed(record.category) == QStringLiteral("daily site diary") ||
           record.tags.contains(QStringLiteral("daily-site-diary"));
}

// Decides which of the visit's records are printed as site notes. The list entries have to stay in
// lower case because the category is lowered before the lookup; the diary tag also admits a record
// filed under another category.
bool isSiteNoteKind(const ProjectActionItem& record) {
    static const QStringList kinds{QStringLiteral("site note"), QStringLiteral("daily site diary"),
                                   QStringLiteral("h&s"), QStringLiteral("variation")};
    return kinds.contains(lowerTrimmed(record.category)) || record.tags.contains(QStringLiteral("daily-site-diary"));
}

// Gives a record without a valid raised date a fixed early date, so undated notes sort ahead of
// those raised later than 1900 and the comparison never meets an invalid date.
DateTime sortDateOf(const ProjectActionItem& record) {
    return record.raisedAt.isValid() ? record.raisedAt : DateTime::fromDate(QDate(1900, 1, 1));
}

// The word brings its own leading space, because nothing is put between number and word: 1 with "
// site record" gives "1 site record", 0 gives "0 site records".
QString plural(qint64 count, const QString& word) {
    return QString::number(count) + word + (count == 1 ? QString() : QStringLiteral("s"));
}

QString percentText(int value) { return QString::number(value) + QStringLiteral("%"); }

// The visit's own notes, then the period's diaries that were not tagged to it.
QList<ProjectActionItem> visitNoteRecords(const QList<ProjectActionItem>& records, const ProjectActionItem& report,
                                          const MobileProgressReportPeriod& period) {
    // The id set starts with the visit's own notes, so a diary already tagged to the visit is not
    // appended a second time. Appended ids join the set too, which also drops repeats within the
    // records.
    QList<ProjectActionItem> notes = mobile::siteReportItems(records, report);
    QSet<QString> ids;
    for (const ProjectActionItem& note : notes) {
        ids.insert(note.id);
    }
    for (const ProjectActionItem& record : records) {
        // The report record itself is not one of its own notes.
        if (record.id == report.id || ids.contains(record.id)) {
            continue;
        }
        // Only diaries are pulled in by date; other kinds have to come from siteReportItems. A
        // diary without a valid raised date fails the period test and stays out.
        if (isDailyDiaryRecord(record) && period.contains(record.raisedAt)) {
            notes.append(record);
            ids.insert(record.id);
        }
    }
    return notes;
}

// Reads only the gathered fields and the report's week number, so the tasks, end date and item
// lists have to be filled before the call. The opening sentences and the RFI/action sentence are
// always present; variations and potential events are mentioned only when there are some.
QString executiveSummaryOf(const ProgressReportPackFields& fields, const ProjectActionItem& report) {
    // The position the report's cards show, so the summary tells the same story.
    const programme::ProgrammeProgressPosition position =
        programme::programmeProgressPosition(fields.tasks, DateTime::fromDate(fields.reportEndDate));
    QStringList sentences;
    sentences << QStringLiteral("The programme position is %1% actual against %2% planned.")
                     .arg(position.actual)
                     .arg(position.planned);

    const std::optional<qint64> week = mobile::mobileSiteReportWeekNumber(report);
    // With 3 notes, 1 photo and week 12 this reads "3 site records and 1 progress photo were
    // captured for Week 12." Without a week number it ends in "this reporting period."
    sentences << plural(fields.siteNotes.size(), QStringLiteral(" site record")) + QStringLiteral(" and ") +
                     plural(fields.photos.size(), QStringLiteral(" progress photo")) +
                     QStringLiteral(" were captured for ") +
                     (week ? QStringLiteral("Week ") + QString::number(*week)
                           : QStringLiteral("this reporting period")) +
                     QStringLiteral(".");

    // Completed items stay in the lists for printing but are left out of this count. With 2 open
    // RFIs and 1 open action the sentence begins "3 open RFI/action items remain".
    qint64 open = 0;
    for (const QList<ProgressReportTextItem>* list : {&fields.rfiItems, &fields.actionItems}) {
        open += std::count_if(list->cbegin(), list->cend(),
                              [](const ProgressReportTextItem& item) { return !item.isComplete(); });
    }
    if (open > 0) {
        sentences << QString::number(open) + QStringLiteral(" open RFI/action item") +
                         (open == 1 ? QStringLiteral(" remains") : QStringLiteral("s remain")) +
                         QStringLiteral(" for review.");
    } else {
        sentences << QStringLiteral("No open RFIs or actions are recorded for client review.");
    }
    if (const qint64 count = fields.variations.size(); count > 0) {
        sentences << QString::number(count) + QStringLiteral(" outstanding variation") +
                         (count == 1 ? QStringLiteral(" is") : QStringLiteral("s are")) +
                         QStringLiteral(" listed for review. Refer to the separate Financial Statement for values "
                                        "and approval.");
    }
    if (const qint64 count = fields.earlyWarnings.size(); count > 0) {
        sentences << QString::number(count) + QStringLiteral(" potential event") +
                         (count == 1 ? QStringLiteral(" is") : QStringLiteral("s are")) +
                         QStringLiteral(" currently recorded.");
    }
    return sentences.join(QLatin1Char(' '));
}

} // namespace

// Both end dates belong to the period: the upper bound is the end of the last day, so a record
// raised that evening still counts. A missing or invalid time is never inside, which lets callers
// pass optional dates unchecked.
bool MobileProgressReportPeriod::contains(const std::optional<DateTime>& time) const {
    if (!time || !time->isValid()) {
        return false;
    }
    return *time >= DateTime::fromDate(startDate) && *time <= mobile::mobileEndOfDay(DateTime::fromDate(endDate));
}

// Each date falls back on its own: the end to the day the report was raised, the start to six days
// before the end. That makes seven days counting both ends, so a report raised on the 14th covers
// the 8th to the 14th. Dates that are passed in are taken as given, without a check of their
// order.
MobileProgressReportPeriod mobileProgressReportPeriod(const ProjectActionItem& report, std::optional<QDate> startDate,
                                                      std::optional<QDate> endDate) {
    MobileProgressReportPeriod period;
    period.endDate = endDate ? *endDate : report.raisedAt.date();
    period.startDate = startDate ? *startDate : period.endDate.addDays(-6);
    return period;
}

// The category has to equal "rfi" once trimmed and lowered, while the reference only has to begin
// with it in any case, so "RFI-012" qualifies a record filed under another category.
bool mobileProgressIsRfi(const ProjectActionItem& record) {
    return lowerTrimmed(record.category) == QStringLiteral("rfi") ||
           record.displayReference().startsWith(QStringLiteral("rfi"), Qt::CaseInsensitive);
}

// Works like the RFI test with the prefix "act". The two tests are independent, so a record whose
// category says one and whose reference says the other passes both.
bool mobileProgressIsAction(const ProjectActionItem& record) {
    return lowerTrimmed(record.category) == QStringLiteral("action") ||
           record.displayReference().startsWith(QStringLiteral("act"), Qt::CaseInsensitive);
}

// Searches category, reference, title, source and tags as one lowered text, so a marker may sit
// anywhere in them; details and comments are not searched. Failing that, a display reference
// beginning with "ew" is enough. The markers have to be in lower case to match.
bool mobileProgressIsEarlyWarning(const ProjectActionItem& record) {
    const QString text = QStringList{record.category, record.reference.value_or(QString()), record.title,
                                     record.source, record.tags.join(QLatin1Char(' '))}
                             .join(QLatin1Char(' '))
                             .toLower();
    // Both the spaced and the hyphenated spellings are listed because titles and tags may write
    // them differently and the search is for literal text.
    static const QStringList markers{QStringLiteral("early warning"), QStringLiteral("potential event"),
                                     QStringLiteral("potential-event"), QStringLiteral("potential-contract-event"),
                                     QStringLiteral("early-warning")};
    for (const QString& marker : markers) {
        if (text.contains(marker)) {
            return true;
        }
    }
    return record.displayReference().toLower().startsWith(QStringLiteral("ew"));
}

// Puts each non-blank part on its own line in a fixed order: details, evidence, client comment,
// responder. Returns nullopt rather than an empty string when nothing was recorded. A comment
// "Agreed" with status "Approved" becomes "Client response (Approved): Agreed".
std::optional<QString> mobileProgressRecordNotes(const ProjectActionItem& record) {
    QStringList parts;
    if (!isBlank(record.details)) {
        parts << *record.details;
    }
    if (!isBlank(record.evidenceNote)) {
        parts << QStringLiteral("Evidence: ") + *record.evidenceNote;
    }
    if (!isBlank(record.clientComment)) {
        parts << QStringLiteral("Client response (") + record.clientStatus + QStringLiteral("): ") +
                     *record.clientComment;
    }
    if (!isBlank(record.clientResponder)) {
        parts << QStringLiteral("Responded by ") + *record.clientResponder;
    }
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    return parts.join(QLatin1Char('\n'));
}

// Joins owner name and company with " / ". Blank parts are skipped, and a company equal to the
// name is printed once. With neither present the result is an empty string.
QString mobileProgressRecordOwner(const ProjectActionItem& record) {
    QStringList parts;
    for (const std::optional<QString>& part : {record.ownerName, record.ownerCompany}) {
        const QString text = part.value_or(QString()).trimmed();
        if (!text.isEmpty() && !parts.contains(text)) {
            parts << text;
        }
    }
    return parts.join(QStringLiteral(" / "));
}

// The common mapping for site notes, RFIs and actions. Due date and programme risk stay unset when
// the record has nothing for them, and the addressee is the owner's company alone, not the joined
// owner that early warnings use.
ProgressReportTextItem mobileProgressTextItemFromRecord(const ProjectActionItem& record) {
    ProgressReportTextItem item;
    item.title = record.title;
    item.reference = record.displayReference();
    item.status = record.status;
    item.issuedTo = record.ownerCompany;
    item.loggedAt = record.raisedAt;
    if (record.dueAt) {
        item.dueDate = record.dueAt->date();
    }
    item.notes = mobileProgressRecordNotes(record);
    // The parts are joined by ". ", so a linked activity "Roofing", 2 delay days and a "Shared"
    // allocation give "Linked activity: Roofing. 2 delay days noted. Risk: Shared". Zero or
    // negative delay days add nothing.
    QStringList risk;
    if (!isBlank(record.linkedProgrammeActivity)) {
        risk << QStringLiteral("Linked activity: ") + *record.linkedProgrammeActivity;
    }
    if (record.delayDaysClaimed > 0) {
        risk << plural(record.delayDaysClaimed, QStringLiteral(" delay day")) + QStringLiteral(" noted");
    }
    if (!record.riskAllocation.trimmed().isEmpty()) {
        risk << QStringLiteral("Risk: ") + record.riskAllocation;
    }
    if (!risk.isEmpty()) {
        item.programmeRisk = risk.join(QStringLiteral(". "));
    }
    return item;
}

// Maps a record to a variation log whose values are all zero or positive; the sign of the cost
// survives only as add or omit. An approved cost of -500 gives type omit with 500 submitted and
// 500 approved as omit, and 0 in both add values. A cost of zero counts as an add.
variations::VariationLog mobileProgressVariation(const projects::Project& project, const ProjectActionItem& record) {
    using variations::VariationApprovalStatus;
    // The client's status takes precedence; the record's own status is used only while the
    // client's is blank.
    const QString statusText =
        record.clientStatus.trimmed().isEmpty() ? record.status : record.clientStatus;
    const QString normalised = mobile::normaliseMobileVariationStatus(statusText);
    // Whatever does not normalise to "Approved" or "Rejected" is treated as pending, so unfamiliar
    // wording never yields an approved value.
    const VariationApprovalStatus status = normalised == QStringLiteral("Approved")   ? VariationApprovalStatus::approved
                                           : normalised == QStringLiteral("Rejected") ? VariationApprovalStatus::rejected
                                                                                      : VariationApprovalStatus::pending;
    const double cost = record.costImpactValue();
    // Pending and rejected variations keep their submitted value but carry 0 as approved.
    const double approved = status == VariationApprovalStatus::approved ? cost : 0.0;

    variations::VariationLog log;
    log.id = record.id;
    log.projectId = project.id;
    // The project's workspace comes first, then the record's, then an empty string.
    log.workspaceId = project.workspaceId.value_or(record.workspaceId.value_or(QString()));
    log.title = record.title;
    log.reference = record.reference;
    log.description = record.details;
    log.sourceReference = record.linkedCommercialReference;
    log.variationType = cost < 0 ? variations::VariationType::omit : variations::VariationType::add;
    log.approvalStatus = status;
    log.submittedDate = record.raisedAt;
    log.submittedAddValue = cost >= 0 ? cost : 0.0;
    log.submittedOmitValue = cost < 0 ? std::abs(cost) : 0.0;
    log.approvedAddValue = cost >= 0 ? approved : 0.0;
    log.approvedOmitValue = cost < 0 ? std::abs(approved) : 0.0;
    log.approvalDate = record.clientRespondedAt;
    log.approvalReceivedAt = record.clientRespondedAt;
    log.approvedBy = record.clientResponder;
    if (record.clientRespondedAt) {
        log.approvalMethod = QStringLiteral("Mobile review");
    }
    log.approvalEvidenceNote = record.evidenceNote;
    log.comments = record.clientComment;
    return log;
}

// The empty check prevents a division by zero. Scores of 90 and 85 average 87.5 and give 88.
int mobileRoundedMeanPercent(const QList<double>& values) {
    if (values.isEmpty()) {
        return 0;
    }
    double sum = 0;
    for (const double value : values) {
        sum += value;
    }
    // std::round takes halves away from zero.
    return static_cast<int>(std::round(sum / static_cast<double>(values.size())));
}

// Fills the fields section by section from the arguments. The period decides which movements,
// diaries, closed items and variations take part, and the selected keys affect only the supporting
// reports.
ProgressReportPack assembleMobileFullProgressReportPack(const QList<ProjectActionItem>& records,
                                                        const QList<mobile::MobilePhotoLogEntry>& photoEntries,
                                                        const projects::Project& project,
                                                        const ProjectActionItem& report,
                                                        const QSet<QString>& selectedKeys,
                                                        const MobileProgressReportPeriod& period,
                                                        const MobileProgressReportSources& sources) {
    ProgressReportPackFields fields;
    fields.project = project;
    fields.tasks = sources.tasks;

    // Without a programme state the movements stay empty, which later turns the programme changes
    // section off.
    if (sources.programmeStateJson) {
        for (const programme::ProgrammeMovement& movement :
             programme::programmeMovementsFromStateJson(*sources.programmeStateJson)) {
            if (movement.changedWithin(period.startDate, period.endDate)) {
                fields.programmeMovements.append(movement);
            }
        }
    }

    // These records serve twice: for the site notes here and for the health and safety entries
    // below. An "h&s" record therefore appears in both.
    const QList<ProjectActionItem> noteRecords = visitNoteRecords(records, report, period);
    QList<ProjectActionItem> siteNotes;
    for (const ProjectActionItem& record : noteRecords) {
        if (isSiteNoteKind(record)) {
            siteNotes.append(record);
        }
    }
    // The stable sort keeps records with the same date, including all undated ones, in the order
    // they were found.
    std::stable_sort(siteNotes.begin(), siteNotes.end(), [](const ProjectActionItem& a, const ProjectActionItem& b) {
        return sortDateOf(a) < sortDateOf(b);
    });
    for (const ProjectActionItem& record : siteNotes) {
        fields.siteNotes.append(mobileProgressTextItemFromRecord(record));
    }

    for (const ProjectActionItem& record : records) {
        // Open records are included whatever their age. A closed one is included only if it was
        // updated or answered by the client within the period, so the report still shows what was
        // settled in it.
        const bool inPlay = !record.isClosed() || period.contains(record.updatedAt) ||
                            period.contains(record.clientRespondedAt);
        if (!inPlay) {
            continue;
        }
        // The three tests are separate ifs, not alternatives, so one record may be listed under
        // several headings.
        if (mobileProgressIsRfi(record)) {
            fields.rfiItems.append(mobileProgressTextItemFromRecord(record));
        }
        if (mobileProgressIsAction(record)) {
            fields.actionItems.append(mobileProgressTextItemFromRecord(record));
        }
        if (mobileProgressIsEarlyWarning(record)) {
            // Early warnings are mapped by hand: they show the joined owner and leave status, due
            // date and programme risk unset.
            ProgressReportTextItem item;
            item.title = record.title;
            item.reference = record.displayReference();
            item.issuedTo = mobileProgressRecordOwner(record);
            item.loggedAt = record.raisedAt;
            item.notes = mobileProgressRecordNotes(record);
            fields.earlyWarnings.append(item);
        }
    }

    for (const ProjectActionItem& record : records) {
        // Here a closed variation is included by its raised date; an update or client response
        // within the period does not bring it in, unlike the RFIs and actions above.
        if (lowerTrimmed(record.category) == QStringLiteral("variation") &&
            (period.contains(record.raisedAt) || !record.isClosed())) {
            fields.variations.append(mobileProgressVariation(project, record));
        }
    }

    QList<double> scores;
    for (const ProjectActionItem& record : noteRecords) {
        if (lowerTrimmed(record.category) != QStringLiteral("h&s")) {
            continue;
        }
        const std::optional<int> score = mobile::mobileHealthSafetyScore(record);
        QStringList parts{record.title};
        if (!isBlank(record.details)) {
            parts << record.details->trimmed();
        }
        // A record without a score is still listed but stays out of the average. A scored one
        // reads like "Weekly check - Barriers in place - Score: 85%".
        if (score) {
            parts << QStringLiteral("Score: ") + percentText(*score);
            scores.append(*score);
        }
        ProgressReportHealthSafetyEntry entry;
        if (record.raisedAt.isValid()) {
            entry.date = record.raisedAt.date();
        }
        entry.text = parts.join(QStringLiteral(" - "));
        fields.healthSafetyEntries.append(entry);
    }
    // A single score is printed plainly and several as a rounded mean marked "average", for
    // example "88% average". With no scores the field is left untouched.
    if (scores.size() == 1) {
        fields.healthSafetyScore = percentText(static_cast<int>(scores.first()));
    } else if (scores.size() > 1) {
        fields.healthSafetyScore = percentText(mobileRoundedMeanPercent(scores)) + QStringLiteral(" average");
    }

    for (const mobile::MobilePhotoLogEntry& entry : photoEntries) {
        std::optional<QByteArray> bytes = mobile::bytesFromImageSource(entry.photo);
        // Entries whose image yields no bytes are dropped, so the photo count in the summary
        // covers only photos the pack really holds.
        if (!bytes) {
            continue;
        }
        ProgressReportPhoto photo;
        photo.date = entry.item.raisedAt;
        photo.caption = entry.item.title;
        photo.label = entry.item.category;
        photo.imageBytes = std::move(bytes);
        fields.photos.append(photo);
    }

    const QString shortEnd = period.endDate.toString(QStringLiteral("dd/MM/yy"));
    // The keys have to match the strings in selectedKeys exactly, and other keys are ignored. The
    // order of the rows fixes the order of the entries, since the set has none.
    const struct {
        const char* key;
        const char* title;
        const char* kind;
        const char* prefix;
    } supporting[] = {
        {"programme", "Programme PDF Report", "programme_pdf", "Programme - "},
        {"site-notes", "Site Notes / Action Report", "site_meeting_notes", "Site Notes - "},
        {"photo-log", "Photo Log Report", "photo_log", "Photo Log - "},
    };
    for (const auto& row : supporting) {
        if (selectedKeys.contains(QLatin1String(row.key))) {
            ProgressReportSupportingReport entry;
            entry.title = QLatin1String(row.title);
            entry.kind = QLatin1String(row.kind);
            entry.date = period.endDate;
            entry.reference = QLatin1String(row.prefix) + shortEnd;
            fields.supportingReports.append(entry);
        }
    }

    fields.rainThresholdMm = 3;
    fields.windThresholdMph = 23;
    fields.coldThresholdC = 3;
    fields.reportStartDate = period.startDate;
    fields.reportEndDate = period.endDate;
    fields.reportDate = sources.now;
    if (project.projectStartDate) {
        fields.projectStartDate = project.projectStartDate->date();
    }
    fields.reportReference = QStringLiteral("PR - ") + period.endDate.toString(QStringLiteral("dd/MM/yyyy"));
    fields.revision = QStringLiteral("Draft");
    // Takes the first that is present: who raised the report, the project manager, then the
    // company name.
    fields.preparedBy = report.raisedBy ? *report.raisedBy
                        : project.projectManagerName ? *project.projectManagerName
                                                     : sources.defaults.companyName;
    fields.clientName = report.ownerCompany ? *report.ownerCompany : project.clientName.value_or(QString());
    fields.companyName = sources.defaults.companyName;
    fields.projectManagerTitle = sources.defaults.projectManagerTitle;
    fields.siteManagerTitle = sources.defaults.siteManagerTitle;
    fields.companyLogoBytes = sources.defaults.companyLogoBytes();
    // A draft is not a visit, so its raised date is not shown as a visit date. This comparison is
    // exact, with no trimming or lowering.
    if (report.category != QStringLiteral("Progress report draft")) {
        fields.siteVisitDates = report.raisedAt.date().toString(QStringLiteral("dd/MM/yyyy"));
    }
    fields.additionalProjectNotes = report.details;

    // Programme, changes, variations and photos are switched on only when they have content. RFIs,
    // actions and site notes are on even when empty, and weather is always off here.
    fields.includeProgramme = !fields.tasks.isEmpty();
    fields.includeProgrammeChanges = !fields.programmeMovements.isEmpty();
    fields.includeWeather = false;
    fields.includeVariations = !fields.variations.isEmpty();
    fields.includeRfis = true;
    fields.includeActions = true;
    fields.includeSiteNotes = true;
    fields.includePhotos = !fields.photos.isEmpty();

    // The report is of the visit's programme: its handover is that programme's last finish.
    std::optional<DateTime> lastFinish;
    // Section rows and tasks without an end date are passed over. If no task is left, the project
    // keeps the forecast handover it came with; otherwise only the copy in the fields changes, not
    // the caller's project.
    for (const programme::ProgrammeTask& task : fields.tasks) {
        if (task.taskType.trimmed().toLower() != QStringLiteral("section") && task.endDate &&
            (!lastFinish || *task.endDate > *lastFinish)) {
            lastFinish = task.endDate;
        }
    }
    if (lastFinish) {
        fields.project.forecastHandoverDate = lastFinish;
    }

    // Has to follow all the lists and the end date, which it reads, and precede the move on the
    // next line, which empties the fields.
    fields.executiveSummary = executiveSummaryOf(fields, report);
    return ProgressReportPack(std::move(fields));
}

// The arguments are taken by value because the coroutine suspends while loading; references to a
// caller's temporaries could be gone by the time it resumes.
QCoro::Task<ProgressReportPack>
buildMobileFullProgressReportPack(QList<ProjectActionItem> records, QList<mobile::MobilePhotoLogEntry> photoEntries,
                                  projects::Project project, ProjectActionItem report, QSet<QString> selectedKeys,
                                  std::optional<QDate> reportStartDate, std::optional<QDate> reportEndDate) {
    const MobileProgressReportPeriod period = mobileProgressReportPeriod(report, reportStartDate, reportEndDate);

    MobileProgressReportSources sources;
    const std::optional<ProjectActionItem> found = mobile::programmeSnapshotSourceForReport(report, records);
    // When the records hold no snapshot source for this report, the report record itself serves as
    // the source.
    const std::optional<ProjectActionItem> source = found ? found : std::optional<ProjectActionItem>(report);
    const std::optional<DateTime> asOf;
    sources.tasks = co_await mobile::loadMobileProgrammePdfTasks(project, asOf, source, false);
    // Only this load may fail quietly. An exception from loading the tasks or the defaults leaves
    // the coroutine and reaches whoever awaits it.
    try {
        sources.programmeStateJson = co_await programme::loadProgrammeStateJson(project.id);
    } catch (...) {
        // An unreadable programme document only means no movements.
        sources.programmeStateJson = std::nullopt;
    }
    // The client is null when Supabase is not set up, and the defaults are requested all the same.
    backend::SupabaseClient* client = backend::hasSupabase() ? &backend::supabase() : nullptr;
    const std::optional<QString> workspaceId = project.workspaceId;
    sources.defaults = co_await mobile::loadMobileReportDefaults(client, workspaceId);
    // The time is read once, after the loads, and travels in the sources, so the assembly itself
    // does not depend on the clock for the report date.
    sources.now = Clock::instance().now();

    ProgressReportPack pack = assembleMobileFullProgressReportPack(records, photoEntries, project, report,
                                                                   selectedKeys, period, sources);
    co_return pack;
}

} // namespace corvane::reports
