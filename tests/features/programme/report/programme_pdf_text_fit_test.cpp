// The programme of works on every paper size, checked from the PDF's own text positions: no word
// runs off its page and no two words are printed over each other.
#include "features/programme/report/programme_pdf_service.h"

#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "programme_pdf_fixture.h"

#include <QRectF>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

struct PrintedWord {
    QString text;
    QRectF box;
    int page = 0;
};

struct PrintedPage {
    QSizeF size;
    QList<PrintedWord> words;
};

// Every word of the document with its box in points, as the text tool places it.
QList<PrintedPage> printedPages(const QByteArray& bytes) {
    const QString html = popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox")}, bytes);
    static const QRegularExpression pageTag(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordTag(
        QStringLiteral(R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));
    QList<PrintedPage> pages;
    for (const QString& chunk : html.split(QStringLiteral("</page>"))) {
        const auto page = pageTag.match(chunk);
        if (!page.hasMatch()) {
            continue;
        }
        PrintedPage printed{QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble()), {}};
        for (auto it = wordTag.globalMatch(chunk); it.hasNext();) {
            const auto word = it.next();
            printed.words.append({word.captured(5),
                                  QRectF(QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()),
                                         QPointF(word.captured(3).toDouble(), word.captured(4).toDouble())),
                                  int(pages.size()) + 1});
        }
        pages.append(printed);
    }
    return pages;
}

QString where(const PrintedWord& word) {
    return QStringLiteral("\"%1\" on page %2 at %3,%4-%5,%6")
        .arg(word.text)
        .arg(word.page)
        .arg(word.box.left(), 0, 'f', 1)
        .arg(word.box.top(), 0, 'f', 1)
        .arg(word.box.right(), 0, 'f', 1)
        .arg(word.box.bottom(), 0, 'f', 1);
}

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
        const QByteArray bytes = buildProgrammePdfBytes(programmePdfOptions(), paper.orientation, paper.size,
                                                        programmePdfProject(), programmePdfTasks(30), programmePdfToday());
        const QList<PrintedPage> pages = printedPages(bytes);
        ASSERT_FALSE(pages.isEmpty());
        QStringList faults;
        for (const PrintedPage& page : pages) {
            const QRectF sheet(QPointF(0, 0), page.size);
            for (qsizetype i = 0; i < page.words.size(); ++i) {
                const PrintedWord& word = page.words[i];
                if (!sheet.contains(word.box)) {
                    faults.append(QStringLiteral("off the page: ") + where(word));
                }
                for (qsizetype j = i + 1; j < page.words.size(); ++j) {
                    const QRectF overlap = word.box.intersected(page.words[j].box);
                    // Touching boxes and a hair of shared ink are no collision.
                    if (overlap.width() > 0.8 && overlap.height() > 0.8) {
                        faults.append(QStringLiteral("over each other: ") + where(word) + QStringLiteral(" and ") +
                                      where(page.words[j]));
                    }
                }
            }
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 20).join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
