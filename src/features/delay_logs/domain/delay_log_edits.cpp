/*
 * Computes edits to the delay document and to potential event records, working on values passed in
 * and handing back new ones, so nothing changes until the caller stores the result. Drafts share
 * their reference format with the events made from signals, through delayReferenceFromSignal.
 */
#include "features/delay_logs/domain/delay_log_edits.h"

#include "features/delay_logs/domain/delay_review_queue.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace corvane::delay_logs {

DelayEotEvent newDelayEventDraft(qsizetype heldEventCount, const DateTime& now) {
    DelayEotEvent draft;
    draft.id = DelayEotEvent::newId();
    draft.reference = delayReferenceFromSignal(heldEventCount + 1);
    draft.title.clear();
    draft.responsibleParty = QStringLiteral("Client");
    draft.riskAllocation = QStringLiteral("TBC / under review");
    draft.status = QStringLiteral("Draft");
    draft.eotStatus = QStringLiteral("Potential");
    draft.affectedActivity.clear();
    draft.contractType = QStringLiteral("Not set");
    draft.submissionType = QStringLiteral("Extension of time application");
    draft.timeUnit = QStringLiteral("Working days");
    draft.eventDate = now.date();
    draft.noticeDate = now.date();
    // The week is added to the instant and the date taken afterwards, so 28 September gives 5
    // October for both the response and the next review.
    const QDate weekAhead = now.addSeconds(7 * 24 * 3600).date();
    draft.responseDueDate = weekAhead;
    draft.nextReviewDate = weekAhead;
    return draft;
}

// Where both documents hold an id, the held event wins and the stored one is ignored. Held ids B,
// A with stored ids A, C give B, A, C.
DelayEotState withStoredEventsKept(const DelayEotState& held, const DelayEotState& stored) {
    QList<DelayEotEvent> events = held.events();
    QSet<QString> heldIds;
    for (const DelayEotEvent& event : events) {
        heldIds.insert(event.id);
    }
    for (const DelayEotEvent& event : stored.events()) {
        if (!heldIds.contains(event.id)) {
            // Recording the id here also keeps a repeat within the stored list from being appended
            // twice.
            heldIds.insert(event.id);
            events.append(event);
        }
    }
    QStringList keys = held.dismissedSignalKeys() + stored.dismissedSignalKeys();
    // std::unique removes only neighbouring repeats, so the sort has to come first.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return DelayEotState(events, keys);
}

QStringList correspondencePathsOfProject(const DelayEotEvent& event, const QString& projectId) {
    QStringList paths;
    if (projectId.isEmpty()) {
        return paths;
    }
    // The slash is part of the prefix so that project "p1" does not match "p10/letter.pdf".
    const QString folder = projectId + QLatin1Char('/');
    for (const ProjectEventAttachment& attachment : event.attachments) {
        if (attachment.storagePath.startsWith(folder)) {
            paths.append(attachment.storagePath);
        }
    }
    return paths;
}

// Each of the four results maps to itself, so normalising a value again changes nothing. Blank or
// unknown text ends as "Logged only".
QString normalisePotentialEventCommunicationStatus(const QString& chosen) {
    const QString status = chosen.trimmed().toLower();
    if (status == u"sent to client" || status == u"sent outside corvane" || status == u"issued" || status == u"notice issued") {
        return QStringLiteral("Sent to client");
    }
    if (status == u"acknowledged") {
        return QStringLiteral("Acknowledged");
    }
    if (status == u"closed" || status == u"complete" || status == u"completed") {
        return QStringLiteral("Closed");
    }
    return QStringLiteral("Logged only");
}

QString replaceCommunicationStatus(const QString& details, const QString& status) {
    if (details.trimmed().isEmpty()) {
        return details;
    }
    // The pattern stops before a carriage return or line feed, which leaves the line ending and
    // the lines below untouched. The label may also stand in the middle of a line; text before it
    // is kept.
    static const QRegularExpression label(QStringLiteral("communication status:[^\\r\\n]*"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = label.match(details);
    if (!found.hasMatch()) {
        return details;
    }
    QString replaced = details;
    // Replacing by position inserts the status literally and leaves later labels alone.
    replaced.replace(found.capturedStart(), found.capturedLength(), QStringLiteral("Communication status: ") + status);
    return replaced;
}

QString delayMoneyText(double pounds) {
    // A fixed locale keeps the separators the same whatever the machine's region.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("GBP ") + english.toString(pounds, 'f', 2);
}

} // namespace corvane::delay_logs
