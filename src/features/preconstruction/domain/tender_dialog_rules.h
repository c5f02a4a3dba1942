#pragma once

// The rules of the tender dialogs that need no window: how typed values read, the progress a new
// tender starts with, the date buttons' texts and the status an estimator allocation leaves.

#include "features/preconstruction/domain/tender_record.h"

#include <QDate>
#include <QStringList>
#include <QTime>

#include <optional>

namespace corvane::preconstruction {

// A finite decimal number after trimming; none otherwise.
std::optional<double> parseTenderDecimal(const QString& text);
// A new tender's value: every "," and "£" removed first.
std::optional<double> parseAddedTenderValue(const QString& text);
// An edited value: only "," removed, so a typed "£" leaves it unparsed.
std::optional<double> parseEditedTenderValue(const QString& text);

// "H:mm" or "HH:mm" with the hour at most 23 and the minute at most 59; none otherwise.
std::optional<QTime> parseTenderReturnTime(const QString& text);

// The progress a tender added at this stage starts with.
double newTenderProgress(TenderWorkStatus stage);

// 17:00 local time on the calendar day 28 days after `now`.
DateTime defaultTenderReturn(const DateTime& now);

// "<label> · not recorded" or "<label> · d MMM yyyy".
QString optionalTenderDateText(const QString& label, const std::optional<QDate>& date);
// The optional date picker's last date: 1 January of the year ten years after `today`'s.
QDate optionalTenderDateLastDate(const QDate& today);

// Allocating an estimator on a tender cleared to bid moves it to estimating, but only from an
// earlier stage; a tender already estimating, in review or beyond keeps its stage.
TenderWorkStatus statusAfterEstimatorAllocation(TenderWorkStatus status, BidGateDecision gate);

// Of candidates given as parallel member ids and display names, the first whose id is the stored
// "lead_estimator_member_id" or whose name is the tender's estimator; 0 when none is.
int preselectedEstimatorIndex(const QStringList& memberIds, const QStringList& names, const TenderRecord& tender);

// The archive reason: the trimmed note, else the default of the outcome ("lost" or "withdrawn").
QString tenderArchiveReason(const QString& outcome, const QString& note);

} // namespace corvane::preconstruction
