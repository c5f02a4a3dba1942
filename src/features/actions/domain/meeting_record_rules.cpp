/*
 * Decides which site records go into a progress meeting document and words the short texts printed
 * with them. The latest site report anchors the choice: records tagged with its id are the
 * meeting's own, and older open actions are carried forward beside them. progressMeetingSelection
 * runs these steps in order and fills the groups by owner and by category, while the title, visit
 * label and client line take the report it found. Dates are compared and printed in local time.
 */
#include "features/actions/domain/meeting_record_rules.h"

#include "features/actions/domain/record_helpers.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace corvane::actions {

namespace {

QString trimmedText(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

// Works on the local calendar day, so a record raised late in the evening UTC can belong to the
// next day where local time is ahead.
QDate localDate(const DateTime& time) { return time.toLocal().date(); }

QString slashDate(const DateTime& time) { return localDate(time).toString(QStringLiteral("dd/MM/yyyy")); }

QString dottedDate(const DateTime& time) { return localDate(time).toString(QStringLiteral("dd.MM.yyyy")); }

QString dottedDateTime(const DateTime& time) {
    return time.toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

bool hasTag(const ProjectActionItem& record, const QString& tag) { return record.tags.contains(tag); }

// The first text that is not blank wins: name, then company, then type. groupOwnerActions uses the
// result as its key, so records without any owner gather under "Unassigned".
QString ownerOf(const ProjectActionItem& record) {
    for (const QString& candidate : {trimmedText(record.ownerName), trimmedText(record.ownerCompany), record.ownerType.trimmed()}) {
        if (!candidate.isEmpty()) {
            return candidate;
        }
    }
    return QStringLiteral("Unassigned");
}

// A linear search keeps the groups in the order their keys first appear. Keys are compared
// exactly, so "Roof" and "roof" make two groups.
void appendToGroup(RecordGroups& groups, const QString& key, const ProjectActionItem& record) {
    for (auto& group : groups) {
        if (group.first == key) {
            group.second << record;
            return;
        }
    }
    groups.append({key, {record}});
}

} // namespace

// Either the tag or the category is enough.
bool isSiteReportRecord(const ProjectActionItem& record) {
    return hasTag(record, QStringLiteral("site-report")) || record.category.toLower() == QStringLiteral("site meeting report");
}

bool isDailyDiaryPdfRecord(const ProjectActionItem& record) {
    const QString diary = QStringLiteral("daily site diary");
    return hasTag(record, QStringLiteral("daily-site-diary")) || record.category.trimmed().toLower() == diary ||
           record.source.trimmed().toLower() == diary;
}

bool isPlanDrawingRecord(const ProjectActionItem& record) {
    static const QStringList categories{QStringLiteral("site survey drawing"), QStringLiteral("project drawing"),
                                        QStringLiteral("snag drawing")};
    static const QStringList tags{QStringLiteral("site-survey-drawing"), QStringLiteral("project-drawing"),
                                  QStringLiteral("snag-drawing")};
    if (categories.contains(record.category.trimmed().toLower())) {
        return true;
    }
    return std::any_of(record.tags.cbegin(), record.tags.cend(),
                       [](const QString& tag) { return tags.contains(tag.trimmed().toLower()); });
}

std::optional<int> recordWeekNumber(const ProjectActionItem& record) {
    // The zeros are matched outside the captured digits, so "Week 07" gives 7, and "week12" is
    // read without a space. The word boundaries keep "midweek 3" and "week 12a" from matching.
    static const QRegularExpression week(QStringLiteral("\\bweek\\s*0*(\\d+)\\b"), QRegularExpression::CaseInsensitiveOption);
    // The title comes before the details and the details before the reference. Only the first
    // match in each text is tried, and a number that does not fit an int moves on to the next
    // text.
    for (const QString& text : {record.title, record.details.value_or(QString()), record.reference.value_or(QString())}) {
        const QRegularExpressionMatch match = week.match(text);
        if (match.hasMatch()) {
            bool ok = false;
            const int number = match.captured(1).toInt(&ok);
            // "week 0" leaves no digits to capture after the zeros; a number too long to read is no week.
            if (ok) {
                return number;
            }
        }
    }
    return std::nullopt;
}

std::optional<ProjectActionItem> latestSiteReport(const QList<ProjectActionItem>& records) {
    std::optional<ProjectActionItem> best;
    std::optional<int> bestWeek;
    for (const ProjectActionItem& record : records) {
        if (!isSiteReportRecord(record)) {
            continue;
        }
        const std::optional<int> week = recordWeekNumber(record);
        bool comesFirst = false;
        if (!best) {
            comesFirst = true;
        } else if (week && bestWeek && *week != *bestWeek) {
            comesFirst = *week > *bestWeek;
        } else {
            comesFirst = record.raisedAt > best->raisedAt;
        }
        if (comesFirst) {
            best = record;
            // Must change together with best. It becomes empty when a report without a week takes
            // the lead, and the next comparison then goes by date.
            bestWeek = week;
        }
    }
    return best;
}

QList<ProjectActionItem> recordsForProgressMeetingPdf(const QList<ProjectActionItem>& records) {
    QList<ProjectActionItem> kept;
    for (const ProjectActionItem& record : records) {
        if (!isDailyDiaryPdfRecord(record) && !isAutomaticProgrammeHistory(record)) {
            kept << record;
        }
    }
    return kept;
}

// Shared by carriedForwardItems and groupOwnerActions, so a category added here both carries
// forward and appears under its owner.
bool isOwnedActionCategory(const QString& category) {
    static const QStringList owned{QStringLiteral("action"), QStringLiteral("rfi"), QStringLiteral("variation"),
                                   QStringLiteral("potential event"), QStringLiteral("early warning"), QStringLiteral("h&s")};
    return owned.contains(category.toLower());
}

QList<ProjectActionItem> carriedForwardItems(const QList<ProjectActionItem>& records, const ProjectActionItem& report) {
    const QDate reportDate = localDate(report.raisedAt);
    const QString reportTag = QStringLiteral("site-report:") + report.id;
    QList<ProjectActionItem> carried;
    for (const ProjectActionItem& record : records) {
        // Records tagged for this report are left out because progressMeetingSelection already
        // takes them as the meeting's own. The date test compares days, so a record raised later
        // on the day of the report still counts.
        if (record.id == report.id || hasTag(record, reportTag) || isSiteReportRecord(record) || record.isClosed() ||
            !isOwnedActionCategory(record.category) || localDate(record.raisedAt) > reportDate) {
            continue;
        }
        carried << record;
    }
    // Earliest due date first, with the creation time standing in for a record that has none. The
    // stable sort keeps list order between equal times.
    std::stable_sort(carried.begin(), carried.end(), [](const ProjectActionItem& a, const ProjectActionItem& b) {
        return a.dueAt.value_or(a.createdAt) < b.dueAt.value_or(b.createdAt);
    });
    return carried;
}

RecordGroups groupOwnerActions(const QList<ProjectActionItem>& records) {
    RecordGroups groups;
    for (const ProjectActionItem& record : records) {
        if (isOwnedActionCategory(record.category)) {
            appendToGroup(groups, ownerOf(record), record);
        }
    }
    // Sorted by QString's own comparison, which puts capitals before small letters. Within a group
    // the records keep the order they came in, so carried-forward items stay ahead of the
    // meeting's own.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return groups;
}

RecordGroups groupRecordsByCategory(const QList<ProjectActionItem>& records) {
    RecordGroups groups;
    for (const ProjectActionItem& record : records) {
        if (isSiteReportRecord(record)) {
            continue;
        }
        const QString category = record.category.trimmed();
        // Groups are not sorted here and follow the first record of each category, so the order of
        // the input sets the order of the sections.
        appendToGroup(groups, category.isEmpty() ? QStringLiteral("Site Notes") : category, record);
    }
    return groups;
}

bool ProgressMeetingSelection::isCarriedForward(const QString& id) const {
    return std::any_of(carriedForward.cbegin(), carriedForward.cend(), [&](const ProjectActionItem& item) { return item.id == id; });
}

ProgressMeetingSelection progressMeetingSelection(const QList<ProjectActionItem>& projectRecords,
                                                  const QList<ProjectActionItem>& selectedRecords) {
    ProgressMeetingSelection selection;
    selection.report = latestSiteReport(projectRecords);
    QList<ProjectActionItem> candidates;
    if (selection.report) {
        // This prefix has to stay the same as the one in carriedForwardItems; otherwise a record
        // could be both the meeting's own and carried forward.
        const QString reportTag = QStringLiteral("site-report:") + selection.report->id;
        for (const ProjectActionItem& record : projectRecords) {
            if (hasTag(record, reportTag)) {
                candidates << record;
            }
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const ProjectActionItem& a, const ProjectActionItem& b) { return a.createdAt < b.createdAt; });
        selection.carriedForward = carriedForwardItems(projectRecords, *selection.report);
    }
    // The caller's selection is used when there is no report or when no record is tagged for it.
    // This is tested before the filter below, so tagged records that are all filtered out leave
    // the meeting empty and do not bring the selection in.
    if (candidates.isEmpty()) {
        candidates = selectedRecords;
    }
    selection.meetingRecords = recordsForProgressMeetingPdf(candidates);
    QList<ProjectActionItem> actionInput = selection.carriedForward;
    for (const ProjectActionItem& record : selection.meetingRecords) {
        // A record from the caller's selection may also be an older open action. Checking the id
        // keeps it from being listed twice under its owner.
        if (!selection.isCarriedForward(record.id)) {
            actionInput << record;
        }
    }
    selection.ownerGroups = groupOwnerActions(actionInput);
    // Takes the meeting's own records only, so items that were just carried forward appear in the
    // owner groups and not here.
    selection.categoryGroups = groupRecordsByCategory(selection.meetingRecords);
    return selection;
}

QString progressMeetingTitle(const std::optional<ProjectActionItem>& report) {
    if (!report) {
        return QStringLiteral("Progress meeting");
    }
    const std::optional<int> week = recordWeekNumber(*report);
    if (week) {
        return QStringLiteral("Progress meeting\nWeek %1 - %2").arg(*week).arg(slashDate(report->raisedAt));
    }
    return QStringLiteral("Progress meeting\n") + slashDate(report->raisedAt);
}

QString progressMeetingMetaLine(const std::optional<ProjectActionItem>& report, const std::optional<QString>& projectClientName,
                                const QString& companyName) {
    QStringList parts;
    // A report that names its client company, even blank, speaks for the meeting.
    const QString client = report && report->ownerCompany ? report->ownerCompany->trimmed() : trimmedText(projectClientName);
    if (!client.isEmpty()) {
        parts << QStringLiteral("Client: ") + client;
    }
    const QString raisedBy = report ? trimmedText(report->raisedBy) : QString();
    if (!raisedBy.isEmpty()) {
        parts << QStringLiteral("Carried out by: ") + raisedBy;
    }
    parts << QStringLiteral("Prepared by ") + companyName;
    return parts.join(QStringLiteral(" | "));
}

QString photoLogVisitLabel(const std::optional<ProjectActionItem>& report) {
    if (!report) {
        return QStringLiteral("Project photo record");
    }
    const std::optional<int> week = recordWeekNumber(*report);
    const QString date = slashDate(report->raisedAt);
    return week ? QStringLiteral("Week %1 - Site meeting notes - %2").arg(*week).arg(date)
                : QStringLiteral("Site meeting notes - ") + date;
}

QString poundsText(double amount) {
    // Rounding to whole pence before splitting lets the carry reach the pounds: 0.999 becomes 100
    // pence and prints as "GBP 1.00".
    const qint64 pence = qRound64(std::abs(amount) * 100);
    QString whole = QString::number(pence / 100);
    // Works from the right so that earlier insertions do not shift later positions: "1234567"
    // becomes "1234,567" and then "1,234,567". Stopping at 0 avoids a leading comma for "100000".
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3) {
        whole.insert(at, u',');
    }
    // The sign depends on the rounded pence, so -0.004 prints as "GBP 0.00" without a minus.
    const QString sign = amount < 0 && pence > 0 ? QStringLiteral("-") : QString();
    return QStringLiteral("GBP %1%2.%3").arg(sign, whole).arg(pence % 100, 2, 10, QChar(u'0'));
}

QStringList progressRecordMetadata(const ProjectActionItem& record) {
    QStringList parts;
    QStringList owners;
    for (const QString& owner : {trimmedText(record.ownerName), trimmedText(record.ownerCompany), record.ownerType.trimmed()}) {
        // A name that repeats the company is listed once; the comparison is exact, so a difference
        // in case keeps both.
        if (!owner.isEmpty() && !owners.contains(owner)) {
            owners << owner;
        }
    }
    if (!owners.isEmpty()) {
        parts << QStringLiteral("Owner: ") + owners.join(QStringLiteral(" / "));
    }
    if (const QString raisedBy = trimmedText(record.raisedBy); !raisedBy.isEmpty()) {
        parts << QStringLiteral("Raised by: ") + raisedBy;
    }
    parts << QStringLiteral("Raised: ") + dottedDate(record.raisedAt);
    if (record.dueAt) {
        parts << QStringLiteral("Due: ") + dottedDate(*record.dueAt);
    }
    const QList<QPair<QString, QString>> labelled{{QStringLiteral("Source: "), record.source.trimmed()},
                                                  {QStringLiteral("Priority: "), record.priority.trimmed()},
                                                  {QStringLiteral("Risk: "), record.riskAllocation.trimmed()},
                                                  {QStringLiteral("Programme: "), trimmedText(record.linkedProgrammeActivity)},
                                                  {QStringLiteral("Commercial: "), trimmedText(record.linkedCommercialReference)}};
    for (const auto& [label, value] : labelled) {
        if (!value.isEmpty()) {
            parts << label + value;
        }
    }
    // One figure other than zero is enough to print both, as in "Delay: 5d claimed / 0d agreed".
    if (record.delayDaysClaimed != 0 || record.delayDaysAgreed != 0) {
        parts << QStringLiteral("Delay: %1d claimed / %2d agreed").arg(record.delayDaysClaimed).arg(record.delayDaysAgreed);
    }
    if (const double cost = record.costImpactValue(); cost != 0) {
        parts << QStringLiteral("Cost impact: ") + poundsText(cost);
    }
    return parts;
}

QString clientResponseDetails(const ProjectActionItem& record) {
    const QString status = record.clientStatus.trimmed();
    const QString responder = trimmedText(record.clientResponder);
    const QString comment = trimmedText(record.clientComment);
    // Nothing is printed only when all of these hold: no response is required, the status is
    // pending, and there is no responder, comment or response time. A required response therefore
    // shows as "Client response: Pending" before anyone has answered.
    if (!record.requiresClientResponse && status.toLower() == QStringLiteral("pending") && responder.isEmpty() &&
        comment.isEmpty() && !record.clientRespondedAt) {
        return {};
    }
    QStringList parts{QStringLiteral("Client response: ") + (status.isEmpty() ? QStringLiteral("Pending") : status)};
    if (!responder.isEmpty()) {
        parts << QStringLiteral("by ") + responder;
    }
    if (record.clientRespondedAt) {
        parts << QStringLiteral("on ") + dottedDateTime(*record.clientRespondedAt);
    }
    if (!comment.isEmpty()) {
        parts << QStringLiteral("- ") + comment;
    }
    // The pieces are joined by single spaces, giving "Client response: Approved by <responder> on
    // <time> - <comment>" with missing pieces left out.
    return parts.join(u' ');
}

QString recordPdfSiteAddress(const std::optional<QString>& siteAddress, const std::optional<QString>& clientAddress) {
    // A blank site address counts as missing, so the client's address is tried before the fixed
    // text.
    if (const QString site = trimmedText(siteAddress); !site.isEmpty()) {
        return site;
    }
    if (const QString client = trimmedText(clientAddress); !client.isEmpty()) {
        return client;
    }
    return QStringLiteral("Site address not recorded");
}

QString photoCountText(qsizetype count) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? QStringLiteral("photo") : QStringLiteral("photos"));
}

} // namespace corvane::actions
