/*
 * Exposes the accounting repository and its expense and reserve pot lists as providers, where the
 * repository is kept alive on the auth provider's client and each list provider runs one backend
 * read and passes its rows on unchanged.
 */
#include "features/admin/data/platform_accounting_providers.h"

#include "features/auth/data/auth_providers.h"

namespace corvane::admin {

namespace {

// The frame's own shared pointer keeps the repository in existence until the awaited read has
// finished.
QCoro::Task<QList<Json>> loadExpenses(std::shared_ptr<PlatformAccountingRepository> repository) {
    const QList<Json> rows = co_await repository->expenses();
    co_return rows;
}

QCoro::Task<QList<Json>> loadPots(std::shared_ptr<PlatformAccountingRepository> repository) {
    const QList<Json> rows = co_await repository->pots();
    co_return rows;
}

} // namespace

const Provider<std::shared_ptr<PlatformAccountingRepository>> platformAccountingRepositoryProvider(
    [](Ref ref) { return std::make_shared<PlatformAccountingRepository>(*ref.watch(auth::supabaseProvider)); },
    {.keepAlive = true, .name = QStringLiteral("platformAccountingRepositoryProvider")});

const AsyncProvider<QList<Json>> platformExpensesProvider(
    [](Ref ref) { return loadExpenses(ref.watch(platformAccountingRepositoryProvider)); },
    {.name = QStringLiteral("platformExpensesProvider")});

const AsyncProvider<QList<Json>> platformReservePotsProvider(
    [](Ref ref) { return loadPots(ref.watch(platformAccountingRepositoryProvider)); },
    {.name = QStringLiteral("platformReservePotsProvider")});

} // namespace corvane::admin
