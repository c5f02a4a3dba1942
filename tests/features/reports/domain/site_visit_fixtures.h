/*
 * Builds action items and programme JSON for tests about site visits. One function fills the
 * fields common to the records, and the visit and photo builders add their own category and tags
 * to it. A visit has the plain tag "site-report", while another record can point to it through a
 * tag that ends in the visit's id.
 */
#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QString>
#include <QStringList>

// Site records for the visit tests: times are London wall-clock texts.
namespace corvane::reports::visit_fixtures {

// The text has to parse, because the value is taken without a check.
inline DateTime at(const char* isoText) { return DateTime::parse(QString::fromLatin1(isoText)).value(); }

// The id doubles as the title unless a caller changes it, and the update time equals the creation
// time, so the item looks unedited.
inline actions::ProjectActionItem record(const char* id, const char* category, QStringList tags, const char* raised,
                                         const char* created) {
    actions::ProjectActionItem item;
    item.id = QString::fromLatin1(id);
    item.projectId = QStringLiteral("p1");
    item.category = QString::fromLatin1(category);
    item.source = QStringLiteral("Site meeting");
    item.title = QString::fromLatin1(id);
    item.tags = std::move(tags);
    item.raisedAt = at(raised);
    item.createdAt = at(created);
    item.updatedAt = item.createdAt;
    return item;
}

inline actions::ProjectActionItem visit(const char* id, const char* title, const char* raised, const char* created) {
    actions::ProjectActionItem item =
        record(id, "Site meeting report", {QStringLiteral("site-report")}, raised, created);
    item.title = QString::fromLatin1(title);
    return item;
}

inline actions::ProjectActionItem photo(const char* id, QStringList tags, const char* raised, const char* created) {
    // The caller's tags come first, so a photo made with the tags from tagged() carries both its
    // visit and its kind.
    tags << QStringLiteral("photo-log");
    actions::ProjectActionItem item = record(id, "Photo evidence", std::move(tags), raised, created);
    item.photoUrls = {QStringLiteral("https://example.test/%1.jpg").arg(QString::fromLatin1(id))};
    return item;
}

// For the id "v1" this gives the single tag "site-report:v1".
inline QStringList tagged(const char* visitId) { return {QStringLiteral("site-report:") + QString::fromLatin1(visitId)}; }

// The type and an empty task list are set first, so the given fields can replace them as well as
// add to them.
inline Json programmeSnapshot(Json fields) {
    Json entry = Json::object();
    entry["type"] = "programme_snapshot";
    entry["tasks"] = Json::array();
    for (auto& [key, value] : fields.items()) {
        entry[key] = value;
    }
    return entry;
}

} // namespace corvane::reports::visit_fixtures
