/*
 * Maps each completion evidence type to its stored text, label, sort rank and group, and turns
 * stored text back into a type. Reading back walks the list of all types and compares their stored
 * texts, so a type must be in both that list and the text switch to survive a save and a load.
 * Text that matches nothing becomes Other, and the fallbacks after the switches give the same
 * values as Other.
 */
#include "features/projects/domain/completion_evidence_type.h"

namespace corvane::projects {

// Kept by hand in the enum's declaration order. A new type missing here would still be written
// with its own text but read back as Other.
QList<CompletionEvidenceType> allCompletionEvidenceTypes() {
    return {CompletionEvidenceType::LetterOfIntent,      CompletionEvidenceType::PurchaseOrder,
            CompletionEvidenceType::PreStartInstruction, CompletionEvidenceType::ContractAward,
            CompletionEvidenceType::PracticalCompletion, CompletionEvidenceType::Completion,
            CompletionEvidenceType::TakingOver,          CompletionEvidenceType::Handover,
            CompletionEvidenceType::NonCompletion,       CompletionEvidenceType::ClientLetter,
            CompletionEvidenceType::Other};
}

// These texts must stay lower case, because the lookup lower-cases what it reads before comparing.
// Changing one makes values already stored under the old text load as Other.
QString completionEvidenceTypeStoredText(CompletionEvidenceType type) {
    switch (type) {
    case CompletionEvidenceType::LetterOfIntent: return QStringLiteral("letter_of_intent");
    case CompletionEvidenceType::PurchaseOrder: return QStringLiteral("purchase_order");
    case CompletionEvidenceType::PreStartInstruction: return QStringLiteral("pre_start_instruction");
    case CompletionEvidenceType::ContractAward: return QStringLiteral("contract_award");
    case CompletionEvidenceType::PracticalCompletion: return QStringLiteral("practical_completion");
    case CompletionEvidenceType::Completion: return QStringLiteral("completion");
    case CompletionEvidenceType::TakingOver: return QStringLiteral("taking_over");
    case CompletionEvidenceType::Handover: return QStringLiteral("handover");
    case CompletionEvidenceType::NonCompletion: return QStringLiteral("non_completion");
    case CompletionEvidenceType::ClientLetter: return QStringLiteral("client_letter");
    case CompletionEvidenceType::Other: return QStringLiteral("other");
    }
    // Reached only by a value outside the enumerators, since every case returns.
    return QStringLiteral("other");
}

QString completionEvidenceTypeLabel(CompletionEvidenceType type) {
    switch (type) {
    case CompletionEvidenceType::LetterOfIntent: return QStringLiteral("Letter of Intent (LOI)");
    case CompletionEvidenceType::PurchaseOrder: return QStringLiteral("Purchase Order (PO)");
    case CompletionEvidenceType::PreStartInstruction: return QStringLiteral("Pre-Start Instruction / Letter");
    case CompletionEvidenceType::ContractAward: return QStringLiteral("Contract Award Letter");
    case CompletionEvidenceType::PracticalCompletion: return QStringLiteral("Practical Completion Certificate");
    case CompletionEvidenceType::Completion: return QStringLiteral("Completion Certificate");
    case CompletionEvidenceType::TakingOver: return QStringLiteral("Taking-Over Certificate");
    case CompletionEvidenceType::Handover: return QStringLiteral("Handover Certificate");
    case CompletionEvidenceType::NonCompletion: return QStringLiteral("Non-Completion Certificate");
    case CompletionEvidenceType::ClientLetter: return QStringLiteral("Client / Contract Administrator Letter");
    case CompletionEvidenceType::Other: return QStringLiteral("Other completion evidence");
    }
    return QStringLiteral("Other completion evidence");
}

// Ranks differ from declaration order: ContractAward is declared fourth but sorts first with 10,
// and NonCompletion (70) comes before PracticalCompletion (80). The gaps leave room to place a new
// type without renumbering.
int completionEvidenceTypeDocumentOrderRank(CompletionEvidenceType type) {
    switch (type) {
    case CompletionEvidenceType::ContractAward: return 10;
    case CompletionEvidenceType::LetterOfIntent: return 20;
    case CompletionEvidenceType::PurchaseOrder: return 30;
    case CompletionEvidenceType::PreStartInstruction: return 40;
    case CompletionEvidenceType::ClientLetter: return 50;
    case CompletionEvidenceType::Other: return 60;
    case CompletionEvidenceType::NonCompletion: return 70;
    case CompletionEvidenceType::PracticalCompletion: return 80;
    case CompletionEvidenceType::Completion: return 90;
    case CompletionEvidenceType::TakingOver: return 100;
    case CompletionEvidenceType::Handover: return 110;
    }
    return 60;
}

bool isCompletionOrHandover(CompletionEvidenceType type) {
    switch (type) {
    case CompletionEvidenceType::LetterOfIntent:
    case CompletionEvidenceType::PurchaseOrder:
    case CompletionEvidenceType::PreStartInstruction:
    case CompletionEvidenceType::ContractAward:
        return false;
    // A type added later counts as completion evidence unless it is listed among the cases above.
    default:
        return true;
    }
}

// " Purchase_Order " becomes "purchase_order" and gives PurchaseOrder, while "purchase order" with
// a space matches nothing and gives Other.
CompletionEvidenceType completionEvidenceTypeFromStorage(const std::optional<QString>& stored) {
    if (!stored) {
        return CompletionEvidenceType::Other;
    }
    const QString text = stored->trimmed().toLower();
    for (const CompletionEvidenceType type : allCompletionEvidenceTypes()) {
        if (completionEvidenceTypeStoredText(type) == text) {
            return type;
        }
    }
    return CompletionEvidenceType::Other;
}

} // namespace corvane::projects
