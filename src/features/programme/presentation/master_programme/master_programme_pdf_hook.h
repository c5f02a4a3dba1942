#pragma once
// The master programme page hands its PDF rows to the document through this hook, filled at
// start-up by the code that builds the document. Unfilled, the page says the PDF is not available.
#include "features/programme/domain/master_programme_visible_rows.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane::programme {

struct MasterProgrammePdfRequest {
    std::optional<QByteArray> logo;
    QString companyName;
    // In column order.
    QStringList columnNames;
    // Sorted by start.
    QList<MasterProgrammePdfSourceRow> rows;
    QDate firstWeek;
};

// Builds the document and hands it to the user; fails with what went wrong.
using MasterProgrammePdfPreview = std::function<QCoro::Task<void>(QWidget* context, MasterProgrammePdfRequest request)>;

void setMasterProgrammePdfPreview(MasterProgrammePdfPreview preview);
const MasterProgrammePdfPreview& masterProgrammePdfPreview();

} // namespace corvane::programme
