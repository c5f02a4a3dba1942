#pragma once

#include "app_shell/router/app_router.h"
