#include "core/state/provider_key.h"

namespace corvane::detail {

quint64 nextProviderOrigin() {
    // Providers are declared at namespace scope; a function-local counter is ready for them
    // whatever the order of static initialisation.
    static quint64 next = 0;
    return ++next;
}

} // namespace corvane::detail
