#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>

// What a field merge overwrote: a field someone else changed on the backend that this save
// changed too, so the saved value replaces theirs. The merge rule stays (the later save wins);
// the lost value is written into the record's journal so whoever made it can see what it was.
namespace corvane::actions {

namespace journal_type {
inline const QString kReplacedChange = QStringLiteral("replaced-change");
} // namespace journal_type

struct ReplacedChange {
    QString field;     // database key, "title"
    QString label;     // "Title"
    QString lostValue; // the other side's value as text ("" when it was cleared)
};

// Fields (lists, the journal and metadata aside: those merge by member and lose nothing) that
// `local` changed against its baseline, that `latest` also changed, to a different value. None
// without a baseline.
QList<ReplacedChange> replacedChanges(const ProjectActionItem& latest, const ProjectActionItem& local);

// `merged` with one "replaced-change" journal entry per change: "field", "previous_value",
// "responder" (who saved the replacing value; left out when unknown) and "created_at".
ProjectActionItem withReplacedChangesNoted(ProjectActionItem merged, const QList<ReplacedChange>& changes,
                                           const QString& replacedBy, const DateTime& now);

// "Title “A-ONLINE”, saved meanwhile on another device, was replaced by Ben Carter on 18/12/26 03:10."
QString replacedChangeSentence(const Json& entry);

} // namespace corvane::actions
