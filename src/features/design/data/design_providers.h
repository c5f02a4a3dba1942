#pragma once

#include "features/design/domain/design_record.h"
#include "features/design/domain/procurement_route.h"

#include "core/state/family.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QList>
#include <QString>

#include <memory>

namespace corvane::design {

class DesignRepository;

// The active workspace's default route; both without a workspace. Follows the active workspace;
// dropped when no longer watched.
extern const AsyncProvider<CompanyProcurementMode> companyProcurementProvider;

// One repository over the backend client; rebuilt only when the client changes. None while no
// client is set up.
extern const Provider<std::shared_ptr<DesignRepository>> designRepositoryProvider;

// DesignRepository::records of the project; fetches again on every background sync pulse unless
// a fetch is under way. Dropped when nothing watches it.
class DesignRecordsNotifier : public AsyncNotifier<QList<DesignRecord>> {
public:
    explicit DesignRecordsNotifier(QString projectId)
        : m_projectId(std::move(projectId)) {}
    QCoro::Task<QList<DesignRecord>> build(Ref ref) override;

private:
    QString m_projectId;
};
extern const Family<AsyncNotifierProvider<DesignRecordsNotifier>, QString> designRecordsProvider;

// DesignRepository::issuedRecords of the project. Dropped when nothing watches it.
extern const Family<AsyncProvider<QList<DesignRecord>>, QString> designIssuedProvider;

// The backend's answers on the caller's rights (by project id; the lead follow-ups by workspace
// id). Each holds true only for a reply of exactly true; a failed call leaves it in its error
// state. Read them through designRightGranted.
extern const Family<AsyncProvider<bool>, QString> designEditProvider;
extern const Family<AsyncProvider<bool>, QString> designApproveProvider;
extern const Family<AsyncProvider<bool>, QString> leadMeetingEditProvider;

// A right holds only once its answer has arrived and is true: loading and failure refuse it.
inline bool designRightGranted(const AsyncValue<bool>& answer) {
    return answer.hasData() && answer.value();
}

} // namespace corvane::design
