#include "features/mobile/domain/mobile_client_submissions.h"

#include "features/mobile/domain/mobile_record_vocabulary.h"
#include "features/mobile/domain/mobile_snag_lists.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/domain/site_capture_kinds.h"

#include <QLocale>

#include <algorithm>
#include <vector>

namespace corvane::mobile {
namespace {

const QString kSubmitted = QStringLiteral("Submitted");

// The line's member as trimmed text, empty when absent.
QString lineText(const Json& line, const char* key) {
    return looseText(json::member(line, key)).value_or(QString()).trimmed();
}

std::optional<DateTime> lineAnsweredAt(const Json& line) {
    const std::optional<QString> text = looseText(json::member(line, "client_responded_at"));
    return text ? DateTime::parse(*text) : std::nullopt;
}

void sortNewestFirst(QList<MobileClientSubmission>& submissions) {
    std::stable_sort(submissions.begin(), submissions.end(),
                     [](const MobileClientSubmission& a, const MobileClientSubmission& b) {
                         return a.respondedAt > b.respondedAt;
                     });
}

} // namespace

QString mobileClientSubmissionTimeLabel(const MobileClientSubmission& submission) {
    static const QLocale english = QLocale::c(); // "Sep", as every other date; en_GB writes "Sept"
    const QDateTime own = submission.respondedAt.toQDateTime();
    return english.toString(own, QStringLiteral("d MMM HH:mm"));
}

QString mobileMinuteText(const DateTime& value) {
    const QDateTime own = value.toQDateTime();
    const QTime time = own.time();
    return own.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
           QTime(time.hour(), time.minute()).toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString mobileClientSubmissionGroupKey(const MobileClientSubmission& submission) {
    return QStringList{submission.kind, submission.title, mobileMinuteText(submission.respondedAt),
                       submission.responder}
        .join(QLatin1Char('|'));
}

QString mobileClientSubmissionTitle(const actions::ProjectActionItem& record) {
    if (isMobileSnagRecord(record)) {
        return snagListTitle(record) + QStringLiteral(" - ") +
               snagListDate(record).toString(QStringLiteral("dd.MM.yy"));
    }
    if (isMobileRfiSubmission(record)) {
        return QStringLiteral("RFI review returned");
    }
    return record.title.trimmed().isEmpty() ? QStringLiteral("Client review returned") : record.title;
}

MobileClientSubmission mobileClientSubmissionOfRecord(const actions::ProjectActionItem& record,
                                                      const QString& title) {
    MobileClientSubmission submission;
    submission.record = record;
    submission.title = title;
    submission.respondedAt = record.clientRespondedAt.value_or(DateTime());
    submission.responder =
        mobileText(record.clientSignature)
            .value_or(mobileText(record.clientResponder).value_or(QStringLiteral("Client")));
    submission.status = mobileFallback(record.clientStatus, kSubmitted);
    submission.snag = isMobileSnagRecord(record);
    submission.kind = submission.snag                 ? QStringLiteral("Snag list")
                      : isMobileRfiSubmission(record) ? QStringLiteral("RFI review")
                                                      : QStringLiteral("Client review");
    submission.commercial = false;
    submission.reviewed = record.isClientSubmissionReviewed();
    return submission;
}

QList<MobileClientSubmission>
mobileClientSubmissionsForProject(const QList<actions::ProjectActionItem>& records) {
    QList<MobileClientSubmission> all;
    for (const actions::ProjectActionItem& record : records) {
        if (record.clientRespondedAt) {
            all << mobileClientSubmissionOfRecord(record, mobileClientSubmissionTitle(record));
        }
    }
    sortNewestFirst(all);
    QList<MobileClientSubmission> firstOfEach;
    QSet<QString> seen;
    for (const MobileClientSubmission& submission : all) {
        const QString key = mobileClientSubmissionGroupKey(submission);
        if (!seen.contains(key)) {
            seen.insert(key);
            firstOfEach << submission;
        }
    }
    return firstOfEach;
}

QList<Json> mobileCommercialLines(const Json& value) {
    QList<Json> lines;
    if (!value.is_array()) {
        return lines;
    }
    for (const Json& element : value) {
        if (element.is_object()) {
            lines << element;
        }
    }
    return lines;
}

QString mobileCommercialClientStatus(const Json& line) {
    const QString client = lineText(line, "client_status");
    if (!client.isEmpty()) {
        return client;
    }
    const QString status = lineText(line, "status");
    return status.isEmpty() ? kSubmitted : status;
}

QString mobileCommercialLineTitle(const Json& line) {
    const QString item = lineText(line, "item");
    if (!item.isEmpty()) {
        return item;
    }
    const QString description = lineText(line, "description");
    return description.isEmpty() ? QStringLiteral("Commercial review") : description;
}

QString mobileCommercialResponder(const Json& line) {
    const QString signature = lineText(line, "client_signature");
    if (!signature.isEmpty()) {
        return signature;
    }
    const QString responder = lineText(line, "client_responder");
    return responder.isEmpty() ? QStringLiteral("Client") : responder;
}

bool mobileCommercialLineMatchesSubmission(const Json& line, const MobileClientSubmission& submission) {
    const std::optional<DateTime> answered = lineAnsweredAt(line);
    return answered && mobileMinuteText(*answered) == mobileMinuteText(submission.respondedAt) &&
           mobileCommercialResponder(line) == submission.responder;
}

QList<MobileClientSubmission> mobileCommercialClientSubmissionsFromDocument(const Json& document) {
    if (!document.is_object()) {
        return {};
    }
    QList<Json> lines = mobileCommercialLines(json::member(document, "provisional_sums"));
    lines << mobileCommercialLines(json::member(document, "variations"));

    struct Group {
        DateTime respondedAt;
        std::vector<const Json*> lines;
    };
    std::vector<Group> groups;
    QHash<QString, std::size_t> groupOf;
    for (const Json& line : lines) {
        const std::optional<DateTime> answered = lineAnsweredAt(line);
        if (!answered) {
            continue;
        }
        const QString key = mobileMinuteText(*answered) + QLatin1Char('|') + mobileCommercialResponder(line);
        const auto found = groupOf.constFind(key);
        if (found == groupOf.constEnd()) {
            groupOf.insert(key, groups.size());
            groups.push_back(Group{*answered, {&line}});
        } else {
            groups[*found].lines.push_back(&line);
        }
    }

    QList<MobileClientSubmission> submissions;
    for (const Group& group : groups) {
        const Json& first = *group.lines.front();
        MobileClientSubmission submission;
        submission.kind = QStringLiteral("Commercial review");
        submission.commercial = true;
        submission.respondedAt = group.respondedAt;
        submission.title = group.lines.size() == 1
                               ? mobileCommercialLineTitle(first)
                               : QStringLiteral("Commercial review (%1 items)").arg(group.lines.size());
        QString status = mobileCommercialClientStatus(first);
        bool reviewed = true;
        for (const Json* line : group.lines) {
            if (mobileCommercialClientStatus(*line) != status) {
                status = QStringLiteral("Client response");
            }
            if (lineText(*line, "contractor_reviewed_at").isEmpty()) {
                reviewed = false;
            }
        }
        status = status.trimmed();
        submission.status = status.isEmpty() ? kSubmitted : status;
        submission.responder = mobileCommercialResponder(first);
        submission.reviewed = reviewed;
        submission.commercialLineId = looseText(json::member(first, "id")).value_or(QString());
        submissions << submission;
    }
    sortNewestFirst(submissions);
    return submissions;
}

QSet<QString> mobileReviewedKeysFromText(const std::optional<QString>& text) {
    QSet<QString> keys;
    if (!text || text->trimmed().isEmpty()) {
        return keys;
    }
    const Json decoded = json::tryParse(text->toUtf8());
    if (!decoded.is_array()) {
        return keys;
    }
    for (const Json& element : decoded) {
        if (const std::optional<QString> key = looseText(element)) {
            keys.insert(*key);
        }
    }
    return keys;
}

QString mobileReviewedKeysText(const QSet<QString>& keys) {
    QStringList sorted(keys.begin(), keys.end());
    std::sort(sorted.begin(), sorted.end());
    Json array = Json::array();
    for (const QString& key : sorted) {
        array.push_back(key.toStdString());
    }
    return json::dump(array);
}

quint32 mobileClientSubmissionStatusColor(const MobileClientSubmission& submission) {
    const QString status = submission.status.toLower();
    const auto containsAny = [&](std::initializer_list<const char16_t*> parts) {
        return std::any_of(parts.begin(), parts.end(),
                           [&](const char16_t* part) { return status.contains(QStringView(part)); });
    };
    if (containsAny({u"signed", u"approved", u"accepted"})) {
        return 0xFF22C55E;
    }
    if (containsAny({u"rejected", u"disputed"})) {
        return 0xFFEF4444;
    }
    if (containsAny({u"further", u"attention", u"clarification", u"breakdown", u"action"})) {
        return 0xFFFACC15;
    }
    return 0xFF20C7F4;
}

} // namespace corvane::mobile
