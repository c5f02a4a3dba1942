#pragma once

// Gives the delay log the two record documents of its events ("Record PDF" of a potential event,
// the export of a formal submission), its other hooks kept.

namespace corvane::reports {

void registerProjectEventRecordPdfs();

} // namespace corvane::reports
