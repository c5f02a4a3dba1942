#pragma once

// "Pre-construction" ("/pre-construction", live; "/pre-construction-preview", demonstration
// records, nothing saved): the company's leads and tenders in three sections, or one tender's
// place. Only the pre-construction team sees it; everyone else gets the restricted screen.

#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"
#include "features/preconstruction/presentation/lead_register/lead_register.h"

#include "core/state/subscription.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class QBoxLayout;

namespace corvane {
class PageNavigator;
class ProviderContainer;
}

namespace corvane::preconstruction {

class IntelligencePage : public QWidget {
    Q_OBJECT

public:
    IntelligencePage(ProviderContainer& container, PageNavigator* navigator, bool persistence, QWidget* parent = nullptr);

    IntelligencePageController& controller() { return *m_controller; }

private:
    // Everything the leads section draws from; a change that leaves it equal (a refresh that
    // found nothing new, a journal merge of nothing shown) keeps the register already laid out.
    struct LeadsSectionShown {
        int leads = 0;
        int tendering = 0;
        int submitted = 0;
        double trackedValue = 0;
        QList<LeadRegisterRowData> rows;
        QString search;
        QDate today;
        std::optional<QString> persistenceError;

        friend bool operator==(const LeadsSectionShown&, const LeadsSectionShown&) = default;
    };
    // None when the page shows anything else than the leads section.
    std::optional<LeadsSectionShown> leadsSectionShown() const;

    void render();
    bool restricted() const;
    QWidget* buildBody();
    QWidget* buildRestricted();
    QWidget* buildSectionView();
    QWidget* buildTenderPlace(const TenderRecord& tender);
    QList<QWidget*> headerActions();

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    IntelligencePageController* m_controller;
    QWidget* m_shell = nullptr;
    std::optional<LeadsSectionShown> m_shownLeads;
    QString m_location;
    Subscription m_memberWatch;
    Subscription m_journalWatch;
    // The shown tender's procurement route, which decides the dashboard's design rows.
    QString m_routeTenderId;
    Subscription m_routeWatch;
};

// The card every view of the page stands on.
QWidget* preconstructionSurface(QWidget* child, int spacing, QWidget* parent);

// The heading and the three-segment choice of section with their counts; side by side from 720
// pixels of width, one above the other below.
class PreconstructionSectionSelector : public QWidget {
    Q_OBJECT

public:
    PreconstructionSectionSelector(PreconstructionSection current, int leads, int tendering, int submitted,
                                   std::function<void(PreconstructionSection)> choose, QWidget* parent = nullptr);

    bool isSideBySide() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* m_row;
};

} // namespace corvane::preconstruction
