#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane::preconstruction {

class IntelligencePageController;

// Picks a lead list (CSV or Excel), maps its columns and imports its leads in batches with the
// progress shown, each batch saved whole or not at all; then reloads the register and says what
// was imported, skipped and refused. Stops without a word once the page is gone.
QCoro::Task<void> importLeadFile(QWidget* page, IntelligencePageController* controller);

} // namespace corvane::preconstruction
