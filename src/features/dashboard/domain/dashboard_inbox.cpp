/*
 * Gathers replies, commercial answers and recent record changes into one list of submissions and
 * turns that list into inbox alerts. Replies are read from each record's journal, with the
 * record's own client columns as fallback, and become submissions with a name, label, title and
 * route. The alert builder adds the sources in a fixed order, sorts once by time, then walks the
 * list keeping the first submission of each group key. That key ties the stages together: it
 * merges duplicates, is matched against the reviewed marks and becomes the alert's id. Sorting has
 * to come before grouping, because the first member met is the one shown.
 */
#include "features/dashboard/domain/dashboard_inbox.h"

#include "core/text/uk_format.h"
#include "features/dashboard/domain/dashboard_record_kinds.h"

#include <QHash>

#include <algorithm>

namespace corvane::dashboard {
namespace {

const QString kAutomation = QStringLiteral("Corvane automation");
// 30 days in seconds: 30 × 86,400.
constexpr qint64 kLinkedUpdateWindowSeconds = 2'592'000;

// Trimmed and lower-cased, so " Client " in a journal counts as "client"; an entry with no type
// gives an empty string and matches nothing.
QString inboxEntryType(const Json& entry) {
    return json::text(json::member(entry, "type")).value_or(QString()).trimmed().toLower();
}

QString inboxTrimmed(const Json& value) {
    return json::text(value).value_or(QString()).trimmed();
}

QString inboxTrimmed(const std::optional<QString>& value) {
    return value ? value->trimmed() : QString();
}

// A missing and an unparseable time both give none, and each caller picks its own fallback: the
// start of 1970 when ranking replies, the record's own times when building a submission.
std::optional<DateTime> inboxReplyTime(const Json& entry) {
    const auto text = json::text(json::member(entry, "created_at"));
    return text ? DateTime::parse(*text) : std::nullopt;
}

// Only snags open the snag list; RFI and diary records go to the actions page with the rest.
QString inboxRecordRoute(const actions::ProjectActionItem& item, const QString& projectId) {
    return QStringLiteral("/projects/") + projectId +
           (isDashboardSnagItem(item) ? QStringLiteral("/snag-list") : QStringLiteral("/actions"));
}

QString inboxProjectRoute(const QString& projectId, const QString& page) {
    return QStringLiteral("/projects/") + projectId + page;
}

// Newest first; submissions of one time keep the order they were gathered in.
void sortNewestFirst(QList<DashboardClientSubmission>& submissions) {
    // The sort has to be stable: the first member of a group is the one kept, so the order of
    // equal times decides which detail and route are shown.
    std::stable_sort(submissions.begin(), submissions.end(),
                     [](const DashboardClientSubmission& a, const DashboardClientSubmission& b) {
                         return a.createdAt > b.createdAt;
                     });
}

} // namespace

// Detail and route are not in the key, so submissions that differ only there merge. Marks are
// matched by this exact text, so a changed format would no longer match keys already marked
// reviewed.
QString DashboardClientSubmission::groupKey() const {
    // The value's own wall-clock minute: a reply read as UTC keys by its UTC minute.
    const QDateTime wall = createdAt.toQDateTime();
    // Seconds are replaced by a constant: 14:07:05 and 14:07:55 share a key, while 14:07:59 and
    // 14:08:01 do not.
    const QString minute = wall.toString(QStringLiteral("yyyy-MM-ddTHH:mm")) + QStringLiteral(":00.000");
    const QChar bar = QLatin1Char('|');
    return projectId + bar + sourceLabel + bar + title + bar + minute + bar + submittedBy;
}

std::optional<Json> dashboardLatestExternalReply(const actions::ProjectActionItem& item) {
    // Points into the item's journal and is copied only on return. Null means no reply yet, which
    // lets a first entry without a time, ranked 0, still be taken although 0 is not greater than
    // the starting 0.
    const Json* newest = nullptr;
    qint64 newestMicros = 0;
    for (const Json& entry : item.clientJournal) {
        const QString type = inboxEntryType(entry);
        if (type != QLatin1StringView("client") && type != QLatin1StringView("trade")) {
            continue;
        }
        const auto time = inboxReplyTime(entry);
        const qint64 micros = time ? time->microsecondsSinceEpoch() : 0;
        // Strictly newer only, so the first of equal times wins.
        if (!newest || micros > newestMicros) {
            newest = &entry;
            newestMicros = micros;
        }
    }
    if (newest) {
        return *newest;
    }
    // Reached only when the journal holds no client or trade entry; the reply built below has the
    // same keys as a journal entry, so callers read both alike.
    if (!item.clientRespondedAt) {
        return std::nullopt;
    }
    // Keeps an absent column as JSON null.
    auto textOrNull = [](const std::optional<QString>& text) { return text ? json::fromText(*text) : Json(); };
    Json reply = Json::object();
    reply["type"] = "client";
    reply["status"] = json::fromText(item.clientStatus);
    reply["responder"] = textOrNull(item.clientResponder);
    reply["signature"] = textOrNull(item.clientSignature);
    reply["created_at"] = json::fromText(item.clientRespondedAt->toIsoString());
    return reply;
}

std::optional<QString> dashboardSnagListLabel(const actions::ProjectActionItem& item) {
    const Json* meta = nullptr;
    // Runs to the end without a break, so a later entry replaces an earlier one. The type is
    // compared exactly here, without the trimming and lower-casing used for replies.
    for (const Json& entry : item.clientJournal) {
        if (json::text(json::member(entry, "type")) == QStringLiteral("snag-meta")) {
            meta = &entry;
        }
    }
    if (!meta) {
        return std::nullopt;
    }
    const QString title = inboxTrimmed(json::member(*meta, "list_title"));
    if (!title.isEmpty()) {
        return title;
    }
    const QString type = inboxTrimmed(json::member(*meta, "list_type"));
    // The date only extends a type, so an entry with a date but neither title nor type gives no
    // label.
    if (type.isEmpty()) {
        return std::nullopt;
    }
    QString label = type + QStringLiteral(" snag list");
    const auto dateText = json::text(json::member(*meta, "list_date"));
    if (const auto date = dateText ? DateTime::parse(*dateText) : std::nullopt) {
        label += QStringLiteral(" - ") + text::formatDate(date->date(), QStringLiteral("d MMM yy"));
    }
    return label;
}

std::optional<DashboardClientSubmission> DashboardClientSubmission::action(const actions::ProjectActionItem& item,
                                                                           const projects::Project& project) {
    const auto reply = dashboardLatestExternalReply(item);
    if (!reply) {
        return std::nullopt;
    }
    const bool trade = inboxEntryType(*reply) == QLatin1StringView("trade");
    const bool snag = isDashboardSnagItem(item);

    DashboardClientSubmission submission;
    submission.projectId = project.id;
    submission.projectName = project.projectName;

    // First name that is not blank wins: the reply's signature, its responder, then the record's
    // responder column, which helps when a journal entry carries no name.
    for (const QString& name : {inboxTrimmed(json::member(*reply, "signature")),
                                inboxTrimmed(json::member(*reply, "responder")), inboxTrimmed(item.clientResponder)}) {
        if (!name.isEmpty()) {
            submission.submittedBy = name;
            break;
        }
    }
    if (submission.submittedBy.isEmpty()) {
        submission.submittedBy = trade ? QStringLiteral("Trade") : QStringLiteral("Client");
    }

    // Trade is tested before the kind of record, so a trade reply gets this label even on a record
    // that is not a snag.
    if (trade) {
        submission.sourceLabel = QStringLiteral("Trade snag reply");
    } else if (snag) {
        submission.sourceLabel = QStringLiteral("Snag list");
    } else if (isDashboardRfiItem(item)) {
        submission.sourceLabel = QStringLiteral("RFI schedule");
    } else {
        submission.sourceLabel = QStringLiteral("Action tracker");
    }

    submission.detail = inboxTrimmed(json::member(*reply, "status"));
    if (submission.detail.isEmpty()) {
        submission.detail = item.clientStatus.trimmed();
    }
    if (submission.detail.isEmpty()) {
        submission.detail = QStringLiteral("Submitted");
    }

    // A journal reply whose time can't be read was ranked as 1970 but is dated here by the
    // record's responded-at time, or failing that its last update.
    submission.createdAt = inboxReplyTime(*reply).value_or(item.clientRespondedAt.value_or(item.updatedAt));
    // Snags take their list's label as title, so one person answering three snags of a list within
    // the same minute gives three submissions with one key, and one alert.
    submission.title = snag ? dashboardSnagListLabel(item).value_or(item.title) : item.title;
    submission.route = inboxRecordRoute(item, project.id);
    return submission;
}

QList<DashboardClientSubmission> clientSubmissions(const DashboardFeatureProjectRow& row) {
    QList<DashboardClientSubmission> submissions;
    for (const actions::ProjectActionItem& item : row.actionItems) {
        if (auto submission = DashboardClientSubmission::action(item, row.project)) {
            submissions.append(std::move(*submission));
        }
    }
    return submissions;
}

QList<DashboardClientSubmission> clientSubmissions(const DashboardFeatureSummary& summary) {
    QList<DashboardClientSubmission> all;
    for (const DashboardFeatureProjectRow& row : summary.rows) {
        all.append(clientSubmissions(row));
    }
    // Sorted before grouping so that the member kept is the newest of its group.
    sortNewestFirst(all);
    QList<DashboardClientSubmission> firstOfEachGroup;
    QSet<QString> seen;
    for (DashboardClientSubmission& submission : all) {
        QString key = submission.groupKey();
        if (seen.contains(key)) {
            continue;
        }
        seen.insert(std::move(key));
        firstOfEachGroup.append(std::move(submission));
    }
    return firstOfEachGroup;
}

QList<DashboardClientSubmission> linkedUpdates(const DashboardFeatureProjectRow& row, const DateTime& now) {
    // With now at noon UTC on 31 March the cut-off is noon on 1 March; a change at exactly that
    // moment is left out.
    const DateTime cutOff = now.addSeconds(-kLinkedUpdateWindowSeconds);
    const projects::Project& project = row.project;
    QList<DashboardClientSubmission> updates;
    for (const actions::ProjectActionItem& item : row.actionItems) {
        if (!(item.updatedAt > cutOff)) {
            continue;
        }
        if (!isDashboardActionOrRfiItem(item) && !isDashboardSnagItem(item) && !isDashboardDailyDiaryItem(item)) {
            continue;
        }
        // The update time is part of the group key, so a record changed again in a later minute
        // forms a new group and shows even if the earlier change was marked reviewed.
        updates.append({
            .projectId = project.id,
            .projectName = project.projectName,
            .createdAt = item.updatedAt,
            .submittedBy = kAutomation,
            .sourceLabel = item.category,
            .title = item.title,
            .detail = item.isClosed() ? QStringLiteral("Closed") : item.status,
            .route = inboxRecordRoute(item, project.id),
        });
    }
    for (const programme::ProgrammeTask& task : row.programmeTasks) {
        // The presence test must come first, as the time is dereferenced right after it.
        if (!task.updatedAt || !(*task.updatedAt > cutOff)) {
            continue;
        }
        updates.append({
            .projectId = project.id,
            .projectName = project.projectName,
            .createdAt = *task.updatedAt,
            .submittedBy = kAutomation,
            .sourceLabel = QStringLiteral("Programme"),
            .title = task.taskName,
            .detail = QString::number(task.progressPercentage) + QStringLiteral("% complete"),
            .route = inboxProjectRoute(project.id, QStringLiteral("/programme")),
        });
    }
    return updates;
}

QList<DashboardInboxAlert> dashboardInboxAlerts(const std::optional<CommercialPortfolioSummary>& portfolio,
                                                const std::optional<DashboardFeatureSummary>& summary,
                                                const QList<projects::Project>& projects,
                                                const QSet<QString>& reviewedKeys, const DateTime& now) {
    QList<DashboardClientSubmission> submissions;
    if (summary) {
        submissions = clientSubmissions(*summary);
    }

    // A portfolio that has not loaded stands as the projects' blank summaries, which hold neither
    // client answers nor forecasts: it adds nothing below.
    static const CommercialPortfolioSummary kNoPortfolio;
    // Both choices are lasting objects of one const type, so the reference binds without copying
    // the portfolio.
    const CommercialPortfolioSummary& commercial = portfolio ? *portfolio : kNoPortfolio;

    for (const commercial::CommercialStatementSummary& project : commercial.summaries) {
        for (const commercial::CommercialClientSubmissionSummary& answer : project.clientSubmissions) {
            submissions.append({
                .projectId = project.projectId,
                .projectName = project.projectName,
                .createdAt = answer.respondedAt,
                .submittedBy = answer.responder,
                .sourceLabel = QStringLiteral("Commercial review"),
                .title = answer.title,
                .detail = answer.status,
                .route = inboxProjectRoute(project.projectId, QStringLiteral("/commercial")),
            });
        }
    }

    if (summary) {
        for (const DashboardFeatureProjectRow& row : summary->rows) {
            submissions.append(linkedUpdates(row, now));
        }
    }

    // Holds pointers into the caller's list, which stays unchanged during the call; if an id
    // occurs twice, the later project wins.
    QHash<QString, const projects::Project*> projectsById;
    projectsById.reserve(projects.size());
    for (const projects::Project& project : projects) {
        projectsById.insert(project.id, &project);
    }
    // Added last, so at equal times a forecast line sorts after replies, commercial answers and
    // linked updates.
    for (const commercial::CommercialStatementSummary& statement : commercial.summaries) {
        if (!statement.cvrUpdatedAt) {
            continue;
        }
        const projects::Project* project = projectsById.value(statement.projectId, nullptr);
        if (!project) {
            continue;
        }
        submissions.append({
            .projectId = project->id,
            .projectName = project->projectName,
            .createdAt = *statement.cvrUpdatedAt,
            .submittedBy = kAutomation,
            .sourceLabel = QStringLiteral("CVR"),
            .title = QStringLiteral("Commercial forecast updated"),
            .detail = statement.cvrForecastCost
                          ? QStringLiteral("Forecast cost ") + text::formatMoney(statement.cvrForecastCost->toDouble())
                          : QStringLiteral("Updated"),
            .route = inboxProjectRoute(project->id, QStringLiteral("/cvr")),
        });
    }

    // Needed although the replies arrive sorted, since the other sources were appended behind
    // them.
    sortNewestFirst(submissions);

    QList<DashboardInboxAlert> alerts;
    QSet<QString> met;
    for (const DashboardClientSubmission& submission : submissions) {
        // Counts alerts made, not submissions seen, so duplicates and reviewed groups use up none
        // of the places.
        if (alerts.size() >= kDashboardInboxAlertLimit) {
            break;
        }
        QString key = submission.groupKey();
        if (met.contains(key)) {
            continue;
        }
        // Inserted as a copy because the key is still needed below, where it is moved into the
        // alert's id.
        met.insert(key);
        // A reviewed group stays hidden: its older members were met above and are skipped too.
        if (reviewedKeys.contains(key)) {
            continue;
        }
        const QString separator = QStringLiteral(" · ");
        alerts.append({
            .notification =
                {
                    .id = std::move(key),
                    .title = submission.projectName + separator + submission.title,
                    .body = submission.submittedBy + separator + submission.detail,
                    .createdAt = submission.createdAt,
                    .sourceLabel = submission.sourceLabel,
                    .unread = true,
                },
            .route = submission.route,
        });
    }
    return alerts;
}

} // namespace corvane::dashboard
