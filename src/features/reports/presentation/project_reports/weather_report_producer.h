#pragma once

// The weather card of the project reports page opens the weather report through the page's own
// busy protocol. Call once at start-up, after the page's other producers may have registered.
namespace corvane::reports {

void registerWeatherReportProducer();

} // namespace corvane::reports
