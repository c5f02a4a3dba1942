#pragma once

#include "core/state/subscription.h"
#include "features/mobile/data/workforce/mobile_workforce_providers.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

// The site app's "Labour & Team" panel: the team plan's people on a project week by week with
// call and e-mail links, and the person-days per trade against the labour allowance.
namespace corvane::mobile {

// A week's card: header (title, "w/c" line, count, turning arrow) and its rows when expanded.
class MobileTeamWeekCard : public QWidget {
    Q_OBJECT

public:
    MobileTeamWeekCard(QString identity, QString title, QDate weekStart, QList<MobileTeamMember> members,
                       bool expanded, QWidget* parent = nullptr);
    const QString& identity() const { return m_identity; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // The arrow's turn in degrees (0 collapsed, 180 expanded), animated over 180 ms.
    qreal arrowTurn() const { return m_turn; }

signals:
    void expandedChanged(const QString& identity, bool expanded);
    void callRequested(const QString& phone);
    void emailRequested(const QString& email);

private:
    void buildRows();

    QString m_identity;
    QList<MobileTeamMember> m_members;
    bool m_expanded = false;
    qreal m_turn = 0;
    QLabel* m_arrow = nullptr;
    QWidget* m_rows = nullptr;
};

class MobileProgrammeWorkforce : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        QString projectId;
        std::optional<QString> workspaceId;
        std::optional<QDate> initialWeek;
        int reloadSignal = 0;
        bool embedded = true;
    };

    MobileProgrammeWorkforce(ProviderContainer& container, Inputs inputs, QWidget* parent = nullptr);
    ~MobileProgrammeWorkforce() override;

    int weekTab() const { return m_weekTab; }
    bool showsCumulative() const { return m_showCumulative; }
    // A different value drops both data sources so they load again.
    void setReloadSignal(int signal);

    // Dials the phone's dial string; a launcher refusal shows a snack bar.
    static QCoro::Task<void> callTeamMember(QPointer<QWidget> place, QString phone);

signals:
    void closeRequested();

private:
    void selectView(bool cumulative);
    void selectWeekTab(int tab);
    void watchLabourModel(bool watch);
    void redraw();
    QWidget* buildTeamPlanBody();
    QWidget* buildCumulativeBody();
    QWidget* buildAllowanceBlock(const std::optional<MobileLabourAllowance>& allowance, bool loading);
    MobileTeamWeekCard* addWeekCard(QVBoxLayout* layout, const QString& identity, const QString& title,
                                    const QDate& weekStart, const QList<MobileTeamMember>& members,
                                    bool initiallyExpanded);

    ProviderContainer& m_container;
    Inputs m_inputs;
    int m_weekTab = 0;
    bool m_showCumulative = false;
    std::optional<MobileWorkforceData> m_data;
    bool m_failed = false;
    std::shared_ptr<const MobileLabourModel> m_labourModel;
    bool m_labourModelLoading = false;
    QHash<QString, bool> m_expanded;
    Subscription m_workforce;
    Subscription m_labour;
    QButtonGroup* m_views = nullptr;
    QButtonGroup* m_tabs = nullptr;
    QWidget* m_tabRow = nullptr;
    QScrollArea* m_scroll = nullptr;
    bool m_redrawQueued = false;
};

// The notice sheet's content: the site projects, each opening the panel on the published week.
class MobileTeamPlanNotice : public QWidget {
    Q_OBJECT

public:
    MobileTeamPlanNotice(ProviderContainer& container, QDate publishedWeek, QWidget* parent = nullptr);
    ~MobileTeamPlanNotice() override;
    // Registers the notice with the site app's shell; called once at start-up.
    static void registerAsSiteTeamPlanNotice();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    ProviderContainer& m_container;
    QDate m_publishedWeek;
    Subscription m_projects;
    QVBoxLayout* m_list = nullptr;
};

} // namespace corvane::mobile
