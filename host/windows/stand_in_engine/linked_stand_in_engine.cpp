#include "windows/linked_engine.h"
#include "windows/stand_in_engine/stand_in_engine.h"

namespace corvane::host {

// The smoke program's engine: the stand-in, told what to do by the program's own arguments.
std::unique_ptr<EngineLibrary> makeLinkedEngine() {
    return std::make_unique<StandInEngine>();
}

} // namespace corvane::host
