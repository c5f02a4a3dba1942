#include "core/state/provider.h"
#include "features/auth/data/auth_providers.h"
