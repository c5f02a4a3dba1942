#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::site_visits {

// One row of "site_visits" (an older per-project record, keyed to its project by job_id).
struct SiteVisit {
    QString id;
    QString jobId;
    std::optional<QString> workspaceId;
    std::optional<DateTime> visitDate;
    std::optional<QString> notes;
    std::optional<QString> requirements;
    std::optional<QString> materialsNotes;
    std::optional<QString> labourNotes;
    std::optional<QString> risksIssues;
    // From photo_urls, else photos, else image_urls: the first of them that is not null.
    QStringList photos;
    std::optional<QString> createdBy;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    // Throws std::invalid_argument when id or job_id is missing or not text.
    static SiteVisit fromJson(const Json& row);

    friend bool operator==(const SiteVisit&, const SiteVisit&) = default;
};

} // namespace corvane::site_visits
