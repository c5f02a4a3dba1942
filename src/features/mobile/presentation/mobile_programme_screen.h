#pragma once

#include "core/state/provider_container.h"
#include "features/mobile/data/mobile_programme_update.h"
#include "features/projects/domain/project.h"

#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace corvane::mobile {

// "Programme & Resources", as far as it is built: the programme's rows by section with their dates
// and figures, "Adjust Dates" on each row, the programme document of the rows as shown, and the
// closing save on leaving. Progress entry, photos and the labour and procurement panels are not
// here yet.
class MobileProgrammeScreen : public QWidget {
    Q_OBJECT

public:
    MobileProgrammeScreen(ProviderContainer& container, projects::Project project, std::function<void()> back,
                          QWidget* parent = nullptr);

    // Registers it as the site app's programme screen.
    static void registerAsProgrammeScreen();

    const MobileProgrammeUpdateState& state() const { return *m_state; }

private:
    QCoro::Task<void> load();
    QCoro::Task<void> adjustDatesForTask(QString taskId);
    QCoro::Task<void> leave();
    QCoro::Task<void> exportPdf();
    void showRows();

    ProviderContainer& m_container;
    projects::Project m_project;
    std::function<void()> m_back;
    std::shared_ptr<MobileProgrammeUpdateState> m_state = std::make_shared<MobileProgrammeUpdateState>();
    QSet<QString> m_collapsed;
    QVBoxLayout* m_content = nullptr;
    bool m_loaded = false;
    bool m_busy = false;
};

} // namespace corvane::mobile
