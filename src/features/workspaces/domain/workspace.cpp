/*
 * Turns one JSON row into a Workspace. Each column is checked for its type before it is copied, so
 * a bad row throws WorkspaceFormatError and the caller never gets a half-filled value.
 */
#include "features/workspaces/domain/workspace.h"

namespace corvane::workspaces {

namespace {

// The column name goes into the error text, so a failure tells which column was wrong. Null is
// refused as well, but an empty text passes.
QString requiredText(const Json& row, const char* column) {
    const Json& value = json::member(row, column);
    if (!value.is_string()) {
        throw WorkspaceFormatError(std::string("Workspace column ") + column + " must hold text");
    }
    return json::toQString(value.get<std::string>());
}

} // namespace

Workspace Workspace::fromJson(const Json& row) {
    if (!row.is_object()) {
        throw WorkspaceFormatError("A workspace row must be an object");
    }
    Workspace workspace;
    workspace.id = requiredText(row, "id");
    workspace.name = requiredText(row, "name");
    const Json& createdBy = json::member(row, "created_by");
    if (!createdBy.is_null()) {
        if (!createdBy.is_string()) {
            throw WorkspaceFormatError("Workspace column created_by must hold text or null");
        }
        workspace.createdBy = json::toQString(createdBy.get<std::string>());
    }
    // Unlike the columns above, a creation time that is not text raises no error; the field stays
    // empty.
    const Json& createdAt = json::member(row, "created_at");
    if (createdAt.is_string()) {
        workspace.createdAt = DateTime::parse(json::toQString(createdAt.get<std::string>()));
    }
    return workspace;
}

} // namespace corvane::workspaces
