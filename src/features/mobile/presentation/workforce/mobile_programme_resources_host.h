#pragma once

#include "features/mobile/presentation/mobile_screen_hooks.h"

// The programme screen's "Labour & Team" and "Procurement" panels, built by this feature for the
// screen's area switch.
namespace corvane::mobile {

class MobileProgrammeResourcesHost {
public:
    // Registers the panels with the programme screen; called once at start-up.
    static void registerAsProgrammeAreas();
};

} // namespace corvane::mobile
