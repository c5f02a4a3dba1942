#include "features/projects/data/project_write_values.h"

namespace corvane::projects {

std::optional<QString> tidyText(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

std::optional<QString> isoDatePart(const std::optional<DateTime>& value) {
    if (!value || !value->isValid()) {
        return std::nullopt;
    }
    // The date as the value itself writes it, in its own zone or offset.
    const QString text = value->toIsoString();
    const qsizetype separator = text.indexOf(QLatin1Char('T'));
    if (separator > 0) {
        return text.left(separator);
    }
    return text.left(10);
}

} // namespace corvane::projects
