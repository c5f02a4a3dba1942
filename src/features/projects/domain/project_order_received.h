#pragma once

// How far a project's client has authorised its contract: awaiting the order, a letter of intent
// (LOI) or a purchase order (PO) received, and the contract value those authorisations give.

#include "features/projects/domain/project.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::projects {

inline const QString kAwaitingPo = QStringLiteral("Awaiting PO");
inline const QString kLoiReceived = QStringLiteral("LOI Received");
inline const QString kPoReceived = QStringLiteral("PO Received");
// In the order the form offers them.
QStringList orderReceivedStatuses();

// The status held in the project's purchase-order reference, reading the earlier stored forms
// ("yes", "po recieved", "loi recieved"); otherwise "PO Received" for an active project and
// "Awaiting PO" for any other or a new one.
QString initialOrderReceivedStatus(const std::optional<Project>& project);

// The value the contract field starts with: the sum of the LOI and PO values when either is above
// 0, else the contract value, else the original tender sum; none for a new project.
std::optional<ProjectNumber> currentAuthorisedValue(const std::optional<Project>& project);

// The value before any authorisation: original tender sum, else contract value, else PO value.
std::optional<ProjectNumber> authorisationBaseline(const std::optional<Project>& project);

// "GBP 25,000.00": British grouping, two decimals.
QString gbpMoneyText(const ProjectNumber& value);

} // namespace corvane::projects
