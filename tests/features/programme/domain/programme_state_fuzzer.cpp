// Arbitrary bytes through every reader of stored programme texts: none may crash, hang or
// grow without bound, whatever another device or an older version wrote.
#include "features/programme/domain/programme_movement.h"
#include "features/programme/domain/programme_state_document.h"
#include "features/programme/domain/programme_working_calendar.h"

#include <cstddef>
#include <cstdint>

using namespace corvane::programme;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto state = decodeProgrammeState(text)) {
        // Written again, a decoded document must read back.
        ProgrammeStateDocument document;
        document.tasks = state->tasks;
        document.trades = state->trades;
        document.nonWorkingPeriods = state->nonWorkingPeriods;
        document.programmeMovements = state->programmeMovements;
        if (!decodeProgrammeState(programmeStateText(document))) {
            __builtin_trap();
        }
    }
    programmeMovementsFromStateJson(text);
    const auto calendar = ProgrammeWorkingCalendar::fromStateJson(text);
    for (QDate day(2026, 12, 20); day < QDate(2027, 1, 10); day = day.addDays(1)) {
        calendar.isNonWorkingDay(day);
    }
    return 0;
}
