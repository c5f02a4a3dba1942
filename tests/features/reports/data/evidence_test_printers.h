/*
 * Gives GoogleTest a readable form of an EvidencePartyDays, party=days, found by
 * argument-dependent lookup in the type's own namespace.
 */
#pragma once

#include "features/reports/data/project_evidence_rules.h"

#include <QString>

#include <ostream>

#include "support/qstring_printer.h"

namespace corvane::reports {
inline void PrintTo(const EvidencePartyDays& entry, std::ostream* out) { *out << entry.party.toStdString() << '=' << entry.days; }
} // namespace corvane::reports
