/*
 * Builds a journal entry from the client answer already held in the line, and appends it unless it
 * is empty or repeats the latest client entry.
 */
#include "features/commercial/domain/commercial_client_answers.h"

#include "features/commercial/domain/commercial_journal_texts.h"
#include "features/commercial/domain/statement_figures.h"

namespace corvane::commercial {

void appendClientResponseEntry(CommercialLine& line, const QString& respondedAt, const QString& responder,
                               const QString& signature) {
    CommercialJournalEntry entry;
    entry.role = QStringLiteral("client");
    entry.status = clientResponseValue(line.clientStatus);
    entry.comment = line.clientComment.trimmed();
    entry.responder = responder.trimmed();
    entry.signature = signature.trimmed();
    entry.createdAt = respondedAt;
    // Worked out from the line's current statuses and amounts, so the new answer must be in the
    // line before this call.
    entry.rejectedValueNote = rejectedValueNote(line);
    if (entry.status == QLatin1String("Pending") && entry.comment.isEmpty() && entry.responder.isEmpty() &&
        entry.signature.isEmpty()) {
        return;
    }
    if (const std::optional<CommercialJournalEntry> latest =
            latestJournalEntry(line, QStringLiteral("client"))) {
        if (latest->sameEntryAs(entry)) {
            return;
        }
        const bool sameAnswer = latest->status.trimmed() == entry.status &&
                                latest->comment.trimmed() == entry.comment &&
                                latest->rejectedValueNote.trimmed() == entry.rejectedValueNote.trimmed();
        // A blank name or signature counts as unchanged. If the latest entry is by "Ann", the same
        // answer without a name adds nothing, while one from "Ben" is journalled. Only the latest
        // client entry is compared, so returning to an earlier answer is recorded again.
        const bool sameName = entry.responder.isEmpty() || entry.responder == latest->responder.trimmed();
        const bool sameSignature =
            entry.signature.isEmpty() || entry.signature == latest->signature.trimmed();
        if (sameAnswer && sameName && sameSignature) {
            return;
        }
    }
    line.communicationJournal.push_back(entry);
}

} // namespace corvane::commercial
