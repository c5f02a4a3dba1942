#pragma once

// The company's standard trade template: one copy on the device and one in "app_settings" for
// the company workspace (older per-user and unscoped copies are read only without a workspace).
// Loading picks the newer copy by the template's own "updatedAt" and keeps it on the device.

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace corvane::programme {

// The newest copy, also written to the device; none when neither copy holds one. Backend
// failures, a 4 s wait included, fall back to the device's copy.
QCoro::Task<std::optional<QString>> loadTradeTemplateJson(std::optional<QString> workspaceId);

// Writes the device's copy (a failure there is thrown), then the shared one when the text is a
// JSON object and someone is signed in; a backend failure is not reported.
QCoro::Task<void> saveTradeTemplateJson(QString templateJson, std::optional<QString> workspaceId);

// The device key and backend row id the template of this workspace (or, without one, of the
// signed-in user) is kept under.
QString tradeTemplateLocalKey(const std::optional<QString>& workspaceId);
QString tradeTemplateSettingId(const std::optional<QString>& workspaceId, const QString& userId);

} // namespace corvane::programme
