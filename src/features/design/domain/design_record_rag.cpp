/*
 * Picks a record's chip colour and text from its status first, and looks at the due date only for
 * statuses the switch leaves undecided.
 */
#include "features/design/domain/design_record_rag.h"

namespace corvane::design {

DesignRag designRecordRag(const DesignRecord& record, const DateTime& now) {
    const QString label = designRecordStatusLabel(record.status);
    switch (record.status) {
    case DesignRecordStatus::NotApplicable:
        return {kDesignRagGrey, QStringLiteral("N/A")};
    case DesignRecordStatus::Complete:
    case DesignRecordStatus::Approved:
    case DesignRecordStatus::Issued:
        return {kDesignRagGreen, label};
    default:
        break;
    }
    // By calendar day in local time: a record due today is not late yet.
    const bool overdue = record.dueDate && *record.dueDate < now.toLocal().date();
    // Open, in review, revise and withdrawn get this far. An open record due 4 March is red on 5
    // March, while a revise record is red even without a date.
    const bool red = overdue || record.status == DesignRecordStatus::Revise || record.status == DesignRecordStatus::Withdrawn;
    if (!red) {
        return {kDesignRagAmber, label};
    }
    const bool late = overdue && record.status != DesignRecordStatus::Withdrawn;
    return {kDesignRagRed, late ? label + QStringLiteral(" \u00B7 Overdue") : label};
}

} // namespace corvane::design
