#include "features/notes/presentation/notes_page.h"
#include "shared/widgets/corvane_logo.h"
#include <QWidget>
