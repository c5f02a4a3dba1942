#pragma once

#include "features/notes/presentation/notes_page.h"
#include "core/json/json.h"
