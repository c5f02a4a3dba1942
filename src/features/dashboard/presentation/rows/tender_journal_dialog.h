#pragma once

#include "features/preconstruction/domain/preconstruction_tender_event.h"

#include <QDialog>
#include <QList>
#include <QString>

namespace corvane::dashboard {

// The event types the journal shows, each with its label; none for any other type.
std::optional<QString> tenderJournalEventLabel(const QString& eventType);
// The submission and follow-up events of a tender, newest first.
QList<preconstruction::PreconstructionTenderEvent> tenderJournalEvents(
    QList<preconstruction::PreconstructionTenderEvent> events);

// "<tender> · status journal": a 680 × 440 list of the events (summary over "d MMM yyyy · HH:mm ·
// <label>"), or "No submitted-tender updates recorded yet.", and "Close". Light theme. Named
// "tenderJournalDialog"; its list "tenderJournalList", each entry "tenderJournalEntry".
class TenderJournalDialog : public QDialog {
    Q_OBJECT

public:
    // `events` as tenderJournalEvents gives them.
    TenderJournalDialog(const QString& tenderName, const QList<preconstruction::PreconstructionTenderEvent>& events,
                        QWidget* parent = nullptr);
};

} // namespace corvane::dashboard
