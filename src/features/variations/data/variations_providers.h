#pragma once

#include "features/variations/data/variation_log.h"
#include "features/variations/data/variation_resource_estimates_repository.h"

#include "core/state/family.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace corvane::variations {

// Per project id, over the backend client of auth::supabaseProvider; dropped when the last
// watcher leaves. They do not follow the background sync pulse.
extern const Family<AsyncProvider<QList<VariationLog>>, QString> variationLogsProvider;
extern const Family<AsyncProvider<std::optional<VariationFinancialSummary>>, QString> variationFinancialSummaryProvider;

// The live estimates of one project: loading until the stream's first full set, then every
// later set; a stream error becomes the error state.
class VariationResourceEstimatesNotifier : public AsyncNotifier<VariationResourceEstimates> {
public:
    explicit VariationResourceEstimatesNotifier(QString projectId) : m_projectId(std::move(projectId)) {}
    QCoro::Task<VariationResourceEstimates> build(Ref ref) override;

private:
    QString m_projectId;
    std::unique_ptr<VariationResourceEstimatesWatch> m_watch;
};
extern const Family<AsyncNotifierProvider<VariationResourceEstimatesNotifier>, QString> variationResourceEstimatesProvider;

} // namespace corvane::variations
