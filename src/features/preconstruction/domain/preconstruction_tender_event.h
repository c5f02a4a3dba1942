#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

namespace corvane::preconstruction {

// One entry of a tender's audit journal.
struct PreconstructionTenderEvent {
    QString eventType = QStringLiteral("update");
    QString summary = QStringLiteral("Tender updated.");
    DateTime recordedAt;

    // An unreadable time reads as `now`.
    static PreconstructionTenderEvent fromRow(const Json& row, const DateTime& now);

    bool operator==(const PreconstructionTenderEvent&) const = default;
};

} // namespace corvane::preconstruction
