/*
 * Builds the surroundings that programme pages share: the portal shell with its column of panels,
 * the controls that move the weeks, and the buttons, toggles and error text placed among them.
 * frameMasterProgrammePage runs on an empty page and hands back the body layout, which the caller
 * then fills with panels. The other functions each make one widget or layout and leave its placing
 * to the caller, whose layouts give the parentless widgets their owner. Nothing is kept here
 * between calls, so the checked toggle and the current week live with the caller and the
 * controller.
 */
#include "features/master_programme/presentation/master_programme_page_frame.h"

#include "core/async/tasks.h"
#include "core/theme/portal_theme.h"
#include "features/master_programme/presentation/master_programme_view_controller.h"
#include "features/master_programme/presentation/week_window_controls.h"
#include "shared/portal_shell/flow_layout.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::master_programme {

// `page` must not have a layout yet, because Qt refuses a second one on the same widget and the
// shell would then not be sized with the page. `options` is a copy, so the fields set below
// replace whatever the caller put in them without touching the caller's own.
MasterProgrammePageFrame frameMasterProgrammePage(QWidget* page, ProviderContainer& container, PageNavigator* router,
                                                  const QString& bodyName, DesktopPortalShell::Options options) {
    MasterProgrammePageFrame frame;
    frame.body = new QWidget;
    frame.body->setObjectName(bodyName);
    frame.bodyLayout = new QVBoxLayout(frame.body);
    frame.bodyLayout->setContentsMargins(0, 0, 0, 0);
    frame.bodyLayout->setSpacing(16);

    // The body has to be in the options before the shell is constructed from them. Its panels can
    // be added later through `bodyLayout`.
    options.child = frame.body;
    options.showProjectSidebar = false;
    options.showBackButton = true;
    options.homeRoute = QStringLiteral("/dashboard");
    options.scrollable = true;
    frame.shell = new DesktopPortalShell(container, router, options, page);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame.shell);
    return frame;
}

QVBoxLayout* panelRows(QWidget* inner, int spacing) {
    auto* rows = new QVBoxLayout(inner);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(spacing);
    return rows;
}

FlowLayout* wrappingRow(QWidget* row, int spacing) {
    auto* flow = new FlowLayout(row, spacing);
    flow->setContentsMargins(0, 0, 0, 0);
    return flow;
}

WeekWindowControls* weekWindowControls(MasterProgrammeViewController* controller) {
    // The first week is read once, here. The callbacks hold the bare controller pointer, so the
    // controller has to outlive these controls. Choosing a week is a coroutine that a click cannot
    // await, hence fireAndForget.
    return new WeekWindowControls(controller->firstWeek(),
                                  {[controller] { controller->previousWeek(); }, [controller] { controller->nextWeek(); },
                                   [controller] { controller->thisWeek(); },
                                   [controller] { fireAndForget(controller->chooseFirstWeek()); }});
}

QPushButton* pageToolbarButton(const QString& text, const QString& name, bool filled) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    // Both styles end up 36 px high: the filled one has no border and states 36, the outlined one
    // states 34 and adds a 1 px border above and below. A change of border needs the matching
    // change of min-height.
    button->setMinimumHeight(36);
    // The application's button rule sets a min-height of its own, which would undo the one above:
    // the sheet states it again (the content's height, inside the border).
    button->setStyleSheet(filled ? QStringLiteral("QPushButton { background: #6C63FF; color: white; border: none; "
                                                  "border-radius: 10px; padding: 0 16px; min-height: 36px; font-weight: 600; }"
                                                  "QPushButton:disabled { background: #A5A1F5; }")
                                 : QStringLiteral("QPushButton { border: 1px solid #CBD5E1; border-radius: 10px; "
                                                  "padding: 0 14px; min-height: 34px; font-weight: 600; background: transparent; }"));
    return button;
}

QWidget* segmentedChoices(const QString& name, const QList<SegmentChoice>& choices, QObject* context,
                          QList<QPointer<QPushButton>>& buttons) {
    auto* segments = new QWidget;
    segments->setObjectName(name);
    auto* segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    // A button group is exclusive by default, so checking one choice unchecks the last. No choice
    // is checked here, so the caller has to check the one in force.
    auto* group = new QButtonGroup(segments);
    for (const SegmentChoice& choice : choices) {
        auto* button = new QPushButton(choice.text);
        button->setObjectName(choice.name);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(36);
        // As on the header buttons: the sheet states the height again, or the application's
        // button rule squeezes the choices to its own, and square corners keep them joined.
        button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #CBD5E1; border-radius: 0px; padding: 0 12px; "
                                             "min-height: 34px; background: white; color: #334155; font-weight: 600; }"
                                             "QPushButton:checked { background: #6C63FF; color: white; border-color: #6C63FF; }"));
        group->addButton(button);
        segmentRow->addWidget(button);
        // `clicked` comes from a click and not from setChecked, so the caller can bring the
        // buttons in line with its state without running `chosen`. Clicking the choice already
        // checked does run it again. The connection ends with `context`.
        QObject::connect(button, &QPushButton::clicked, context, choice.chosen);
        // Appended without clearing the list first: a caller that builds the choices again must
        // empty it, or segmentButton's indexes still point at the earlier buttons.
        buttons.append(button);
    }
    return segments;
}

// Null stands for an index outside the list, such as -1, and also for a button that has since been
// deleted, whose guard has cleared itself.
QPushButton* segmentButton(const QList<QPointer<QPushButton>>& buttons, int index) {
    return index >= 0 && index < buttons.size() ? buttons[index].data() : nullptr;
}

QLabel* loadFailureText(const QString& text, const QString& name, const QWidget* context) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    // The alarm red, deepened or lightened just enough to read on the panel it is shown in.
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(PortalTheme::accentText(QColor(0xEF, 0x44, 0x44), context).name()));
    return label;
}

} // namespace corvane::master_programme
