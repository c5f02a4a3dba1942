#pragma once

// What the formal submission dialog shows and checks, apart from its widgets: the opening texts of
// the four letter fields (older early-warning wording dropped), the handover dates it falls back
// to, the field texts of numbers and amounts, and the required fields.

#include "features/delay_logs/domain/delay_eot_state.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::delay_logs {

// The stored texts with their runs of white space made one space and the ends trimmed; empty when
// they hold wording an earlier early-warning record wrote. The evidence text is then replaced by
// the notice it relied upon (eotSupportingEvidenceText).
QString eotProgrammeImpactText(const DelayEotEvent& event);
QString eotSupportingEvidenceText(const DelayEotEvent& event);
QString eotMitigationActionText(const DelayEotEvent& event);
QString eotCommercialPositionText(const DelayEotEvent& event);

// `days` calendar days after `base` (the time unit is never applied); none without a base or days.
std::optional<QDate> eotRevisedCompletionDateFromBaseline(const std::optional<QDate>& base, qint64 days);

// The handover dates the form shows while the event holds none: the project's proposed and
// forecast handover, and the revised date counted from the shown contract handover with the
// claimed days, else the agreed days. Only shown, never written.
std::optional<QDate> shownContractHandover(const DelayEotEvent& event, const projects::Project& project);
std::optional<QDate> shownForecastHandover(const DelayEotEvent& event, const projects::Project& project);
std::optional<QDate> shownRevisedHandover(const DelayEotEvent& event, const projects::Project& project);

// A time field's text: the digits, empty for 0.
QString wholeNumberFieldText(qint64 value);
// An amount field's text: two decimals without grouping, empty for 0.
QString amountFieldText(double value);

// The names of the required fields left empty, in the form's order ("contract framework",
// "submission type", "reference", "submission subject", "submitted / sent to", "submission date").
// Texts count as empty when blank after trimming.
QStringList missingRequiredSubmissionFields(const DelayEotEvent& event);
// "Complete the required field: x." or "Complete the required fields: x, y.".
QString missingRequiredFieldsMessage(const QStringList& missing);

} // namespace corvane::delay_logs
