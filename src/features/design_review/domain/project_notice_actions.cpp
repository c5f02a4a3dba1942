/*
 * Turns the "events" array of a notice document into review rows in a single pass, keeping nothing
 * between calls. An event must be an object with an issued, unfinished status and an id; its
 * fields are then copied into a row, with fixed wording or the document's update time standing in
 * for several missing values. The helpers hold the three decisions that recur: which statuses drop
 * out, which of two dates wins, and what replaces a missing text.
 */
#include "features/design_review/domain/project_notice_actions.h"

#include <QStringList>

namespace corvane::design {

namespace {

// The comparison is exact and case-sensitive, and a status in neither list keeps its event:
// "Closed" is skipped, while "closed" would produce a row.
bool noticeSkipped(const QString& status) {
    static const QStringList notIssued = {QStringLiteral("Draft"), QStringLiteral("Open"), QStringLiteral("Potential"),
                                          QStringLiteral("Logged only")};
    static const QStringList finished = {QStringLiteral("Closed"),   QStringLiteral("Accepted / agreed"),
                                         QStringLiteral("Agreed"),   QStringLiteral("Approved"),
                                         QStringLiteral("Rejected"), QStringLiteral("Withdrawn"),
                                         QStringLiteral("Superseded")};
    return notIssued.contains(status) || finished.contains(status);
}

// A first value that is present but does not parse falls through to the second key, so an
// unreadable date never hides a readable one.
std::optional<DateTime> noticeDate(const Json& event, std::string_view first, std::string_view second) {
    for (const std::string_view key : {first, second}) {
        if (const std::optional<QString> text = json::text(json::member(event, key))) {
            if (const std::optional<DateTime> parsed = DateTime::parse(*text)) {
                return parsed;
            }
        }
    }
    return std::nullopt;
}

QString noticeText(const Json& event, std::string_view key, const QString& fallback) {
    return json::text(json::member(event, key)).value_or(fallback);
}

} // namespace

QList<actions::ProjectActionItem> projectNoticeActions(const QString& projectId, const Json& document,
                                                       const DateTime& updatedAt) {
    QList<actions::ProjectActionItem> rows;
    const Json& events = json::member(document, "events");
    if (!events.is_array()) {
        return rows;
    }
    for (const Json& event : events) {
        if (!event.is_object()) {
            continue;
        }
        // A missing status counts as "Draft", which noticeSkipped rejects, so an event without one
        // gives no row.
        const QString status = json::text(json::member(event, "status")).value_or(QStringLiteral("Draft"));
        const std::optional<QString> id = json::text(json::member(event, "id"));
        if (noticeSkipped(status) || !id) {
            continue;
        }
        actions::ProjectActionItem row;
        // The prefix marks the row's origin in its id: event "17" becomes "notice:17".
        row.id = QStringLiteral("notice:") + *id;
        row.projectId = projectId;
        row.title = noticeText(event, "title", QStringLiteral("Project notice"));
        row.category = QStringLiteral("Project notice");
        row.source = QStringLiteral("Project notice register");
        row.status = status;
        row.priority = QStringLiteral("Amber");
        row.riskAllocation = noticeText(event, "riskAllocation", QStringLiteral("Under review"));
        row.ownerType = QStringLiteral("Contractor");
        row.ownerName = json::text(json::member(event, "meetingAssignee"));
        row.reference = json::text(json::member(event, "reference"));
        row.raisedAt = noticeDate(event, "noticeDate", "eventDate").value_or(updatedAt);
        // Unlike raisedAt, which falls back to the document's update time, the due date stays
        // empty when neither key gives a date.
        row.dueAt = noticeDate(event, "nextReviewDate", "responseDueDate");
        row.createdAt = updatedAt;
        row.updatedAt = updatedAt;
        // The join keeps empty parts, so the order of the three parts is fixed: an event with just
        // the cause "Rain" gives "Project notice", "Rain" and an empty last line.
        row.details = QStringList{noticeText(event, "submissionType", QStringLiteral("Project notice")),
                                  noticeText(event, "cause", QString()), noticeText(event, "actionRequired", QString())}
                          .join(QLatin1Char('\n'));
        // The journal gets its one entry even without a claim update; the comment is then an empty
        // text.
        row.clientJournal = {Json{{"type", "project-action-update"},
                                  {"comment", noticeText(event, "claimUpdate", QString()).toStdString()}}};
        // A blank assignee is still stored as ownerName but does not earn the override tag.
        if (row.ownerName && !row.ownerName->trimmed().isEmpty()) {
            row.tags = {QStringLiteral("meeting-assignee-override")};
        }
        row.clientStatus = QStringLiteral("Pending");
        rows.append(row);
    }
    return rows;
}

} // namespace corvane::design
