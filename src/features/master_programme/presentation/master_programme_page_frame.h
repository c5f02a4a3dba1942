#pragma once
// What the master programme page and the weekly resource plan share around their content: the
// portal shell without a project sidebar, scrolling one column of panels; the outlined header
// buttons; the joined toggle buttons of their filters; the text of a failed load.
#include "shared/portal_shell/desktop_portal_shell.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class FlowLayout;
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::master_programme {

class MasterProgrammeViewController;
class WeekWindowControls;

struct MasterProgrammePageFrame {
    DesktopPortalShell* shell = nullptr;
    QWidget* body = nullptr;
    // The panels, 16 px apart.
    QVBoxLayout* bodyLayout = nullptr;
};

// Fills `page` with the shell: `options` gives the title, routes and actions, the frame the
// body (named `bodyName`), the home route and the back arrow.
MasterProgrammePageFrame frameMasterProgrammePage(QWidget* page, ProviderContainer& container, PageNavigator* router,
                                                  const QString& bodyName, DesktopPortalShell::Options options);

// The controls moving `controller`'s twelve weeks, opening on its first week.
WeekWindowControls* weekWindowControls(MasterProgrammeViewController* controller);

// A header button, outlined, or filled for the page's main action.
QPushButton* pageToolbarButton(const QString& text, const QString& name, bool filled = false);

// The rows of a panel of controls, `spacing` apart, flush with `inner`'s edges.
QVBoxLayout* panelRows(QWidget* inner, int spacing);
// A row of controls on `row` that wraps onto further lines, `spacing` apart.
FlowLayout* wrappingRow(QWidget* row, int spacing);

struct SegmentChoice {
    QString text;
    QString name;
    std::function<void()> chosen;
};

// The choices as joined toggle buttons in a row named `name`, one checked at a time; each runs
// its `chosen` when clicked. The buttons are added to `buttons` in order.
QWidget* segmentedChoices(const QString& name, const QList<SegmentChoice>& choices, QObject* context,
                          QList<QPointer<QPushButton>>& buttons);

// The `index`th of the choices' buttons, or null.
QPushButton* segmentButton(const QList<QPointer<QPushButton>>& buttons, int index);

// The sentence saying the page's rows could not be loaded, in a red that reads on the panel of
// `context`.
QLabel* loadFailureText(const QString& text, const QString& name, const QWidget* context);

} // namespace corvane::master_programme
