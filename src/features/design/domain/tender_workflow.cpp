/*
 * Turns a stored JSON value into a flat text map and answers what one step's status and note are.
 * Both lookups try the step's prefixed entry first and fall back to the bare key; the label
 * function then words whatever status was found.
 */
#include "features/design/domain/tender_workflow.h"

namespace corvane::design {

TenderWorkflowMap workflowMapFromJson(const Json& value) {
    TenderWorkflowMap map;
    if (!value.is_object()) {
        return map;
    }
    for (auto entry = value.begin(); entry != value.end(); ++entry) {
        const QString key = json::toQString(entry.key());
        if (key.trimmed().isEmpty()) {
            continue;
        }
        const Json& item = entry.value();
        QString text;
        if (item.is_string()) {
            text = json::toQString(item.get<std::string>());
        } else if (!item.is_null()) {
            text = json::dump(item);
        }
        // Null items are inserted too, with empty text: a null under the bare key "design:team"
        // still makes workflowStatus answer "na".
        map.insert(key, text);
    }
    return map;
}

std::optional<QString> workflowStatus(const TenderWorkflowMap& map, const QString& stepKey) {
    const auto prefixed = map.constFind(QStringLiteral("step:%1:status").arg(stepKey));
    if (prefixed != map.cend()) {
        return prefixed.value();
    }
    if (map.contains(stepKey)) {
        return QStringLiteral("na");
    }
    return std::nullopt;
}

QString workflowStatusLabel(const std::optional<QString>& status) {
    if (!status) {
        return QStringLiteral("Set status");
    }
    if (*status == QLatin1String("completed")) {
        return QStringLiteral("Completed");
    }
    if (*status == QLatin1String("na")) {
        return QStringLiteral("N/A");
    }
    return QStringLiteral("To complete");
}

QString workflowStepNote(const TenderWorkflowMap& map, const QString& stepKey) {
    const auto prefixed = map.constFind(QStringLiteral("step:%1:note").arg(stepKey));
    // An empty prefixed note still wins over the bare key's text.
    if (prefixed != map.cend()) {
        return prefixed.value();
    }
    return map.value(stepKey);
}

} // namespace corvane::design
