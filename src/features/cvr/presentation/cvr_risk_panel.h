#pragma once

#include "features/cvr/domain/cvr_record.h"

#include <QWidget>

#include <functional>

namespace corvane::cvr {

struct CvrRiskPanelHandlers {
    std::function<void()> toggle;
    std::function<void()> addRisk;
    std::function<void()> addOpportunity;
    std::function<void(const CvrRiskOpportunity&)> edit;
    std::function<void(const QString& id)> remove;
};

// The risks and opportunities of a live CVR: a one-line summary collapsed; expanded, a row per
// item with its profit impact and the six totals of what the profit would become.
class CvrRiskPanel : public QWidget {
    Q_OBJECT

public:
    CvrRiskPanel(const CvrRecord& record, double forecastProfit, double currentAgreedValue, bool expanded,
                 CvrRiskPanelHandlers handlers, QWidget* parent = nullptr);
};

} // namespace corvane::cvr
