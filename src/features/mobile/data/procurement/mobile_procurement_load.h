#pragma once

#include "features/mobile/domain/procurement/mobile_procurement.h"

#include <QString>

#include <qcoro/qcorotask.h>

// The procurement schedule of a project as the site app shows it.
namespace corvane::mobile {

// Statement and programme read together, 6 s each, a cached copy standing in for either (and
// marking the result an offline copy). Fails when no statement can be had, or it is not a JSON
// object, or its rows cannot be read.
QCoro::Task<MobileProcurementData> loadMobileProcurement(QString projectId);

} // namespace corvane::mobile
