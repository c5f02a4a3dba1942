#pragma once

#include "features/cvr/domain/cvr_record.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane::cvr {

// What a removal confirmation shows: its title, its text and the red button's label.
struct CvrRemovalPrompt {
    QString title;
    QString message;
    QString confirmLabel;
    QString keepLabel;
};

// Whether removing the section would take money or entries out of the live CVR.
bool cvrSectionHoldsFinancialInformation(const CvrRecord& record, const CvrSectionDefinition& section);
bool cvrLineHoldsFinancialInformation(const CvrCostLine& line);
CvrRemovalPrompt cvrSectionRemovalPrompt(const CvrRecord& record, const CvrSectionDefinition& section);
CvrRemovalPrompt cvrLineRemovalPrompt(const CvrCostLine& line);

// The summary name dialog ("cvrSummaryNameDialog", field "cvrSummaryNameField", buttons
// "cvrSummaryNameCancel" and "cvrSummaryNameConfirm"): the trimmed text, or none when cancelled.
QCoro::Task<std::optional<QString>> askCvrSummaryName(QWidget* parent, QString title, QString confirmLabel,
                                                      QString currentName);
// The removal confirmation ("cvrRemoveDialog", "cvrRemoveMessage", "cvrRemoveCancel",
// "cvrRemoveConfirm"): true only for the red button.
QCoro::Task<bool> confirmCvrRemoval(QWidget* parent, CvrRemovalPrompt prompt);

// One CVR of another project that can be copied.
struct CvrDuplicateChoice {
    QString projectName;
    QString statementName;
    CvrRecord record;
};

// The chooser ("cvrDuplicateDialog", rows "cvrDuplicateRow" in order, "cvrDuplicateCancel"), 620
// wide: the index of the row tapped, or none.
QCoro::Task<std::optional<qsizetype>> chooseCvrDuplicate(QWidget* parent, QString title,
                                                         QList<CvrDuplicateChoice> choices);

} // namespace corvane::cvr
