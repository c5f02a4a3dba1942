/*
 * Builds the CSV register of the given records for the clock's current day, then waits while it is
 * saved under a name made from the project's name and the section.
 */
#include "features/actions/presentation/exports/record_csv_export.h"

#include "core/files/download_file.h"
#include "core/time/clock.h"
#include "features/actions/domain/record_csv_register.h"
#include "features/actions/domain/record_export_names.h"

namespace corvane::actions {

QCoro::Task<void> exportRecordCsv(projects::Project project, QList<ProjectActionItem> items, RecordSection section) {
    const QString text = recordCsvRegister(items, Clock::instance().today());
    const QString fileName = recordCsvFileName(project.projectName, section);
    QCoro::Task<void> saving = downloadTextFile(text, fileName);
    co_await std::move(saving);
}

} // namespace corvane::actions
