#pragma once

// The cost value reconciliation's part in the procurement schedule: the records a placed order
// can go to, linking a row to the one chosen, and the order values posted at every save. The CVR
// registers them at start-up (cvr::registerProcurementCvrPosting); the schedule holds none of
// their code. With nothing registered "Order Placed" offers no destination and leaves the row as
// it was, and a save leaves the document's CVR records as they are.

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/commercial/procurement/procurement_cvr_destination.h"
#include "features/commercial/procurement/procurement_schedule_row.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace corvane::commercial {

struct ProcurementCvrHooks {
    // The records the destination dialog offers for the statement document, in order.
    using DestinationChoices = std::function<QList<ProcurementCvrChoice>(const Json& document)>;
    // Links the row to the destination, in the document and in the row, which becomes placed.
    using DestinationLink =
        std::function<void(Json& document, ProcurementScheduleRow& row, const ProcurementCvrDestination& destination)>;
    // Posts the rows' placed order values into the open records of the document's `cvr_records`.
    using OrderPosting = std::function<void(Json& document, const QList<ProcurementScheduleRow>& rows,
                                            const QSet<QString>& programmeTradeKeys, const DateTime& now)>;

    DestinationChoices destinationChoices;
    DestinationLink linkDestination;
    OrderPosting postOrderValues;
};

// The hooks in use; none registered at first.
const ProcurementCvrHooks& procurementCvrHooks();
// Replaces the registered hooks; calls made afterwards use them.
void setProcurementCvrHooks(ProcurementCvrHooks hooks);

} // namespace corvane::commercial
