#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QString>

#include <optional>
#include <stdexcept>

// The records the desktop site records page creates from its command bar (quick add) and from a
// company checklist template.
namespace corvane::actions {

// The owner a new record starts with, by exact category: the client for RFIs, client decisions,
// variations and early warnings, "TBC / under review" for a delay risk, else the contractor.
QString ownerTypeFor(const QString& category);

// Where a new record goes.
struct NewRecordPlace {
    QString projectId;
    std::optional<QString> workspaceId;
};

// The command bar's values at the moment of adding, as typed and chosen.
struct QuickAddDraft {
    QString category;
    QString title;
    QString owner;
    QString rag;
    DateTime dueDate;
};

// The quick-add record: a fresh random id, the title and owner trimmed (no
// owner when blank), open with the normalised RAG; a site survey is closed, green and record-only
// with the "site-survey" tag and a "Site Survey" metadata entry of today; an RFI asks for the
// client's response.
ProjectActionItem newQuickAddRecord(const QuickAddDraft& draft, const NewRecordPlace& place,
                                    const QString& reference, const DateTime& now);

// A template entry that cannot become a record: it has no title.
class CompanyTemplateEntryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The entry's record id in the project: the name-based (SHA-1) UUID of "corvane:" + project id +
// ":company-action:" + key in the URL namespace, lower-case and hyphenated, so the same entry
// applied again names the same record.
QString companyTemplateRecordId(const QString& projectId, const QString& key);

// An entry's fields as the import reads them: "key" and "title" as text, "category" trimmed
// with "Action" when it has none; no title when it is missing or blank.
struct CompanyTemplateEntry {
    QString key;
    std::optional<QString> title;
    QString category;
};
CompanyTemplateEntry companyTemplateEntry(const Json& entry);

// The imported record: open, amber, no reference and no due date, sourced "Company checklist
// template"; a site survey carries the "site-survey" tag and a "Company site survey checklist"
// metadata entry of `now`'s day. Throws CompanyTemplateEntryError for an entry without a title.
ProjectActionItem newCompanyTemplateRecord(const CompanyTemplateEntry& entry, const NewRecordPlace& place,
                                           const DateTime& now);

} // namespace corvane::actions
