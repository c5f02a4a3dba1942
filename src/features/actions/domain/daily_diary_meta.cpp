/*
 * Converts between a diary record's journal entry, its map of answers and the texts shown on the
 * record. The prompt list governs what is written: answeredPrompts walks it to trim, filter and
 * order, and both the entry and the details text come from its result. Reading starts from the
 * newest diary entry and also keeps keys that no prompt has. For saving, dailyDiaryMetaEntry
 * builds the entry that journalWithDailyDiaryMeta then merges into the journal.
 */
#include "features/actions/domain/daily_diary_meta.h"

#include "core/time/calendar.h"
#include "features/actions/domain/client_journal.h"

#include <QDateTime>

namespace corvane::actions {

namespace {

QString answerText(const Json& value) {
    if (value.is_null()) {
        return {};
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get_ref<const std::string&>());
    }
    // A number, boolean or nested value is kept as its JSON text, so 3 reads as "3".
    return json::dump(value);
}

QList<std::pair<QString, QString>> answeredPrompts(const DailyDiaryAnswers& answers) {
    QList<std::pair<QString, QString>> out;
    // Walking the prompts gives their order; the map itself sorts by key and would put "areas"
    // before "work_carried_out". Answers under other keys drop out.
    for (const DailyDiaryPrompt& prompt : dailyDiaryPrompts()) {
        const QString answer = answers.value(prompt.key).trimmed();
        if (!answer.isEmpty()) {
            out.append({prompt.key, answer});
        }
    }
    return out;
}

QString labelFor(const QString& key) {
    for (const DailyDiaryPrompt& prompt : dailyDiaryPrompts()) {
        if (prompt.key == key) {
            return prompt.label;
        }
    }
    return key;
}

} // namespace

const QList<DailyDiaryPrompt>& dailyDiaryPrompts() {
    // The keys are stored in journal entries. If one is renamed, old answers are still read under
    // the old key, but answeredPrompts no longer picks them up.
    static const QList<DailyDiaryPrompt> prompts = {
        {QStringLiteral("work_carried_out"), QStringLiteral("Work carried out today")},
        {QStringLiteral("areas"), QStringLiteral("Areas / rooms worked in")},
        {QStringLiteral("trades_labour"), QStringLiteral("Trades / labour on site")},
        {QStringLiteral("progress"), QStringLiteral("Progress made / tasks completed")},
        {QStringLiteral("materials"), QStringLiteral("Materials / deliveries")},
        {QStringLiteral("attendance"), QStringLiteral("Labour / attendance issues")},
        {QStringLiteral("weather"), QStringLiteral("Weather impact on works")},
        {QStringLiteral("site_issues"), QStringLiteral("Access / client / design / site issues")},
        {QStringLiteral("instructions"), QStringLiteral("Instructions / decisions received")},
    };
    return prompts;
}

DailyDiaryAnswers dailyDiaryAnswers(const ProjectActionItem& item) {
    const auto entry = latestJournalEntryOfType(item.clientJournal, kDailyDiaryMetaType);
    if (entry) {
        const Json& answers = json::member(*entry, "answers");
        // An empty object counts as answers and returns an empty map; the fallback below is for a
        // missing or non-object value.
        if (answers.is_object()) {
            DailyDiaryAnswers out;
            for (auto it = answers.begin(); it != answers.end(); ++it) {
                out.insert(QString::fromStdString(it.key()), answerText(it.value()));
            }
            return out;
        }
    }
    // Details that are set but empty still win over the title.
    return {{QStringLiteral("work_carried_out"), item.details ? *item.details : item.title}};
}

Json dailyDiaryMetaEntry(const QString& reportTitle, const QDate& reportDate, const DailyDiaryAnswers& answers) {
    Json entry = Json::object();
    entry["type"] = json::fromText(kDailyDiaryMetaType);
    const QString title = reportTitle.trimmed();
    entry["report_title"] = json::fromText(title.isEmpty() ? QStringLiteral("Daily Site Diary") : title);
    entry["report_date"] = json::fromText(calendar::isoDate(reportDate));
    Json kept = Json::object();
    for (const auto& [key, answer] : answeredPrompts(answers)) {
        kept[key.toStdString()] = json::fromText(answer);
    }
    entry["answers"] = std::move(kept);
    return entry;
}

QList<Json> journalWithDailyDiaryMeta(const QList<Json>& journal, const Json& entry) {
    QList<Json> out;
    Json merged = Json::object();
    for (const Json& existing : journal) {
        if (journalEntryType(existing) == kDailyDiaryMetaType) {
            // Each diary entry replaces the one before, so after the loop `merged` holds the last
            // one alone, or an empty object if there was none.
            merged = existing;
        } else {
            out << existing;
        }
    }
    // Keys found only in the old entry survive: {"report_title": "A", "x": 1} merged with
    // {"report_title": "B"} gives title "B" and keeps "x".
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        merged[it.key()] = it.value();
    }
    out << merged;
    return out;
}

QString dailyDiaryTitle(const DailyDiaryAnswers& answers, const DateTime& now) {
    const QString work = answers.value(QStringLiteral("work_carried_out")).trimmed();
    if (!work.isEmpty()) {
        return work;
    }
    return QStringLiteral("Diary entry - ") + now.toLocal().toQDateTime().toString(QStringLiteral("HH:mm"));
}

QString dailyDiaryDetails(const DailyDiaryAnswers& answers) {
    QStringList pieces;
    for (const auto& [key, answer] : answeredPrompts(answers)) {
        pieces << labelFor(key) + QStringLiteral(": ") + answer;
    }
    return pieces.join(QStringLiteral("\n\n"));
}

DateTime dailyDiaryRaisedAt(const QDate& day, const DateTime& now) {
    const QTime time = now.toLocal().toQDateTime().time();
    // Day and time have different sources: a diary for 3 March saved on 5 March at 14:05:40 is
    // raised on 3 March at 14:05:00.
    return DateTime::fromQDateTime(QDateTime(day, QTime(time.hour(), time.minute()), Qt::LocalTime));
}

} // namespace corvane::actions
