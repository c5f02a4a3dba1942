#include "core/backend/table_absence.h"

#include "core/backend/backend_error.h"

#include <QString>

namespace corvane::backend {

bool tableIsAbsent(const std::exception& failure) {
    if (dynamic_cast<const NetworkError*>(&failure) != nullptr) {
        return false;
    }
    if (const auto* refusal = dynamic_cast<const BackendError*>(&failure)) {
        const QString& code = refusal->code();
        return code == QLatin1String("PGRST205") || code == QLatin1String("42P01");
    }
    // A refusal handed on as text only still carries its code or the service's own words.
    const QString text = QString::fromUtf8(failure.what());
    return text.contains(QLatin1String("PGRST205")) || text.contains(QLatin1String("Could not find the table")) ||
           text.contains(QLatin1String("code: 42P01"));
}

} // namespace corvane::backend
