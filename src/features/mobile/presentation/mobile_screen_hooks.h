#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_site_navigation.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

// Where the site app's shell gets its screens from. Each screen is registered by the feature that
// builds it (from src/main.cpp); one not registered yet shows a placeholder naming it.
namespace corvane::mobile {

// What the shell hands a screen of the selected project.
struct MobileScreenContext {
    ProviderContainer* container = nullptr;
    projects::Project project;
    // Hub: clears the selection. Every other screen: back to the hub.
    std::function<void()> back;
    // Hub: opens one of its screens.
    std::function<void(MobileSiteScreen)> openScreen;
    // Site notes: the report open on the screen, and its opening and closing.
    std::optional<QString> selectedReportId;
    std::function<void(const actions::ProjectActionItem&)> openReport;
    std::function<void()> closeReport;
};
using MobileScreenBuilder = std::function<QWidget*(const MobileScreenContext&, QWidget* parent)>;

void registerMobileScreen(MobileSiteScreen screen, MobileScreenBuilder builder);
// The registered screen, else its placeholder.
QWidget* buildMobileScreen(MobileSiteScreen screen, const MobileScreenContext& context, QWidget* parent);
// What a screen is, as its placeholder names it ("Site notes", …).
QString mobileScreenTitle(MobileSiteScreen screen);

// The narrow project list: the projects and what choosing one does.
struct MobileProjectPickerContext {
    ProviderContainer* container = nullptr;
    QList<projects::Project> projects;
    std::function<void(const projects::Project&)> select;
    // The shell's navigation (sign-out leads to "/login").
    std::function<void(const QString&)> navigate;
};
using MobileProjectPickerBuilder =
    std::function<QWidget*(const MobileProjectPickerContext&, QWidget* parent)>;
void registerMobileProjectPicker(MobileProjectPickerBuilder builder);
QWidget* buildMobileProjectPicker(const MobileProjectPickerContext& context, QWidget* parent);

// The published team plan of a week, opened from the notifications inbox; until the programme
// feature registers it a placeholder says what will show there.
using MobileTeamPlanNoticeBuilder =
    std::function<QWidget*(ProviderContainer& container, QDate weekStart, QWidget* parent)>;
void registerMobileTeamPlanNotice(MobileTeamPlanNoticeBuilder builder);
QWidget* buildMobileTeamPlanNotice(ProviderContainer& container, QDate weekStart, QWidget* parent);

// The programme screen's resource panels (labour and team, procurement), from the feature that
// builds them. A panel is built once, with the screen's refresh counter for it, and is told each
// raised counter through `setReloadSignal`.
enum class MobileProgrammePanelKind { Labour, Procurement };
struct MobileProgrammePanel {
    QWidget* widget = nullptr;
    std::function<void(int)> setReloadSignal;
};
using MobileProgrammePanelBuilder =
    std::function<MobileProgrammePanel(ProviderContainer& container, const projects::Project& project,
                                       MobileProgrammePanelKind kind, int reloadSignal, QWidget* parent)>;
void registerMobileProgrammePanels(MobileProgrammePanelBuilder builder);
// While none is registered, a placeholder saying what the panel will show.
MobileProgrammePanel buildMobileProgrammePanel(ProviderContainer& container, const projects::Project& project,
                                               MobileProgrammePanelKind kind, int reloadSignal,
                                               QWidget* parent);

// Tests: forget what was registered.
void clearMobileScreenRegistrations();

} // namespace corvane::mobile
