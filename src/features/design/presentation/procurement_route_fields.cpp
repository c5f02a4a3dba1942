/*
 * Builds the form fields for a procurement route and keeps them in step with values held
 * elsewhere. A choice in the route box or the tick box goes out through a callback and changes
 * nothing else here, so the tick box's visibility and the hint wait until the owner calls
 * setValues(). The constructor ends with that same call, so the first display and later updates
 * follow one path.
 */
#include "features/design/presentation/procurement_route_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace corvane::design {

ProcurementRouteFields::ProcurementRouteFields(ProcurementRoute route, bool contractorDesign,
                                               std::function<void(ProcurementRoute)> onRoute,
                                               std::function<void(bool)> onContractorDesign, QWidget* parent)
    : QWidget(parent), m_onRoute(std::move(onRoute)), m_onContractorDesign(std::move(onContractorDesign)) {
    setObjectName(QStringLiteral("procurementRouteFields"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Procurement route"), this);
    m_route = new QComboBox(this);
    m_route->setObjectName(QStringLiteral("procurementRoute"));
    for (ProcurementRoute value : allProcurementRoutes()) {
        // The enum value travels as item data, so neither the callback nor setValues() depends on
        // the order of the list.
        m_route->addItem(procurementRouteLabel(value), int(value));
    }
    label->setBuddy(m_route);
    m_contractorDesign = new QCheckBox(QStringLiteral("Contractor-designed packages"), this);
    m_contractorDesign->setObjectName(QStringLiteral("contractorDesignedPackages"));
    m_contractorDesignLine = new QLabel(QStringLiteral("Enable design management for the packages you are responsible for."), this);
    m_contractorDesignLine->setWordWrap(true);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("procurementRouteHint"));
    m_hint->setWordWrap(true);
    layout->addWidget(label);
    layout->addWidget(m_route);
    layout->addWidget(m_contractorDesign);
    layout->addWidget(m_contractorDesignLine);
    layout->addWidget(m_hint);
    // activated, like clicked on the tick box, comes from the user's action and not from
    // setCurrentIndex() or setChecked(), so an owner may call setValues() from inside its callback
    // without being called again. An empty callback is skipped, since calling one would throw.
    connect(m_route, &QComboBox::activated, this, [this](int index) {
        if (m_onRoute) {
            m_onRoute(ProcurementRoute(m_route->itemData(index).toInt()));
        }
    });
    connect(m_contractorDesign, &QCheckBox::clicked, this, [this](bool checked) {
        if (m_onContractorDesign) {
            m_onContractorDesign(checked);
        }
    });
    setValues(route, contractorDesign);
}

void ProcurementRouteFields::setValues(ProcurementRoute route, bool contractorDesign) {
    // The blockers also silence currentIndexChanged and toggled, which code that reaches the boxes
    // through routeBox() or contractorDesignBox() could be listening to.
    const QSignalBlocker quietRoute(m_route);
    const QSignalBlocker quietFlag(m_contractorDesign);
    // A route missing from the list gives index -1, which leaves the box with nothing selected.
    m_route->setCurrentIndex(m_route->findData(int(route)));
    const bool traditional = route == ProcurementRoute::Traditional;
    m_contractorDesign->setVisible(traditional);
    m_contractorDesignLine->setVisible(traditional);
    // The flag is set even while the tick box is hidden, so the box holds the owner's value
    // whatever the route is.
    m_contractorDesign->setChecked(contractorDesign);
    m_hint->setText(designManagementApplies(route, contractorDesign)
                        ? QStringLiteral("Design team, deliverables, meetings, approvals and readiness remain available through "
                                         "delivery and handover.")
                        : QStringLiteral("The standard project workflow applies. Existing design records are retained if the route "
                                         "changes."));
}

} // namespace corvane::design
