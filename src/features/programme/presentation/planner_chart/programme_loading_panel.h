#pragma once

#include "shared/portal_shell/desktop_portal_shell.h"

class QLabel;

namespace corvane::programme {

// Shown instead of the chart while the saved programme loads: one line, a small spinner and
// "Loading saved programme..." in the portal's title colour.
class ProgrammeLoadingPanel : public PortalPanel {
    Q_OBJECT

public:
    explicit ProgrammeLoadingPanel(QWidget* parent = nullptr);
    QLabel* textLabel() const { return m_text; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTitleColour();

    QLabel* m_text = nullptr;
};

} // namespace corvane::programme
