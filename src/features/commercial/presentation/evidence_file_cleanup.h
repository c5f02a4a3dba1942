#pragma once

#include "features/commercial/domain/commercial_statement_records.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace corvane::commercial {

// Deletes stored evidence files that no line refers to, in the background. A failed deletion
// leaves an unreferenced file behind, which harms nothing, so failures are ignored.
void deleteUnreferencedEvidence(QStringList storagePaths);

QStringList storagePathsOf(const std::vector<CommercialBreakdownAttachment>& attachments);
// The paths of `after` that `before` did not hold: what a dialog uploaded.
QStringList pathsAddedTo(const QStringList& before, const QStringList& after);

// The paths of `removed` that the stored statement text no longer names: only those may go.
QStringList pathsNoLongerStored(const QStringList& removed, const QString& storedText);

} // namespace corvane::commercial
