#pragma once

namespace corvane::actions {

// Gives the tender team dialog its drawing store: the planning project's GA drawings are site
// records, and the hand-over's project lists are read again here.
void registerTenderGaDrawingStore();

} // namespace corvane::actions
