#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace corvane::backend {
class ClientCore;
class SupabaseClient;
}

namespace corvane::checklist_templates {

// A replacement lost the race: the stored template's version is no longer the one read (or the
// row read has no usable version).
class ChecklistTemplateConflictError : public std::runtime_error {
public:
    ChecklistTemplateConflictError() : std::runtime_error("The company template was replaced by someone else.") {}
};

// The rows of `company_checklist_templates`. Errors reach the caller.
class CompanyChecklistTemplatesRepository {
public:
    // Keeps the client's core, not the client: a read still under way when the client goes ends
    // with its own error instead of reaching a freed client.
    explicit CompanyChecklistTemplatesRepository(backend::SupabaseClient& client);

    // The row of the workspace and sheet; for the design sheets, without a row of their own, the
    // older design rows merged (a legacy value); none otherwise.
    QCoro::Task<std::optional<Json>> read(QString workspaceId, QString sheetKey) const;
    // No `current` row: a first save (an insert, refused when a row exists). With one: replaces it
    // only while its version is still the one read, raising the version by one; else
    // ChecklistTemplateConflictError.
    QCoro::Task<void> save(QString workspaceId, QString sheetKey, QList<Json> entries, std::optional<Json> current) const;
    // Whether the backend lets the signed-in user keep the company's procurement standards.
    QCoro::Task<bool> canManage(QString workspaceId) const;

private:
    std::shared_ptr<backend::ClientCore> m_core;
};

} // namespace corvane::checklist_templates
