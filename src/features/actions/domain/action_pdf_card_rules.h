#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/actions/domain/rfi_evidence.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// What the record card of a record document shows for a record: its meta line, detail chips,
// notes and frame. The card lays these out; the rules decide which appear and what they say.
namespace corvane::actions {

// The raised time as "HH:mm" in local time, " / ", the category as stored, and " by " with the
// raiser when there is one.
QString actionPdfCardMetaLine(const ProjectActionItem& item);

struct ActionPdfDetailChip {
    QString label;
    QString value;
    std::optional<quint32> colour; // ARGB of border and value; none: the chips' own grey and ink

    bool operator==(const ActionPdfDetailChip&) const = default;
};

// The chips in their fixed order, each only when it applies. A health-and-safety record names
// its assessor (or "Not recorded") and score instead of owner, owner type and owner company;
// delay days only when one is above 0; the cost only when not 0; the client status, in its
// colour, only when the client has responded.
QList<ActionPdfDetailChip> actionPdfCardDetails(const ProjectActionItem& item, const QDate& today);

// "GBP 1,234.50"; a negative amount "-GBP 1,234.50" (the minus before the whole). Two decimals,
// halves away from zero.
QString actionPdfMoneyText(double amount);

// The file name ("RFI evidence" without one), "uploaded dd.MM.yyyy HH:mm" in local time when the
// upload time reads, and "by <responder>" when one is named, joined by " | ".
QString actionPdfRfiEvidenceLabel(const RfiEvidenceFile& file);

struct ActionPdfLongTextEntry {
    QString label;
    QString text;

    bool operator==(const ActionPdfLongTextEntry&) const = default;
};

// The notes of the card, in order: the details ("H&S note" or "Action note"), the evidence note,
// the RFI evidence files' labels joined by ", " ("Client response evidence") and the response
// journal with trade comments ("Client / contractor response journal") when the client has
// responded. Empty: the card has no notes block.
QList<ActionPdfLongTextEntry> actionPdfCardNotes(const ProjectActionItem& item);

struct ActionPdfCardFrame {
    quint32 border = 0;
    double borderWidth = 0;
    quint32 fill = 0;

    bool operator==(const ActionPdfCardFrame&) const = default;
};

// #E57373 at 0.9 pt around an overdue record, else #CFD8DC at 0.55 pt; #FAFAFA inside a closed
// record, else white. A closed record is never overdue.
ActionPdfCardFrame actionPdfCardFrame(const ProjectActionItem& item, const QDate& today);

} // namespace corvane::actions
