// The programme of works on every paper size, a wrapped name among its rows, checked from the
// PDF's own text positions: no word runs off its page and no two words are printed over each other.
#include "features/programme/report/programme_pdf_service.h"

#include "features/actions/presentation/pdf/pdf_text_fit.h"
#include "programme_pdf_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

TEST(ProgrammePdfTextFit, noWordRunsOffItsPageOrOverAnotherOnAnyPaperSize) {
    const struct {
        const char* name;
        ProgrammePageSize size;
        ProgrammePageOrientation orientation;
    } papers[] = {
        {"A4 portrait", ProgrammePageSize::a4, ProgrammePageOrientation::portrait},
        {"A4 landscape", ProgrammePageSize::a4, ProgrammePageOrientation::landscape},
        {"A3 landscape", ProgrammePageSize::a3, ProgrammePageOrientation::landscape},
        {"A1 landscape", ProgrammePageSize::a1, ProgrammePageOrientation::landscape},
    };
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.name);
        // One name long enough to wrap in its cell on every paper size.
        QList<programme::ProgrammeTask> tasks = programmePdfTasks(30);
        tasks[4].taskName = QStringLiteral("Below-ground drainage runs, manholes and inspection chambers to the north car park");
        const QByteArray bytes = buildProgrammePdfBytes(programmePdfOptions(), paper.orientation, paper.size,
                                                        programmePdfProject(), tasks, programmePdfToday());
        if (qEnvironmentVariableIsSet("CORVANE_SCREENSHOT_DIR")) {
            QFile kept(QDir(qEnvironmentVariable("CORVANE_SCREENSHOT_DIR"))
                           .filePath(QStringLiteral("programme-text-fit-%1.pdf").arg(QString::fromLatin1(paper.name).replace(u' ', u'-'))));
            if (kept.open(QIODevice::WriteOnly)) {
                kept.write(bytes);
            }
        }
        const QStringList faults = pdfTextFitFaults(bytes);
        EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 20).join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
