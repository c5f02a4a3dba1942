#pragma once

#include <QString>

namespace corvane::labour {

// The labour trade key: lower case, the word "agency" dropped, other characters folded into
// single hyphens, and every spelling of site management read as "site-management".
QString normaliseLabourTrade(const QString& trade);

} // namespace corvane::labour
