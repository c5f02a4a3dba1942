#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane::dashboard {

// "corvane.workspace.<id>.setupPromptDismissed": set once the prompt has closed, however.
QString setupPromptFlagKey(const QString& workspaceId);

// The once-only prompt to the first company admin of a workspace without projects: true for
// "Open settings", false for "Skip for now", none when dismissed.
QCoro::Task<std::optional<bool>> askFirstAdminSetup(QWidget* parent);

} // namespace corvane::dashboard
