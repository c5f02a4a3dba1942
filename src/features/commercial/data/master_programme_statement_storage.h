#pragma once

namespace corvane::commercial {

// Lets the master programme write its LOI and PO statements through this feature's statement
// storage (loads stamped with their revision, compare-and-set saves). Called once at start-up.
void registerMasterProgrammeStatementStorage();

} // namespace corvane::commercial
