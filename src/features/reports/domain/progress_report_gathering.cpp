/*
 * Selects and words the content of a progress report: site records, visits, photos, weather,
 * variations, delays and programme movements are narrowed to one reporting period and turned into
 * the rows, notes and summaries of the report pack. buildReportPack joins it all: it first picks
 * the register records and the open records, then derives the early warning, RFI, action, past due
 * and carried forward parts from those two lists. The record tests, such as isAction and isRfi,
 * are independent, so one record can appear in several parts. Helpers in the unnamed namespace
 * pass addresses into the caller's records, while the functions open to callers return copies or
 * finished text.
 */
#include "features/reports/domain/progress_report_gathering.h"

#include "core/text/uk_format.h"
#include "features/projects/domain/project_team_display.h"
#include "features/reports/domain/progress_report_health_safety.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::reports::report_gathering {

namespace {

using actions::ProjectActionItem;

// Results are compared with lower-case literals, so a new literal must itself be lower case and
// without outer spaces or it cannot match.
QString gatheringNormalised(const QString& text) {
    return text.trimmed().toLower();
}

// An absent text becomes an empty string, which equals none of the literals it is compared with
// here; journalLine then falls to its last branch.
QString gatheringNormalised(const std::optional<QString>& text) {
    return text ? text->trimmed().toLower() : QString();
}

QString gatheringLowerReference(const ProjectActionItem& record) {
    return record.displayReference().toLower();
}

bool gatheringIsOneOf(const QString& text, std::initializer_list<QLatin1String> choices) {
    return std::any_of(choices.begin(), choices.end(),
                       [&text](QLatin1String choice) { return text == choice; });
}

// Tags are normalised before the comparison but the choices are not, so the choices must be given
// in lower case.
bool gatheringHasTag(const ProjectActionItem& record, std::initializer_list<QLatin1String> choices) {
    return std::any_of(record.tags.begin(), record.tags.end(), [&choices](const QString& tag) {
        return gatheringIsOneOf(gatheringNormalised(tag), choices);
    });
}

// Records without a due date sort after every dated one.
const DateTime& gatheringUndatedDueDate() {
    static const DateTime value = DateTime::fromDate(QDate(2099, 1, 1));
    return value;
}

const DateTime& gatheringUndatedNoteDate() {
    static const DateTime value = DateTime::fromDate(QDate(1900, 1, 1));
    return value;
}

// Lists are built by address and copied only where a caller asks for records: a site record is
// a large value, and the pack itself keeps only the lines made from them.
using RecordRefs = QList<const ProjectActionItem*>;

// This pair of overloads lets one template walk both a list of records and a list of record
// addresses. Both return a reference to the stored record, which matters because recordRefsWhere
// keeps its address.
const ProjectActionItem& recordOf(const ProjectActionItem& record) {
    return record;
}
const ProjectActionItem& recordOf(const ProjectActionItem* record) {
    return *record;
}

// The result points into the storage behind `records`, so that storage must outlive the result and
// must not be changed meanwhile. Order is kept. Filtering a RecordRefs again yields addresses of
// the same original records, not of the intermediate list.
template <typename Records, typename Test> RecordRefs recordRefsWhere(const Records& records, Test test) {
    RecordRefs chosen;
    for (const auto& entry : records) {
        const ProjectActionItem& record = recordOf(entry);
        if (test(record)) {
            chosen.append(&record);
        }
    }
    return chosen;
}

// The copies no longer depend on the source list, which is why the functions open to callers pass
// their results through here.
QList<ProjectActionItem> recordCopies(const RecordRefs& refs) {
    QList<ProjectActionItem> copies;
    copies.reserve(refs.size());
    for (const ProjectActionItem* record : refs) {
        copies.append(*record);
    }
    return copies;
}

// Earliest due date first, then earliest raised. The sort is stable, so records equal on both keep
// the order they came in.
void sortForReport(RecordRefs& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const ProjectActionItem* a, const ProjectActionItem* b) {
                         // Both branches name an existing DateTime, so this binds a reference and
                         // copies nothing during the sort.
                         const DateTime& aDue = a->dueAt ? *a->dueAt : gatheringUndatedDueDate();
                         const DateTime& bDue = b->dueAt ? *b->dueAt : gatheringUndatedDueDate();
                         if (aDue != bDue) {
                             return aDue < bDue;
                         }
                         return a->raisedAt < b->raisedAt;
                     });
}

// One journal entry dated inside the period is enough. The entry's date is read by
// journalEntryDate, which gives none for a value that is not a string.
bool journalTouchesPeriod(const ProjectActionItem& record, const ProgressReportPeriod& period) {
    return std::any_of(record.clientJournal.begin(), record.clientJournal.end(),
                       [&period](const Json& entry) {
                           return period.contains(journalEntryDate(json::member(entry, "created_at")));
                       });
}

// A journal value's text when it has one that is not blank, trimmed.
std::optional<QString> journalPart(const Json& entry, std::string_view key) {
    return json::trimmedText(json::member(entry, key));
}

// Builds one line from the parts that are present, for example "Contractor update | Status: Open |
// By: Site team". Any type other than contractor or client, a missing one included, is headed
// "Review update", so the line is never empty.
QString journalLine(const Json& entry) {
    const QString type = gatheringNormalised(json::text(json::member(entry, "type")));
    QStringList parts;
    if (type == QLatin1String("contractor")) {
        parts.append(QStringLiteral("Contractor update"));
    } else if (type == QLatin1String("client")) {
        parts.append(QStringLiteral("Client response"));
    } else {
        parts.append(QStringLiteral("Review update"));
    }
    if (const std::optional<QString> status = journalPart(entry, "status")) {
        parts.append(QStringLiteral("Status: ") + *status);
    }
    if (const std::optional<QString> comment = journalPart(entry, "comment")) {
        parts.append(QStringLiteral("Comment: ") + *comment);
    }
    if (const std::optional<QString> responder = journalPart(entry, "responder")) {
        parts.append(QStringLiteral("By: ") + *responder);
    }
    // The time is shown in local time, and the part is left out when the entry's date cannot be
    // read.
    if (const std::optional<DateTime> logged = journalEntryDate(json::member(entry, "created_at"))) {
        parts.append(QStringLiteral("Logged: ") +
                     logged->toLocal().toQDateTime().toString(QStringLiteral("dd/MM/yy HH:mm")));
    }
    return parts.join(QStringLiteral(" | "));
}

// The due date wins over the raised date. The result refers into the record, so it is valid only
// as long as the record is. Filtering, sorting and display of site notes share this one rule, as
// do the photos taken from records.
const DateTime& siteNoteDate(const ProjectActionItem& record) {
    return record.dueAt ? *record.dueAt : record.raisedAt;
}

// Open records are kept whatever their dates. A closed one is kept only if something happened to
// it within the period: its closing, a client response, an update or a journal entry. For example,
// a record closed a month earlier still appears when its journal has an entry from this period.
RecordRefs registerRecordRefs(const QList<ProjectActionItem>& records, const ProgressReportPeriod& period) {
    RecordRefs chosen = recordRefsWhere(records, [&period](const ProjectActionItem& record) {
        return !record.isClosed() || period.contains(record.closedAt) ||
               period.contains(record.clientRespondedAt) ||
               (record.updatedAt.isValid() && period.contains(record.updatedAt.date())) ||
               journalTouchesPeriod(record, period);
    });
    sortForReport(chosen);
    return chosen;
}

RecordRefs openRecordRefs(const QList<ProjectActionItem>& records) {
    RecordRefs open =
        recordRefsWhere(records, [](const ProjectActionItem& record) { return !record.isClosed(); });
    sortForReport(open);
    return open;
}

// Combines a kind test, such as isRfi, with a period test, such as isPastDue. It does not look at
// whether a record is closed, so that choice has to be made in the list passed in.
template <typename Records>
RecordRefs recordRefsOfKind(const Records& records, bool (*kind)(const ProjectActionItem&),
                            bool (*state)(const ProjectActionItem&, const ProgressReportPeriod&),
                            const ProgressReportPeriod& period) {
    return recordRefsWhere(records, [kind, state, &period](const ProjectActionItem& record) {
        return kind(record) && state(record, period);
    });
}

// Keeps the order of the input, so lines come out in report order when the input was sorted by
// sortForReport.
template <typename Records>
QList<ProgressReportTextItem> actionLinesOfKind(const Records& records,
                                                bool (*kind)(const ProjectActionItem&)) {
    QList<ProgressReportTextItem> items;
    for (const auto& entry : records) {
        if (kind(recordOf(entry))) {
            items.append(progressTextItemFromAction(recordOf(entry)));
        }
    }
    return items;
}

template <typename Records>
QList<ProgressReportTextItem> earlyWarningLines(const Records& records, const QString& clientField,
                                                const projects::Project& project) {
    QList<ProgressReportTextItem> items;
    for (const auto& entry : records) {
        if (isEarlyWarning(recordOf(entry))) {
            items.append(progressTextItemFromEarlyWarning(recordOf(entry), clientField, project));
        }
    }
    return items;
}

// Writes one line per record, such as "ACT-4: Fix door (2 days overdue, owner: Site team)"; the
// brackets are dropped when there is neither an overdue count nor an owner. An empty list gives an
// empty text.
template <typename Records>
QString actionSummaryOf(const Records& records, const ProgressReportPeriod& period) {
    // Caps the named records. With 7 records, 5 are written out and a sixth line reads "2 further
    // item(s) listed in the report table."
    constexpr int kListedRecords = 5;
    QStringList lines;
    for (int index = 0; index < records.size() && index < kListedRecords; ++index) {
        const ProjectActionItem& record = recordOf(records.at(index));
        QString line = record.displayReference() + QStringLiteral(": ") + record.title;
        QStringList parts;
        // A count of zero covers both an undated record and one not yet overdue, so neither gets
        // an overdue part.
        if (const int overdue = daysOverdue(record, period); overdue > 0) {
            parts.append(QString::number(overdue) + (overdue == 1 ? QStringLiteral(" day overdue") : QStringLiteral(" days overdue")));
        }
        if (const QString owner = actionOwner(record); !owner.isEmpty()) {
            parts.append(QStringLiteral("owner: ") + owner);
        }
        if (!parts.isEmpty()) {
            line += QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        lines.append(line);
    }
    if (records.size() > kListedRecords) {
        lines.append(QString::number(records.size() - kListedRecords) +
                     QStringLiteral(" further item(s) listed in the report table."));
    }
    return lines.join(QLatin1Char('\n'));
}

std::optional<QDate> dateOnly(const std::optional<DateTime>& value) {
    if (!value) {
        return std::nullopt;
    }
    return value->date();
}

} // namespace

// Both end dates count, hence the added one: day 1 to day 7 is a distance of 6 and gives 7, and a
// period that starts and ends on the same day gives 1.
int reportDayCount(const ProgressReportPeriod& period) {
    return int(period.start.daysTo(period.end)) + 1;
}

// Returns the stored entries as they are, so a date without an entry is missing and a date stored
// twice appears twice. weatherDays instead gives one row for each date.
QList<project_weather::ProjectWeatherDay> weatherEntriesThisPeriod(const QList<project_weather::ProjectWeatherDay>& days,
                                                  const ProgressReportPeriod& period) {
    QList<project_weather::ProjectWeatherDay> chosen;
    for (const project_weather::ProjectWeatherDay& day : days) {
        if (period.contains(day.weatherDate.date())) {
            chosen.append(day);
        }
    }
    return chosen;
}

// Returns the first text that is not blank, trimmed; none when every candidate is absent or blank.
// The order of the list is the order of preference.
std::optional<QString> firstText(const QList<std::optional<QString>>& texts) {
    for (const std::optional<QString>& text : texts) {
        if (hasText(text)) {
            return text->trimmed();
        }
    }
    return std::nullopt;
}

// A text made only of white space counts as no text, so callers may dereference and trim the value
// after a true result.
bool hasText(const std::optional<QString>& text) {
    return text.has_value() && !text->trimmed().isEmpty();
}

// Falls back from the project manager to the company name and then to a fixed name, so the result
// is not empty. A name typed on the sheet takes precedence over all of these in preparedByText.
QString defaultPreparedBy(const projects::Project& project,
                          const programme::ProgrammeTitleDefaults& defaults) {
    const QString manager = projects::externalProjectTeamValue(project.projectManagerName);
    if (!manager.isEmpty()) {
        return manager;
    }
    const QString company = defaults.companyName.trimmed();
    return company.isEmpty() ? QStringLiteral("Corvane") : company;
}

QString preparedByText(const QString& field, const projects::Project& project,
                       const programme::ProgrammeTitleDefaults& defaults) {
    const QString typed = field.trimmed();
    return typed.isEmpty() ? defaultPreparedBy(project, defaults) : typed;
}

// Also supplies the pack's revision: buildReportPack passes the sheet's revision field through
// here, so a blank one reads "Draft".
QString issueStatusText(const QString& field) {
    const QString typed = field.trimmed();
    return typed.isEmpty() ? QStringLiteral("Draft") : typed;
}

// Writes one line per health and safety record raised in the period, in the form date, score,
// title, details, joined by " - ". The score and blank texts are left out, so a record with none
// of them shows just its date.
QString defaultHealthSafetyText(const QList<ProjectActionItem>& records, const ProgressReportPeriod& period) {
    RecordRefs chosen = recordRefsWhere(records, [&period](const ProjectActionItem& record) {
        return isHealthSafetyRecord(record) && period.contains(record.raisedAt.date());
    });
    // Ordered by when the record was raised, not by due date as the register lists are.
    std::stable_sort(
        chosen.begin(), chosen.end(),
        [](const ProjectActionItem* a, const ProjectActionItem* b) { return a->raisedAt < b->raisedAt; });
    QStringList lines;
    for (const ProjectActionItem* chosenRecord : chosen) {
        const ProjectActionItem& record = *chosenRecord;
        QStringList parts{text::formatDate(record.raisedAt.toLocal().date(), QStringLiteral("dd/MM/yyyy"))};
        if (const std::optional<qint64> score = healthSafetyScoreForItem(record)) {
            parts.append(QString::number(*score) + QLatin1Char('%'));
        }
        QStringList described;
        for (const QString& part : {record.title.trimmed(), record.details.value_or(QString()).trimmed()}) {
            if (!part.isEmpty()) {
                described.append(part);
            }
        }
        if (!described.isEmpty()) {
            parts.append(described.join(QStringLiteral(" - ")));
        }
        lines.append(parts.join(QStringLiteral(" - ")));
    }
    return lines.join(QLatin1Char('\n'));
}

// Lists the dates in the order of the visits, without sorting them. The visit date is used when
// present, otherwise the creation date.
QString defaultVisitDates(const QList<site_visits::SiteVisit>& visits, const ProgressReportPeriod& period) {
    QStringList texts;
    for (const site_visits::SiteVisit& visit : visits) {
        const std::optional<DateTime>& dated = visit.visitDate ? visit.visitDate : visit.createdAt;
        // This test must come before the dereference below: a visit with neither date has to be
        // turned away here, so `contains` has to be false for an empty value.
        if (!period.contains(dated)) {
            continue;
        }
        const QString text = longDate(dated->date());
        // Compares the formatted day, so two visits on one day at different times give a single
        // date.
        if (!texts.contains(text)) {
            texts.append(text);
        }
    }
    return texts.join(QStringLiteral(", "));
}

QString longDate(const QDate& date) {
    return text::formatDate(date, QStringLiteral("d MMMM yyyy"));
}

QString defaultReportReference(const QDate& date) {
    return QStringLiteral("PR - ") + text::formatDate(date, QStringLiteral("dd/MM/yyyy"));
}

// Either the category or the start of the displayed reference is enough: a record with a reference
// such as "ACT-012" counts as an action whatever its category says. isRfi works the same way, and
// a record that meets both tests is listed under both.
bool isAction(const ProjectActionItem& record) {
    return gatheringNormalised(record.category) == QLatin1String("action") ||
           gatheringLowerReference(record).startsWith(QLatin1String("act"));
}

bool isRfi(const ProjectActionItem& record) {
    return gatheringNormalised(record.category) == QLatin1String("rfi") ||
           gatheringLowerReference(record).startsWith(QLatin1String("rfi"));
}

// Searches all the descriptive texts of the record as one lower-case string, so a marker may stand
// in the category, reference, title, details, source or a tag. The markers must be lower case, and
// each is found as a part of a longer text too.
bool isEarlyWarning(const ProjectActionItem& record) {
    QStringList texts{record.category};
    if (record.reference) {
        texts.append(*record.reference);
    }
    texts.append(record.title);
    if (record.details) {
        texts.append(*record.details);
    }
    texts.append(record.source);
    texts.append(record.tags);
    const QString joined = texts.join(QLatin1Char(' ')).toLower();
    for (const QLatin1String marker :
         {QLatin1String("potential event"), QLatin1String("potential-contract-event"),
          QLatin1String("early warning"), QLatin1String("early-warning"), QLatin1String("ewn")}) {
        if (joined.contains(marker)) {
            return true;
        }
    }
    // Catches references such as "EW-3", which contain none of the markers above.
    return gatheringLowerReference(record).startsWith(QLatin1String("ew"));
}

// Any one of the category, the diary tag, the source or the reference prefix is enough.
bool isSiteNote(const ProjectActionItem& record) {
    return gatheringIsOneOf(
               gatheringNormalised(record.category),
               {QLatin1String("site note"), QLatin1String("daily site diary"), QLatin1String("site_note")}) ||
           record.tags.contains(QStringLiteral("daily-site-diary")) ||
           gatheringNormalised(record.source) == QLatin1String("site note") ||
           gatheringLowerReference(record).startsWith(QLatin1String("sn"));
}

// The refusals come first and win over the acceptance below: a record tagged both "photo-log" and
// "snag-drawing" is not a progress photo. A record without photo addresses is refused at once.
bool isProgressPhotoRecord(const ProjectActionItem& record) {
    const QString category = gatheringNormalised(record.category);
    if (record.photoUrls.isEmpty() || category.contains(QLatin1String("drawing")) ||
        gatheringHasTag(record, {QLatin1String("site-survey-drawing"), QLatin1String("project-drawing"),
                                 QLatin1String("snag-drawing")})) {
        return false;
    }
    return category == QLatin1String("photo evidence") ||
           gatheringHasTag(record, {QLatin1String("photo-log"), QLatin1String("programme-update")});
}

bool isHealthSafetyRecord(const ProjectActionItem& record) {
    return gatheringIsOneOf(
        gatheringNormalised(record.category),
        {QLatin1String("h&s"), QLatin1String("health & safety"), QLatin1String("health and safety")});
}

// A record raised on the first day of the period is not carried forward; only an earlier day
// counts.
bool isCarryForward(const ProjectActionItem& record, const ProgressReportPeriod& period) {
    return record.raisedAt.date() < period.start;
}

// Measured against the end of the period, not today, so a report for an earlier period gives the
// same answer later. A record due on the end date itself is not past due, which agrees with
// daysOverdue giving 0 for it.
bool isPastDue(const ProjectActionItem& record, const ProgressReportPeriod& period) {
    return record.dueAt.has_value() && record.dueAt->date() < period.end;
}

// Copies the same selection that buildReportPack works on by address, so both follow one rule and
// one order.
QList<ProjectActionItem> actionRegisterItemsForReport(const QList<ProjectActionItem>& records,
                                                      const ProgressReportPeriod& period) {
    return recordCopies(registerRecordRefs(records, period));
}

QList<ProjectActionItem> openActionRegisterItems(const QList<ProjectActionItem>& records) {
    return recordCopies(openRecordRefs(records));
}

// Checks the kind only. The caller passes the output of actionRegisterItemsForReport to have the
// period applied and the lines in report order.
QList<ProgressReportTextItem> reportActionItems(const QList<ProjectActionItem>& registerItems) {
    return actionLinesOfKind(registerItems, isAction);
}

QList<ProgressReportTextItem> reportRfiItems(const QList<ProjectActionItem>& registerItems) {
    return actionLinesOfKind(registerItems, isRfi);
}

QList<ProgressReportTextItem> earlyWarningNoticeItems(const QList<ProjectActionItem>& registerItems,
                                                      const QString& clientField,
                                                      const projects::Project& project) {
    return earlyWarningLines(registerItems, clientField, project);
}

// Expects records already narrowed by openActionRegisterItems. Closed records passed in would be
// returned as well, since only the kind and the raised date are tested here.
QList<ProjectActionItem> carriedForwardActionItems(const QList<ProjectActionItem>& openItems,
                                                   const ProgressReportPeriod& period) {
    return recordCopies(recordRefsOfKind(openItems, isAction, isCarryForward, period));
}

QList<ProjectActionItem> carriedForwardRfiItems(const QList<ProjectActionItem>& openItems,
                                                const ProgressReportPeriod& period) {
    return recordCopies(recordRefsOfKind(openItems, isRfi, isCarryForward, period));
}

// The same condition on the input applies as for the carried forward lists: a closed record with
// an early due date would count as past due.
QList<ProjectActionItem> pastDueActionItems(const QList<ProjectActionItem>& openItems,
                                            const ProgressReportPeriod& period) {
    return recordCopies(recordRefsOfKind(openItems, isAction, isPastDue, period));
}

QList<ProjectActionItem> pastDueRfiItems(const QList<ProjectActionItem>& openItems,
                                         const ProgressReportPeriod& period) {
    return recordCopies(recordRefsOfKind(openItems, isRfi, isPastDue, period));
}

// Works from all records rather than from the register selection, so a closed note dated in the
// period is still listed.
QList<ProgressReportTextItem> siteNoteItemsForReport(const QList<ProjectActionItem>& records,
                                                     const ProgressReportPeriod& period) {
    QList<ProgressReportTextItem> items;
    for (const ProjectActionItem& record : records) {
        if (isSiteNote(record) && period.contains(siteNoteDate(record).date())) {
            items.append(progressTextItemFromSiteNote(record));
        }
    }
    // The sort key is the loggedAt that progressTextItemFromSiteNote takes from siteNoteDate, the
    // same date the period test above uses. Notes with equal dates keep the order of the records.
    std::stable_sort(items.begin(), items.end(),
                     [](const ProgressReportTextItem& a, const ProgressReportTextItem& b) {
                         return a.loggedAt.value_or(gatheringUndatedNoteDate()) <
                                b.loggedAt.value_or(gatheringUndatedNoteDate());
                     });
    return items;
}

// The visit date decides alone when it is present: a visit dated outside the period is left out
// even if it was created inside it.
QList<site_visits::SiteVisit> siteVisitsThisPeriod(const QList<site_visits::SiteVisit>& visits,
                                                   const ProgressReportPeriod& period) {
    QList<site_visits::SiteVisit> chosen;
    for (const site_visits::SiteVisit& visit : visits) {
        if (period.contains(visit.visitDate ? visit.visitDate : visit.createdAt)) {
            chosen.append(visit);
        }
    }
    return chosen;
}

// Gathers photos from visits and then from photo records, one row per address, and orders them by
// date. An address that is not an embedded image still gets a row, only without bytes.
QList<ProgressReportPhoto> progressPhotosThisPeriod(const QList<site_visits::SiteVisit>& visits,
                                                    const QList<ProjectActionItem>& records,
                                                    const ProgressReportPeriod& period) {
    QList<ProgressReportPhoto> photos;
    for (const site_visits::SiteVisit& visit : siteVisitsThisPeriod(visits, period)) {
        // createdAt can be dereferenced only because siteVisitsThisPeriod has dropped visits with
        // neither date; reading visits past that filter would break this.
        const DateTime dated = visit.visitDate ? *visit.visitDate : *visit.createdAt;
        // One caption serves every photo of the visit, taken from the first of these texts that is
        // not blank.
        const QString caption = firstText({visit.requirements, visit.notes, visit.materialsNotes,
                                           visit.labourNotes, visit.risksIssues})
                                    .value_or(QStringLiteral("Progress photo from site note"));
        for (const QString& address : visit.photos) {
            photos.append({dated, caption, std::nullopt, embeddedPhotoBytes(address)});
        }
    }
    for (const ProjectActionItem& record : records) {
        const DateTime& dated = siteNoteDate(record);
        if (!isProgressPhotoRecord(record) || !period.contains(dated.date())) {
            continue;
        }
        const QString caption = firstText({record.evidenceNote, record.title})
                                    .value_or(QStringLiteral("Progress photo from site record"));
        for (const QString& address : record.photoUrls) {
            photos.append({dated, caption, record.linkedProgrammeActivity, embeddedPhotoBytes(address)});
        }
    }
    // The sort is stable, so on an equal date photos from visits stay ahead of photos from
    // records.
    std::stable_sort(
        photos.begin(), photos.end(),
        [](const ProgressReportPhoto& a, const ProgressReportPhoto& b) { return a.date < b.date; });
    return photos;
}

// Gives exactly one row for each date from start to end, both included, whether or not weather was
// stored for it. The working-day mark comes from the calendar, so rows without weather carry it
// too.
QList<ProgressReportWeatherDay> weatherDays(const QList<project_weather::ProjectWeatherDay>& stored,
                                            const ProgressReportPeriod& period,
                                            const programme::ProgrammeWorkingCalendar& calendar) {
    // Holds addresses into `stored`, which is not changed here. When a date is stored more than
    // once, insert replaces the earlier address, so the last entry in the list supplies the row.
    QHash<QDate, const project_weather::ProjectWeatherDay*> byDate;
    for (const project_weather::ProjectWeatherDay& day : stored) {
        const QDate date = day.weatherDate.date();
        if (period.contains(date)) {
            byDate.insert(date, &day);
        }
    }
    QList<ProgressReportWeatherDay> rows;
    // An invalid start date, or an end before the start, gives no rows.
    for (QDate date = period.start; date.isValid() && !(date > period.end); date = date.addDays(1)) {
        ProgressReportWeatherDay row;
        row.date = date;
        row.isNonWorkingDay = calendar.isNonWorkingDay(date);
        if (const project_weather::ProjectWeatherDay* day = byDate.value(date, nullptr)) {
            row.rainfallMm = day->rainfallMm;
            row.temperatureMinC = day->temperatureMinC;
            row.temperatureMaxC = day->temperatureMaxC;
            row.windSpeedMph = day->windSpeedMph;
            row.windGustMph = day->windGustMph;
            row.conditions = day->conditions;
            row.source = day->sourceName;
        } else {
            // The readings keep their default values in this branch, and the source text tells the
            // reader that the entry is still due.
            row.source = QStringLiteral("Verified weather entry pending");
        }
        rows.append(row);
    }
    return rows;
}

// A pending variation is kept whatever its dates; any other needs its date to fall in the period.
QList<variations::VariationLog> variationsForReport(const QList<variations::VariationLog>& logs,
                                                    const ProgressReportPeriod& period) {
    QList<variations::VariationLog> chosen;
    for (const variations::VariationLog& log : logs) {
        // The first date present decides alone, in the order submitted, approved, approval
        // received. A variation submitted before the period and approved within it is therefore
        // judged by its submission date.
        const std::optional<DateTime>& dated =
            log.submittedDate ? log.submittedDate
                              : (log.approvalDate ? log.approvalDate : log.approvalReceivedAt);
        if (period.contains(dated) || log.approvalStatus == variations::VariationApprovalStatus::pending) {
            chosen.append(log);
        }
    }
    return chosen;
}

QList<programme::ProgrammeMovement>
programmeMovementsThisPeriod(const QList<programme::ProgrammeMovement>& movements,
                             const ProgressReportPeriod& period) {
    QList<programme::ProgrammeMovement> chosen;
    for (const programme::ProgrammeMovement& movement : movements) {
        if (movement.changedWithin(period.start, period.end)) {
            chosen.append(movement);
        }
    }
    return chosen;
}

QList<delay_logs::DelayLog> delaysForReport(const QList<delay_logs::DelayLog>& logs,
                                            const ProgressReportPeriod& period) {
    return progressReportDelaysForPeriod(logs, period.start, period.end);
}

// Adds an entry for each report the sheet marks as supplied separately, in a fixed order, and an
// empty list when none is marked. All entries carry the end date of the period.
QList<ProgressReportSupportingReport> supportingReportsForPack(const ProgressReportSheetFields& sheet) {
    const QDate date = sheet.reportEndDate;
    const QString shortDate = text::formatDate(date, QStringLiteral("dd/MM/yy"));
    QList<ProgressReportSupportingReport> reports;
    if (sheet.programmePdfSuppliedSeparately) {
        reports.append(
            {QStringLiteral("Programme PDF Report"), QStringLiteral("programme_pdf"), date,
             QStringLiteral("Programme - ") + shortDate,
             QStringLiteral(
                 "The detailed programme position and programme print are supplied as a separate report. "
                 "This progress report records the summary position only.")});
    }
    if (sheet.siteNotesReportSuppliedSeparately) {
        reports.append(
            {QStringLiteral("Site Notes / Action Report"), QStringLiteral("site_meeting_notes"), date,
             QStringLiteral("Site Notes - ") + shortDate,
             QStringLiteral(
                 "Detailed meeting notes, RFIs, actions, variations and close-out dates are supplied "
                 "separately. This progress report records the overview only.")});
    }
    if (sheet.photoLogSuppliedSeparately) {
        reports.append(
            {QStringLiteral("Photo Log Report"), QStringLiteral("photo_log"), date,
             QStringLiteral("Photo Log - ") + shortDate,
             QStringLiteral(
                 "Progress photographs are supplied separately in the branded photo log report. This "
                 "progress report records the weekly overview only.")});
    }
    return reports;
}

QList<ProgressReportUpdate> progressUpdatesThisPeriod(const QList<progress::ProgressUpdate>& updates,
                                                      const ProgressReportPeriod& period) {
    QList<ProgressReportUpdate> chosen;
    for (const progress::ProgressUpdate& update : updates) {
        if (period.contains(update.createdAt)) {
            chosen.append({update.progressPercentage, update.summary, update.workCompleted,
                           update.workInProgress, update.upcomingWork, update.issuesRisks, update.createdAt});
        }
    }
    return chosen;
}

// Leaves loggedAt and issuedTo unset; the early warning and site note lines below fill those
// instead and leave the status and due date unset.
ProgressReportTextItem progressTextItemFromAction(const ProjectActionItem& record) {
    ProgressReportTextItem item;
    item.title = record.title;
    item.reference = record.displayReference();
    item.status = record.status;
    item.dueDate = dateOnly(record.dueAt);
    item.notes = actionReportNotes(record);
    item.programmeRisk = actionProgrammeRisk(record);
    return item;
}

ProgressReportTextItem progressTextItemFromEarlyWarning(const ProjectActionItem& record,
                                                        const QString& clientField,
                                                        const projects::Project& project) {
    ProgressReportTextItem item;
    item.title = record.title;
    item.reference = record.displayReference();
    item.issuedTo = earlyWarningIssuedTo(record, clientField, project);
    item.loggedAt = record.createdAt;
    return item;
}

// loggedAt must stay the date from siteNoteDate, because siteNoteItemsForReport filters by that
// date and then sorts by this field.
ProgressReportTextItem progressTextItemFromSiteNote(const ProjectActionItem& record) {
    ProgressReportTextItem item;
    item.title = record.title;
    item.reference = record.displayReference();
    item.loggedAt = siteNoteDate(record);
    item.notes = actionReportNotes(record);
    return item;
}

// Collects the notes in a fixed order, one part per line: details, evidence, response history,
// client comment, responder. Returns none instead of an empty text, so callers can tell that there
// is nothing to print.
std::optional<QString> actionReportNotes(const ProjectActionItem& record) {
    QStringList lines;
    if (hasText(record.details)) {
        lines.append(record.details->trimmed());
    }
    if (hasText(record.evidenceNote)) {
        lines.append(QStringLiteral("Evidence: ") + record.evidenceNote->trimmed());
    }
    // Without this test an empty journal would still add the "Response history:" heading with
    // nothing under it.
    if (!record.clientJournal.isEmpty()) {
        lines.append(actionJournalReportNotes(record.clientJournal));
    }
    if (hasText(record.clientComment)) {
        lines.append(QStringLiteral("Client response (") + record.clientStatus + QStringLiteral("): ") +
                     record.clientComment->trimmed());
    }
    if (hasText(record.clientResponder)) {
        lines.append(QStringLiteral("Responded by: ") + record.clientResponder->trimmed());
    }
    if (lines.isEmpty()) {
        return std::nullopt;
    }
    return lines.join(QLatin1Char('\n'));
}

QString actionJournalReportNotes(const QList<Json>& journal) {
    QStringList lines;
    for (const Json& entry : journal) {
        lines.append(journalLine(entry));
    }
    return QStringLiteral("Response history:\n") + lines.join(QLatin1Char('\n'));
}

// Joins the parts that are present, so activity "Roof" with 3 days claimed gives "Linked activity:
// Roof. 3 delay days noted". A claim of zero days is not mentioned, and a record with no part at
// all gives none.
std::optional<QString> actionProgrammeRisk(const ProjectActionItem& record) {
    QStringList parts;
    if (hasText(record.linkedProgrammeActivity)) {
        parts.append(QStringLiteral("Linked activity: ") + record.linkedProgrammeActivity->trimmed());
    }
    if (record.delayDaysClaimed > 0) {
        parts.append(QString::number(record.delayDaysClaimed) + QStringLiteral(" delay days noted"));
    }
    if (hasText(record.riskAllocation)) {
        parts.append(QStringLiteral("Risk: ") + record.riskAllocation.trimmed());
    }
    if (hasText(record.priority)) {
        parts.append(QStringLiteral("Priority: ") + record.priority.trimmed());
    }
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    return parts.join(QStringLiteral(". "));
}

// Gives "name / company", or just the one that has text, and an empty string when nothing does.
// Callers test for that empty string.
QString actionOwner(const ProjectActionItem& record) {
    QList<std::optional<QString>> candidates{record.ownerName, record.ownerCompany};
    // The owner type stands in only when name and company are both absent; a value that is present
    // but blank does not bring it in.
    if (!record.ownerName && !record.ownerCompany) {
        candidates.append(record.ownerType);
    }
    QStringList owners;
    for (const std::optional<QString>& candidate : candidates) {
        if (hasText(candidate)) {
            owners.append(*candidate);
        }
    }
    return owners.join(QStringLiteral(" / "));
}

// An empty owner text is skipped by firstText, so the choice runs from the record's owner to the
// client typed on the sheet, the project's client and last the plain word "Client".
QString earlyWarningIssuedTo(const ProjectActionItem& record, const QString& clientField,
                             const projects::Project& project) {
    return firstText({actionOwner(record), clientField, project.clientName})
        .value_or(QStringLiteral("Client"));
}

// Whole days from the due date to the end of the period: due on day 12 with the period ending on
// day 14 gives 2. A later due date would give a negative distance, which is raised to 0, as is an
// absent one.
int daysOverdue(const ProjectActionItem& record, const ProgressReportPeriod& period) {
    if (!record.dueAt) {
        return 0;
    }
    return std::max(0, int(record.dueAt->date().daysTo(period.end)));
}

QString generatedActionSummary(const QList<ProjectActionItem>& records, const ProgressReportPeriod& period) {
    return actionSummaryOf(records, period);
}

// Reads the image out of an address such as "data:image/png;base64,AAAA", where the text after the
// comma gives three bytes. Returns none for ordinary addresses, for data that is not marked as
// base64 and for an empty image.
std::optional<QByteArray> embeddedPhotoBytes(const QString& address) {
    if (!address.startsWith(QLatin1String("data:"))) {
        return std::nullopt;
    }
    const qsizetype comma = address.indexOf(QLatin1Char(','));
    // The first comma ends the description part, and the marker is looked for only there, so text
    // in the image data cannot satisfy the test.
    if (comma < 0 || !address.left(comma).contains(QLatin1String(";base64"))) {
        return std::nullopt;
    }
    // Strict decoding makes one bad character fail the whole image, where the default mode would
    // skip it and return altered bytes.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        address.mid(comma + 1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Non-Latin-1 text turns into '?', which the strict decoding refuses too.
    if (!decoded || decoded.decoded.isEmpty()) {
        return std::nullopt;
    }
    return decoded.decoded;
}

// Walks the journal from its end, so the entry added last decides. Once an entry of the right type
// is found the search is over: if its score cannot be read the result is none, and older entries
// are not consulted.
std::optional<qint64> healthSafetyScoreForItem(const ProjectActionItem& record) {
    for (auto entry = record.clientJournal.crbegin(); entry != record.clientJournal.crend(); ++entry) {
        const Json& type = json::member(*entry, "type");
        // The string test has to come first, because get<std::string>() throws on a value of
        // another type.
        if (!type.is_string() || type.get<std::string>() != "health-safety-meta") {
            continue;
        }
        const Json& score = json::member(*entry, "score");
        if (score.is_number_integer()) {
            return score.get<qint64>();
        }
        if (score.is_number_float()) {
            // Rounds half away from zero, so 86.5 becomes 87.
            const double value = std::round(score.get<double>());
            // The lower limit is included but the upper one is not: the largest qint64 has no
            // exact double and rounds up to two to the power 63, which is already out of range. A
            // conversion outside the range would be undefined. NaN fails both comparisons and
            // gives none.
            const bool fits = value >= double(std::numeric_limits<qint64>::min()) &&
                              value < double(std::numeric_limits<qint64>::max());
            return fits ? std::optional<qint64>(qint64(value)) : std::nullopt;
        }
        bool parsed = false;
        // The whole text must be a number: " 87 " gives 87 after trimming, while "87%" gives none.
        const qint64 value = json::text(score).value_or(QString()).trimmed().toLongLong(&parsed);
        return parsed ? std::optional<qint64>(value) : std::nullopt;
    }
    return std::nullopt;
}

// A missing or mistyped value gives none instead of an exception, so one odd journal entry does
// not stop the register selection or the response history.
std::optional<DateTime> journalEntryDate(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    return DateTime::parse(QString::fromStdString(value.get<std::string>()));
}

QList<ProgressReportHealthSafetyEntry> healthSafetyEntries(const QString& field) {
    return progressReportHealthSafetyEntries(field);
}

// Assembles the pack from the sources and the sheet. The period comes from the sheet's dates,
// while `now` is used only as the report date and does not affect which records are chosen.
ProgressReportPack buildReportPack(const ProgressReportSources& sources,
                                   const ProgressReportSheetFields& sheet, const QString& executiveSummary,
                                   const DateTime& now) {
    const ProgressReportPeriod period{sheet.reportStartDate, sheet.reportEndDate};
    // Both lists hold addresses into sources.siteRecords, so the sources must stay unchanged until
    // the last summary below is written. The register list also contains closed records that were
    // active in the period; the open list has none.
    const RecordRefs registerItems = registerRecordRefs(sources.siteRecords, period);
    const RecordRefs openItems = openRecordRefs(sources.siteRecords);

    ProgressReportPackFields fields;
    fields.project = sources.project;
    fields.tasks = sources.tasks;
    fields.progressUpdates = progressUpdatesThisPeriod(sources.progressUpdates, period);
    fields.siteVisits = siteVisitsThisPeriod(sources.siteVisits, period);
    fields.siteNotes = siteNoteItemsForReport(sources.siteRecords, period);
    fields.photos = progressPhotosThisPeriod(sources.siteVisits, sources.siteRecords, period);
    fields.delays = delaysForReport(sources.delayLogs, period);
    fields.programmeMovements = programmeMovementsThisPeriod(sources.programmeMovements, period);
    fields.variations = variationsForReport(sources.variations, period);
    fields.weatherDays = weatherDays(sources.weatherDays, period, sources.calendar);
    fields.rainThresholdMm = sources.rainThresholdMm;
    fields.windThresholdMph = sources.windThresholdMph;
    fields.coldThresholdC = sources.coldThresholdC;
    fields.earlyWarnings = earlyWarningLines(registerItems, sheet.clientName, sources.project);
    fields.rfiItems = actionLinesOfKind(registerItems, isRfi);
    fields.actionItems = actionLinesOfKind(registerItems, isAction);
    fields.reportStartDate = sheet.reportStartDate;
    fields.reportEndDate = sheet.reportEndDate;
    fields.reportDate = now;
    // The start on site date wins; the project's own start date is used only when that is absent,
    // and the field can stay without a date.
    fields.projectStartDate =
        sources.startOnSiteDate ? sources.startOnSiteDate : dateOnly(sources.project.projectStartDate);
    const QString reference = sheet.reportReference.trimmed();
    fields.reportReference = reference.isEmpty() ? QStringLiteral("Progress Report") : reference;
    fields.revision = issueStatusText(sheet.revision);
    fields.preparedBy = preparedByText(sheet.preparedBy, sources.project, sources.titleDefaults);
    // The sheet's client name wins over the project's, so a name typed for one report leaves the
    // project as it is.
    fields.clientName =
        firstText({sheet.clientName, sources.project.clientName}).value_or(QStringLiteral("Client"));
    fields.executiveSummary = executiveSummary;
    fields.companyName = sources.titleDefaults.companyName;
    fields.projectManagerTitle = sources.titleDefaults.projectManagerTitle;
    fields.siteManagerTitle = sources.titleDefaults.siteManagerTitle;
    fields.companyLogoBytes = sources.titleDefaults.companyLogoBytes();
    // The same sheet field is used twice: trimmed as text here, and split into entries on the next
    // line.
    fields.healthSafetyScore = sheet.healthSafetyScore.trimmed();
    fields.healthSafetyEntries = healthSafetyEntries(sheet.healthSafetyScore);
    fields.siteVisitDates = sheet.siteVisitDates.trimmed();
    fields.additionalProjectNotes = sheet.additionalProjectNotes.trimmed();
    // The four summaries start from the open records, so a closed item is not reported as past due
    // or carried forward. An item raised before the period and due before its end appears in both
    // kinds of summary.
    fields.pastDueRfiSummary = actionSummaryOf(recordRefsOfKind(openItems, isRfi, isPastDue, period), period);
    fields.pastDueActionSummary =
        actionSummaryOf(recordRefsOfKind(openItems, isAction, isPastDue, period), period);
    fields.carriedForwardRfiSummary =
        actionSummaryOf(recordRefsOfKind(openItems, isRfi, isCarryForward, period), period);
    fields.carriedForwardActionSummary =
        actionSummaryOf(recordRefsOfKind(openItems, isAction, isCarryForward, period), period);
    fields.supportingReports = supportingReportsForPack(sheet);
    fields.includeProgramme = sheet.includeProgramme;
    fields.includeProgrammeChanges = sheet.includeProgrammeChanges;
    fields.includeWeather = sheet.includeWeather;
    fields.includeVariations = sheet.includeVariations;
    fields.includeRfis = sheet.includeRfis;
    fields.includeActions = sheet.includeActions;
    fields.includeSiteNotes = sheet.includeSiteNotes;
    fields.includePhotos = sheet.includePhotos;
    // `fields` is moved from here, so anything that reads or sets it has to come before this line.
    return ProgressReportPack(std::move(fields));
}

} // namespace corvane::reports::report_gathering
