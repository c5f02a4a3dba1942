#pragma once

#include "features/commercial/domain/commercial_line.h"

#include <QString>

// How a client's answer, given on the review page or in a returned workbook, is written into a
// statement line.
namespace corvane::commercial {

// Adds the client's entry (the line's answer, trimmed comment, the responder and signature
// trimmed, `respondedAt`, the rejected value note) to the line's journal unless it says nothing
// (pending, no comment, name or signature) or repeats the latest client entry (the same entry,
// or the same answer with the name and the signature each empty or unchanged).
void appendClientResponseEntry(CommercialLine& line, const QString& respondedAt, const QString& responder,
                               const QString& signature);

} // namespace corvane::commercial
