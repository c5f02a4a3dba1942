#pragma once

#include "core/state/provider.h"

namespace corvane::backend {

class SupabaseClient;

// The one backend client, initialised at start-up (supabase()); never disposed. Every data source
// that talks to the backend watches it, so a test overrides it with its own client.
extern const Provider<SupabaseClient*> supabaseProvider;

} // namespace corvane::backend
