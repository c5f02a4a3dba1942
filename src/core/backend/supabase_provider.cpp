#include "core/backend/supabase_provider.h"

#include "core/backend/supabase_client.h"

namespace corvane::backend {

const Provider<SupabaseClient*> supabaseProvider([](Ref ref) {
    ref.keepAlive();
    // None before the application installs its client (pages built on their own, in tests).
    return hasSupabase() ? &supabase() : nullptr;
});

} // namespace corvane::backend
