// Arbitrary (mutated) PDF bytes through the whole programme import with the real reader: a file
// must give tasks, none or a reader's error, never a crash, a hang or unbounded memory.
// Seeds: the generated test programmes, written by programme_pdf_fuzz_seeds.
#include "core/async/run_to_completion.h"
#include "core/platform/pdf_text/pdf_text_reader.h"
#include "features/programme/data/programme_pdf_import_service.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {
namespace CORVANE_UNIT_ID {

void ensureApplication() {
    if (QCoreApplication::instance()) {
        return;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "programme_pdf_extract_fuzzer";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ensureApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const auto tasks = corvane::async::runToCompletion(
            corvane::programme::ProgrammePdfImportService::extract(bytes, QStringLiteral("fuzz.pdf"), "fuzz"));
        for (const auto& task : tasks) {
            if (!task.startDate || !task.endDate || *task.endDate < *task.startDate) {
                __builtin_trap();
            }
        }
    } catch (const corvane::PdfReadError&) {
        // A file that is no readable PDF.
    }
    return 0;
}
