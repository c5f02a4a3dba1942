#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/cvr/data/cvr_xlsx.h"
#include "features/cvr/domain/cvr_programme_sources.h"
#include "features/cvr/domain/cvr_record.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QString>

// What the CVR page's Excel download hands the workbook writer, and the name it saves it under.
namespace corvane::cvr {

// Trimmed, lower case, every run of characters other than a-z and 0-9 one "-", no "-" at either
// end; "corvane" when nothing is left.
QString cvrFileSafe(const QString& text);
// project-statement-yyyy-MM-dd-live|closed-cvr.xlsx
QString cvrWorkbookFileName(const QString& projectName, const QString& statementName, const CvrRecord& record);

// The writer's input for the record on screen. An open record takes its progress from the
// programme and its approved variations and income from the statement document; a closed one the
// values kept at close (each falling back to the present one) and its labour snapshot when it has
// one.
CvrXlsxData cvrWorkbookData(const CvrRecord& record, const Json& statementDocument, const projects::Project& project,
                            const programme::ProgrammeTitleDefaults& defaults, const CvrTradeProgress& tradeProgress,
                            const Json& labourModel, const DateTime& now);

} // namespace corvane::cvr
