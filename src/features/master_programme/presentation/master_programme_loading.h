#pragma once
// The panel shown while the master programme's (or the resource plan's) data loads: a centred
// spinner with 70 px free above and below.
#include "shared/portal_shell/desktop_portal_shell.h"

namespace corvane::master_programme {

class MasterProgrammeLoading : public PortalPanel {
    Q_OBJECT

public:
    explicit MasterProgrammeLoading(QWidget* parent = nullptr);
};

} // namespace corvane::master_programme
