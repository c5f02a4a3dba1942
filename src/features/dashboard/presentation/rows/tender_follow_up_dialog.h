#pragma once

#include "core/time/date_time.h"
#include "features/dashboard/domain/tender_row_status.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"

#include <QDialog>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace corvane::dashboard {

// "Update submitted tender": the return date button and time field, the new status update, the
// likelihood of securing, the contacted date and the next follow-up date. Nothing is saved here:
// "Save status" accepts, "Cancel" rejects, and entry() gives what it holds. The date buttons
// open the date picker and take the chosen day at once. Light theme, 560 wide. Named
// "tenderFollowUpDialog"; its fields "tenderReturnTimeField", "tenderStatusField" and
// "tenderLikelihoodField"; its buttons "tenderReturnDateButton", "tenderContactedButton",
// "tenderNextFollowUpButton", "tenderFollowUpCancel" and "tenderFollowUpSave".
class TenderFollowUpDialog : public QDialog {
    Q_OBJECT

public:
    TenderFollowUpDialog(const preconstruction::PreconstructionTenderSummary& tender, TenderFollowUpEntry entry,
                         DateTime now, QWidget* parent = nullptr);

    // The dates as chosen and the three texts as typed.
    TenderFollowUpEntry entry() const;

    QPushButton* returnDateButton() const { return m_returnDateButton; }
    QPushButton* contactedButton() const { return m_contactedButton; }
    QPushButton* nextFollowUpButton() const { return m_nextFollowUpButton; }

private:
    QCoro::Task<void> pickReturnDate();
    QCoro::Task<void> pickContacted();
    QCoro::Task<void> pickNextFollowUp();
    void showDates();

    TenderFollowUpEntry m_entry;
    DateTime m_now;
    QLineEdit* m_returnTime = nullptr;
    QPlainTextEdit* m_status = nullptr;
    QLineEdit* m_likelihood = nullptr;
    QPushButton* m_returnDateButton = nullptr;
    QPushButton* m_contactedButton = nullptr;
    QPushButton* m_nextFollowUpButton = nullptr;
};

} // namespace corvane::dashboard
