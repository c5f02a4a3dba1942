#include "core/backend/supabase_provider.h"

#include "core/backend/supabase_client.h"

namespace corvane::backend {

const Provider<SupabaseClient*> supabaseProvider([](Ref ref) {
    ref.keepAlive();
    return &supabase();
});

} // namespace corvane::backend
