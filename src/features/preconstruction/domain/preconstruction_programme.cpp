/*
 * Turns stored tenders into the rows of a weekly programme and gives estimators their colours.
 * buildPreconstructionProgrammeRows filters the tenders, decodes the workflow map first because
 * the manager, duration and scope may come from it, then sorts by return. Week counting relies on
 * startDate and isActiveDuringWeek of the finished rows. Colours are assigned over all names at
 * once, and estimatorColourFor then looks up one name by the same estimatorKey.
 */
#include "features/preconstruction/domain/preconstruction_programme.h"

#include "core/time/date_time.h"

#include <QLocale>
#include <QSet>
#include <QTime>

#include <algorithm>

namespace corvane::preconstruction {

namespace {

// Upper limit for both manual and computed durations.
constexpr int kMaxProgrammeWeeks = 26;

const QString kDurationKey = QStringLiteral("preconstruction_programme_duration_weeks");
const QString kScopeKey = QStringLiteral("preconstruction_programme_scope");
const QString kManagerIdKey = QStringLiteral("preconstruction_account_manager_member_id");
const QString kManagerNameKey = QStringLiteral("preconstruction_account_manager_name");
const QString kAccountManagerNote = QStringLiteral("Pre-construction role: Account Manager");

std::optional<QString> programmeColumnText(const Json& row, std::string_view column) {
    return json::text(json::member(row, column));
}

// A zoned time is UTC shown locally; one without a zone is local already.
std::optional<QDateTime> programmeLocalTime(const Json& value) {
    const std::optional<QString> text = json::text(value);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<DateTime> parsed = DateTime::parse(text->trimmed());
    if (!parsed || !parsed->isValid()) {
        return std::nullopt;
    }
    return parsed->toLocal().toQDateTime();
}

std::optional<QString> trimmedOrNone(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

std::optional<int> manualDuration(const QMap<QString, QString>& workflow) {
    const auto found = workflow.constFind(kDurationKey);
    if (found == workflow.cend()) {
        return std::nullopt;
    }
    bool ok = false;
    const int weeks = found.value().trimmed().toInt(&ok, 10);
    // toInt wants the whole text to be a number, so "6" is a manual duration while "6 weeks" or an
    // empty text is not, and the duration is then computed from the dates.
    return ok ? std::optional<int>(weeks) : std::nullopt;
}

} // namespace

QDateTime PreconstructionProgrammeRow::startDate() const {
    if (!hasManualDuration) {
        return receivedAt.date().startOfDay();
    }
    // Counting back in calendar days keeps the clock time over a change to summer time. A return
    // on 20 June at 14:30 with 3 weeks starts on 30 May at 14:30. The cast to qint64 comes before
    // the negation and the multiplication.
    const QDate day = tenderReturnAt.date().addDays(-qint64(durationWeeks) * 7);
    return QDateTime(day, QTime(tenderReturnAt.time().hour(), tenderReturnAt.time().minute()));
}

bool PreconstructionProgrammeRow::isActiveDuringWeek(const QDateTime& weekStart) const {
    const QDateTime first = weekStart.date().startOfDay();
    // Day six is a Sunday only if weekStart is a Monday, as preconstructionWeekStart delivers.
    const QDateTime sunday = weekStart.date().addDays(6).startOfDay();
    // Two negated "entirely outside" tests, so both edges count: a return at Monday 00:00 and a
    // start at Sunday 00:00 are each active. A bar starting later on that Sunday first counts in
    // the next week.
    return !(tenderReturnAt < first) && !(startDate() > sunday);
}

QList<PreconstructionProgrammeRow> buildPreconstructionProgrammeRows(
    const Json& tenderRows, const QList<permissions::WorkspaceMember>& members,
    const QList<permissions::ProjectAssignment>& assignments) {
    QMap<QString, QString> memberNames;
    for (const permissions::WorkspaceMember& member : members) {
        memberNames.insert(member.id, member.displayName());
    }
    // Newest first, so the last one written, the oldest, stands.
    QMap<QString, QString> projectManagers;
    for (const permissions::ProjectAssignment& assignment : assignments) {
        if (!assignment.isLive() || !assignment.memberId || !assignment.notes) {
            continue;
        }
        // The note may stand anywhere in the assignment's notes, but the member must be among
        // those passed in, as the name comes from there.
        if (assignment.notes->contains(kAccountManagerNote) && memberNames.contains(*assignment.memberId)) {
            projectManagers.insert(assignment.projectId, memberNames.value(*assignment.memberId));
        }
    }

    static const QSet<QString> closed = {QStringLiteral("submitted"), QStringLiteral("tender_submitted"),
                                         QStringLiteral("lost"), QStringLiteral("withdrawn"), QStringLiteral("won")};
    QList<PreconstructionProgrammeRow> rows;
    if (!tenderRows.is_array()) {
        return rows;
    }
    for (const Json& tender : tenderRows) {
        const QString status = programmeColumnText(tender, "status").value_or(QStringLiteral("received"));
        // Case and outer spaces are ignored for this test alone; the label further down gets the
        // status as stored.
        if (closed.contains(status.trimmed().toLower())) {
            continue;
        }
        const std::optional<QDateTime> returnAt = programmeLocalTime(json::member(tender, "tender_return_at"));
        // The return anchors the bar and the sort order, so a tender without one can't become a
        // row.
        if (!returnAt) {
            continue;
        }
        PreconstructionProgrammeRow row;
        row.id = programmeColumnText(tender, "id").value_or(QString());
        row.tenderReturnAt = *returnAt;
        row.workflow = programmeWorkflowMap(json::member(tender, "workflow_exceptions"));

        // The presence of the id key decides, not its content. A known member gives the current
        // display name, and an unknown id falls back to the saved name. With the id key present
        // the project's manager is never consulted, even if no name is found, so the row may stay
        // without one.
        if (row.workflow.contains(kManagerIdKey)) {
            const QString memberId = row.workflow.value(kManagerIdKey);
            if (memberNames.contains(memberId)) {
                row.accountManager = memberNames.value(memberId);
            } else if (row.workflow.contains(kManagerNameKey)) {
                row.accountManager = row.workflow.value(kManagerNameKey);
            }
        } else if (row.workflow.contains(kManagerNameKey)) {
            // No id was stored, so the saved name is taken as it is, ahead of the project's
            // assignment.
            row.accountManager = row.workflow.value(kManagerNameKey);
        } else if (const std::optional<QString> project = programmeColumnText(tender, "planning_project_id");
                   project && projectManagers.contains(*project)) {
            row.accountManager = projectManagers.value(*project);
        }

        // Received falls back to created, then to the return itself, which makes the span zero
        // days and the bar one week.
        row.receivedAt = programmeLocalTime(json::member(tender, "received_at"))
                             .value_or(programmeLocalTime(json::member(tender, "created_at")).value_or(*returnAt));

        if (const std::optional<int> manual = manualDuration(row.workflow)) {
            row.durationWeeks = *manual;
            row.hasManualDuration = true;
        } else {
            const qint64 days = row.receivedAt.date().daysTo(row.tenderReturnAt.date());
            // Adding 6 before dividing rounds up to whole weeks: 7 days give 13 / 7 = 1, 8 days
            // give 14 / 7 = 2. A receipt on or after the return day gives 1. The limit is applied
            // in 64 bits, before the narrowing to int.
            row.durationWeeks = days <= 0 ? 1 : int(std::min<qint64>((days + 6) / 7, kMaxProgrammeWeeks));
        }
        // Matters for manual durations, which arrive unchecked: 0 becomes 1 and 40 becomes 26.
        // startDate multiplies this value, so it must be in range.
        row.durationWeeks = std::clamp(row.durationWeeks, 1, kMaxProgrammeWeeks);

        row.tenderName = trimmedOrNone(programmeColumnText(tender, "tender_name")).value_or(QStringLiteral("Untitled tender"));
        if (const QString scope = row.workflow.value(kScopeKey); !scope.trimmed().isEmpty()) {
            // A saved scope keeps its outer spaces, since trimming serves the blank test only; the
            // workstream fallback is trimmed.
            row.scopeSummary = scope;
        } else {
            row.scopeSummary = trimmedOrNone(programmeColumnText(tender, "workstream"))
                                   .value_or(QStringLiteral("Scope summary to be confirmed"));
        }
        row.tenderValue = json::decimal(json::member(tender, "tender_value")).value_or(0.0);
        row.statusLabel = programmeStatusLabel(status);
        row.leadEstimator = trimmedOrNone(programmeColumnText(tender, "lead_estimator_name"));
        row.proposedStartDate = programmeDate(json::member(tender, "proposed_start_date"));
        row.proposedHandoverDate = programmeDate(json::member(tender, "proposed_handover_date"));
        rows.append(std::move(row));
    }
    // A stable sort leaves tenders with the same return in the order in which they came.
    std::stable_sort(rows.begin(), rows.end(), [](const PreconstructionProgrammeRow& a, const PreconstructionProgrammeRow& b) {
        return a.tenderReturnAt < b.tenderReturnAt;
    });
    return rows;
}

QDateTime preconstructionWeekStart(const QDateTime& time) {
    const QDate day = time.date();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday moves back 2 days, a Sunday
    // 6 and a Monday none.
    return day.addDays(1 - day.dayOfWeek()).startOfDay();
}

const QList<quint32>& estimatorPalette() {
    // estimatorColourFor hashes with a count of 9, the length of this list; the two must change
    // together.
    static const QList<quint32> palette = {0xFF667085, 0xFF6C63FF, 0xFF0E9384, 0xFFD92D20, 0xFFDC6803,
                                           0xFF1570EF, 0xFF7A5AF8, 0xFFDD2590, 0xFF039855};
    return palette;
}

QString estimatorKey(const QString& name) { return name.trimmed().toLower(); }

int estimatorColourIndex(const std::optional<QString>& name, int count) {
    // Index 0 is kept for "no estimator". A count below 2 leaves no other colour, and count - 1
    // would be an unusable divisor below.
    if (count < 2 || !name || name->trimmed().isEmpty()) {
        return 0;
    }
    quint32 h = 0;
    for (const QChar unit : estimatorKey(*name)) {
        // Unsigned arithmetic wraps without undefined behaviour, and the mask keeps 31 bits. For
        // "Al" the key is "al": 97, then 97 * 31 + 108 = 3115; with a count of 9, 3115 % 8 = 3, so
        // the index is 4.
        h = (h * 31u + unit.unicode()) & 0x7FFFFFFFu;
    }
    return int(h % quint32(count - 1)) + 1;
}

QMap<QString, int> estimatorColourAssignments(const QList<std::optional<QString>>& names, int count) {
    QMap<QString, int> assignments;
    if (count <= 1) {
        return assignments;
    }
    QStringList keys;
    for (const std::optional<QString>& name : names) {
        if (name) {
            const QString key = estimatorKey(*name);
            // Spellings that differ in case or outer spaces share one key and must take up only
            // one colour.
            if (!key.isEmpty() && !keys.contains(key)) {
                keys.append(key);
            }
        }
    }
    // Collisions are settled by who comes first, so sorting makes the result depend on the set of
    // names and not on the order of the rows. A new name can still shift the colours of later
    // keys.
    std::sort(keys.begin(), keys.end()); // QString's operator< compares code units
    QSet<int> taken;
    for (const QString& key : keys) {
        int index = estimatorColourIndex(key, count);
        // This guard ends the probing: while fewer than count - 1 indexes are taken a free one
        // exists, but with all taken the inner loop would never stop.
        if (taken.size() < count - 1) {
            while (taken.contains(index)) {
                // The probe wraps to 1 rather than 0, which stays reserved: with a count of 9 it
                // goes 7, 8, 1.
                index = index >= count - 1 ? 1 : index + 1;
            }
            taken.insert(index);
        }
        assignments.insert(key, index);
    }
    return assignments;
}

int estimatorColourFor(const std::optional<QString>& name, const QMap<QString, int>& assignments) {
    if (!name || name->trimmed().isEmpty()) {
        return 0;
    }
    const auto found = assignments.constFind(estimatorKey(*name));
    // A name outside the assignment gets its plain hash, with no probing, so it can share a colour
    // with an assigned estimator.
    return found != assignments.cend() ? found.value() : estimatorColourIndex(name, 9);
}

int estimatorTenderCountForWeek(const QList<PreconstructionProgrammeRow>& rows, const QString& estimator,
                                const QDateTime& weekStart) {
    const QString key = estimatorKey(estimator);
    return int(std::count_if(rows.cbegin(), rows.cend(), [&](const PreconstructionProgrammeRow& row) {
        return row.leadEstimator && estimatorKey(*row.leadEstimator) == key && row.isActiveDuringWeek(weekStart);
    }));
}

QString programmeStatusLabel(const QString& status) {
    static const QMap<QString, QString> labels = {
        {QStringLiteral("approved_to_contact"), QStringLiteral("Approved to contact")},
        {QStringLiteral("tender_requested"), QStringLiteral("Tender requested")},
        {QStringLiteral("received"), QStringLiteral("Tender received")},
        {QStringLiteral("estimating"), QStringLiteral("Estimating")},
        {QStringLiteral("internal_review"), QStringLiteral("Internal review")},
        {QStringLiteral("submitted"), QStringLiteral("Tender submitted")},
    };
    // The lookup is exact, so "Received" misses the table and comes back unchanged.
    const auto found = labels.constFind(status);
    if (found != labels.cend()) {
        return found.value();
    }
    QString label = status;
    // An unknown status such as "on_hold" reads "on hold"; its letter case is untouched.
    return label.replace(QLatin1Char('_'), QLatin1Char(' '));
}

QMap<QString, QString> programmeWorkflowMap(const Json& value) {
    QMap<QString, QString> map;
    Json decoded = value;
    if (value.is_string()) {
        // Text is decoded once. If it doesn't parse, or holds something other than an object, the
        // test below returns the empty map.
        decoded = json::tryParse(QByteArray::fromStdString(value.get<std::string>()));
    }
    if (decoded.is_discarded() || !decoded.is_object()) {
        return map;
    }
    for (auto entry = decoded.begin(); entry != decoded.end(); ++entry) {
        const Json& item = entry.value();
        QString text;
        // Strings are taken without their JSON quotes, and other values as dumped text, so a
        // duration stored as a number can still reach manualDuration. A null keeps its key with an
        // empty text, which matters because the manager choice tests for the key's presence.
        if (item.is_string()) {
            text = json::toQString(item.get<std::string>());
        } else if (!item.is_null()) {
            text = json::dump(item);
        }
        map.insert(json::toQString(entry.key()), text);
    }
    return map;
}

std::optional<QDate> programmeDate(const Json& value) {
    const std::optional<QString> text = json::text(value);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<DateTime> parsed = DateTime::parse(text->trimmed());
    if (!parsed || !parsed->isValid()) {
        return std::nullopt;
    }
    // There is no toLocal here, unlike in programmeLocalTime: these are plain calendar dates, and
    // a conversion could carry them over midnight into another day.
    return parsed->date();
}

QString programmeEventDate(const std::optional<QDate>& date) {
    return date && date->isValid() ? programmeFormatDate(*date, QStringLiteral("d MMM yyyy")) : QStringLiteral("not set");
}

std::optional<QString> programmeDatabaseDate(const std::optional<QDate>& date) {
    // A null QDate inside the optional counts as missing too, so no empty text is returned as a
    // date.
    if (!date || !date->isValid()) {
        return std::nullopt;
    }
    return programmeFormatDate(*date, QStringLiteral("yyyy-MM-dd"));
}

QString programmeFormatDate(const QDate& date, const QString& pattern) {
    // The C locale's month abbreviations are the plain English ones ("Sep", not "Sept").
    return QLocale::c().toString(date, pattern);
}

} // namespace corvane::preconstruction
