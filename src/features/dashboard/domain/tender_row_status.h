#pragma once

// How a tender stands on the dashboard's tender row: its return position line, the heading above
// it, and the rules of the client follow-up recorded from the row. Today and now are given.

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"

#include <QDate>
#include <QString>

#include <optional>

namespace corvane::dashboard {

inline constexpr quint32 kTenderStatusGreen = 0xFF067647;
inline constexpr quint32 kTenderStatusRed = 0xFFD92D20;
inline constexpr quint32 kTenderStatusGrey = 0xFF475467;
inline constexpr quint32 kTenderStatusAmber = 0xFFB54708;

// Submitted or won: both show the submitted layout.
bool isSubmittedTender(const preconstruction::PreconstructionTenderSummary& tender);

// Calendar days from `from`'s local date to `to`'s, negative when `to` is earlier. Counted on
// the calendar, so a clock change between them never moves the count.
qint64 localDaysBetween(const DateTime& from, const DateTime& to);

struct TenderReturnStatus {
    QString text;
    quint32 colour = kTenderStatusGrey;
};

// The line under the return date: the submission against the return day for a submitted or won
// tender, otherwise the days left until the return day (amber within a week).
TenderReturnStatus tenderReturnStatus(const preconstruction::PreconstructionTenderSummary& tender,
                                      const DateTime& now);

// "Tender resubmission" while the tender is reopened for revision, else "Tender deadline" for a
// submitted or won tender and "Tender return" for the others.
QString tenderReturnHeading(const preconstruction::PreconstructionTenderSummary& tender);

// The follow-up dialog's state, from opening to closing; date-times in local time.
struct TenderFollowUpEntry {
    QString statusText;
    QString likelihoodText;
    // The return date and time the dialog started from; the picker replaces its date only.
    DateTime returnAt;
    QString returnTimeText;
    DateTime contactedAt;
    std::optional<DateTime> nextFollowUpAt;

    // The tender's follow-up status and likelihood, its return date (else now) with its "HH:mm",
    // its last follow-up (else now) and its next follow-up.
    static TenderFollowUpEntry forTender(const preconstruction::PreconstructionTenderSummary& tender,
                                         const DateTime& now);
};

// A date picker's range and the day it opens on, kept inside the range: a stored date outside it
// opens on the nearest allowed day.
struct TenderPickerRange {
    QDate first;
    QDate last;
    QDate initial;
};
// 1 Jan 2020 to 1 Jan five years on, opening on the return day.
TenderPickerRange tenderReturnDatePickerRange(const TenderFollowUpEntry& entry, const DateTime& now);
// 1 Jan 2020 to 1 Jan two years on, opening on the contacted day.
TenderPickerRange tenderContactedPickerRange(const TenderFollowUpEntry& entry, const DateTime& now);
// Today to 1 Jan two years on, opening on the next follow-up day or a week from now.
TenderPickerRange tenderNextFollowUpPickerRange(const TenderFollowUpEntry& entry, const DateTime& now);

// What closing the dialog leads to: nothing, a refusal message, or the values to write.
struct TenderFollowUpOutcome {
    enum class Kind { Nothing, Refused, Save };
    Kind kind = Kind::Nothing;
    QString message;
    // follow_up_status, tender_return_at, last_follow_up_at, next_follow_up_at and
    // master_programme_probability, in that order: UTC ISO texts, nulls where absent.
    Json values;
    // The trimmed status text, the journal event's summary.
    QString summary;
};

inline const QString kTenderFollowUpEventType = QStringLiteral("submitted_tender_follow_up");
inline const QString kTenderReturnTimeMessage = QStringLiteral("Enter the tender return time as HH:mm.");
inline const QString kTenderLikelihoodMessage = QStringLiteral("Enter a likelihood between 0% and 100%.");

// A whole number of the trimmed text ("55", "-5"), none for anything else ("", "50%", "12.5").
std::optional<qint64> tenderLikelihoodOf(const QString& text);

// Nothing unless saved with a status; then the time is checked (one or two digits, a colon, two
// digits; hour to 23, minute to 59), then the likelihood (0 to 100 when given).
TenderFollowUpOutcome tenderFollowUpOutcome(bool saveChosen, const TenderFollowUpEntry& entry);

} // namespace corvane::dashboard
