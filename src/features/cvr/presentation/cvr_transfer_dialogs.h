#pragma once

#include "core/money/cvr_money.h"
#include "features/cvr/domain/cvr_record.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

// The dialogs that move value between the lines of the open CVR: the transfers menu and the entry
// dialog of a cost-budget transfer, a client-value transfer or a contra-charge.
namespace corvane::cvr {

enum class CvrTransferKind { budget, income, contra };

// The fixed texts of one kind's entry dialog.
struct CvrTransferTexts {
    QString newTitle;
    QString amendTitle;
    QString firstLineLabel;
    QString secondLineLabel;
    QString amountLabel;
    QString explanation;
    QString postLabel;
    // Shown for 4 s when the ledger refuses the entry.
    QString refusal;
    // "This cost-budget transfer" ...: how the register's delete question names it.
    QString deleteLabel;
};
CvrTransferTexts cvrTransferTexts(CvrTransferKind kind);

// What an entry dialog collects: from (responsible) line, to (affected) line, amount, the note as
// typed and, for a contra-charge, its status.
struct CvrTransferDraft {
    QString firstLineId;
    QString secondLineId;
    CvrMoney amount;
    QString note;
    CvrContraChargeStatus status = CvrContraChargeStatus::pending;
};

// A line's heading in pickers: its summary's name, else its base section's label.
QString cvrLineSectionHeading(const CvrRecord& record, const CvrCostLine& line);

// A labelled drop-down over every line of the record in order ("<section heading> · <description>",
// carrying the line id), on `selectedLineId`; choosing one calls onChanged with its id. Its combo
// box is "cvrTransferLinePicker".
QWidget* newCvrTransferLineDropdown(QWidget* parent, const QString& label,
                                    std::function<void(QString)> onChanged, const CvrRecord& record,
                                    const QString& selectedLineId);

// The menu ("cvrTransferMenuDialog"; options "cvrTransferMenuReview", "...Income", "...Budget",
// "...Contra"): "review", "income", "budget" or "contra", or none when dismissed.
QCoro::Task<std::optional<QString>> chooseCvrTransferAction(QWidget* parent, qsizetype existingEntries);

// The entry dialog ("cvrTransferDialog": pickers "cvrTransferFirstLine" and "cvrTransferSecondLine",
// "cvrTransferAmount", "cvrTransferStatus" for a contra-charge, "cvrTransferNote",
// "cvrTransferExplanation", buttons "cvrTransferCancel" and "cvrTransferConfirm"). It validates
// nothing: the draft as left when the primary button is pressed, or none.
QCoro::Task<std::optional<CvrTransferDraft>> editCvrTransfer(QWidget* parent, CvrTransferKind kind,
                                                             bool amending, CvrRecord record,
                                                             CvrTransferDraft draft);

} // namespace corvane::cvr
