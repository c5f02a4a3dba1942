#pragma once

#include "core/platform/file_open_dialog.h"
#include "features/commercial/domain/commercial_statement_records.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

namespace corvane::commercial {

struct LineFileUpload {
    // The references of the files stored, in the chosen order; none when the batch failed.
    std::vector<CommercialBreakdownAttachment> stored;
    // The storage error that stopped the batch; empty when every file was stored.
    QString failure;
};

// Stores the picked files of a statement line one after another (files without content are
// skipped), each with the content type `contentTypeOf` gives its name. The first failure stops
// the batch, and what the batch stored before it is deleted again: a failed batch lists nothing.
QCoro::Task<LineFileUpload> uploadLineFiles(std::vector<OpenedFile> files, QString (*contentTypeOf)(const QString&),
                                            qint64 lineId, QString projectId);

} // namespace corvane::commercial
