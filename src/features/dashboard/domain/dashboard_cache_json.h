#pragma once

// What the dashboard keeps on the device so that it fills at once on the next start. The texts
// are read back leniently (text keys take whatever is stored as text, missing keys take the
// dashboard's own defaults) but never half: anything that cannot be read makes the whole cache
// unreadable, and the caller falls back to the live source.

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/preconstruction/domain/potential_lead_summary.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"
#include "features/projects/domain/project.h"
#include "features/workspaces/domain/workspace.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <stdexcept>

namespace corvane::dashboard {

// Thrown by the record readers below when a cached record cannot be read.
class DashboardCacheError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The workspace and member caches serve only while at most this old.
inline constexpr qint64 kFreshCacheSeconds = 900;

// Local time without a zone, to the microsecond ("2026-05-01T10:00:00.000123").
QString cachedAtText(const DateTime& now);

Json workspaceCacheJson(const workspaces::Workspace& workspace);
Json memberCacheJson(const permissions::WorkspaceMember& member);
// {"cached_at": now, <field>: record}
Json stampedCacheJson(const char* field, const Json& record, const DateTime& now);
// The object stored in `text` when it carries a readable "cached_at" at most 900 s before `now`
// (one in the future counts as fresh); none otherwise, never throwing.
std::optional<Json> freshCacheObject(const QString& text, const DateTime& now);

Json leadCacheJson(const preconstruction::PotentialLeadSummary& lead);
preconstruction::PotentialLeadSummary leadFromCache(const Json& object);
Json tenderCacheJson(const preconstruction::PreconstructionTenderSummary& tender);
preconstruction::PreconstructionTenderSummary tenderFromCache(const Json& object);

// Whole-cache texts. The readers give none for blank text, text that is not JSON, the wrong kind
// of JSON or any element that cannot be read.
QString projectsCacheText(const QList<projects::Project>& projects);
// Only the objects of the array are read; archived projects are left out.
std::optional<QList<projects::Project>> projectsFromCacheText(const QString& text);
QString leadsCacheText(const QList<preconstruction::PotentialLeadSummary>& leads);
std::optional<QList<preconstruction::PotentialLeadSummary>> leadsFromCacheText(const QString& text);
QString tendersCacheText(const QList<preconstruction::PreconstructionTenderSummary>& tenders);
std::optional<QList<preconstruction::PreconstructionTenderSummary>> tendersFromCacheText(const QString& text);
QString accountManagersCacheText(const QMap<QString, QString>& names);
// Keys and values read back as text.
std::optional<QMap<QString, QString>> accountManagersFromCacheText(const QString& text);
// The "workspace" / "member" record of a fresh stamped cache object, or none.
std::optional<workspaces::Workspace> workspaceFromCacheObject(const Json& object);
std::optional<permissions::WorkspaceMember> memberFromCacheObject(const Json& object);

} // namespace corvane::dashboard
