#pragma once

// The collapsible supporting information under the register: the handover and commercial impact
// of the logged time and cost, the linked commercial time items and the review queue.

#include "features/delay_logs/domain/delay_totals.h"
#include "features/delay_logs/presentation/potential_delay_signals_panel.h"

#include <QDate>
#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;

namespace corvane::delay_logs {

// A label over a one-line value; the highlighted box has a violet border and tint.
class ImpactBox : public QFrame {
    Q_OBJECT

public:
    ImpactBox(const QString& label, const QString& value, bool highlighted, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }

private:
    QString m_label;
    QString m_value;
};

// Baseline handover, the agreed forecast and the handover if the claimed time were agreed (the
// days added as calendar days), and the potential cost: four boxes a row from 900 px, else two.
class HandoverImpactPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int kFourPerRowWidth = 900;

    HandoverImpactPanel(std::optional<QDate> baselineHandover, const DelayTotals& totals, QWidget* parent = nullptr);

    QList<ImpactBox*> boxes() const;
};

struct SupportingInformationInputs {
    std::optional<QDate> baselineHandover;
    DelayTotals totals;
    QList<LinkedCommercialEotItem> linkedItems;
    DelaySignalsPanelInputs signalsPanel;
    bool expanded = false;
    std::function<void(bool expanded)> onExpandedChanged;
};

class ProjectEventSupportingInformation : public QWidget {
    Q_OBJECT

public:
    explicit ProjectEventSupportingInformation(SupportingInformationInputs inputs, QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    QToolButton* header() const { return m_header; }

private:
    void setExpanded(bool expanded);

    SupportingInformationInputs m_inputs;
    bool m_expanded = false;
    QToolButton* m_header = nullptr;
    QWidget* m_body = nullptr;
};

} // namespace corvane::delay_logs
