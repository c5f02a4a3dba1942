#pragma once

#include "core/state/provider_container.h"
#include "features/mobile/data/mobile_programme_update.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/projects/domain/project.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace corvane::mobile {

class MobileItemsTopBar;
class MobileProgrammeAreaButtons;
class MobileProgrammeProgressRow;
class MobileProgrammePositionSummary;
class MobileProgrammeSummaryToggle;
class MobileProgrammeUpdateController;

// "Programme & Resources": progress per programme row in 5 % steps with photos and date moves,
// saved as it is entered and stored as one update on leaving; the programme PDF of the figures shown.
class MobileProgrammeScreen : public QWidget {
    Q_OBJECT

public:
    MobileProgrammeScreen(ProviderContainer& container, projects::Project project, std::function<void()> back,
                          QWidget* parent = nullptr);
    ~MobileProgrammeScreen() override;

    // Registers it as the site app's programme screen.
    static void registerAsProgrammeScreen();

    const MobileProgrammeUpdateState& state() const;
    MobileProgrammeUpdateController& controller() const { return *m_controller; }
    // Whether the top bar offers the PDF action now.
    bool pdfActionShown() const { return m_pdfShown; }
    // The labour or procurement panel, once built.
    QWidget* panel(MobileProgrammePanelKind kind) const;

private:
    QCoro::Task<void> adjustDatesForTask(QString taskId);
    QCoro::Task<void> pickPhotosForTask(QString taskId);
    QCoro::Task<void> reviewPhotosForTask(QString taskId);
    void rebuildTopBar();
    void showState();
    void showArea();
    void applyPadding();
    void rebuildBody();
    QString structureKey() const;

    ProviderContainer& m_container;
    projects::Project m_project;
    std::function<void()> m_back;
    MobileProgrammeUpdateController* m_controller = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_frame = nullptr;
    MobileItemsTopBar* m_topBar = nullptr;
    QString m_topBarKey;
    bool m_pdfShown = false;
    MobileProgrammeAreaButtons* m_areaButtons = nullptr;
    QStackedWidget* m_slot = nullptr;
    MobileProgrammePanel m_labour;
    MobileProgrammePanel m_procurement;
    int m_labourSignal = 0;
    int m_procurementSignal = 0;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_content = nullptr;
    QString m_structure;
    MobileProgrammePositionSummary* m_summary = nullptr;
    QHash<QString, QPointer<MobileProgrammeProgressRow>> m_rows;
    QHash<QString, QPointer<MobileProgrammeSummaryToggle>> m_toggles;
};

} // namespace corvane::mobile
