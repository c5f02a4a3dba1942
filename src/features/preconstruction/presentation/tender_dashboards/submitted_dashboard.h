#pragma once

// The dashboard of a submitted (or won) tender: the summary with the three outcome actions, the
// client position with its chase action, the client contact and status journal read from the
// tender's events, and every tender record kept reachable after submission.

#include "features/preconstruction/domain/preconstruction_tender_event.h"
#include "features/preconstruction/domain/tender_record.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QBoxLayout;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::preconstruction {

struct SubmittedDashboardActions {
    // Awaited: the journal reloads once it has finished.
    std::function<QCoro::Task<void>()> followUp;
    std::function<void()> secure;
    std::function<void()> archive;
    std::function<void()> revise;
    // The nine record rows, in order.
    std::function<void()> editTender;
    std::function<void()> projectInformation;
    std::function<void()> tenderDocuments;
    std::function<void()> team;
    std::function<void()> procurement;
    std::function<void()> initialSiteVisit;
    std::function<void()> programme;
    std::function<void()> labourModel;
    std::function<void()> masterProgramme;
};

// The journal's label of an event type; other types are not journal events.
QString journalEventLabel(const QString& eventType);
bool isJournalEvent(const QString& eventType);

class SubmittedTenderDashboard : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSideBySideWidth = 1000;

    // `container` must outlive the dashboard.
    SubmittedTenderDashboard(ProviderContainer& container, TenderRecord tender, bool persistence,
                             SubmittedDashboardActions actions, QWidget* parent = nullptr);

    // A rebuilt page hands in its new copy; a change of id or follow-up reloads the journal.
    void setTender(const TenderRecord& tender);
    const QList<PreconstructionTenderEvent>& events() const { return m_events; }
    bool isLoading() const { return m_loading; }
    bool isSideBySide() const { return m_sideBySide; }

    QCoro::Task<void> loadEvents();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void placePanels();
    void showJournal();
    QCoro::Task<void> recordFollowUp();

    ProviderContainer& m_container;
    TenderRecord m_tender;
    bool m_persistence;
    SubmittedDashboardActions m_actions;
    QList<PreconstructionTenderEvent> m_events;
    bool m_loading = false;
    bool m_sideBySide = false;
    QBoxLayout* m_panels = nullptr;
    QWidget* m_status = nullptr;
    QWidget* m_journal = nullptr;
    QScrollArea* m_journalScroll = nullptr;
    QWidget* m_journalList = nullptr;
    QProgressBar* m_journalLoading = nullptr;
};

} // namespace corvane::preconstruction
