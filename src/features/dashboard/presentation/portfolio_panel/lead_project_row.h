#pragma once

#include "core/time/date_time.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"
#include "features/preconstruction/domain/potential_lead_summary.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace corvane::dashboard {

// One labelled field of a lead row: the label as a small upper-case caption, then either the
// given content or the value ("To confirm" when there is none). Named "leadOpportunityField".
class LeadOpportunityField : public QWidget {
    Q_OBJECT

public:
    // `weight` is 1, 2 or 4: the field's share of the wide row, or its fixed width when wrapped.
    LeadOpportunityField(const QString& label, std::optional<QString> value, QWidget* content, int weight,
                         QWidget* parent = nullptr);

    int weight() const { return m_weight; }
    QString label() const;
    // Empty when the field shows custom content.
    QString valueText() const;

private:
    int m_weight;
    QLabel* m_label = nullptr;
    QLabel* m_value = nullptr;
};

// A lead's latest follow-up: the action in bold, the contact, the next follow-up date, and the
// "Update action" link when the row has the lead action. Named "leadLatestFollowUp".
class LeadLatestFollowUp : public QWidget {
    Q_OBJECT

public:
    LeadLatestFollowUp(const QString& action, const std::optional<QString>& contactName,
                       const std::optional<DateTime>& nextFollowUp, std::function<void()> onUpdate,
                       QWidget* parent = nullptr);

    // Null without the update action.
    QPushButton* updateButton() const { return m_update; }

private:
    QPushButton* m_update = nullptr;
};

// "Expected 4 Mar 2026" in local time, or "Tender date not known".
QString leadExpectedDateText(const std::optional<DateTime>& expected);

// One open lead of the Leads group: a white card with the lead's identity and five fields, on one
// line from 900 pixels of inner width (with a chevron), else the fields wrapping under the
// identity. A tap opens the lead on the pre-construction page. Named "potentialLeadProjectRow".
class PotentialLeadProjectRow : public QWidget {
    Q_OBJECT

public:
    PotentialLeadProjectRow(preconstruction::PotentialLeadSummary lead,
                            std::function<void(const preconstruction::PotentialLeadSummary&)> leadAction,
                            DashboardRouteOpener openRoute, QWidget* parent = nullptr);

    const preconstruction::PotentialLeadSummary& lead() const { return m_lead; }
    // "/pre-construction?section=leads&lead=<id>".
    QString leadLocation() const;
    bool isWide() const { return m_wide; }
    // Null in the narrow layout.
    QToolButton* openButton() const { return m_open; }
    QPushButton* updateButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void build(bool wide);
    void openLead();

    preconstruction::PotentialLeadSummary m_lead;
    std::function<void(const preconstruction::PotentialLeadSummary&)> m_leadAction;
    DashboardRouteOpener m_openRoute;
    QWidget* m_content = nullptr;
    QToolButton* m_open = nullptr;
    LeadLatestFollowUp* m_followUp = nullptr;
    bool m_wide = false;
    bool m_built = false;
    bool m_pressed = false;
};

} // namespace corvane::dashboard
