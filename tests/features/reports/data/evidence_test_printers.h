#pragma once

#include "features/reports/data/project_evidence_rules.h"

#include <QString>

#include <ostream>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace corvane::reports {
inline void PrintTo(const EvidencePartyDays& entry, std::ostream* out) { *out << entry.party.toStdString() << '=' << entry.days; }
} // namespace corvane::reports
