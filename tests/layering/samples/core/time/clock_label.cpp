#include "core/json/json.h"
#include "shared/widgets/corvane_logo.h"
