#pragma once

#include "features/dashboard/domain/tender_pipeline_figures.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"
#include "shared/portal_shell/desktop_portal_shell.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace corvane::dashboard {

// One figure of an overview card: a dot and the label, the value under it, tinted with the colour.
class TenderMetricTile : public QFrame {
    Q_OBJECT

public:
    TenderMetricTile(const QString& label, const QString& value, const QColor& colour,
                     QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QColor colour() const { return m_colour; }

private:
    QString m_label;
    QString m_value;
    QColor m_colour;
};

struct TenderMetric {
    QString label;
    QString value;
    QColor colour;
};

// Tiles two per row with 9-pixel gaps.
class TenderMetricGrid : public QWidget {
    Q_OBJECT

public:
    explicit TenderMetricGrid(const QList<TenderMetric>& metrics, QWidget* parent = nullptr);
};

// A card of the overview: the tinted badge, the title and the pill on one line, the body under it.
class TenderPremiumCard : public QFrame {
    Q_OBJECT

public:
    TenderPremiumCard(const QString& glyph, const QString& title, const QString& pill, const QColor& accent,
                      QWidget* body, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QString pill() const { return m_pill; }

private:
    QString m_title;
    QString m_pill;
};

// One due tender: the bar, the name, the return time and value, the days label; a tap opens it.
class TenderDueRow : public QFrame {
    Q_OBJECT

public:
    TenderDueRow(const PreconstructionTenderSummary& tender, const DateTime& now, std::function<void()> onTap,
                 QWidget* parent = nullptr);

    QString daysText() const { return m_daysText; }
    QString detailText() const { return m_detailText; }
    QColor colour() const { return m_colour; }

    // Red to 2 days, amber from 3 to 7, the accent from 8.
    static QColor colourFor(qint64 daysToGo);
    static QString daysTextFor(qint64 daysToGo);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
    QString m_daysText;
    QString m_detailText;
    QColor m_colour;
};

// The due tenders (the first three unless expanded) and, with a toggle, the row that flips it.
class TenderDueList : public QWidget {
    Q_OBJECT

public:
    TenderDueList(const QList<PreconstructionTenderSummary>& tenders, const QString& emptyMessage,
                  bool expanded, std::function<void()> onToggle, const DateTime& now,
                  DashboardRouteOpener openRoute, QWidget* parent = nullptr);
};

// "n overdue tender return(s) need attention" and one chip per tender.
class OverdueTenderStrip : public QFrame {
    Q_OBJECT

public:
    OverdueTenderStrip(const QList<PreconstructionTenderSummary>& tenders, DashboardRouteOpener openRoute,
                       QWidget* parent = nullptr);

    static QString headingFor(qsizetype count);
};

// The win rate of the first five groups of the decided tenders by a key.
class TenderWinBreakdown : public QFrame {
    Q_OBJECT

public:
    TenderWinBreakdown(const QString& title, const QList<TenderWinGroup>& groups, QWidget* parent = nullptr);
};

// "Pre-construction overview": the tender pipeline, the returns due in 14 days, the overdue
// returns and the win rates, for members who manage pre-construction. Reads only; now comes from
// the clock at every redraw; the returns list's expanded flag lives as long as the panel.
class PreconstructionOverviewPanel : public PortalPanel {
    Q_OBJECT

public:
    PreconstructionOverviewPanel(QList<PreconstructionTenderSummary> tenders, DashboardRouteOpener openRoute,
                                 QWidget* parent = nullptr);

    void setTenders(QList<PreconstructionTenderSummary> tenders);
    void redraw();
    bool isExpanded() const { return m_expanded; }
    // The four cards in one row and the breakdowns side by side.
    bool isWide() const { return m_wide; }

    static constexpr int kInset = 18;
    static constexpr int kWideWidth = 1180;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int availableWidth() const;

    QList<PreconstructionTenderSummary> m_tenders;
    DashboardRouteOpener m_openRoute;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
    bool m_expanded = false;
    bool m_wide = false;
};

} // namespace corvane::dashboard
