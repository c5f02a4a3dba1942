#pragma once

#include "features/admin/data/platform_accounting_repository.h"

#include "core/state/provider.h"

#include <memory>

namespace corvane::admin {

extern const Provider<std::shared_ptr<PlatformAccountingRepository>> platformAccountingRepositoryProvider;
// Dropped when nothing watches them; screens reload them by invalidating.
extern const AsyncProvider<QList<Json>> platformExpensesProvider;
extern const AsyncProvider<QList<Json>> platformReservePotsProvider;

} // namespace corvane::admin
