#include "features/notes/presentation/notes_page.h"
#include "features/tasks/domain/task.h"
