// Writes the generated test programmes into a folder, as seeds for programme_pdf_extract_fuzzer:
//   programme_pdf_fuzz_seeds corpus
#include "support/programme_pdf/sample_programme_pdf.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // Set before the application is constructed, because Qt chooses its platform plugin there; the
    // tool can then draw its PDFs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    using namespace corvane::testing;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    const QList<std::pair<QString, QByteArray>> seeds{
        {"sample-programme.pdf", programmePdf(sampleProgrammeRows(), 1)},
        {"short-programme.pdf", programmePdf(sampleProgrammeRows().mid(0, 8), 0, 8, false)},
        {"scanned-pages.pdf", imageOnlyPdf(2)},
    };
    for (const auto& [name, bytes] : seeds) {
        QFile file(folder.filePath(name));
        // A short write counts as a failure just as a failed open does. Either ends the run with 1
        // and leaves the seeds already written in the folder; a wrong argument count ends it with
        // 2.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
