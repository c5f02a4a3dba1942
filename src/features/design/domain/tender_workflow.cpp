#include "features/design/domain/tender_workflow.h"

namespace corvane::design {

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

} // namespace corvane::design
