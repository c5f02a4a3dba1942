#pragma once

// A delay item of the older one-row-per-item register ("delay_logs"), read only: the dashboard,
// the progress and evidence reports and the close-out review still list them.

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace corvane::delay_logs {

enum class DelayStatus { Open, Resolved };

// "Open", "Resolved".
QString delayStatusLabel(DelayStatus status);
// Resolved for exactly the text "Resolved"; anything else (including "resolved") is open.
DelayStatus delayStatusFromStorage(const Json& value);

// A row that cannot be read fails the whole list it is in.
class DelayLogRowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DelayLog {
    QString projectId;
    std::optional<QString> issue;
    std::optional<QString> responsibleParty;
    std::optional<DateTime> dueDate; // none when empty or unreadable
    DelayStatus status = DelayStatus::Open;
    std::optional<QString> impact;
    std::optional<QString> createdBy;
    std::optional<DateTime> createdAt;

    // Throws DelayLogRowError when `id` or `project_id` is no text, or issue, responsible_party,
    // impact or created_by is neither text nor null.
    static DelayLog fromJson(const Json& row);

    bool operator==(const DelayLog&) const = default;
};

} // namespace corvane::delay_logs
