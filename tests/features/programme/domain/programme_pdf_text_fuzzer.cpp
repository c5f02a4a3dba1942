// Arbitrary text through the programme PDF text parser: it must give tasks or none, never crash,
// hang or grow without bound, and every task it gives must be well formed.
#include "features/programme/domain/programme_pdf_parser.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

using namespace corvane::programme;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<ProgrammeTask> tasks = pdf_import::parseExtractedText(text, QStringLiteral("fuzz"));
    QSet<QString> ids;
    for (const ProgrammeTask& task : tasks) {
        const bool wellFormed = task.startDate && task.endDate && *task.startDate <= *task.endDate &&
                                !task.taskName.isEmpty() && !ids.contains(task.id) &&
                                !task.predecessorIds.contains(task.id) &&
                                task.predecessorIds.size() == task.dependencies.size();
        if (!wellFormed) {
            __builtin_trap();
        }
        ids.insert(task.id);
    }
    return 0;
}
