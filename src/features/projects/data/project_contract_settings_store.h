#pragma once

// A project's contract settings: the backend row of project_contract_settings, with a copy on the
// device under "corvane.projectContractSettings.v1." + project id.
//
// A copy saved while the backend could not take it stays marked as not yet sent; the next load
// sends it before it reads the backend, so an offline save is not replaced by an older row.

#include "features/projects/domain/project_contract_settings.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace corvane::backend {
class ClientCore;
class SupabaseClient;
} // namespace corvane::backend

namespace corvane::projects {

QString projectContractSettingsKey(const QString& projectId);

// The backend's settings (refreshing the device copy) when it answers within 5 s; otherwise the
// device copy, else the empty settings. A device copy not yet sent is sent first; when the
// backend is not reached the device copy is returned without reading the backend. When the
// backend refuses it for good (a 4xx other than 401, 408 and 429: the project is out of this
// user's reach) the copy stops waiting and the backend's answer is returned and kept (no row:
// the empty settings, and the copy goes). Fails only when the device copy cannot be written.
QCoro::Task<ProjectContractSettings> loadProjectContractSettings(backend::SupabaseClient& client,
                                                                 QString projectId);
// The same on the client's shared core, for a load that may outlive the client.
QCoro::Task<ProjectContractSettings> loadProjectContractSettings(std::shared_ptr<backend::ClientCore> core,
                                                                 QString projectId);

// Writes the device copy (its failure propagates), then sends the row within 5 s. A backend not
// reached is not reported: the copy stays marked as not yet sent for the next load. A refusal for
// good is thrown (backend::BackendError) after the device has taken the backend's answer, as the
// load does.
QCoro::Task<void> saveProjectContractSettings(backend::SupabaseClient& client, QString projectId,
                                              ProjectContractSettings settings);

} // namespace corvane::projects
