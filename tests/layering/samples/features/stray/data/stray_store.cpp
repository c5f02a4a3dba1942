#include "core/state/provider.h"
