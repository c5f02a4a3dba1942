#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace corvane::workspaces {

class WorkspaceFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One row of workspaces: one contractor company's space.
struct Workspace {
    QString id;
    QString name;
    std::optional<QString> createdBy;
    std::optional<DateTime> createdAt;

    // `id` and `name` must be texts and `created_by` text or null (else WorkspaceFormatError);
    // a missing or unparseable `created_at` reads as none.
    static Workspace fromJson(const Json& row);

    bool operator==(const Workspace&) const = default;
};

} // namespace corvane::workspaces
