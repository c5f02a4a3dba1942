/*
 * Defines one in-memory draft list per project id, created empty; keepAlive retains it while no
 * page is watching.
 */
#include "features/programme/data/programme_pdf_import_provider.h"

namespace corvane::programme {

const Family<StateProvider<QList<ProgrammeTask>>, QString> programmePdfImportDraftProvider(
    [](Ref, QString) { return QList<ProgrammeTask>(); },
    {.keepAlive = true, .name = QStringLiteral("programmePdfImportDraftProvider")});

} // namespace corvane::programme
