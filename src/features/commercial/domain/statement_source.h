#pragma once

#include "features/commercial/domain/commercial_statement.h"
#include "features/projects/domain/project.h"

#include <QString>

#include <optional>

// How the commercial page turns a stored document (the backend's, the device's copy or its own
// draft) into the statement it shows.
namespace corvane::commercial {

// The document without its read revision, encoded again; the text itself when it is not JSON.
// Two documents are the same for the page when these texts are equal.
QString normalisedStatementText(const QString& text);

struct AppliedStatementSource {
    CommercialStatement statement;
    std::optional<QString> selectedStatementId;
};

// The statement a source shows: read from the source (a blank statement for none or blank
// text), its named statements formed for the project, the selection kept when it names one of
// them and else moved to the first, lines and valuation entries without a statement given the
// first one, and, without valuation entries, "Valuation 1" seeded from the project's current
// valuation when that is set and not 0 (a statement saved without entries reports 0, which must
// not come back as an entry nobody made). Throws CommercialStatementReadError (or a decoding
// error) when the source cannot be read; nothing is applied then.
AppliedStatementSource statementFromSource(const projects::Project& project, const std::optional<QString>& source,
                                           const std::optional<QString>& selectedStatementId);

} // namespace corvane::commercial
