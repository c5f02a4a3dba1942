#pragma once

#include "features/actions/presentation/section_overview_inputs.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

// The Snag List section's close-out view: counts over all snags, the plan drawings while no list
// is open, then the no-snags text, the chooser of snag lists, or the open list with its snags in
// up to three groups. It holds no state; which list is open is the page's.
namespace corvane::actions {

class DesktopSnagGroupPanel;
class DesktopSnagListChooser;
class DesktopSnagListDetailHeader;
class SnagDrawingManager;

// Named "desktopSnagOverview"; the header "snagOverviewHeader", the no-snags text
// "snagOverviewEmpty".
class DesktopSnagOverview : public QWidget {
    Q_OBJECT

public:
    explicit DesktopSnagOverview(DesktopSnagOverviewInputs inputs, QWidget* parent = nullptr);

    const DesktopSnagOverviewInputs& inputs() const { return m_inputs; }
    // The list whose key is the open key; none when no key is given or none matches.
    const std::optional<DesktopSnagListGroup>& openList() const { return m_openList; }
    QList<class SnagMetricCard*> metricCards() const { return m_metrics; }
    // Null when not shown.
    SnagDrawingManager* drawingManager() const { return m_drawings; }
    DesktopSnagListChooser* chooser() const { return m_chooser; }
    DesktopSnagListDetailHeader* detailHeader() const { return m_detailHeader; }
    QList<DesktopSnagGroupPanel*> groupPanels() const { return m_groups; }

private:
    QWidget* buildHeader();
    void buildOpenList(QLayout* column);

    DesktopSnagOverviewInputs m_inputs;
    std::optional<DesktopSnagListGroup> m_openList;
    QList<SnagMetricCard*> m_metrics;
    SnagDrawingManager* m_drawings = nullptr;
    DesktopSnagListChooser* m_chooser = nullptr;
    DesktopSnagListDetailHeader* m_detailHeader = nullptr;
    QList<DesktopSnagGroupPanel*> m_groups;
};

// One group of the open list: an icon box tinted with the colour, the title, the subtitle and a
// pill "n snag(s)", a divider, then one record card per snag in the order given. Named
// "desktopSnagGroupPanel".
class DesktopSnagGroupPanel : public QWidget {
    Q_OBJECT

public:
    DesktopSnagGroupPanel(const QString& title, const QString& subtitle, const QList<ProjectActionItem>& snags, const QColor& colour,
                          const QString& iconMeaning, const OverviewRecordCommands& commands, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    const QList<ProjectActionItem>& snags() const { return m_snags; }
    QList<class ActionRowCard*> cards() const { return m_cards; }

private:
    QString m_title;
    QList<ProjectActionItem> m_snags;
    QList<ActionRowCard*> m_cards;
};

} // namespace corvane::actions
