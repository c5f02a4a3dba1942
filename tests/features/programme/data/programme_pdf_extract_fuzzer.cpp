// Arbitrary (mutated) PDF bytes through the whole programme import with the real reader: a file
// must give tasks, none or a reader's error, never a crash, a hang or unbounded memory.
//
// With CORVANE_FUZZ_SEEDS set to a folder, the generated test programmes are first written there
// as seeds: CORVANE_FUZZ_SEEDS=corpus programme_pdf_extract_fuzzer corpus
#include "core/async/run_to_completion.h"
#include "core/platform/pdf_text/pdf_text_reader.h"
#include "features/programme/data/programme_pdf_import_service.h"
#include "support/programme_pdf/sample_programme_pdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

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

void writeSeeds(const QString& folder) {
    using namespace corvane::testing;
    QDir().mkpath(folder);
    const QList<std::pair<QString, QByteArray>> seeds{
        {"sample-programme.pdf", programmePdf(sampleProgrammeRows(), 1)},
        {"short-programme.pdf", programmePdf(sampleProgrammeRows().mid(0, 8), 0, 8, false)},
        {"scanned-pages.pdf", imageOnlyPdf(2)},
    };
    for (const auto& [name, bytes] : seeds) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(bytes);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ensureApplication();
    if (const QString folder = qEnvironmentVariable("CORVANE_FUZZ_SEEDS"); !folder.isEmpty()) {
        writeSeeds(folder);
    }
    return 0;
}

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
