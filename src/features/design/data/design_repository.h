#pragma once

#include "core/json/json.h"
#include "features/design/domain/design_record.h"
#include "features/design/domain/procurement_route.h"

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

namespace corvane::design {

// A save or delete the repository refused itself: the record breaks a validation rule, or the
// stored row no longer has the version read (changed, deleted, or access withdrawn). The text is
// for the user; any other failure is the backend's own error.
class DesignSaveError : public std::runtime_error {
public:
    explicit DesignSaveError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

inline const QString kDesignSaveConflictText =
    QStringLiteral("This record changed or access was removed. Reload before editing.");
inline const QString kDesignDeleteConflictText =
    QStringLiteral("The record changed or you no longer have access. Reload and try again.");

// The design feature's backend tables. Errors (refusals, lost connections, time-outs) reach the
// caller. Holds only the client's connection, so a call still running when the client goes
// finishes on it.
class DesignRepository {
public:
    explicit DesignRepository(backend::SupabaseClient& client);

    // Every record of the project in storage order (newest first), read in pages of 500. A row
    // that is no design record fails the whole read.
    QCoro::Task<QList<DesignRecord>> records(QString projectId) const;
    // Validates first (DesignSaveError with the rule's message, nothing sent); a record of version
    // 0 is inserted, any other updated only while the stored row still has its version.
    QCoro::Task<void> save(DesignRecord record) const;
    // Deletes the record only while the stored row still has its version.
    QCoro::Task<void> remove(DesignRecord record) const;
    // Inserts the records whose ids are not stored yet in one request; stored rows stay as they are.
    QCoro::Task<void> addResponsibilities(QList<DesignRecord> records) const;
    // Each record's newest issued state from the change history, newest first, unless a later
    // change deleted or withdrew it.
    QCoro::Task<QList<DesignRecord>> issuedRecords(QString projectId) const;

    // The backend's answers on the caller's rights; true only for a reply of exactly true.
    QCoro::Task<bool> canEditDesign(QString projectId) const;
    QCoro::Task<bool> canApproveDesign(QString projectId) const;
    QCoro::Task<bool> canEditLeadFollowUps(QString workspaceId) const;

    // The company's default route (`workspace_procurement_preferences`); no row reads as both.
    QCoro::Task<CompanyProcurementMode> companyMode(QString workspaceId) const;
    QCoro::Task<void> saveCompanyMode(QString workspaceId, CompanyProcurementMode mode) const;

    // A tender's `workflow_exceptions` as an object (null reads as empty); a missing row throws.
    QCoro::Task<Json> tenderWorkflow(QString tenderId) const;
    // The tender kept under a planning or won project, if any.
    QCoro::Task<std::optional<QString>> tenderOfProject(QString projectId) const;

private:
    std::shared_ptr<backend::ClientCore> m_core;
};

} // namespace corvane::design
