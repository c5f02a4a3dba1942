#include "features/mobile/domain/mobile_daily_diary.h"

#include "features/mobile/domain/mobile_record_vocabulary.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/domain/site_capture_kinds.h"

#include <QHash>

#include <algorithm>

namespace corvane::mobile {

namespace {

bool diaryRaisedEarlier(const actions::ProjectActionItem& a, const actions::ProjectActionItem& b) {
    return a.raisedAt < b.raisedAt;
}

bool isDiaryKeyChar(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'); }

std::optional<QString> nonBlankName(const std::optional<QString>& name) {
    if (name && !name->trimmed().isEmpty()) {
        return name;
    }
    return std::nullopt;
}

} // namespace

const QList<MobileDailyDiaryPrompt>& dailyDiaryPrompts() {
    static const QList<MobileDailyDiaryPrompt> prompts{
        {QStringLiteral("work_carried_out"), QStringLiteral("Work carried out today"),
         QStringLiteral("Describe the work undertaken"), QStringLiteral("construction")},
        {QStringLiteral("areas"), QStringLiteral("Areas / rooms worked in"), QStringLiteral("Rooms, floors or external areas"),
         QStringLiteral("meeting_room")},
        {QStringLiteral("trades_labour"), QStringLiteral("Trades / labour on site"),
         QStringLiteral("Trades, companies and labour numbers"), QStringLiteral("groups")},
        {QStringLiteral("progress"), QStringLiteral("Progress made / tasks completed"),
         QStringLiteral("Completed milestones and progress"), QStringLiteral("task_alt")},
        {QStringLiteral("materials"), QStringLiteral("Materials / deliveries"),
         QStringLiteral("Deliveries received, delayed or required"), QStringLiteral("local_shipping")},
        {QStringLiteral("attendance"), QStringLiteral("Labour / attendance issues"),
         QStringLiteral("Absences, shortages or attendance notes"), QStringLiteral("person_off")},
        {QStringLiteral("weather"), QStringLiteral("Weather impact on works"), QStringLiteral("Conditions and the works affected"),
         QStringLiteral("water_drop")},
        {QStringLiteral("site_issues"), QStringLiteral("Access / client / design / site issues"),
         QStringLiteral("Constraints, blockers or coordination issues"), QStringLiteral("warning")},
        {QStringLiteral("instructions"), QStringLiteral("Instructions / decisions received"),
         QStringLiteral("Record who instructed or decided what"), QStringLiteral("record_voice_over")},
        {QStringLiteral("photos"), QStringLiteral("Photos / evidence"), QStringLiteral("Add supporting site evidence"),
         QStringLiteral("photo_camera")},
    };
    return prompts;
}

MobileDiaryAnswers mobileDailyDiaryAnswers(const QStringList& texts) {
    MobileDiaryAnswers answers;
    const QList<MobileDailyDiaryPrompt>& prompts = dailyDiaryPrompts();
    for (qsizetype i = 0; i < prompts.size() && i < texts.size(); ++i) {
        const QString answer = texts.at(i).trimmed();
        if (!answer.isEmpty()) {
            answers.insert(prompts.at(i).key, answer);
        }
    }
    return answers;
}

std::optional<QString> mobileDailyDiaryDetails(const MobileDiaryAnswers& answers) {
    QStringList paragraphs;
    for (const MobileDailyDiaryPrompt& prompt : dailyDiaryPrompts()) {
        const QString answer = answers.value(prompt.key).trimmed();
        if (!answer.isEmpty()) {
            paragraphs << prompt.title + QStringLiteral(": ") + answer;
        }
    }
    if (paragraphs.isEmpty()) {
        return std::nullopt;
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

actions::ProjectActionItem buildMobileDailyDiaryRecord(const projects::Project& project,
                                                       const QList<actions::ProjectActionItem>& records,
                                                       const MobileDailyDiaryReportPreset& preset,
                                                       const std::optional<actions::ProjectActionItem>& existing,
                                                       const MobileDiaryAnswers& answers, const QStringList& photos,
                                                       const DateTime& now) {
    MobileDailyDiaryMeta meta;
    meta.reportTitle = mobileText(std::optional<QString>(preset.title));
    if (preset.date.isValid()) {
        meta.reportDate = preset.date;
    }
    meta.answers = answers;
    const Json entry = meta.toJson();
    const DateTime diaryDay = DateTime::fromDate(preset.date);

    // Built afresh: fields the diary does not write stay empty, even when the old record had them.
    actions::ProjectActionItem item;
    if (existing) {
        item.id = existing->id;
        item.projectId = existing->projectId.isEmpty() ? project.id : existing->projectId;
        item.workspaceId = existing->workspaceId ? existing->workspaceId : project.workspaceId;
        item.reference = mobileText(existing->reference) ? existing->reference
                                                          : std::optional<QString>(mobileNextReference(records, kMobileDailyDiaryKind.category));
        item.raisedAt = existing->raisedAt;
        item.createdAt = existing->createdAt;
        item.clientStatus = existing->clientStatus.trimmed().isEmpty() ? QStringLiteral("Pending") : existing->clientStatus;
        item.clientComment = existing->clientComment;
        item.clientResponder = existing->clientResponder;
        item.clientSignature = existing->clientSignature;
        item.clientRespondedAt = existing->clientRespondedAt;
        item.clientSubmissionReviewedAt = existing->clientSubmissionReviewedAt;
        item.clientJournal = journalWithMetaEntry(existing->clientJournal, entry);
        item.baseUpdatedAt = existing->baseUpdatedAt ? existing->baseUpdatedAt : std::optional<DateTime>(existing->updatedAt);
        item.baseFieldHashes = existing->baseFieldHashes;
    } else {
        item.id = kMobileDailyDiaryKind.newRecordId();
        item.projectId = project.id;
        item.workspaceId = project.workspaceId;
        item.reference = mobileNextReference(records, kMobileDailyDiaryKind.category);
        item.raisedAt = mobileDateWithCurrentTime(diaryDay, now);
        item.createdAt = now;
        item.clientStatus = QStringLiteral("Pending");
        item.clientJournal = {entry};
    }
    item.source = kDefaultDailyDiaryTitle;
    item.category = kMobileDailyDiaryKind.category;
    item.title = QStringLiteral("Diary entry");
    item.details = mobileDailyDiaryDetails(answers);
    item.ownerType = QStringLiteral("Contractor");
    const std::optional<QString> manager = nonBlankName(project.siteManagerName) ? project.siteManagerName
                                                                                  : project.projectManagerName;
    item.ownerName = manager;
    item.raisedBy = manager;
    item.closedAt = now;
    item.status = QStringLiteral("Closed");
    item.priority = QStringLiteral("Green");
    item.riskAllocation = QStringLiteral("Record only");
    item.delayDaysClaimed = 0;
    item.delayDaysAgreed = 0;
    item.costImpact = 0;
    item.requiresClientResponse = false;
    item.photoUrls = photos;
    item.tags = kMobileDailyDiaryKind.tags;
    item.updatedAt = now;
    return item;
}

QString mobileDailyDiaryTitle(const actions::ProjectActionItem& record) {
    const QString title = dailyDiaryMetaFor(record).reportTitle.value_or(QString()).trimmed();
    return title.isEmpty() ? kDefaultDailyDiaryTitle : title;
}

QDate mobileDailyDiaryDate(const actions::ProjectActionItem& record) {
    const MobileDailyDiaryMeta meta = dailyDiaryMetaFor(record);
    return meta.reportDate ? *meta.reportDate : record.raisedAt.toLocal().date();
}

QString mobileDailyDiaryKey(const QString& title, const QDate& date) {
    const QString lowered = title.trimmed().toLower();
    QString slug;
    bool inRun = false;
    for (const QChar c : lowered) {
        if (isDiaryKeyChar(c)) {
            slug += c;
            inRun = false;
        } else if (!inRun) {
            slug += u'-';
            inRun = true;
        }
    }
    return slug + u'-' + date.toString(QStringLiteral("yyyy-MM-dd"));
}

QList<MobileDailyDiaryReportGroup> mobileDailyDiaryReportGroups(const QList<actions::ProjectActionItem>& records) {
    QList<MobileDailyDiaryReportGroup> groups;
    QHash<QString, qsizetype> indexByKey;
    for (const actions::ProjectActionItem& record : records) {
        const QString title = mobileDailyDiaryTitle(record);
        const QDate date = mobileDailyDiaryDate(record);
        const QString key = mobileDailyDiaryKey(title, date);
        auto found = indexByKey.constFind(key);
        if (found == indexByKey.cend()) {
            found = indexByKey.insert(key, groups.size());
            groups << MobileDailyDiaryReportGroup{key, {}, {}, {}};
        }
        MobileDailyDiaryReportGroup& group = groups[*found];
        group.title = title;
        group.date = date;
        group.items << record;
    }
    for (MobileDailyDiaryReportGroup& group : groups) {
        std::stable_sort(group.items.begin(), group.items.end(), diaryRaisedEarlier);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const MobileDailyDiaryReportGroup& a, const MobileDailyDiaryReportGroup& b) { return a.date > b.date; });
    return groups;
}

QString mobileDailyDiaryReportTitle(const MobileDailyDiaryReportGroup& group) {
    return group.title + QStringLiteral(" - ") + group.date.toString(QStringLiteral("dd.MM.yy"));
}

QString mobileDailyDiaryRangeTitle(const QDate& start, const QDate& end) {
    const QString from = start.toString(QStringLiteral("dd.MM.yy"));
    if (start == end) {
        return kDefaultDailyDiaryTitle + QStringLiteral(" - ") + from;
    }
    return kDefaultDailyDiaryTitle + QStringLiteral(" - ") + from + QStringLiteral(" to ") +
           end.toString(QStringLiteral("dd.MM.yy"));
}

QList<actions::ProjectActionItem> mobileDailyDiaryRangeRecords(const QList<MobileDailyDiaryReportGroup>& groups,
                                                                const QDate& start, const QDate& end) {
    QList<MobileDailyDiaryReportGroup> inRange;
    for (const MobileDailyDiaryReportGroup& group : groups) {
        if (group.date >= start && group.date <= end) {
            inRange << group;
        }
    }
    std::stable_sort(inRange.begin(), inRange.end(),
                     [](const MobileDailyDiaryReportGroup& a, const MobileDailyDiaryReportGroup& b) { return a.date < b.date; });
    QList<actions::ProjectActionItem> records;
    for (const MobileDailyDiaryReportGroup& group : inRange) {
        records << group.items;
    }
    return records;
}

MobileDiaryAnswers mobileDailyDiaryMergedAnswers(const MobileDailyDiaryReportGroup& group) {
    MobileDiaryAnswers merged;
    for (const actions::ProjectActionItem& record : group.items) {
        const MobileDiaryAnswers answers = dailyDiaryMetaFor(record).answers;
        for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
            const QString answer = it.value().trimmed();
            if (!answer.isEmpty()) {
                merged.insert(it.key(), answer);
            }
        }
    }
    return merged;
}

qsizetype mobileDailyDiaryPhotoCount(const MobileDailyDiaryReportGroup& group) {
    qsizetype photos = 0;
    for (const actions::ProjectActionItem& record : group.items) {
        photos += record.photoUrls.size();
    }
    return photos;
}

QString mobileDailyDiarySummaryLine(qsizetype sections, qsizetype photos) {
    return QStringLiteral("%1 sections recorded \u00B7 %2 photo%3").arg(sections).arg(photos).arg(photos == 1 ? "" : "s");
}

} // namespace corvane::mobile
