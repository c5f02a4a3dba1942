/*
 * Checks the sample report from three sides: its pages and text, its structure and fonts, and its
 * form fields. report() builds the PDF once and keeps it both as bytes, for QPdfDocument and the
 * QPDF library, and as a file, for the command line programs started by run(). The tests share
 * that copy and only read it, so they can run in any order or alone. pdftotext, pdffonts and qpdf
 * must be found on the PATH.
 */
#include "sample_report.h"

// Read by the qpdf headers, so it has to be defined before the first of them is included.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

// References have three digits, so this has to stay below 1000 for the row count to add up.
constexpr int kRows = 300;

// The file at path lies inside dir and exists only as long as dir does, so the two are kept
// together.
struct Report {
    QByteArray bytes;
    QTemporaryDir dir;
    QString path;
};

// The static is set on the first call and kept until the process ends, so the reference, the bytes
// and the path stay valid for all tests.
const Report& report() {
    static Report* built = [] {
        auto* result = new Report;
        result->bytes = buildSampleReport(kRows);
        result->path = result->dir.filePath(QStringLiteral("sample-report.pdf"));
        // Local to the lambda, so it is closed and flushed before a caller can pass the path to
        // another program.
        QFile file(result->path);
        file.open(QIODevice::WriteOnly);
        file.write(result->bytes);
        return result;
    }();
    return *built;
}

QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode) {
        *exitCode = process.exitCode();
    }
    // Standard error follows standard output in one string, so a warning is found on whichever of
    // the two it was printed.
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// The text of each page as pdftotext reads it, in reading order.
QStringList pagesAsText() {
    const QString all = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), report().path, QStringLiteral("-")});
    // pdftotext ends a page with a form feed, so three pages split into four parts, the last one
    // empty. That part is dropped to leave one entry per page.
    QStringList pages = all.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

TEST(SampleReport, flowsTheTableOverPagesWithItsHeaderRepeatedAndEveryPageFooted) {
    QPdfDocument pdf;
    QBuffer buffer;
    buffer.setData(report().bytes);
    buffer.open(QIODevice::ReadOnly);
    pdf.load(&buffer);
    ASSERT_EQ(pdf.status(), QPdfDocument::Status::Ready);
    const int pageCount = pdf.pageCount();
    ASSERT_GE(pageCount, 6);
    EXPECT_TRUE(pdf.getAllText(0).text().contains(QStringLiteral("Riverside Court")));
    // The title page carries no footer, which is also why the loop over the pages starts at 1.
    EXPECT_FALSE(pdf.getAllText(0).text().contains(QStringLiteral("Page 1 of")));

    const QStringList pages = pagesAsText();
    // With equal counts, an index into the texts is also the index of the PDF page.
    ASSERT_EQ(pages.size(), pageCount);
    // Runs on across the pages, so a row that is lost, repeated or out of order breaks the count.
    // After R-300 it stands at 301.
    int expectedRef = 1;
    int tablePages = 0;
    const QRegularExpression ref(QStringLiteral("\\bR-(\\d{3})\\b"));
    for (int index = 1; index < pages.size(); ++index) {
        const QString& page = pages[index];
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1 of %2").arg(index + 1).arg(pageCount))) << "page " << index + 1;
        auto matches = ref.globalMatch(page);
        bool hasRows = false;
        while (matches.hasNext()) {
            EXPECT_EQ(matches.next().captured(1).toInt(), expectedRef) << "page " << index + 1;
            ++expectedRef;
            hasRows = true;
        }
        if (hasRows) {
            ++tablePages;
            const int header = page.indexOf(QStringLiteral("Description"));
            EXPECT_GE(header, 0) << "page " << index + 1 << " lacks the table header";
            // Having the heading somewhere on the page is not enough; it must come before the
            // first reference.
            EXPECT_LT(header, page.indexOf(ref)) << "page " << index + 1;
        }
        // Keep-together blocks start and end on the same page.
        for (int block = 1; block <= 3; ++block) {
            // Both lines or neither: the check also passes on pages where the block doesn't
            // appear.
            EXPECT_EQ(page.contains(QStringLiteral("Inspection block %1 starts").arg(block)),
                      page.contains(QStringLiteral("Inspection block %1 ends").arg(block)))
                << "block " << block << " split on page " << index + 1;
        }
    }
    EXPECT_EQ(expectedRef, kRows + 1);
    EXPECT_GE(tablePages, 5);
    EXPECT_TRUE(pages.last().contains(QStringLiteral("End of report")));

    // Renders for a person to look at.
    const QString folder = qEnvironmentVariableIsSet("CORVANE_SCREENSHOT_DIR") ? qEnvironmentVariable("CORVANE_SCREENSHOT_DIR")
                                                                             : QDir::temp().filePath(QStringLiteral("corvane-sample-report"));
    QDir().mkpath(folder);
    // The check for at least 6 pages above keeps these indexes in range and distinct.
    for (int index : {0, 1, 2, pageCount - 1}) {
        const QSizeF points = pdf.pagePointSize(index);
        const QImage page = pdf.render(index, (points * 1.5).toSize());
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(page.save(QDir(folder).filePath(QStringLiteral("sample-report-page-%1.png").arg(index + 1))));
    }
}

TEST(SampleReport, passesTheStructuralCheckWithItsFontsEmbedded) {
    int exitCode = -1;
    const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), report().path}, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    EXPECT_TRUE(check.contains(QStringLiteral("No syntax or stream encoding errors"))) << check.toStdString();
    EXPECT_FALSE(check.contains(QStringLiteral("WARNING"))) << check.toStdString();

    // Embedded, with a Unicode map so the text can be copied and searched.
    const QString fonts = run(QStringLiteral("pdffonts"), {report().path});
    // The first two lines are the column titles and the rule under them.
    const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // The document theme's two faces: Roboto regular and bold.
    for (const QString& face : {QStringLiteral("Roboto-Regular"), QStringLiteral("Roboto-Bold")}) {
        int found = 0;
        for (const QString& line : lines) {
            if (line.contains(face)) {
                ++found;
                // The three columns say whether the font is embedded, a subset, and mapped to
                // Unicode. "yes no yes" and "yes yes yes" pass; "no no yes" fails.
                EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+yes\\b")))) << line.toStdString();
            }
        }
        // Without this, a face missing from the list would pass, since the check in the loop would
        // not run.
        EXPECT_GE(found, 1) << face.toStdString() << "\n" << fonts.toStdString();
    }
}

TEST(SampleReport, carriesAFillableTextFieldAndAChoiceFieldWithItsOptions) {
    QPDF pdf;
    // The QPDF object reads from this memory without copying it, so the bytes must outlive it;
    // those of report() do.
    pdf.processMemoryFile("report", report().bytes.constData(), static_cast<size_t>(report().bytes.size()));
    QPDFAcroFormDocumentHelper form(pdf);
    ASSERT_TRUE(form.hasAcroForm());
    std::map<std::string, QPDFFormFieldObjectHelper> fields;
    for (auto& field : form.getFormFields()) {
        fields.emplace(field.getFullyQualifiedName(), field);
    }
    // Rules out extra fields, and comes before at(), which throws if a name is not there.
    ASSERT_EQ(fields.size(), 2u);
    auto& manager = fields.at("site_manager");
    EXPECT_TRUE(manager.isText());
    EXPECT_EQ(manager.getValueAsString(), "A. Example");
    auto& weather = fields.at("weather");
    EXPECT_TRUE(weather.isChoice());
    EXPECT_EQ(weather.getChoices(), (std::vector<std::string>{"Dry", "Rain", "Snow"}));
    EXPECT_EQ(weather.getValueAsString(), "Dry");
    // Each widget has its own appearance, so readers that draw none still show the values.
    for (auto& [name, field] : fields) {
        // A field can have more than one widget, and "/N" is the appearance a widget shows when it
        // is not being pointed at or pressed.
        for (auto& widget : form.getAnnotationsForField(field)) {
            EXPECT_FALSE(widget.getAppearanceStream("/N").isNull()) << name;
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
