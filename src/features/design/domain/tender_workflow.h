#pragma once

// A tender's workflow map: "step:<key>:status" ("open", "na" or "completed") and
// "step:<key>:note" per step; a bare "<key>" left by older data means the step is not required.

#include "core/json/json.h"

#include <QMap>
#include <QString>

#include <optional>

namespace corvane::design {

using TenderWorkflowMap = QMap<QString, QString>;

// The stored column as a map: blank keys dropped, null values as empty text, other non-text values
// as their JSON text; anything but an object is the empty map.
TenderWorkflowMap workflowMapFromJson(const Json& value);

// The step's status: the prefixed entry when there is one, else "na" for a bare key, else none.
std::optional<QString> workflowStatus(const TenderWorkflowMap& map, const QString& stepKey);

// How a status reads: "Completed", "N/A", "To complete" (also for any unknown text), or
// "Set status" when there is none.
QString workflowStatusLabel(const std::optional<QString>& status);

// The note a new status starts from: the prefixed note, else the bare key's text, else empty.
QString workflowStepNote(const TenderWorkflowMap& map, const QString& stepKey);

} // namespace corvane::design
