#pragma once

// The texts the tender lists show per tender: how soon it is due, how its submission fell against
// its deadline, its follow-up and how many of its four records are ready.

#include "features/preconstruction/domain/tender_record.h"

#include <QDate>
#include <QString>

namespace corvane::preconstruction {

enum class TenderDueUrgency { soon, later, overdue };

struct TenderDue {
    QString text;
    TenderDueUrgency urgency = TenderDueUrgency::later;
    friend bool operator==(const TenderDue&, const TenderDue&) = default;
};

// Calendar days from `today` to the return date's local date: "Due today", "Due tomorrow",
// "Due in n days" (soon up to 3), "nd overdue".
TenderDue tenderDue(const DateTime& returnDate, const QDate& today);

// Calendar days from the submission's local date to the deadline's: "on time", "n day(s) early",
// "n day(s) late"; times of day and clock changes do not count.
QString submissionVarianceLabel(const DateTime& deadline, const DateTime& submittedAt);
// "Submitted d MMM yyyy · HH:mm · <variance>", or "Actual submission date not recorded".
QString submittedTimingLine(const TenderRecord& tender);
// The stored follow-up status, else the won or submitted default.
QString tenderFollowUpText(const TenderRecord& tender);
// Of project information, programme, labour model and initial site visit: a status set by hand
// decides ("open" is not ready, any other is), else the tender's own fact.
int tenderRecordsReady(const TenderRecord& tender, const design::TenderWorkflowMap& map);

} // namespace corvane::preconstruction
