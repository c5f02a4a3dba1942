/*
 * Turns project records, programme data, weather days and issued documents into the groups, counts
 * and cell texts that an evidence report shows. buildEvidenceRecordGroups comes first: it sorts
 * the inputs and sifts them into groups, and the metric tiles, review phrases and weather rows
 * then read that result instead of filtering again. The cell functions work on one record at a
 * time and return finished text. No state is kept between calls beyond a few constants built once,
 * and functions that need the current day take it as an argument, so a caller can use one date
 * throughout. Timestamps are reduced to local calendar dates before days are counted between them.
 */
#include "features/reports/data/project_evidence_rules.h"

#include "features/actions/domain/client_journal.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/record_text_tidy.h"
#include "features/issued_documents/domain/report_revision_series.h"
#include "features/projects/domain/project_team_display.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace corvane::reports {

using actions::ProjectActionItem;

namespace {

// The day is the one on the machine's local clock: 23:30 UTC on 30 June is 1 July where local time
// is an hour ahead. Counts built on this are differences between calendar dates, not spans of 24
// hours, so 23:00 to 01:00 the next morning is one day.
QDate localDateOf(const DateTime& value) { return value.toQDateTime().toLocalTime().date(); }

QString lowerTrimmed(const QString& text) { return text.trimmed().toLower(); }

// A value with no readable text and a value of only spaces both come back as an empty string, so
// callers need a single isEmpty test before they print a labelled line.
QString jsonTrimmed(const Json& entry, std::string_view key) {
    return json::text(json::member(entry, key)).value_or(QString()).trimmed();
}

// `primary` unless absent (null), then `secondary`.
const Json& presentMember(const Json& map, std::string_view primary, std::string_view secondary) {
    // Only null leads to the second key. An empty string under the first key is kept, so an entry
    // with file_name "" and name "a.pdf" gives "".
    const Json& value = json::member(map, primary);
    return value.is_null() ? json::member(map, secondary) : value;
}

// Sorts a copy, so the caller's inputs keep their order. The sort is stable: items that compare
// equal stay in input order, which keeps the report's rows the same from run to run. `less` must
// be a strict ordering, so use < and not <=.
template <typename T, typename Less>
QList<T> sortedCopy(const QList<T>& items, Less less) {
    QList<T> copy = items;
    std::stable_sort(copy.begin(), copy.end(), less);
    return copy;
}

bool raisedEarlier(const ProjectActionItem& a, const ProjectActionItem& b) { return a.raisedAt < b.raisedAt; }

// The leading space is part of the result, so callers append it straight after the number: 1 gives
// "1 day" and 4 gives "4 days".
QString plural(qint64 days) { return days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"); }

} // namespace

// ---- predicates ---------------------------------------------------------------------------

bool isEarlyWarningActionItem(const ProjectActionItem& record) {
    // The text fields and tags are joined into one lower-case string that each needle is searched
    // in. The space between the parts matters: without it, a source ending in "new" followed by
    // reference "N12" would read "newn12" and match "ewn".
    QStringList parts{record.category, record.source};
    for (const auto& part : {record.reference, std::optional<QString>(record.title), record.details}) {
        if (part) {
            parts.append(*part);
        }
    }
    parts.append(record.tags);
    const QString haystack = parts.join(QLatin1Char(' ')).toLower();
    // Needles must be written in lower case, because the text they are looked up in has been
    // lowered. The list is built once and shared by later calls.
    static const QStringList needles{QStringLiteral("early warning"),  QStringLiteral("potential event"),
                                     QStringLiteral("potential-event"), QStringLiteral("potential-contract-event"),
                                     QStringLiteral("early-warning"),  QStringLiteral("early_warning"),
                                     QStringLiteral("ewn")};
    for (const QString& needle : needles) {
        if (haystack.contains(needle)) {
            return true;
        }
    }
    // Catches records known only by their number: "EW-004" holds none of the needles but still
    // counts, because its displayed reference starts with "ew".
    return record.displayReference().toLower().startsWith(QLatin1String("ew"));
}

// The tests run in order and the first hit wins, so "Pre-handover defects" becomes "Defects" and
// not "Pre-handover". Text with none of the words, including empty text, becomes "Handover".
QString normaliseAdjudicationSnagType(const QString& text) {
    const QString lower = lowerTrimmed(text);
    if (lower.contains(QLatin1String("defect"))) {
        return QStringLiteral("Defects");
    }
    if (lower.contains(QLatin1String("pre"))) {
        return QStringLiteral("Pre-handover");
    }
    if (lower.contains(QLatin1String("internal"))) {
        return QStringLiteral("Internal");
    }
    return QStringLiteral("Handover");
}

// Looks for the list type in three places, in order: list_type from the snag-meta journal entry,
// then its list_title, then the record's source. list_type is returned as written apart from
// trimming, while the other two are reduced to one of the four fixed names. Callers should
// therefore compare the result without regard to case.
QString adjudicationSnagListType(const ProjectActionItem& record) {
    const auto meta = actions::latestJournalEntryOfType(record.clientJournal, QStringLiteral("snag-meta"));
    if (meta) {
        const QString listType = jsonTrimmed(*meta, "list_type");
        if (!listType.isEmpty()) {
            return listType;
        }
        const QString listTitle = jsonTrimmed(*meta, "list_title");
        if (!listTitle.isEmpty()) {
            return normaliseAdjudicationSnagType(listTitle);
        }
    }
    return normaliseAdjudicationSnagType(record.source);
}

// A record qualifies by the exact tag "snag-list" or by a category of "snag" in any case.
// Pre-handover and internal lists are then excluded, so such a snag does not reach the snag group
// even though it carries the tag.
bool isAdjudicationSnagItem(const ProjectActionItem& record) {
    const bool snag = record.tags.contains(QStringLiteral("snag-list")) || record.category.toLower() == QLatin1String("snag");
    if (!snag) {
        return false;
    }
    const QString listType = adjudicationSnagListType(record).toLower();
    return listType != QLatin1String("pre-handover") && listType != QLatin1String("internal");
}

// ---- weather --------------------------------------------------------------------------------

QList<project_weather::ProjectWeatherDay> projectEvidenceWeatherDays(const projects::Project& project, const QList<project_weather::ProjectWeatherDay>& days) {
    // A missing project date leaves that side of the window open; with both missing, every stored
    // day is kept. Both end dates are themselves included.
    const std::optional<QDate> start =
        project.projectStartDate ? std::optional<QDate>(localDateOf(*project.projectStartDate)) : std::nullopt;
    const std::optional<QDate> end =
        project.proposedHandoverDate ? std::optional<QDate>(localDateOf(*project.proposedHandoverDate)) : std::nullopt;
    QList<project_weather::ProjectWeatherDay> window;
    for (const auto& day : days) {
        const QDate date = day.weatherDate.date();
        if ((start && date < *start) || (end && date > *end)) {
            continue;
        }
        window.append(day);
    }
    // Two records for the same date are both kept, in input order. A day's position in this list
    // is the index under which the layout log files its table row, so a change of order here moves
    // those keys too.
    std::stable_sort(window.begin(), window.end(),
                     [](const auto& a, const auto& b) { return a.weatherDate.date() < b.weatherDate.date(); });
    return window;
}

bool isEvidenceNonWorkingDay(const project_weather::ProjectWeatherDay& day, const programme::ProgrammeWorkingCalendar& calendar) {
    return calendar.isNonWorkingDay(day.weatherDate.date());
}

namespace {
// Either reading is enough, and meeting the limit exactly counts: at a limit of 30, a speed of 22
// with a gust of 30 qualifies. A missing reading never does.
bool windReached(const project_weather::ProjectWeatherDay& day, double windMph) {
    return (day.windSpeedMph && *day.windSpeedMph >= windMph) || (day.windGustMph && *day.windGustMph >= windMph);
}
bool rainReached(const project_weather::ProjectWeatherDay& day, double rainfallMm) { return day.rainfallMm && *day.rainfallMm >= rainfallMm; }
} // namespace

// Sorts the days of a window into four sets that may overlap. A wet and windy day can be in both
// rainfall and wind but is added to red only once, so the three cause counts can add up to more
// than the red count. Passing a null calendar tests every day.
EvidenceWeatherDaySets evidenceWeatherDaySets(const QList<project_weather::ProjectWeatherDay>& window, const EvidenceWeatherThresholds& thresholds,
                                              const programme::ProgrammeWorkingCalendar* calendar) {
    EvidenceWeatherDaySets sets;
    for (const auto& day : window) {
        // A non-working day is left out of all four sets, however bad its weather. It stays in the
        // window itself, so it still counts among the stored records and adjudicationWeatherStatus
        // labels it as non-working.
        if (calendar && isEvidenceNonWorkingDay(day, *calendar)) {
            continue;
        }
        if (day.isWeatherThresholdReached(thresholds.coldC, thresholds.rainfallMm, thresholds.windMph)) {
            sets.red.append(day);
        }
        if (rainReached(day, thresholds.rainfallMm)) {
            sets.rainfall.append(day);
        }
        if (windReached(day, thresholds.windMph)) {
            sets.wind.append(day);
        }
        if (day.isColdWeatherThresholdReached(thresholds.coldC)) {
            sets.cold.append(day);
        }
    }
    return sets;
}

// Adds up list lengths without looking for repeats, so a photo attached to two records counts
// twice. The sum uses qsizetype, the type of Qt's list sizes, and is narrowed to int only at the
// end.
int evidencePhotoTotal(const QList<ProjectActionItem>& records, const QList<site_visits::SiteVisit>& visits) {
    qsizetype total = 0;
    for (const auto& record : records) {
        total += record.photoUrls.size();
    }
    for (const auto& visit : visits) {
        total += visit.photos.size();
    }
    return static_cast<int>(total);
}

// ---- delay attribution ----------------------------------------------------------------------

QString adjudicationMovementResponsibility(const programme::ProgrammeMovement& movement) {
    // The order of the tests decides the party. "Client" is tested first, so a reason naming both
    // the client and the architect goes to "Client", while "Architect drawings late" goes to
    // "Client design team". A reason with no known word falls back to the movement's trade, and a
    // blank trade to "Unallocated".
    const QString reason = movement.reason.toLower();
    if (reason.contains(QLatin1String("client"))) {
        return QStringLiteral("Client");
    }
    if (reason.contains(QLatin1String("designer")) || reason.contains(QLatin1String("architect")) ||
        reason.contains(QLatin1String("design team"))) {
        return QStringLiteral("Client design team");
    }
    if (reason.contains(QLatin1String("contractor"))) {
        return QStringLiteral("Contractor");
    }
    if (reason.contains(QLatin1String("supplier")) || reason.contains(QLatin1String("delivery"))) {
        return QStringLiteral("Supplier / delivery");
    }
    const QString trade = movement.trade.trimmed();
    return trade.isEmpty() ? QStringLiteral("Unallocated") : trade;
}

// Adds up delay days per party from three sources: programme movements, days claimed on records,
// and the impact text of delay logs. Entries below one day are ignored throughout. The days are
// summed as they come, with no attempt to match the same delay across sources.
QList<EvidencePartyDays> adjudicationDelayDaysByParty(const QList<ProjectActionItem>& records,
                                                      const QList<delay_logs::DelayLog>& delayLogs,
                                                      const QList<programme::ProgrammeMovement>& movements) {
    QList<EvidencePartyDays> totals;
    // Parties are matched by exact text, including case, and a new one is added at the end of the
    // list. `party` is taken by value so that a blank name can be replaced here, which puts all
    // blank names under one "Unallocated" total.
    const auto add = [&totals](QString party, qint64 days) {
        if (party.trimmed().isEmpty()) {
            party = QStringLiteral("Unallocated");
        }
        for (auto& entry : totals) {
            if (entry.party == party) {
                entry.days += days;
                return;
            }
        }
        totals.append({party, days});
    };
    for (const auto& movement : movements) {
        // The start change is used only when the finish did not move at all. Finish 0 and start 4
        // gives 4 days; finish -2 and start 5 gives -2, which the next test drops.
        const qint64 days = movement.finishDeltaDays != 0 ? movement.finishDeltaDays : movement.startDeltaDays;
        if (days >= 1) {
            add(adjudicationMovementResponsibility(movement), days);
        }
    }
    for (const auto& record : records) {
        if (record.delayDaysClaimed < 1) {
            continue;
        }
        // The key is the joined owner text, not the company alone, so two records for one company
        // with different owner names are totalled separately.
        add(joinText({record.ownerCompany, record.ownerName, record.ownerType, record.riskAllocation}), record.delayDaysClaimed);
    }
    // Takes the first number that is followed by a "d", with or without a space: "Lost 3 days,
    // then 2 days" gives 3, and "4d" gives 4. Text such as "2 weeks" does not match, and that log
    // adds nothing.
    static const QRegularExpression daysPattern(QStringLiteral("(\\d+)\\s*(?:d|day|days)"),
                                                QRegularExpression::CaseInsensitiveOption);
    for (const auto& log : delayLogs) {
        const auto match = daysPattern.match(log.impact.value_or(QString()));
        if (!match.hasMatch()) {
            continue;
        }
        bool ok = false;
        const qint64 days = match.captured(1).toLongLong(&ok);
        // `ok` is false when the digits do not fit a 64-bit number; such an entry is skipped like
        // one of zero days.
        if (!ok || days < 1) {
            continue;
        }
        add(log.responsibleParty.value_or(QString()).trimmed(), days);
    }
    // Largest total first. Because the sort is stable, parties with equal totals keep the order in
    // which they were first met: movements, then records, then delay logs.
    std::stable_sort(totals.begin(), totals.end(), [](const auto& a, const auto& b) { return a.days > b.days; });
    return totals;
}

// ---- record texts -------------------------------------------------------------------------

QString adjudicationActionOwner(const ProjectActionItem& record) {
    return joinText({record.ownerName, record.ownerCompany, record.ownerType, record.raisedBy});
}

namespace {
int rfiEvidenceCount(const ProjectActionItem& record) {
    int count = 0;
    for (const Json& entry : record.clientJournal) {
        if (actions::journalEntryType(entry) == QLatin1String("rfi-evidence")) {
            ++count;
        }
    }
    return count;
}
} // namespace

// Builds the notes cell line by line and leaves out whatever the record does not hold. The list
// holds optionals because the tidied details may be absent. The evidence text is checked for
// blanks first, since its label would otherwise stand alone.
QString adjudicationActionNotes(const ProjectActionItem& record) {
    QList<std::optional<QString>> lines;
    lines.append(actions::tidyProjectRecordBlock(record.details));
    const auto evidence = actions::tidyProjectRecordBlock(record.evidenceNote);
    if (evidence && !evidence->trimmed().isEmpty()) {
        lines.append(QStringLiteral("Evidence: ") + *evidence);
    }
    if (record.linkedProgrammeActivity) {
        lines.append(QStringLiteral("Linked activity: ") + *record.linkedProgrammeActivity);
    }
    if (record.clientComment) {
        lines.append(QStringLiteral("Client response (") + record.clientStatus + QStringLiteral("): ") + *record.clientComment);
    }
    // Zero and negative day counts produce no line, here and for the agreed days below.
    if (record.delayDaysClaimed >= 1) {
        lines.append(QStringLiteral("Delay claimed: ") + QString::number(record.delayDaysClaimed) + QLatin1Char('d'));
    }
    if (record.delayDaysAgreed >= 1) {
        lines.append(QStringLiteral("Delay agreed: ") + QString::number(record.delayDaysAgreed) + QLatin1Char('d'));
    }
    if (!record.photoUrls.isEmpty()) {
        lines.append(QString::number(record.photoUrls.size()) + QStringLiteral(" photo(s)"));
    }
    if (const int files = rfiEvidenceCount(record); files > 0) {
        lines.append(QString::number(files) + QStringLiteral(" uploaded RFI evidence file(s)"));
    }
    return adjudicationJoin(lines);
}

// ---- programme and site record cells ------------------------------------------------------

QString adjudicationTaskSlip(const programme::ProgrammeTask& task) {
    // Slip needs both dates. It is counted from baseline end to current end, so a later finish is
    // positive: a baseline of 3 March and an end of 10 March gives 7, and an earlier finish gives
    // a negative number.
    if (!task.baselineEndDate || !task.endDate) {
        return QStringLiteral("-");
    }
    return adjudicationSignedDays(localDateOf(*task.baselineEndDate).daysTo(localDateOf(*task.endDate)));
}

// Finds when information was supplied. The latest fitting journal entry wins, even over a later
// clientRespondedAt; without one, the response time is used, then the closing time. The result is
// empty when none of them exists, which adjudicationDaysLate reads as not yet supplied.
std::optional<DateTime> adjudicationInformationSuppliedAt(const ProjectActionItem& record) {
    std::optional<DateTime> latest;
    for (const Json& entry : record.clientJournal) {
        if (!entry.is_object()) {
            continue;
        }
        const QString type = actions::journalEntryType(entry).toLower();
        if (type != QLatin1String("client") && type != QLatin1String("contractor")) {
            continue;
        }
        // An entry saying that a link was issued does not count as information supplied. Without
        // this skip, sending the link would end the late count.
        if (json::text(json::member(entry, "status")).value_or(QString()).toLower().contains(QLatin1String("link issued"))) {
            continue;
        }
        const auto time = adjudicationJournalDate(json::member(entry, "created_at"));
        // Compares times instead of taking the last entry, so the order of the journal does not
        // matter. An entry whose created_at gives no time is ignored.
        if (time && (!latest || *latest < *time)) {
            latest = time;
        }
    }
    if (latest) {
        return latest;
    }
    if (record.clientRespondedAt) {
        return record.clientRespondedAt;
    }
    return record.closedAt;
}

// Counts calendar days from the due date to the supply date, or to `today` if nothing was
// supplied. Due 1 May and supplied 4 May gives "3 d"; open and unsupplied on 6 May gives "5 d
// outstanding". Supply on or before the due date gives "0d". `closed` affects only the wording,
// not the count.
QString adjudicationDaysLate(const std::optional<DateTime>& due, bool closed, const std::optional<DateTime>& supplied,
                             const QDate& today) {
    if (!due) {
        return QStringLiteral("-");
    }
    const QDate end = supplied ? localDateOf(*supplied) : today;
    const qint64 days = localDateOf(*due).daysTo(end);
    if (days < 1) {
        return QStringLiteral("0d");
    }
    return QString::number(days) + (supplied || closed ? QStringLiteral(" d") : QStringLiteral(" d outstanding"));
}

namespace {
// Ignores case and outer spaces. A type outside the three known ones, "snag-meta" among them, is
// shown as "Review update", so a new journal type needs its own test here to get its own label.
QString journalKind(const Json& entry) {
    const QString type = lowerTrimmed(actions::journalEntryType(entry));
    if (type == QLatin1String("contractor")) {
        return QStringLiteral("Contractor update");
    }
    if (type == QLatin1String("client")) {
        return QStringLiteral("Client response");
    }
    if (type == QLatin1String("rfi-evidence")) {
        return QStringLiteral("Uploaded RFI evidence");
    }
    return QStringLiteral("Review update");
}
} // namespace

// Writes one block per journal entry, in stored order, with a heading line and then a line for
// each value that is not blank. Entries that are not JSON objects are skipped.
QString adjudicationJournalSummary(const ProjectActionItem& record) {
    QStringList blocks;
    for (const Json& entry : record.clientJournal) {
        if (!entry.is_object()) {
            continue;
        }
        QStringList lines;
        // The heading uses created_at and turns to uploaded_at only when the former is absent, so
        // entries dated under either key are handled.
        lines.append(adjudicationDateTime(adjudicationJournalDate(presentMember(entry, "created_at", "uploaded_at"))) +
                     QStringLiteral(" - ") + journalKind(entry));
        if (const QString status = jsonTrimmed(entry, "status"); !status.isEmpty()) {
            lines.append(QStringLiteral("Status: ") + status);
        }
        if (const QString by = jsonTrimmed(entry, "responder"); !by.isEmpty()) {
            lines.append(QStringLiteral("By: ") + by);
        }
        if (const QString comment = jsonTrimmed(entry, "comment"); !comment.isEmpty()) {
            lines.append(QStringLiteral("Comment: ") + comment);
        }
        const QString file = json::text(presentMember(entry, "file_name", "name")).value_or(QString()).trimmed();
        if (!file.isEmpty()) {
            const QString contentType = jsonTrimmed(entry, "content_type");
            lines.append(QStringLiteral("File: ") + file +
                         (contentType.isEmpty() ? QString() : QStringLiteral(" (") + contentType + QLatin1Char(')')));
        }
        blocks.append(lines.join(QLatin1Char('\n')));
    }
    // Uses the record's own response fields only when the journal holds no entries at all. This
    // keeps a response already in the journal from being printed twice. A journal whose entries
    // were all skipped does not lead here and ends as "-".
    if (record.clientJournal.isEmpty() && record.clientComment && !record.clientComment->trimmed().isEmpty()) {
        QStringList lines{adjudicationDateTime(record.clientRespondedAt) + QStringLiteral(" - Client response"),
                          QStringLiteral("Status: ") + record.clientStatus};
        if (record.clientResponder && !record.clientResponder->trimmed().isEmpty()) {
            lines.append(QStringLiteral("By: ") + record.clientResponder->trimmed());
        }
        lines.append(QStringLiteral("Comment: ") + record.clientComment->trimmed());
        blocks.append(lines.join(QLatin1Char('\n')));
    }
    return blocks.isEmpty() ? QStringLiteral("-") : blocks.join(QLatin1Char('\n'));
}

// An empty optional and an empty list mean different things: the first says that there is no
// snag-meta entry or that its completion_photos is not a list, the second that the list exists but
// holds no usable text. Callers can tell "not recorded" from "none".
std::optional<QStringList> adjudicationSnagCompletionPhotos(const ProjectActionItem& record) {
    const auto meta = actions::latestJournalEntryOfType(record.clientJournal, QStringLiteral("snag-meta"));
    if (!meta) {
        return std::nullopt;
    }
    const Json& photos = json::member(*meta, "completion_photos");
    if (!photos.is_array()) {
        return std::nullopt;
    }
    QStringList out;
    for (const Json& photo : photos) {
        const QString text = json::text(photo).value_or(QString());
        // Trimming serves only the blank test; the text itself is passed on exactly as stored.
        if (!text.trimmed().isEmpty()) {
            out.append(text);
        }
    }
    return out;
}

QString adjudicationSnagCompletionEvidence(const ProjectActionItem& record) {
    QList<std::optional<QString>> lines;
    if (!record.photoUrls.isEmpty()) {
        lines.append(QString::number(record.photoUrls.size()) + QStringLiteral(" original snag photo(s)"));
    }
    const auto completion = adjudicationSnagCompletionPhotos(record);
    // An absent photo list and an empty one are treated alike here: neither adds a line, so the
    // cell never shows "0 completion photo(s)".
    if (completion && !completion->isEmpty()) {
        lines.append(QString::number(completion->size()) + QStringLiteral(" completion photo(s)"));
    }
    if (record.closedAt) {
        lines.append(QStringLiteral("Closed: ") + adjudicationDateTime(record.closedAt));
    }
    return adjudicationJoin(lines);
}

QString adjudicationSnagCompletionPosition(const ProjectActionItem& record, const QDate& today) {
    const bool closed = record.isClosed();
    if (!record.dueAt) {
        return closed ? QStringLiteral("Completed - no target date recorded") : QStringLiteral("Open - no target date recorded");
    }
    const QDate due = localDateOf(*record.dueAt);
    if (closed) {
        // A closed record without a closing time is judged by its last update instead. Due 10 June
        // and closed 11 June gives "Completed 1 day late"; closing on the due date itself counts
        // as within target.
        const qint64 days = due.daysTo(localDateOf(record.closedAt.value_or(record.updatedAt)));
        if (days < 1) {
            return QStringLiteral("Completed within target date");
        }
        return QStringLiteral("Completed ") + QString::number(days) + plural(days) + QStringLiteral(" late");
    }
    const qint64 days = due.daysTo(today);
    // The due day still counts as in time. Due 10 June, the text changes on 11 June to
    // "Outstanding and overdue by 1 day".
    if (days < 1) {
        return QStringLiteral("Outstanding - still within target date");
    }
    return QStringLiteral("Outstanding and overdue by ") + QString::number(days) + plural(days);
}

QList<QPair<QString, QString>> projectParticularsRows(const projects::Project& project) {
    // Missing and blank text both become "Not recorded", so these rows never show an empty value.
    // The project name below does not pass through this and is printed as it stands.
    const auto recorded = [](const std::optional<QString>& text) {
        const QString trimmed = text ? text->trimmed() : QString();
        return trimmed.isEmpty() ? QStringLiteral("Not recorded") : trimmed;
    };
    return {
        {QStringLiteral("Project"), project.projectName},
        {QStringLiteral("Client"), recorded(project.clientName)},
        {QStringLiteral("Site"), recorded(project.siteAddress)},
        {QStringLiteral("Contract / PO reference"), recorded(project.purchaseOrderReference)},
        {QStringLiteral("Project manager"), projects::externalProjectTeamValue(project.projectManagerName)},
        {QStringLiteral("Quantity surveyor"), projects::externalProjectTeamValue(project.quantitySurveyorName)},
        {QStringLiteral("Site manager"), projects::externalProjectTeamValue(project.siteManagerName)},
        {QStringLiteral("Baseline handover"), adjudicationDate(project.proposedHandoverDate)},
        {QStringLiteral("Forecast handover"), adjudicationDate(project.forecastHandoverDate)},
    };
}

// ---- commercial, weather and issue cells --------------------------------------------------

QString adjudicationHandoverTypeLabel(projects::CompletionEvidenceType type) { return projects::completionEvidenceTypeLabel(type); }

// Part approval counts as approved. Both the outstanding text and the review count rely on this,
// so a part-approved variation reads "Approved after" and is not listed as requiring review.
bool isApprovedVariation(const variations::VariationLog& log) {
    return log.approvalStatus == variations::VariationApprovalStatus::approved ||
           log.approvalStatus == variations::VariationApprovalStatus::partApproved;
}

// Counts from submission to approval, or to handover when there is no approval date. Submitted 1
// March with handover 31 March and no approval gives "Outstanding 30d to handover". A handover
// date is required even when an approval date exists; without it the cell is "-".
QString adjudicationVariationOutstandingToHandover(const variations::VariationLog& log,
                                                   const std::optional<DateTime>& handoverDate) {
    if (!handoverDate || !log.submittedDate) {
        return QStringLiteral("-");
    }
    const DateTime until = log.approvalDate.value_or(*handoverDate);
    // The floor at zero covers an end date before submission: a variation submitted after handover
    // shows 0 days instead of a negative count.
    const qint64 days = std::max<qint64>(0, localDateOf(*log.submittedDate).daysTo(localDateOf(until)));
    if (isApprovedVariation(log)) {
        return QStringLiteral("Approved after ") + QString::number(days) + QLatin1Char('d');
    }
    return QStringLiteral("Outstanding ") + QString::number(days) + QStringLiteral("d to handover");
}

QString adjudicationMatchingVariationEvidence(const variations::VariationLog& log,
                                              const QList<AdjudicationVariationEvidence>& evidence) {
    QStringList keys;
    // A blank reference may put an empty key in this list. That cannot cause a match, because the
    // test below requires the evidence's own reference to be non-empty.
    for (const auto& key : {log.reference, log.sourceReference}) {
        if (key) {
            keys.append(lowerTrimmed(*key));
        }
    }
    const QString titleKey = lowerTrimmed(log.title);
    QStringList lines;
    for (const auto& record : evidence) {
        const QString reference = lowerTrimmed(record.reference);
        // Either the reference or the title is enough, both compared without regard to case or
        // outer spaces. An item that matches on both is still listed once, since the loop visits
        // it once. With no match the result is an empty string, not "-".
        const bool byReference = !reference.isEmpty() && keys.contains(reference);
        const bool byTitle = !titleKey.isEmpty() && titleKey == lowerTrimmed(record.variation);
        if (!byReference && !byTitle) {
            continue;
        }
        if (!record.breakdown.isEmpty()) {
            lines.append(QStringLiteral("Breakdown evidence: ") + record.breakdown);
        }
        if (!record.approval.isEmpty()) {
            lines.append(QStringLiteral("Approval evidence: ") + record.approval);
        }
        if (!record.other.isEmpty()) {
            lines.append(QStringLiteral("Supporting evidence: ") + record.other);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Whole totals are printed without decimals: 12.0 gives "12" and 2.5 gives "2.5". Infinity and
// not-a-number become "0".
QString adjudicationTimeTotal(double days) {
    if (!std::isfinite(days)) {
        return QStringLiteral("0");
    }
    // The size limit keeps the cast within the range of a 64-bit integer, beyond which the
    // conversion would be undefined.
    if (days == std::trunc(days) && std::fabs(days) < 1e15) {
        return QString::number(static_cast<qint64>(days));
    }
    // Fifteen significant digits hide binary rounding from summed fractions: 0.1 + 0.2 prints as
    // "0.3".
    return QString::number(days, 'g', 15);
}

QList<QPair<QString, QString>> variationSummaryRows(const variations::VariationFinancialSummary& summary) {
    return {
        {QStringLiteral("Starting contract sum"), adjudicationMoney(summary.startingContractSum)},
        {QStringLiteral("Submitted net total"), adjudicationMoney(summary.submittedNetTotal())},
        {QStringLiteral("Approved net total"), adjudicationMoney(summary.approvedNetTotal())},
        {QStringLiteral("Pending net total"), adjudicationMoney(summary.pendingNetTotal)},
        {QStringLiteral("Time adjustment claimed"), adjudicationTimeTotal(summary.eotClaimedTotal) + QStringLiteral(" days")},
        {QStringLiteral("Time adjustment agreed"), adjudicationTimeTotal(summary.eotApprovedTotal) + QStringLiteral(" days")},
        {QStringLiteral("Revised contract sum"), adjudicationMoney(summary.revisedContractSum)},
    };
}

// With both readings the cell is a range such as "4.0-11.5 C"; with only one, a "Min" or "Max"
// label says which it is.
QString adjudicationWeatherTemperature(const project_weather::ProjectWeatherDay& day) {
    const auto oneDecimal = [](double value) { return QString::number(value, 'f', 1); };
    if (!day.temperatureMinC && !day.temperatureMaxC) {
        return QStringLiteral("-");
    }
    if (!day.temperatureMinC) {
        return QStringLiteral("Max ") + oneDecimal(*day.temperatureMaxC) + QStringLiteral(" C");
    }
    if (!day.temperatureMaxC) {
        return QStringLiteral("Min ") + oneDecimal(*day.temperatureMinC) + QStringLiteral(" C");
    }
    return oneDecimal(*day.temperatureMinC) + QLatin1Char('-') + oneDecimal(*day.temperatureMaxC) + QStringLiteral(" C");
}

QString adjudicationWeatherWind(const project_weather::ProjectWeatherDay& day) {
    if (!day.windSpeedMph && !day.windGustMph) {
        return QStringLiteral("-");
    }
    // A missing reading becomes "-" within the pair, so a day with only a gust of 38 reads "- / 38
    // mph" and the gust stays in second place.
    const auto whole = [](const std::optional<double>& value) {
        return value ? QString::number(*value, 'f', 0) : QStringLiteral("-");
    };
    return whole(day.windSpeedMph) + QStringLiteral(" / ") + whole(day.windGustMph) + QStringLiteral(" mph");
}

// A measured zero prints as "0.0mm", so it can be told apart from a day with no reading, which
// prints as "-".
QString adjudicationWeatherRainfall(const project_weather::ProjectWeatherDay& day) {
    return day.rainfallMm ? QString::number(*day.rainfallMm, 'f', 1) + QStringLiteral("mm") : QStringLiteral("-");
}

// A non-working day gets its own label whatever its readings, in step with evidenceWeatherDaySets,
// which leaves such days out of its sets. For other days the same tests are used as for the sets,
// so a row's labels agree with the counts as long as both get the same thresholds. Several causes
// are listed together, as in "Rain, Wind".
QString adjudicationWeatherStatus(const project_weather::ProjectWeatherDay& day, bool nonWorking, const EvidenceWeatherThresholds& thresholds) {
    if (nonWorking) {
        return QStringLiteral("Non-working day");
    }
    QStringList labels;
    if (rainReached(day, thresholds.rainfallMm)) {
        labels.append(QStringLiteral("Rain"));
    }
    if (windReached(day, thresholds.windMph)) {
        labels.append(QStringLiteral("Wind"));
    }
    if (day.isColdWeatherThresholdReached(thresholds.coldC)) {
        labels.append(QStringLiteral("Cold/frost"));
    }
    return labels.isEmpty() ? QStringLiteral("Below thresholds") : labels.join(QStringLiteral(", "));
}

// The counts come ready-made from `groups`, so `thresholds` must be the ones the groups were built
// with; otherwise the limits printed would not belong to the counts beside them. The window row
// prints the project's dates, not the first and last stored day.
QList<QPair<QString, QString>> weatherRecordRows(const projects::Project& project, const EvidenceRecordGroups& groups,
                                                 const EvidenceWeatherThresholds& thresholds) {
    return {
        {QStringLiteral("Rainfall threshold"), QString::number(thresholds.rainfallMm, 'f', 1) + QStringLiteral("mm")},
        {QStringLiteral("Wind / peak gust threshold"), QString::number(thresholds.windMph, 'f', 0) + QStringLiteral("mph")},
        {QStringLiteral("Cold-weather threshold"), QString::number(thresholds.coldC, 'f', 0) + QStringLiteral(" C or below")},
        {QStringLiteral("Rainfall threshold days"), QString::number(groups.rainfallDays.size())},
        {QStringLiteral("Wind / gust threshold days"), QString::number(groups.windDays.size())},
        {QStringLiteral("Cold / frost threshold days"), QString::number(groups.coldDays.size())},
        {QStringLiteral("Total days highlighted red"), QString::number(groups.redDays.size())},
        {QStringLiteral("Evidence weather window"),
         adjudicationDate(project.projectStartDate) + QStringLiteral(" - ") + adjudicationDate(project.proposedHandoverDate)},
        {QStringLiteral("Stored weather records included"), QString::number(groups.weatherWindow.size())},
    };
}

// ---- groups and frame -----------------------------------------------------------------------

EvidenceRecordGroups buildEvidenceRecordGroups(const ProjectEvidenceReportInputs& inputs) {
    EvidenceRecordGroups groups;
    // Sorting before the split gives each record group the same order, earliest raised first, with
    // no further sorting.
    groups.records = sortedCopy(inputs.siteRecords, raisedEarlier);
    for (const auto& record : groups.records) {
        const bool earlyWarning = isEarlyWarningActionItem(record);
        const bool snag = isAdjudicationSnagItem(record);
        // These tests are separate, not an either-or chain, so one record can enter several
        // groups: an RFI tagged "early-warning" is in both rfis and potentialEvents. Group sizes
        // therefore need not add up to the number of records.
        if (record.category == QLatin1String("RFI")) {
            groups.rfis.append(record);
        }
        if (record.category == QLatin1String("Action")) {
            groups.actions.append(record);
        }
        if (lowerTrimmed(record.category) == QLatin1String("variation")) {
            groups.siteVariations.append(record);
        }
        if (snag) {
            groups.snags.append(record);
        }
        if (earlyWarning) {
            groups.potentialEvents.append(record);
        }
        if (!earlyWarning && !snag && record.category != QLatin1String("RFI") && record.category != QLatin1String("Action") &&
            record.category != QLatin1String("Variation")) {
            groups.otherRecords.append(record);
        }
    }
    static const DateTime visitFallback = DateTime::fromDate(QDate(1900, 1, 1));
    // A visit without a visit date is placed by its creation time. With neither, the 1900 date
    // puts it ahead of the dated visits.
    groups.siteVisits = sortedCopy(inputs.siteVisits, [](const auto& a, const auto& b) {
        return a.visitDate.value_or(a.createdAt.value_or(visitFallback)) < b.visitDate.value_or(b.createdAt.value_or(visitFallback));
    });
    static const DateTime taskFallback = DateTime::fromDate(QDate(2100, 1, 1));
    // Tasks go by section order, a missing one counting as 0, then by start date. The 2100 date
    // puts tasks without a start at the end of their section.
    groups.programmeTasks = sortedCopy(inputs.programmeTasks, [](const auto& a, const auto& b) {
        const int orderA = a.sectionOrder.value_or(0);
        const int orderB = b.sectionOrder.value_or(0);
        if (orderA != orderB) {
            return orderA < orderB;
        }
        return a.startDate.value_or(taskFallback) < b.startDate.value_or(taskFallback);
    });
    // The window has to be built before the sets, which pick their days from it; days outside the
    // project dates are thus never counted.
    groups.weatherWindow = projectEvidenceWeatherDays(inputs.project, inputs.weatherDays);
    auto sets = evidenceWeatherDaySets(groups.weatherWindow, inputs.thresholds, &inputs.workingCalendar);
    groups.redDays = std::move(sets.red);
    groups.rainfallDays = std::move(sets.rainfall);
    groups.windDays = std::move(sets.wind);
    groups.coldDays = std::move(sets.cold);
    groups.issuedDocuments = sortedCopy(inputs.issuedDocuments, [](const auto& a, const auto& b) { return a.generatedAt() < b.generatedAt(); });
    groups.currentIssueIds = issued_documents::currentReportRevisionEntryIds(groups.issuedDocuments);
    for (const auto& entry : groups.issuedDocuments) {
        groups.issuedById.insert(entry.id(), entry);
    }
    // Works from the inputs as given, not from the sorted records, so ties between parties follow
    // the input order.
    groups.delayDaysByParty = adjudicationDelayDaysByParty(inputs.siteRecords, inputs.delayLogs, inputs.programmeMovements);
    groups.photoTotal = evidencePhotoTotal(inputs.siteRecords, inputs.siteVisits);
    return groups;
}

QList<QPair<QString, QString>> evidenceMetricTiles(const ProjectEvidenceReportInputs& inputs, const EvidenceRecordGroups& groups) {
    const auto number = [](qsizetype n) { return QString::number(n); };
    return {
        {QStringLiteral("Programme activities"), number(groups.programmeTasks.size())},
        {QStringLiteral("RFIs"), number(groups.rfis.size())},
        {QStringLiteral("Actions"), number(groups.actions.size())},
        {QStringLiteral("Variations"), number(inputs.variationLogs.size() + groups.siteVariations.size())},
        {QStringLiteral("Potential records"), number(groups.otherRecords.size())},
        {QStringLiteral("Delay records"), number(inputs.delayLogs.size())},
        {QStringLiteral("Photo evidence"), number(groups.photoTotal)},
        {QStringLiteral("Site visits"), number(groups.siteVisits.size())},
        {QStringLiteral("Inclement weather"), number(groups.redDays.size()) + QStringLiteral(" / ") + number(groups.weatherWindow.size())},
        {QStringLiteral("Issued PDFs"), number(groups.issuedDocuments.size())},
    };
}

QStringList evidenceReviewPhrases(const ProjectEvidenceReportInputs& inputs, const EvidenceRecordGroups& groups, const QDate& today) {
    const auto countOf = [](const QList<ProjectActionItem>& records, auto test) {
        return std::count_if(records.begin(), records.end(), test);
    };
    // Taken over all records, not one group, so an RFI can count both as overdue and as open. The
    // phrases are separate findings and should not be added together.
    const qsizetype overdue = countOf(groups.records, [&today](const auto& r) { return r.isOverdue(today); });
    const qsizetype openRfis = countOf(groups.rfis, [](const auto& r) { return !r.isClosed(); });
    const qsizetype openActions = countOf(groups.actions, [](const auto& r) { return !r.isClosed(); });
    // A log with any status other than approved or part-approved counts as needing review. Site
    // records have no such status here, so for them being open decides.
    const qsizetype variationsForReview =
        std::count_if(inputs.variationLogs.begin(), inputs.variationLogs.end(), [](const auto& log) { return !isApprovedVariation(log); }) +
        countOf(groups.siteVariations, [](const auto& r) { return !r.isClosed(); });
    const qsizetype openDelays = std::count_if(inputs.delayLogs.begin(), inputs.delayLogs.end(),
                                               [](const auto& log) { return log.status == delay_logs::DelayStatus::Open; });
    QStringList phrases;
    // Zero counts are dropped, so an empty list means that nothing was found, and
    // evidenceReviewPositionText relies on that for its "No open exceptions" sentence. Each text
    // starts with a space because it follows the number directly.
    const auto add = [&phrases](qsizetype n, const char* text) {
        if (n > 0) {
            phrases.append(QString::number(n) + QLatin1String(text));
        }
    };
    add(overdue, " overdue project record(s)");
    add(openRfis, " open RFI(s)");
    add(openActions, " open action(s)");
    add(variationsForReview, " variation(s) requiring review");
    add(groups.potentialEvents.size(), " potential event record(s)");
    add(openDelays, " open delay record(s)");
    return phrases;
}

QString evidenceReviewPositionText(const QStringList& phrases) {
    return phrases.isEmpty() ? QStringLiteral("No open exceptions were identified in the selected records.")
                             : phrases.join(QStringLiteral(" | "));
}

// Only the slug of the project name varies, so two projects whose names reduce to the same slug
// get the same file name.
QString projectEvidenceReportFileName(const QString& projectName) {
    return actions::slug(projectName) + QStringLiteral("-project-evidence-report.pdf");
}

} // namespace corvane::reports
