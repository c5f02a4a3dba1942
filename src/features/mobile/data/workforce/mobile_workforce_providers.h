#pragma once

#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/mobile/domain/workforce/mobile_workforce.h"
#include "features/permissions/domain/workspace_member.h"

#include <QDate>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

// The two data sources behind the site app's labour panel: the team plan's people on a project
// with their contacts, and the project's labour allowance.
namespace corvane::mobile {

struct MobileWorkforceKey {
    QString projectId;
    std::optional<QString> workspaceId;
    bool operator<(const MobileWorkforceKey& o) const {
        return std::tie(projectId, workspaceId) < std::tie(o.projectId, o.workspaceId);
    }
};

// Loaded while watched, dropped with the last watcher, loaded again on each sync pulse unless a
// load is under way. Fails only when the project cannot be read from the backend.
extern const Family<AsyncProvider<MobileWorkforceData>, MobileWorkforceKey> mobileProgrammeWorkforceProvider;

// A project's labour model as the site app uses it: the labour feature stands above the site
// app, so the model stays behind these two functions.
struct MobileLabourModel {
    // The trade key a team plan trade name is planned under.
    std::function<QString(const QString& tradeName)> tradeKey;
    // Trade key to allowance, for the listed assignments as of a date.
    std::function<std::vector<std::pair<QString, MobileLabourAllowance>>(
        const QList<team_sheet::TeamSheetAssignment>& assignments, const QDate& asOf)>
        allowances;
};

using MobileLabourModelLoader = std::function<QCoro::Task<MobileLabourModel>(QString projectId)>;
// Filled at start-up by the feature that owns the labour model. Without it every trade has no
// allowance.
void registerMobileLabourModelLoader(MobileLabourModelLoader loader);

// The project's labour model, loaded while watched.
extern const Family<AsyncProvider<std::shared_ptr<const MobileLabourModel>>, QString>
    mobileLabourAllowanceProvider;

// Tests stand in for the member list (for example to hold it past its limit); empty restores it.
using MobileWorkspaceMembersLoader =
    std::function<QCoro::Task<QList<permissions::WorkspaceMember>>(QString workspaceId)>;
void setMobileWorkspaceMembersLoaderForTesting(MobileWorkspaceMembersLoader loader);

} // namespace corvane::mobile
