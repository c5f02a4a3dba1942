#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>

// The site app's reading of variation statuses, shared by its records and change control.
namespace corvane::mobile {

// "Not required", "Approved", "Rejected", "Breakdown requested" or "Pending": the first of the
// ordered tests on the trimmed, lower-cased text that matches.
QString normaliseMobileVariationStatus(const QString& status);
// Exactly "Approved" or "Rejected" (case counts).
bool isMobileVariationDecisionStatus(const QString& status);
// Whether any record has reached the client: a "client" journal entry (any case), an entry whose
// status or comment says a client link went out, a client response time, or a client status of
// "signed off". The desktop's hasIssuedClientRecord reads other signs.
bool mobileHasIssuedClientRecord(const QList<actions::ProjectActionItem>& items);

} // namespace corvane::mobile
