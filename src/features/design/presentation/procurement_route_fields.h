#pragma once

#include "features/design/domain/procurement_route.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;

namespace corvane::design {

// The route fields of a lead, tender or project form: the route, for traditional routes the
// contractor-designed packages flag, and a hint whether design management applies. Keeps no
// state: the owner holds route and flag, is told of each choice and shows the fields again with
// setValues().
class ProcurementRouteFields : public QWidget {
    Q_OBJECT

public:
    ProcurementRouteFields(ProcurementRoute route, bool contractorDesign, std::function<void(ProcurementRoute)> onRoute,
                           std::function<void(bool)> onContractorDesign, QWidget* parent = nullptr);

    void setValues(ProcurementRoute route, bool contractorDesign);

    QComboBox* routeBox() const { return m_route; }
    QCheckBox* contractorDesignBox() const { return m_contractorDesign; }
    QLabel* hint() const { return m_hint; }

private:
    QComboBox* m_route;
    QCheckBox* m_contractorDesign;
    QLabel* m_contractorDesignLine;
    QLabel* m_hint;
    std::function<void(ProcurementRoute)> m_onRoute;
    std::function<void(bool)> m_onContractorDesign;
};

} // namespace corvane::design
