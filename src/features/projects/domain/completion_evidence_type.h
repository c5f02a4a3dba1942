#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace corvane::projects {

// The kinds of formal project document kept in a project's completion log. The order is relied
// upon (it is the order editors offer them in), and is not the order documents sort in.
enum class CompletionEvidenceType {
    LetterOfIntent,
    PurchaseOrder,
    PreStartInstruction,
    ContractAward,
    PracticalCompletion,
    Completion,
    TakingOver,
    Handover,
    NonCompletion,
    ClientLetter,
    Other,
};

QList<CompletionEvidenceType> allCompletionEvidenceTypes();
// "letter_of_intent", "purchase_order", ..., "client_letter", "other".
QString completionEvidenceTypeStoredText(CompletionEvidenceType type);
// What lists, dialogs and reports call it: "Letter of Intent (LOI)", ..., "Other completion evidence".
QString completionEvidenceTypeLabel(CompletionEvidenceType type);
// Where the type falls in a project's life, from the contract award (10) to the handover (110),
// spaced by ten: the sort key of every displayed or reported document log.
int completionEvidenceTypeDocumentOrderRank(CompletionEvidenceType type);
// True for the completion and handover evidence: every type from practical completion on, plus
// non-completion certificates, client letters and other documents.
bool isCompletionOrHandover(CompletionEvidenceType type);

// The stored text trimmed and lower-cased; anything missing or unknown is Other.
CompletionEvidenceType completionEvidenceTypeFromStorage(const std::optional<QString>& stored);

} // namespace corvane::projects
