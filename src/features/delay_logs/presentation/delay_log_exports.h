#pragma once

// The delay log's documents: the CSV register and, from the register tab, one formal submission's
// record PDF (entered in the register of issued documents, then previewed) and its source PDFs;
// from the toolbar the Project Event Register PDF (entered in the register, then saved). Each is
// a page handler; the record PDF is offered only once the event record service has registered
// its builder.

#include "features/delay_logs/domain/delay_eot_state.h"
#include "features/delay_logs/presentation/project_delay_log_page.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::delay_logs {

class DelayLogController;

// The company's report defaults; missing, blank or unreadable text gives the built-in ones.
QCoro::Task<programme::ProgrammeTitleDefaults> loadDelayPdfDefaults(ProviderContainer& container,
                                                                    std::optional<QString> workspaceId);

// "<slug of the project>-<slug of the reference>-formal-submission-record.pdf"
QString formalSubmissionRecordFileName(const QString& projectName, const QString& reference);

// Fills the CSV, register PDF, record PDF and source PDF handlers still empty. `project` gives
// the project the page shows, none while it loads.
void addDelayLogExportHandlers(DelayLogPageHandlers& handlers, QWidget* page, ProviderContainer& container,
                               DelayLogController* controller, std::function<std::optional<projects::Project>()> project);

} // namespace corvane::delay_logs
