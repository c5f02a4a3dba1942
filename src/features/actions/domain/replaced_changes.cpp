/*
 * Finds edits lost when two devices save the same record, then keeps them readable.
 * replacedChanges compares three states of a field by hash: the baseline held in the local record,
 * the local value and the latest stored value. Its result goes to withReplacedChangesNoted, which
 * turns the overwritten values into journal entries, and replacedChangeSentence later reads such
 * an entry back as text. The JSON keys written by the second must therefore match those read by
 * the third.
 */
#include "features/actions/domain/replaced_changes.h"

#include "features/actions/domain/action_baseline.h"
#include "features/actions/domain/journal_display.h"

#include <QHash>

namespace corvane::actions {

namespace {

// The table has two jobs: its keys decide which fields are compared, so a column missing here is
// never reported as replaced, and its labels are stored in the journal entries. Changing a label
// affects new entries only; those already written keep the old wording.
const QHash<QString, QString>& fieldLabels() {
    static const QHash<QString, QString> labels{
        {QStringLiteral("reference"), QStringLiteral("Reference")},
        {QStringLiteral("category"), QStringLiteral("Type")},
        {QStringLiteral("title"), QStringLiteral("Title")},
        {QStringLiteral("details"), QStringLiteral("Details")},
        {QStringLiteral("owner_type"), QStringLiteral("Owner type")},
        {QStringLiteral("owner_name"), QStringLiteral("Owner")},
        {QStringLiteral("owner_company"), QStringLiteral("Owner company")},
        {QStringLiteral("raised_by"), QStringLiteral("Raised by")},
        {QStringLiteral("raised_at"), QStringLiteral("Raised date")},
        {QStringLiteral("due_at"), QStringLiteral("Due date")},
        {QStringLiteral("closed_at"), QStringLiteral("Closed date")},
        {QStringLiteral("status"), QStringLiteral("Status")},
        {QStringLiteral("priority"), QStringLiteral("Priority")},
        {QStringLiteral("risk_allocation"), QStringLiteral("Risk allocation")},
        {QStringLiteral("linked_programme_task_id"), QStringLiteral("Programme task")},
        {QStringLiteral("linked_programme_activity"), QStringLiteral("Programme activity")},
        {QStringLiteral("linked_commercial_reference"), QStringLiteral("Commercial reference")},
        {QStringLiteral("delay_days_claimed"), QStringLiteral("Delay days claimed")},
        {QStringLiteral("delay_days_agreed"), QStringLiteral("Delay days agreed")},
        {QStringLiteral("cost_impact"), QStringLiteral("Cost impact")},
        {QStringLiteral("requires_client_response"), QStringLiteral("Client response required")},
        {QStringLiteral("evidence_note"), QStringLiteral("Evidence note")},
        {QStringLiteral("client_status"), QStringLiteral("Client status")},
        {QStringLiteral("client_comment"), QStringLiteral("Client comment")},
    };
    return labels;
}

// Lists and the journal merge by member; ids and the client's own answer columns are not
// fields a user edits on a record card.
bool isComparedField(const QString& key) { return fieldLabels().contains(key); }

// Null becomes empty text, which the sentence later shows as "(left blank)". Strings are taken
// without JSON quotes, while numbers and other kinds use their JSON form, so 12 gives "12".
QString valueText(const Json& value) {
    if (value.is_null()) {
        return {};
    }
    if (value.is_string()) {
        return json::toQString(value.get<std::string>());
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    return json::toQString(value.dump());
}

} // namespace

QList<ReplacedChange> replacedChanges(const ProjectActionItem& latest, const ProjectActionItem& local) {
    QList<ReplacedChange> out;
    if (!local.baseFieldHashes) {
        return out;
    }
    const ActionFieldHashes& base = *local.baseFieldHashes;
    const Json localForm = local.toDatabaseJson();
    const Json latestForm = latest.toDatabaseJson();
    for (auto it = localForm.begin(); it != localForm.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        // A field without a baseline hash is skipped, since there is nothing to tell which side
        // changed it.
        if (!isComparedField(key) || !base.contains(key)) {
            continue;
        }
        const QString baseHash = base.value(key);
        const QString localHash = actionFieldHash(it.value());
        const Json& theirs = json::member(latestForm, it.key());
        const QString latestHash = actionFieldHash(theirs);
        // All three tests are needed. With baseline "A" and local "B", a latest value of "C" is
        // reported as lost; a latest value of "A" means only this side edited, and "B" means both
        // sides made the same edit, so neither loses anything.
        if (localHash != baseHash && latestHash != baseHash && latestHash != localHash) {
            out.append({key, fieldLabels().value(key), valueText(theirs)});
        }
    }
    return out;
}

// Works on its own copy of the record and appends after the existing entries. No check for
// duplicates is made, so passing the same changes twice records them twice.
ProjectActionItem withReplacedChangesNoted(ProjectActionItem merged, const QList<ReplacedChange>& changes,
                                           const QString& replacedBy, const DateTime& now) {
    for (const ReplacedChange& change : changes) {
        Json entry = Json::object();
        entry["type"] = json::fromText(journal_type::kReplacedChange);
        entry["field"] = json::fromText(change.label);
        entry["previous_value"] = json::fromText(change.lostValue);
        // The key is left out for a blank name, which makes the sentence drop its " by " part.
        if (!replacedBy.trimmed().isEmpty()) {
            entry["responder"] = json::fromText(replacedBy.trimmed());
        }
        entry["created_at"] = json::fromText(now.toUtcIsoString());
        merged.clientJournal.append(entry);
    }
    return merged;
}

// Copes with incomplete entries: a missing field name reads "A field", and an absent name or date
// drops its phrase. An entry with only the field "Title" gives "Title (left blank), saved
// meanwhile on another device, was replaced."
QString replacedChangeSentence(const Json& entry) {
    const QString field = json::textOr(json::member(entry, "field"), QStringLiteral("A field"));
    const QString previous = json::textOr(json::member(entry, "previous_value"));
    const QString by = json::textOr(json::member(entry, "responder")).trimmed();
    const std::optional<QString> on = journalDate(json::member(entry, "created_at"));
    QString sentence = field;
    sentence += previous.isEmpty() ? QStringLiteral(" (left blank)") : QStringLiteral(" \u201C") + previous + QStringLiteral("\u201D");
    sentence += QStringLiteral(", saved meanwhile on another device, was replaced");
    if (!by.isEmpty()) {
        sentence += QStringLiteral(" by ") + by;
    }
    if (on) {
        sentence += QStringLiteral(" on ") + *on;
    }
    return sentence + QLatin1Char('.');
}

} // namespace corvane::actions
