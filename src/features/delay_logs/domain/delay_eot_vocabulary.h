#pragma once

// The texts the delay log offers and stores, exactly as stored (compared after trimming).

#include <QLatin1StringView>

#include <array>

namespace corvane::delay_logs {

inline constexpr std::array<QLatin1StringView, 11> kSubmissionStatuses{
    QLatin1StringView("Draft"),          QLatin1StringView("Submitted"),          QLatin1StringView("Acknowledged"),
    QLatin1StringView("Further information requested"), QLatin1StringView("Under review"),
    QLatin1StringView("Partially accepted"), QLatin1StringView("Accepted / agreed"), QLatin1StringView("Rejected"),
    QLatin1StringView("Disputed"),       QLatin1StringView("Withdrawn"),          QLatin1StringView("Superseded")};

// Statuses of a submission that needs nothing further ("Closed" only survives on an event made in
// memory: every read turns it into "Accepted / agreed").
inline constexpr std::array<QLatin1StringView, 5> kSettledSubmissionStatuses{
    QLatin1StringView("Closed"), QLatin1StringView("Accepted / agreed"), QLatin1StringView("Rejected"),
    QLatin1StringView("Withdrawn"), QLatin1StringView("Superseded")};

inline constexpr std::array<QLatin1StringView, 12> kSubmissionTypes{
    QLatin1StringView("Early warning notification"),
    QLatin1StringView("Extension of time application"),
    QLatin1StringView("Delay notice"),
    QLatin1StringView("NEC compensation-event notification"),
    QLatin1StringView("NEC compensation-event quotation"),
    QLatin1StringView("Loss and expense claim"),
    QLatin1StringView("Prolongation cost claim"),
    QLatin1StringView("Disruption claim"),
    QLatin1StringView("Variation / change quotation"),
    QLatin1StringView("Additional cost claim"),
    QLatin1StringView("Reservation of rights"),
    QLatin1StringView("Other contractual notice or submission")};

inline constexpr std::array<QLatin1StringView, 5> kContractTypes{
    QLatin1StringView("Not set"), QLatin1StringView("JCT"), QLatin1StringView("NEC"), QLatin1StringView("Bespoke"),
    QLatin1StringView("Other")};

inline constexpr std::array<QLatin1StringView, 3> kTimeUnits{
    QLatin1StringView("Working days"), QLatin1StringView("Calendar days"), QLatin1StringView("Weeks")};

// The extension-of-time position is free text; these are the ones the system writes itself.
inline constexpr std::array<QLatin1StringView, 4> kEotPositions{
    QLatin1StringView("Review"), QLatin1StringView("Potential"), QLatin1StringView("Agreed"),
    QLatin1StringView("Notice issued")};

// What an event takes when a value is missing or blank, and what a new event starts with.
inline constexpr QLatin1StringView kDefaultEventReference("PE-001");
inline constexpr QLatin1StringView kDefaultEventTitle("Delay event");
inline constexpr QLatin1StringView kDefaultResponsibleParty("Client");
inline constexpr QLatin1StringView kDefaultRiskAllocation("TBC / under review");
inline constexpr QLatin1StringView kDefaultSubmissionStatus("Draft");
inline constexpr QLatin1StringView kDefaultEotPosition("Potential");
inline constexpr QLatin1StringView kDefaultAffectedActivity("Programme activity");
inline constexpr QLatin1StringView kDefaultContractType("Not set");
inline constexpr QLatin1StringView kDefaultSubmissionType("Extension of time application");
inline constexpr QLatin1StringView kDefaultTimeUnit("Working days");
inline constexpr QLatin1StringView kDefaultAttachmentFileName("Correspondence.pdf");

} // namespace corvane::delay_logs
