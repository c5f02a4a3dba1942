#pragma once

// A tender's workflow map: "step:<key>:status" ("open", "na" or "completed") and
// "step:<key>:note" per step; a bare "<key>" left by older data means the step is not required.

#include <QMap>
#include <QString>

#include <optional>

namespace corvane::design {

using TenderWorkflowMap = QMap<QString, QString>;

// The step's status: the prefixed entry when there is one, else "na" for a bare key, else none.
std::optional<QString> workflowStatus(const TenderWorkflowMap& map, const QString& stepKey);

} // namespace corvane::design
