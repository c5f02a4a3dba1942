#pragma once

#include "features/programme/domain/programme_task.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::programme {

// Reads a programme of works printed as a PDF into draft tasks for the planner.
class ProgrammePdfImportService {
public:
    // The activities of the PDF (`fileName` names it in errors), read twice: from lines rebuilt
    // from the text positions and from the reader's own page text; the reading with more tasks
    // wins, the rebuilt lines on a tie. An empty list when no activity is recognised. Throws the
    // reader's error when the PDF cannot be opened or a page cannot be read; the document is
    // closed on every path.
    static QCoro::Task<QList<ProgrammeTask>> extract(QByteArray bytes, QString fileName, QString projectId);
};

} // namespace corvane::programme
