#pragma once

#include "features/projects/domain/project.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace corvane {
class ProviderContainer;
}

// The Financial Statement page's two workbook commands. Each checks after every wait that the
// page is still open and stops silently when it is not; failures show on the page as
// "Export failed: " or "Import failed: " and the error, never thrown.
namespace corvane::commercial {

class CommercialPage;

// "Excel": saves the statement, asks which statement (or the combined project) and saves the
// branded workbook; "<name> Excel statement downloaded." once a file was written.
QCoro::Task<void> downloadCommercialClientExcel(QPointer<CommercialPage> page, ProviderContainer& container,
                                                projects::Project project);
// "Import client Excel": reads a returned workbook of this project, asks which statement and
// when the client decided, writes the changed answers into the lines, selects that statement
// and saves at once; "k client response(s) imported into <name>.".
QCoro::Task<void> importCommercialClientExcel(QPointer<CommercialPage> page, projects::Project project);

} // namespace corvane::commercial
