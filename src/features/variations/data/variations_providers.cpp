/*
 * Connects the variation reads to the application's state, separately for each project id. The two
 * plain families load once through a temporary repository, and again when the client they watch
 * changes. The notifier opens a live watch in build and keeps it as a member: the first callback
 * settles the build, and later ones replace the state directly.
 */
#include "features/variations/data/variations_providers.h"

#include "features/auth/data/auth_providers.h"
#include "features/variations/data/variations_repository.h"

#include "core/async/completion.h"

namespace corvane::variations {
namespace {

QCoro::Task<QList<VariationLog>> loadVariations(backend::SupabaseClient* client, QString projectId) {
    // The temporary repository lives in the coroutine's frame until the awaited read has finished.
    co_return co_await VariationsRepository(*client).listVariations(std::move(projectId));
}

QCoro::Task<std::optional<VariationFinancialSummary>> loadSummary(backend::SupabaseClient* client, QString projectId) {
    co_return co_await VariationsRepository(*client).financialSummary(std::move(projectId));
}

} // namespace

const Family<AsyncProvider<QList<VariationLog>>, QString> variationLogsProvider(
    [](Ref ref, QString projectId) { return loadVariations(ref.watch(auth::supabaseProvider), std::move(projectId)); },
    {.name = QStringLiteral("variationLogsProvider")});

const Family<AsyncProvider<std::optional<VariationFinancialSummary>>, QString> variationFinancialSummaryProvider(
    [](Ref ref, QString projectId) { return loadSummary(ref.watch(auth::supabaseProvider), std::move(projectId)); },
    {.name = QStringLiteral("variationFinancialSummaryProvider")});

QCoro::Task<VariationResourceEstimates> VariationResourceEstimatesNotifier::build(Ref ref) {
    backend::SupabaseClient* client = ref.watch(auth::supabaseProvider);
    // The first full set settles the build; later ones replace the state.
    Completion<VariationResourceEstimates> first;
    // Both callbacks test this before they use the captured this pointer, which may no longer be
    // valid when they run.
    const std::weak_ptr<void> alive = lifetime();
    m_watch = VariationResourceEstimatesRepository(*client).watchForProject(
        m_projectId,
        [this, first, alive](const VariationResourceEstimates& estimates) {
            if (alive.expired()) {
                return;
            }
            // False means the build already has its result, so this set goes to the state instead.
            if (!first.setValue(estimates)) {
                setData(estimates);
            }
        },
        [this, first, alive](std::exception_ptr error) {
            if (alive.expired()) {
                return;
            }
            // An error before the first set fails the build; a later one replaces the data shown
            // until the next full set arrives.
            if (!first.setError(error)) {
                setState(AsyncValue<VariationResourceEstimates>::error(error));
            }
        });
    ref.onDispose([this]() { m_watch.reset(); });
    co_return co_await first;
}

const Family<AsyncNotifierProvider<VariationResourceEstimatesNotifier>, QString> variationResourceEstimatesProvider(
    ProviderOptions{.name = QStringLiteral("variationResourceEstimatesProvider")});

} // namespace corvane::variations
