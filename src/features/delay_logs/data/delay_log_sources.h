#pragma once

// What the delay log rebuilds from a project's other records on every load: the potential delay
// signals of six sources and the commercial statement's lines with time. Nothing of it is stored.

#include "features/actions/domain/project_action_item.h"
#include "features/delay_logs/domain/linked_commercial_eot_item.h"
#include "features/delay_logs/domain/potential_delay_signal.h"
#include "features/programme/domain/programme_task.h"
#include "features/progress/data/progress_update.h"
#include "features/projects/domain/project_contract_settings.h"
#include "features/site_visits/data/site_visit.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::delay_logs {

template<typename T>
using ProjectRead = std::function<QCoro::Task<T>(QString projectId)>;

// One read per source. A read left empty gives that source no signals.
struct DelaySignalSourceReads {
    ProjectRead<QList<actions::ProjectActionItem>> siteRecords;
    ProjectRead<QList<programme::ProgrammeTask>> programmeRows;
    ProjectRead<std::optional<QString>> programmeStateJson;
    ProjectRead<QList<progress::ProgressUpdate>> progressUpdates;
    ProjectRead<QList<site_visits::SiteVisit>> siteVisits;
    ProjectRead<projects::ProjectContractSettings> contractSettings;
    ProjectRead<QList<WeatherDayReading>> weatherDays;
};

// The reads over the app's repositories, each taken once from its provider, so later changes of
// the providers do not touch a load already started. Weather days are the project's stored ones.
// Each read sends its first request when called; what it does after a wait needs none of the
// client, container or page, so a load may finish after all three are gone.
DelaySignalSourceReads delaySignalSourceReads(ProviderContainer& container);

// Starts the six sources at once (site records, programme rows, programme movements, progress
// updates, site visits, weather), joins their signals in that order and sorts them. A source whose
// read or build fails gives no signals and leaves the others alone; the load never fails. Today is
// the process clock's.
QCoro::Task<QList<PotentialDelaySignal>> loadPotentialDelaySignals(DelaySignalSourceReads reads, QString projectId);

// The linked items of the project's statement document: none without a document, for a blank or
// unreadable one, or when the read fails.
QCoro::Task<QList<LinkedCommercialEotItem>> loadLinkedCommercialEotItems(ProjectRead<std::optional<QString>> statementJson,
                                                                         QString projectId);

} // namespace corvane::delay_logs
