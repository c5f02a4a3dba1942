#pragma once

#include "core/time/date_time.h"
#include "features/preconstruction/domain/lead_action_journal_entry.h"
#include "features/preconstruction/domain/potential_lead_summary.h"

#include <QDate>
#include <QDialog>

#include <qcoro/qcorotask.h>

#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace corvane::dashboard {

// What the member recorded: the trimmed action, the follow-up day, whether it was a client
// contact and with whom (only when contacted and not blank).
struct LeadActionUpdate {
    QString summary;
    std::optional<DateTime> nextFollowUpAt;
    bool contacted = true;
    std::optional<QString> contactName;

    bool operator==(const LeadActionUpdate&) const = default;
};

// "Update lead action": the action field, the contact checkbox and person, the follow-up date
// and the lead's journal newest first. Saves nothing: "Save action" accepts, update() gives the
// answer. 680 wide, scrolling when taller than the window. Named "leadActionUpdateDialog"; its
// parts "leadActionField", "leadContactedCheck", "leadContactField", "leadFollowUpButton",
// "leadActionJournal", "leadActionCancel" and "leadActionSave".
class LeadActionUpdateDialog : public QDialog {
    Q_OBJECT

public:
    LeadActionUpdateDialog(const preconstruction::PotentialLeadSummary& lead,
                           QList<preconstruction::LeadActionJournalEntry> journal, QWidget* parent = nullptr);

    LeadActionUpdate update() const;

    QPushButton* saveButton() const { return m_save; }
    QPushButton* followUpButton() const { return m_followUp; }

private:
    QCoro::Task<void> pickFollowUpDate();
    void refresh();

    std::optional<QDate> m_followUpDate;
    QPlainTextEdit* m_action = nullptr;
    QCheckBox* m_contacted = nullptr;
    QWidget* m_contactBlock = nullptr;
    QLineEdit* m_contactName = nullptr;
    QPushButton* m_followUp = nullptr;
    QPushButton* m_save = nullptr;
};

// The journal line's second line: "d MMM yyyy · HH:mm", then " · Contact <name>" and
// " · Follow up d MMM yyyy" when there are.
QString leadJournalLineDetail(const preconstruction::LeadActionJournalEntry& entry);

// Opens the dialog modally over `parent`; the answer, or none for any other way out.
QCoro::Task<std::optional<LeadActionUpdate>>
askForLeadActionUpdate(QWidget* parent, preconstruction::PotentialLeadSummary lead,
                       QList<preconstruction::LeadActionJournalEntry> journal);

} // namespace corvane::dashboard
