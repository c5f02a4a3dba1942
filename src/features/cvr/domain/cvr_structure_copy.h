#pragma once

#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/domain/cvr_statement_sources.h"

#include <QList>
#include <QString>
#include <QStringList>

// Starting a record from the shape of another project's CVR: its sections and manual lines, with
// none of its money.
namespace corvane::cvr {

// A new open record of the statement (period ending today): the source's margins, its sections and
// its manual lines outside the provisional sums, each as copyStructure; then this project's
// provisional sums and programme trades as source-managed lines. No ledgers, risks or exclusions.
CvrRecord duplicateCvrForProject(const CvrRecord& source, const QString& financialStatementId,
                                 const QStringList& programmeTrades,
                                 const QList<CvrProvisionalSource>& provisionalSources);

// Gives the target's preliminaries section the source's name and replaces its manual lines with
// copies of the source's manual preliminaries lines. A replaced line goes as removeCvrLine takes
// it, so no ledger entry is left naming a line that no longer exists. False, and nothing changed,
// when either record has no "preliminaries" section.
bool copyCvrPrelimsStructure(const CvrRecord& source, CvrRecord& target);

} // namespace corvane::cvr
