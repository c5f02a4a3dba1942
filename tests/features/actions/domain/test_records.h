#pragma once

#include "features/actions/domain/project_action_item.h"

// A site record read from a backend row made of a few required columns and `fields` (JSON text).
inline corvane::actions::ProjectActionItem testRecord(const char* fields = "{}") {
    corvane::Json map = corvane::json::parse(
        QStringLiteral(R"({"id":"a1","project_id":"p1","updated_at":"2026-05-01T09:00:00Z","created_at":"2026-05-01T08:00:00Z"})"));
    map.update(corvane::json::parse(QString::fromUtf8(fields)));
    return corvane::actions::ProjectActionItem::fromJson(map);
}
