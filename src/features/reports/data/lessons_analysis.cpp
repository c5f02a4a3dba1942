/*
 * Turns a project's records into the figures and advice of a lessons-learned report. The
 * LessonsAnalysis constructor does the sorting, grouping and linking once and keeps the results;
 * the counts, averages and recommendations are then derived from those lists on each call and rely
 * on their order. Diary coverage reads the analysis for its diaries and its generation time. The
 * labour comparison and the financial position are independent of it and work straight from the
 * labour model and the commercial statement text. Averages with nothing to average are returned as
 * no value, which callers must keep apart from zero.
 */
#include "features/reports/data/lessons_analysis.h"

#include "core/json/json.h"
#include "core/money/cvr_money.h"
#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/cvr/domain/cvr_record.h"
#include "features/labour/domain/labour_trade.h"
#include "features/projects/domain/project_field_readers.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace corvane::reports {

namespace {

using actions::ProjectActionItem;

// Upper bound of what calendarDays returns, which also keeps its 64-bit day count within an int.
constexpr int kLessonsMaximumDays = 99999;
constexpr int kLessonsThemeLimit = 8;
// Compared with the unrounded average and strictly: 7.0 days brings no slow-turnaround advice,
// while 7.2 does, although the text then prints 7.
constexpr double kLessonsSlowDays = 7.0;

// Sort key for rows without a date. In the newest-first sorts below it puts them after rows dated
// later than 1900.
DateTime lessonsEarliestDate() {
    return DateTime::fromDate(QDate(1900, 1, 1));
}

// Used for comparing categories, tags, sources and task names. Unlike lessonsKey it leaves inner
// white space alone, so "site  diary" with two spaces does not equal "site diary".
QString lessonsLower(const QString& text) {
    return text.trimmed().toLower();
}

// Trimmed, lower-cased, every run of white space one space.
QString lessonsKey(const QString& text) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return text.trimmed().toLower().replace(spaces, QStringLiteral(" "));
}

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int lessonsRound(double value) {
    return int(std::lround(value));
}

// Zero takes the plural. Callers pass endings as well as whole words, so "activit" is completed by
// "y is" or "ies are".
QString lessonsPlural(int count, const QString& one, const QString& many) {
    return count == 1 ? one : many;
}

// Sorted through pointers: a site record is large, and moving whole records costs more than the
// comparisons.
QList<ProjectActionItem> newestRaisedFirst(const std::vector<const ProjectActionItem*>& records) {
    // The pointers refer to records owned by the caller's list, which must stay unchanged until
    // the copies below are made. The stable sort keeps the input order of records raised at the
    // same moment.
    std::vector<const ProjectActionItem*> order = records;
    std::stable_sort(order.begin(), order.end(), [](const ProjectActionItem* a, const ProjectActionItem* b) {
        return a->raisedAt > b->raisedAt;
    });
    QList<ProjectActionItem> sorted;
    sorted.reserve(qsizetype(order.size()));
    for (const ProjectActionItem* record : order) {
        sorted << *record;
    }
    return sorted;
}

} // namespace

// There is no default case, so compilers that check switches can point out a new enumerator. Grey,
// and a value outside the enumeration, reach the return after the switch.
quint32 lessonsStatusColourArgb(LessonsStatusColour colour) {
    switch (colour) {
    case LessonsStatusColour::Green:
        return 0xFF22C55E;
    case LessonsStatusColour::Amber:
        return 0xFFF59E0B;
    case LessonsStatusColour::Red:
        return 0xFFEF4444;
    case LessonsStatusColour::Grey:
        break;
    }
    return 0xFF78909C;
}

// Counts changes of local date, not periods of 24 hours: 23:50 to 00:10 the next day is 1. An end
// before the start gives 0, so a record with reversed dates cannot pull an average below zero.
int calendarDays(const DateTime& from, const DateTime& to) {
    const qint64 days = from.toLocal().date().daysTo(to.toLocal().date());
    return int(std::clamp<qint64>(days, 0, kLessonsMaximumDays));
}

// Treats blank text like a missing value: " Client " gives "Client", while a string of spaces
// gives none.
std::optional<QString> textOrNone(const std::optional<QString>& value) {
    if (!value) {
        return std::nullopt;
    }
    const QString trimmed = value->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

int snagCompletionPhotoCount(const ProjectActionItem& record) {
    const Json* entry = nullptr;
    // The loop does not stop at a match, so the last snag-meta entry in the journal decides, even
    // when an earlier one lists more photos.
    for (const Json& candidate : record.clientJournal) {
        if (json::text(json::member(candidate, "type")) == QStringLiteral("snag-meta")) {
            entry = &candidate;
        }
    }
    if (!entry) {
        return 0;
    }
    const Json& photos = json::member(*entry, "completion_photos");
    if (photos.is_array()) {
        // For ["a.jpg", " ", null, 5] the count is 2: the blank string and the null are skipped,
        // and the number counts through its dumped text "5". Null needs its own case because its
        // dump is the non-empty word "null".
        int count = 0;
        for (const Json& photo : photos) {
            // A null member is no photo; other values count by their text.
            const QString text = photo.is_string() ? QString::fromStdString(photo.get<std::string>())
                                 : photo.is_null() ? QString()
                                                   : QString::fromStdString(photo.dump());
            if (!text.trimmed().isEmpty()) {
                ++count;
            }
        }
        return count;
    }
    // A single string stands for one photo unless it is blank. Values that are neither array nor
    // string fall through to 0.
    if (photos.is_string()) {
        return QString::fromStdString(photos.get<std::string>()).trimmed().isEmpty() ? 0 : 1;
    }
    return 0;
}

// Folds free-text names of a responsible party into a few shared labels so that different wordings
// are counted together. Text that matches no rule is returned trimmed, in its own letter case.
std::optional<QString> themeLabel(const std::optional<QString>& value) {
    const std::optional<QString> text = textOrNone(value);
    if (!text) {
        return std::nullopt;
    }
    const QString lower = text->toLower();
    const struct {
        const char* needle;
        const char* label;
    } rules[] = {
        {"tbc", "Unallocated"},        {"review", "Unallocated"},    {"client", "Client"},
        {"employer", "Client"},        {"design", "Design"},         {"contractor", "Contractor / site"},
        {"site", "Contractor / site"}, {"supplier", "Supply chain"}, {"subcontract", "Supply chain"},
    };
    // The first needle found anywhere in the text wins, so the order of the table matters: "Design
    // TBC" is "Unallocated" because "tbc" is tried before "design", and "Client design team" is
    // "Client".
    for (const auto& rule : rules) {
        if (lower.contains(QLatin1String(rule.needle))) {
            return QString::fromLatin1(rule.label);
        }
    }
    return text;
}

LessonsAnalysis::LessonsAnalysis(const QList<ProjectActionItem>& siteRecords, DateTime generatedAt,
                                 const QList<delay_logs::DelayLog>& delays,
                                 const QList<programme::ProgrammeMovement>& movements,
                                 const QList<programme::ProgrammeTask>& tasks,
                                 const QList<variations::VariationLog>& variations)
    : m_generatedAt(std::move(generatedAt)) {
    std::vector<const ProjectActionItem*> rfis;
    std::vector<const ProjectActionItem*> actionItems;
    std::vector<const ProjectActionItem*> snags;
    std::vector<const ProjectActionItem*> diaries;
    // The tests are independent, so one record can enter several lists: an action tagged
    // "snag-list" is counted among both the actions and the snags.
    for (const ProjectActionItem& record : siteRecords) {
        const QString category = lessonsLower(record.category);
        if (category == QStringLiteral("rfi")) {
            rfis.push_back(&record);
        }
        if (category == QStringLiteral("action")) {
            actionItems.push_back(&record);
        }
        const bool snagTag = std::any_of(record.tags.begin(), record.tags.end(), [](const QString& tag) {
            return lessonsLower(tag) == QStringLiteral("snag-list");
        });
        if (category == QStringLiteral("snag") || snagTag) {
            snags.push_back(&record);
        }
        if (category == QStringLiteral("daily site diary") ||
            lessonsLower(record.source) == QStringLiteral("daily site diary")) {
            diaries.push_back(&record);
        }
    }
    m_rfis = newestRaisedFirst(rfis);
    m_actions = newestRaisedFirst(actionItems);
    m_snags = newestRaisedFirst(snags);
    m_diaries = newestRaisedFirst(diaries);

    // Sorts the member copy. The theme count further down walks the parameter instead, in the
    // order it was given.
    m_delays = delays;
    const DateTime earliest = lessonsEarliestDate();
    std::stable_sort(m_delays.begin(), m_delays.end(), [&earliest](const auto& a, const auto& b) {
        return a.createdAt.value_or(earliest) > b.createdAt.value_or(earliest);
    });

    // Programme rows: movement labels gathered once per task name.
    QHash<QString, QStringList> movementLabels;
    // Tasks and movements are joined by trimmed, lower-cased name, so tasks that share a name each
    // show the labels of all movements recorded under it.
    for (const programme::ProgrammeMovement& movement : movements) {
        movementLabels[lessonsLower(movement.taskName)] << movement.movementLabel();
    }
    for (const programme::ProgrammeTask& task : tasks) {
        // Section rows are left out here and so take no part in the behind-plan list or the
        // average variance.
        if (task.taskType.toLower() == QStringLiteral("section")) {
            continue;
        }
        const QStringList labels = movementLabels.value(lessonsLower(task.taskName));
        // The planned figure is taken as of the generation time, not the current time, so the same
        // inputs and time give the same comparison.
        m_programmeRows << ProgrammeLessonRow{task, task.plannedProgressAsOf(m_generatedAt),
                                              task.progressPercentage,
                                              labels.isEmpty() ? QStringLiteral("No recorded date movement")
                                                               : labels.join(QStringLiteral("; "))};
    }
    // Furthest behind comes first: 40 actual against 60 planned is -20 and precedes 45 against 50
    // at -5. The recommendations name the first three rows and depend on this order.
    std::stable_sort(m_programmeRows.begin(), m_programmeRows.end(), [](const auto& a, const auto& b) {
        return a.actualPercent - a.plannedPercent < b.actualPercent - b.plannedPercent;
    });

    // Variation rows: each key map built once, keeping the first record of each key.
    QHash<QString, qsizetype> byReference;
    QHash<QString, qsizetype> byTitle;
    // QHash::insert replaces, so walking backwards leaves the first record of each key.
    for (qsizetype index = siteRecords.size() - 1; index >= 0; --index) {
        // The maps hold positions in siteRecords rather than pointers, because the linking below
        // compares positions to find the earliest record.
        byReference.insert(lessonsKey(siteRecords.at(index).displayReference()), index);
        byTitle.insert(lessonsKey(siteRecords.at(index).title), index);
    }
    for (const variations::VariationLog& variation : variations) {
        qsizetype linked = -1;
        // Keeps the lowest position over the three lookups. If the source reference finds record 7
        // and the title finds record 2, record 2 is linked; which kind of key matched makes no
        // difference.
        const auto consider = [&linked](const QHash<QString, qsizetype>& map, const QString& key) {
            const auto found = map.constFind(key);
            if (found != map.constEnd() && (linked < 0 || *found < linked)) {
                linked = *found;
            }
        };
        consider(byReference, lessonsKey(variation.sourceReference.value_or(QString())));
        consider(byReference, lessonsKey(variation.reference.value_or(QString())));
        consider(byTitle, lessonsKey(variation.title));
        VariationLessonRow row{variation, std::nullopt, std::nullopt, std::nullopt};
        if (linked >= 0) {
            row.raisedAt = siteRecords.at(linked).raisedAt;
        }
        // The moment the approval was received takes precedence; the approval date is the
        // fallback.
        const std::optional<DateTime> decision =
            variation.approvalReceivedAt ? variation.approvalReceivedAt : variation.approvalDate;
        // Each duration needs both of its dates and otherwise stays empty. A variation submitted
        // on the day it was raised gets 0, which does enter the average.
        if (row.raisedAt && variation.submittedDate) {
            row.submissionDays = calendarDays(*row.raisedAt, *variation.submittedDate);
        }
        if (variation.submittedDate && decision) {
            row.approvalDays = calendarDays(*variation.submittedDate, *decision);
        }
        m_variationRows << row;
    }
    // Newest submission first; variations not yet submitted use the earliest date and go to the
    // end.
    std::stable_sort(m_variationRows.begin(), m_variationRows.end(),
                     [&earliest](const auto& a, const auto& b) {
                         return a.variation.submittedDate.value_or(earliest) >
                                b.variation.submittedDate.value_or(earliest);
                     });

    // Themes: counted in first-seen order, so equal counts keep it.
    QList<ThemeCount> counts;
    // Maps each label to its position in counts. The positions hold while counts is only appended
    // to; the sort below invalidates them, so no counting may follow it.
    QHash<QString, qsizetype> countIndex;
    const auto count = [&](const std::optional<QString>& value) {
        const std::optional<QString> label = themeLabel(value);
        if (!label) {
            return;
        }
        const auto found = countIndex.constFind(*label);
        if (found == countIndex.constEnd()) {
            // The size before the append is the position the new entry is about to take.
            countIndex.insert(*label, counts.size());
            counts << ThemeCount{*label, 1};
        } else {
            ++counts[*found].count;
        }
    };
    for (const ProjectActionItem& record : siteRecords) {
        count(record.riskAllocation);
    }
    for (const delay_logs::DelayLog& delay : delays) {
        count(delay.responsibleParty);
    }
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    // With fewer than eight themes, mid returns them all.
    m_themes = counts.mid(0, kLessonsThemeLimit);
}

// Records without a closing date are skipped, not counted as zero. Closing times of 2 and 5 days
// average 3.5, and a list with none closed gives no value.
std::optional<double> LessonsAnalysis::averageClosed(const QList<ProjectActionItem>& records) {
    std::vector<int> days;
    for (const ProjectActionItem& record : records) {
        if (record.closedAt) {
            days.push_back(calendarDays(record.raisedAt, *record.closedAt));
        }
    }
    return average(days);
}

// No values give no result, which also avoids dividing by zero. Summing in double keeps the
// fraction that integer division would drop.
std::optional<double> LessonsAnalysis::average(const std::vector<int>& values) {
    if (values.empty()) {
        return std::nullopt;
    }
    double sum = 0;
    for (int value : values) {
        sum += value;
    }
    return sum / double(values.size());
}

// Keeps the furthest-behind-first order set by the constructor. A task exactly on its planned
// percentage is not behind.
QList<ProgrammeLessonRow> LessonsAnalysis::behindTasks() const {
    QList<ProgrammeLessonRow> behind;
    for (const ProgrammeLessonRow& row : m_programmeRows) {
        if (row.actualPercent < row.plannedPercent) {
            behind << row;
        }
    }
    return behind;
}

// Negative means behind plan. Rounding happens once, after the mean: variances of -20 and 5
// average -7.5 and give -8. Without programme rows the result is 0, the same as being on plan.
int LessonsAnalysis::averageProgrammeVariance() const {
    if (m_programmeRows.isEmpty()) {
        return 0;
    }
    double sum = 0;
    for (const ProgrammeLessonRow& row : m_programmeRows) {
        sum += row.actualPercent - row.plannedPercent;
    }
    return lessonsRound(sum / double(m_programmeRows.size()));
}

namespace {

int lessonsOpen(const QList<ProjectActionItem>& records) {
    return int(std::count_if(records.begin(), records.end(), [](const auto& r) { return !r.isClosed(); }));
}

int lessonsOverdue(const QList<ProjectActionItem>& records) {
    return int(std::count_if(records.begin(), records.end(), [](const auto& r) { return r.isOverdue(); }));
}

} // namespace

int LessonsAnalysis::openRfis() const {
    return lessonsOpen(m_rfis);
}
int LessonsAnalysis::overdueRfis() const {
    return lessonsOverdue(m_rfis);
}
std::optional<double> LessonsAnalysis::averageRfiCloseDays() const {
    return averageClosed(m_rfis);
}
int LessonsAnalysis::openActions() const {
    return lessonsOpen(m_actions);
}
std::optional<double> LessonsAnalysis::averageActionCloseDays() const {
    return averageClosed(m_actions);
}
int LessonsAnalysis::openSnags() const {
    return lessonsOpen(m_snags);
}
int LessonsAnalysis::overdueSnags() const {
    return lessonsOverdue(m_snags);
}
std::optional<double> LessonsAnalysis::averageSnagCloseDays() const {
    return averageClosed(m_snags);
}
// Counts snags, open or closed, that have at least one completion photo, not the photos
// themselves.
int LessonsAnalysis::snagsWithCompletionEvidence() const {
    return int(std::count_if(m_snags.begin(), m_snags.end(),
                             [](const auto& snag) { return snagCompletionPhotoCount(snag) > 0; }));
}
int LessonsAnalysis::openDelays() const {
    return int(std::count_if(m_delays.begin(), m_delays.end(), [](const auto& delay) {
        return delay.status == delay_logs::DelayStatus::Open;
    }));
}
// A part-approved variation still has something undecided and counts as pending.
int LessonsAnalysis::pendingVariations() const {
    return int(std::count_if(m_variationRows.begin(), m_variationRows.end(), [](const auto& row) {
        return row.variation.approvalStatus == variations::VariationApprovalStatus::pending ||
               row.variation.approvalStatus == variations::VariationApprovalStatus::partApproved;
    }));
}
// Rows without a duration are left out: 3 days, none and 9 days average 6, not 4.
std::optional<double> LessonsAnalysis::averageVariationSubmissionDays() const {
    std::vector<int> days;
    for (const VariationLessonRow& row : m_variationRows) {
        if (row.submissionDays) {
            days.push_back(*row.submissionDays);
        }
    }
    return average(days);
}
std::optional<double> LessonsAnalysis::averageVariationApprovalDays() const {
    std::vector<int> days;
    for (const VariationLessonRow& row : m_variationRows) {
        if (row.approvalDays) {
            days.push_back(*row.approvalDays);
        }
    }
    return average(days);
}

// Builds the advice in a fixed order. The programme and variation-cost steps each add a text
// whichever branch they take, so the list holds at least two; the later steps add theirs when
// their condition is met.
QStringList LessonsAnalysis::recommendations() const {
    QStringList texts;
    const QList<ProgrammeLessonRow> behind = behindTasks();
    if (!behind.isEmpty()) {
        QStringList names;
        // Names at most three tasks, while the count in the text covers every task that is behind.
        for (qsizetype index = 0; index < std::min<qsizetype>(3, behind.size()); ++index) {
            names << behind.at(index).task.taskName;
        }
        const int count = int(behind.size());
        texts << QString::number(count) + QStringLiteral(" programme activit") +
                     lessonsPlural(count, QStringLiteral("y is"), QStringLiteral("ies are")) +
                     QStringLiteral(
                         " behind the planned position. Use a weekly constraint and recovery review, "
                         "starting with: ") +
                     names.join(QStringLiteral(", ")) + QStringLiteral(".");
    } else {
        texts << QStringLiteral(
            "No recorded programme activities are behind the planned position. Retain the current "
            "short-term planning and progress evidence process.");
    }

    const std::optional<double> submission = averageVariationSubmissionDays();
    // The other branch also serves when no variation has both dates, so its wording states no
    // average.
    if (submission && *submission > kLessonsSlowDays) {
        texts << QStringLiteral("Variation costs took an average of ") +
                     QString::number(lessonsRound(*submission)) +
                     QStringLiteral(
                         " calendar days from initial record to submission. Set a cost owner and a "
                         "five-working-day target for initial substantiation.");
    } else {
        texts << QStringLiteral(
            "Keep each variation linked from the initial site record through cost submission and "
            "client decision so the full turnaround remains visible.");
    }

    const std::optional<double> approval = averageVariationApprovalDays();
    if (approval && *approval > kLessonsSlowDays) {
        texts << QStringLiteral("Client variation decisions averaged ") +
                     QString::number(lessonsRound(*approval)) +
                     QStringLiteral(
                         " calendar days. Agree response dates at submission and review undecided items at "
                         "every progress meeting.");
    }

    const std::optional<double> rfiDays = averageRfiCloseDays();
    // The open-RFI text is an alternative, not an addition: it is considered when the average is
    // missing or not above the limit.
    if (rfiDays && *rfiDays > kLessonsSlowDays) {
        texts << QStringLiteral("RFIs averaged ") + QString::number(lessonsRound(*rfiDays)) +
                     QStringLiteral(
                         " calendar days to close. Confirm the decision-maker, information required and due "
                         "date when each RFI is raised.");
    } else if (const int open = openRfis(); open > 0) {
        texts << QString::number(open) + QStringLiteral(" RFI") +
                     lessonsPlural(open, QStringLiteral(" remains"), QStringLiteral("s remain")) +
                     QStringLiteral(
                         " open. Keep a single named owner and escalate any item that passes its due date.");
    }

    if (const int open = openDelays(); open > 0) {
        texts << QString::number(open) + QStringLiteral(" delay record") +
                     lessonsPlural(open, QStringLiteral(" remains"), QStringLiteral("s remain")) +
                     QStringLiteral(
                         " open. Record the mitigation owner, target resolution date and resulting programme "
                         "movement before closure.");
    }

    if (!m_snags.isEmpty()) {
        const int open = openSnags();
        const int total = int(m_snags.size());
        if (open == 0) {
            // If no closed snag carries a closing date there is no average, and this step adds
            // nothing.
            if (const std::optional<double> days = averageSnagCloseDays()) {
                const int rounded = lessonsRound(*days);
                texts << QStringLiteral("All ") + QString::number(total) +
                             QStringLiteral(" snags were closed in an average of ") +
                             QString::number(rounded) + QStringLiteral(" calendar day") +
                             lessonsPlural(rounded, QString(), QStringLiteral("s")) +
                             QStringLiteral(
                                 ". Retain the same ownership and evidence process on future projects.");
            }
        } else {
            // The noun follows the total and the verb follows the open count, as in "1 of 5 snags
            // remains open".
            texts << QString::number(open) + QStringLiteral(" of ") + QString::number(total) +
                         QStringLiteral(" snag") + lessonsPlural(total, QString(), QStringLiteral("s")) +
                         QStringLiteral(" ") +
                         lessonsPlural(open, QStringLiteral("remains"), QStringLiteral("remain")) +
                         QStringLiteral(
                             " open. Confirm owners, due dates and completion evidence before requesting "
                             "client sign-off.");
        }
    }
    return texts;
}

// Compares the number of distinct days with a site diary against the weekdays elapsed since the
// project started. Grey marks the two cases in which no percentage can be formed.
DiaryCoverage diaryCoverage(const projects::Project& project, const LessonsAnalysis& analysis) {
    if (!project.projectStartDate) {
        return {QStringLiteral("Start date not set"), LessonsStatusColour::Grey};
    }
    const DateTime& generatedAt = analysis.generatedAt();
    std::optional<DateTime> end =
        project.forecastHandoverDate ? project.forecastHandoverDate : project.proposedHandoverDate;
    // The period stops at the generation time when the handover date is missing or still ahead, so
    // future days are not counted as lacking a diary.
    if (!end || *end > generatedAt) {
        end = generatedAt;
    }
    const QDate first = project.projectStartDate->toLocal().date();
    const QDate last = end->toLocal().date();
    int weekdays = 0;
    // A start date after the end leaves the count at 0, which the check below turns into its own
    // text and which must not reach the division.
    if (last >= first) {
        const qint64 span = first.daysTo(last) + 1;
        // Whole weeks hold five weekdays each; only the remainder is walked.
        weekdays = int(span / 7) * 5;
        // Monday to the Tuesday of the following week spans 9 days: one whole week gives 5, then
        // the walk starts on the second Monday and adds 2, making 7. Qt numbers Monday 1 and
        // Sunday 7, so up to 5 is a weekday.
        for (QDate day = first.addDays(span / 7 * 7); day <= last; day = day.addDays(1)) {
            if (day.dayOfWeek() <= 5) {
                ++weekdays;
            }
        }
    }
    if (weekdays == 0) {
        return {QStringLiteral("No elapsed weekdays"), LessonsStatusColour::Grey};
    }
    // A set, so several diaries raised on one local date count as one day.
    QSet<QDate> dates;
    for (const ProjectActionItem& diary : analysis.diaries()) {
        const QDate date = diary.raisedAt.toLocal().date();
        if (date >= first && date <= last) {
            dates.insert(date);
        }
    }
    // The colour is chosen from the rounded figure: 43 of 48 is 89.58, rounds to 90 and is green,
    // while 17 of 19 is 89.47, rounds to 89 and is amber.
    const int percent = lessonsRound(double(dates.size()) / weekdays * 100);
    const LessonsStatusColour colour = percent >= 90   ? LessonsStatusColour::Green
                                       : percent >= 70 ? LessonsStatusColour::Amber
                                                       : LessonsStatusColour::Red;
    return {QStringLiteral("%1 / %2 days (%3%)").arg(dates.size()).arg(weekdays).arg(percent), colour};
}

// Sets planned against actual labour for each trade. Roles and actual entries are added into
// shared rows, found through the normalised trade name.
std::vector<LessonsLabourComparison> lessonsLabourComparison(const labour::ProjectLabourModel& model) {
    std::vector<LessonsLabourComparison> rows;
    // Holds positions, not pointers, because push_back may move the rows. For the same reason a
    // reference returned by the accumulator is good only until its next call.
    QHash<QString, size_t> byTrade;
    const auto accumulator = [&](const QString& given) -> LessonsLabourComparison& {
        // Blank names are gathered under one label. The first spelling met for a trade becomes the
        // row's label; later spellings with the same normalised key add to that row.
        const QString label = given.trimmed().isEmpty() ? QStringLiteral("Other labour") : given.trimmed();
        const QString key = labour::normaliseLabourTrade(label);
        const auto found = byTrade.constFind(key);
        if (found != byTrade.constEnd()) {
            return rows[*found];
        }
        byTrade.insert(key, rows.size());
        rows.push_back(LessonsLabourComparison{label});
        return rows.back();
    };
    // Each amount passes through cvrPence before it is added, so a total is the sum of its lines
    // in pence, not one conversion of a grand total.
    const auto pounds = [](double amount) {
        return double(cvr::cvrPence(amount)) / 100;
    };

    QHash<QString, const labour::LabourRolePlan*> rolesById;
    for (const labour::LabourRolePlan& role : model.roles) {
        // The first role with a given id is the one that actual entries find, but a later role
        // with the same id still adds its planned figures. The pointers stay valid because the
        // model is not changed here.
        if (!rolesById.contains(role.id)) {
            rolesById.insert(role.id, &role);
        }
        LessonsLabourComparison& row = accumulator(role.name);
        const int days = role.totalOperativeDays();
        row.originalDays += days;
        // A role without costings is taken at 8 hours a day and adds no cost: 10 days give 80
        // hours.
        if (role.costings.empty()) {
            row.originalHours += double(days) * 8;
            continue;
        }
        // Hours and cost are added for each statement's costing, while the days above were added
        // once for the whole role.
        for (const auto& [statementId, costing] : role.costings) {
            row.originalHours += double(role.commercialOperativeDays(statementId)) * costing.hoursPerDay;
            row.originalCost += pounds(role.totalHours(statementId) * costing.hourlyRate);
        }
    }
    for (const labour::LabourActualEntry& entry : model.actualEntries) {
        // An entry linked to a known role is booked under that role's name, so that it meets its
        // plan; otherwise its own trade name decides the row.
        const labour::LabourRolePlan* role =
            entry.sourceRoleId ? rolesById.value(*entry.sourceRoleId, nullptr) : nullptr;
        LessonsLabourComparison& row = accumulator(role ? role->name : entry.tradeName);
        // Hours become days by the costing of the entry's own statement, with 8 as the fallback:
        // 20 hours are 2 days at 10 hours a day and 2.5 at 8.
        double hoursPerDay = 8;
        if (role) {
            const auto costing = role->costings.find(entry.statementId);
            if (costing != role->costings.end()) {
                hoursPerDay = costing->second.hoursPerDay;
            }
        }
        // A day length of zero or less cannot be divided by, so such an entry adds hours and cost
        // but no days.
        if (hoursPerDay > 0) {
            row.actualDays += entry.hours / hoursPerDay;
        }
        row.actualHours += entry.hours;
        row.costsToDate += pounds(entry.hours * entry.hourlyRate);
    }
    // Drops trades with nothing planned, worked or spent. Removal shifts the rows, so the
    // positions in byTrade no longer hold and the accumulator must not be used after this.
    std::erase_if(rows, [](const LessonsLabourComparison& row) {
        return row.originalDays == 0 && row.originalHours == 0 && row.actualHours == 0 &&
               row.originalCost == 0 && row.costsToDate == 0;
    });
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.labourType < b.labourType; });
    return rows;
}

// Returns a position only when the text is a JSON object with at least one selected record and
// everything in it can be read; otherwise there is no value, never a partly filled one.
std::optional<LessonsFinancialPosition>
lessonsFinancialPosition(const projects::Project& project, const std::optional<QString>& statementText) {
    if (!statementText || statementText->trimmed().isEmpty()) {
        return std::nullopt;
    }
    const Json document = json::tryParse(statementText->toUtf8());
    if (document.is_discarded() || !document.is_object()) {
        return std::nullopt;
    }
    try {
        const std::vector<Json> picked = commercial::selectedAuthoritativeCvrRecords(document);
        if (picked.empty()) {
            return std::nullopt;
        }
        // Summed as whole pence, so adding many records brings in no floating-point error; the
        // division by 100 happens once for each total.
        qint64 originalBudget = 0;
        qint64 currentBudget = 0;
        qint64 costToDate = 0;
        qint64 accruals = 0;
        qint64 forecastFinalCost = 0;
        for (const Json& map : picked) {
            const cvr::CvrRecord record = cvr::CvrRecord::fromJson(map);
            originalBudget += record.originalBudgetPence();
            currentBudget += record.revisedBudgetPence();
            costToDate += record.actualCostPence();
            accruals += record.accruedCostPence();
            forecastFinalCost += record.forecastFinalCostPence();
        }
        // The contract side comes from this summary and the cost side from the records summed
        // above, both read from the same document.
        const commercial::CommercialStatementSummary summary =
            commercial::CommercialStatementSummary::fromProjectAndJson(project, document);
        LessonsFinancialPosition position;
        position.originalContractValue = summary.contractSum.toDouble();
        // Approved movement is included in the current value; pending movement is reported
        // separately and so stays out of the profit below.
        position.currentContractValue = (summary.contractSum + summary.approvedMovement).toDouble();
        position.pendingClientValue = summary.pendingMovement.toDouble();
        position.originalBudget = double(originalBudget) / 100;
        position.currentBudget = double(currentBudget) / 100;
        position.costToDate = double(costToDate) / 100;
        position.accruals = double(accruals) / 100;
        position.forecastFinalCost = double(forecastFinalCost) / 100;
        // Positive when the forecast is under budget: a budget of 10,000 against a forecast of
        // 10,500 gives -500. With a current contract value of 12,000 the profit is then 1,500 and
        // the margin 12.5 per cent.
        position.forecastVariance = double(currentBudget - forecastFinalCost) / 100;
        position.forecastProfit = position.currentContractValue - position.forecastFinalCost;
        // A contract value of zero gives a margin of 0 instead of a division by zero.
        position.forecastMarginPercent = position.currentContractValue == 0
                                             ? 0
                                             : position.forecastProfit / position.currentContractValue * 100;
        // Keeps a project figure that was not entered apart from one entered as 0.
        const auto number = [](const std::optional<projects::ProjectNumber>& value) -> std::optional<double> {
            return value ? std::optional(projects::numberValue(*value)) : std::nullopt;
        };
        position.currentValuation = number(project.currentValuation);
        position.retentionPercent = number(project.retentionPercentage);
        position.certifiedPercent = number(project.certifiedPercentage);
        return position;
    } catch (const std::exception&) {
        // An exception while reading or summing a record discards the totals gathered so far.
        return std::nullopt;
    }
}

} // namespace corvane::reports
