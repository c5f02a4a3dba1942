// One page holding every record document block, read back as a reader and a person would.
#include "features/actions/domain/action_pdf_colours.h"
#include "features/actions/domain/action_pdf_texts.h"
#include "features/actions/presentation/pdf/action_pdf_blocks.h"
#include "features/actions/presentation/pdf/action_pdf_defaults.h"
#include "features/actions/presentation/pdf/action_pdf_evidence_image_box.h"
#include "features/actions/presentation/pdf/action_pdf_photo_panel.h"
#include "features/actions/presentation/pdf/action_pdf_site_address.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"

#include "core/input/photos/preparation/test_pictures.h"
#include "features/actions/media/pdf_ready_image.h"
#include "record_pdf_reading.h"

#include <QDir>
#include <QPdfDocument>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Builds one landscape document from a sample of each record block and reads the same bytes back
// in three ways. The text test looks for the blocks' words in reading order, the picture test
// compares embedded sizes, and the last test checks structure and page size and saves rendered
// pages for a person. The generated photos enter as data URLs, as record photos do, and pass
// through the same preparation as the blocks use. The tests share one read-only sample, built by
// whichever asks first, so they can run in any order.
QString samplePhoto(int width, int height, quint32 seed) { return dataUrl(encoded(blockPicture(width, height, seed, 64), "PNG")); }

// The size is kept beside the bytes because it is read from the resolved logo, not from the
// picture handed in. It stays an empty QSize when no logo could be resolved.
struct SampleRecordPdf {
    QByteArray bytes;
    QSize logoSize;
};

// The lambda runs once, on the first call, and later calls return the same object. The sample is
// never deleted, so the reference holds until the process ends.
const SampleRecordPdf& sampleRecordPdf() {
    static const SampleRecordPdf* built = [] {
        auto* sample = new SampleRecordPdf;
        programme::ProgrammeTitleDefaults defaults;
        const QImage logoPicture = blockPicture(300, 108, 7, 12);
        defaults.companyLogoBase64 = QString::fromLatin1(encoded(logoPicture, "PNG").toBase64());
        // Going through the base64 default rather than using logoPicture directly brings the
        // logo's decoding into the size test.
        const std::optional<QImage> logo = resolveActionLogo(defaults);
        sample->logoSize = logo ? logo->size() : QSize();

        projects::Project project;
        project.projectName = QStringLiteral("Mill Lane Depot");
        // The address repeats the project name on purpose: the heading has to drop it and show
        // only "4 Mill Lane" under the name.
        project.siteAddress = QStringLiteral("Mill Lane Depot, 4 Mill Lane");

        // One photo is larger than the prepared size and one is not: 4000 × 3000 comes down by
        // 0.35 to 1400 × 1050, while the 1000 pixel wide one keeps its width.
        const QString largePhoto = samplePhoto(4000, 3000, 11);
        const QString smallPhoto = samplePhoto(1000, 800, 12);

        // The box has the logo's own proportions, 300 / 150 = 108 / 54 = 2, so Contain fills it
        // with no bands at two pixels per point.
        pdf::BoxStyle logoBox;
        logoBox.fill = Qt::white;
        logoBox.width = 150;
        logoBox.height = 54;
        const pdf::NodePtr header = pdf::row(
            {{pdf::box(pdf::image(logo.value_or(QImage()), pdf::ImageFit::Contain, 150, 54), logoBox), pdf::Sizing::fixed(150)},
             {pdf::column({pdf::text(QStringLiteral("Record blocks"), pdfBold(20)), pdf::text(project.projectName, pdfBold(11)),
                           pdf::text(pdfHeadingSiteAddress(project), pdfText(9))}),
              pdf::Sizing::flex()}},
            14);

        pdf::Nodes chips;
        // Only the first chip is coloured. Its value is wrapped in std::optional so that both arms
        // of the conditional have a common type with std::nullopt.
        for (int index = 1; index <= 8; ++index) {
            chips.push_back(actionPdfDetail(QStringLiteral("Field %1").arg(index), QStringLiteral("Value %1").arg(index),
                                            index == 1 ? std::optional(actionPdfColour(actionPdfRagColour(QStringLiteral("red"))))
                                                       : std::nullopt));
        }
        const pdf::NodePtr tags = pdf::wrap({actionPdfTag(QStringLiteral("Reopened"), actionPdfColour(actionPdfStatusColour(QStringLiteral("Reopened")))),
                                             actionPdfTag(QStringLiteral("H&S"), actionPdfColour(actionPdfCategoryColour(QStringLiteral("H&S"))))},
                                            6, 6);
        const pdf::NodePtr metrics = pdf::row({actionPdfMetric(QStringLiteral("Open"), QStringLiteral("12"), kActionPdfAccent),
                                               actionPdfMetric(QStringLiteral("Overdue"), QStringLiteral("3"), actionPdfColour(kActionPdfRed)),
                                               actionPdfMetric(QStringLiteral("Due next 7 days"), QStringLiteral("4"), actionPdfColour(kActionPdfAmber)),
                                               actionPdfMetric(QStringLiteral("RFIs"), QStringLiteral("2"), actionPdfColour(kActionPdfGreen))},
                                              8);
        pdf::TableStyle tableStyle;
        tableStyle.headerFill = kActionPdfInkColour;
        tableStyle.border = kActionPdfChipBorder;
        const pdf::NodePtr quickList = pdf::table(
            {pdf::Sizing::fixed(58), pdf::Sizing::flex(2.4), pdf::Sizing::fixed(58)},
            pdf::TableRow{{actionPdfHeaderCell(QStringLiteral("Ref")), actionPdfHeaderCell(QStringLiteral("Action Required")),
                           actionPdfHeaderCell(QStringLiteral("Due"))}},
            {pdf::TableRow{{pdf::text(QStringLiteral("RFI-001"), pdfText(8)), pdf::text(QStringLiteral("Check lintel size"), pdfText(8)),
                            pdf::text(QStringLiteral("No due date"), pdfText(8))}}},
            tableStyle);

        // The evidence box takes prepared bytes, while the photo panel below is given the data
        // URLs themselves. The "After" box gets no bytes and so shows "No photo attached".
        const std::optional<QByteArray> preparedLarge = pdfReadyInlineImageBytes(largePhoto);
        const pdf::NodePtr evidence = pdf::row(
            {{actionPdfEvidenceImageBox(actionPdfColour(kActionPdfBlue), preparedLarge, QStringLiteral("Before"), 130), pdf::Sizing::flex()},
             {actionPdfEvidenceImageBox(actionPdfColour(kActionPdfGreen), std::nullopt, QStringLiteral("After"), 130), pdf::Sizing::flex()}},
            10);

        // The text test searches in this order, so a block moved here must move there too. The
        // panel gets three entries but counts "2 images": the storage reference holds no picture
        // data and is listed as text instead.
        sample->bytes = recordPdfOf({
            header,
            tags,
            actionPdfDetailWrap(std::move(chips)),
            actionPdfLongText(QStringLiteral("Details"), QStringLiteral("Lintel over the rear door is cracked; temporary props in place.")),
            actionPdfEmptyState(QStringLiteral("No live actions at issue date.")),
            metrics,
            quickList,
            actionPdfPhotoPanel({largePhoto, QStringLiteral("storage://project-media/p1/a1/photo.jpg"), smallPhoto}),
            evidence,
        });
        return sample;
    }();
    return *built;
}

TEST(SampleRecordPdf, readsBackEveryBlocksTextInOrder) {
    const QString text = pdfReadingText(sampleRecordPdf().bytes);
    qsizetype from = 0;
    // The four metric labels come before "12" because the text is read across the row of tiles,
    // labels first and then values.
    for (const char* part : {"Record blocks", "Mill Lane Depot", "4 Mill Lane", "Reopened", "H&S", "Field 1", "Value 1", "Field 8",
                             "Value 8", "Details", "Lintel over the rear door", "No live actions at issue date.", "Open", "Overdue",
                             "Due next 7 days", "RFIs", "12", "Ref", "Action Required", "Due", "RFI-001", "Check lintel size", "No due date",
                             "Photo evidence", "2 images", "Photo 1", "Photo 2", "1. storage://project-media/p1/a1/photo.jpg",
                             "Before", "After", "No photo attached"}) {
        // This has to stop the test, since a position of -1 would spoil the next search.
        const qsizetype at = text.indexOf(QString::fromUtf8(part), from);
        ASSERT_GE(at, 0) << "\"" << part << "\" missing or out of order in:\n" << text.toStdString();
        // The next search starts at this match, not after it, so the same text listed twice in a
        // row would match one place twice.
        from = at;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("Mill Lane Depot, 4 Mill Lane")));
}

TEST(SampleRecordPdf, embedsThePhotosAtTheirPreparedSizes) {
    // The logo as given; the tiles show the part of each prepared photo they crop to (full
    // prepared width); the evidence box shows the 4000 × 3000 photo whole, prepared at 1400 × 1050.
    const QList<QSize> expected{sampleRecordPdf().logoSize, QSize(1400, 827), QSize(1000, 591), QSize(1400, 1050)};
    // The first expected entry is copied from logoSize, so this check is what ties it to the 300 ×
    // 108 picture.
    EXPECT_EQ(sampleRecordPdf().logoSize, QSize(300, 108));
    // Comparing whole lists also checks the count: the storage reference and the empty "After" box
    // must embed nothing. Both tile crops share one shape, 1400 / 827 and 1000 / 591 being about
    // 1.69.
    EXPECT_EQ(pdfImageSizes(sampleRecordPdf().bytes), expected);
}

TEST(SampleRecordPdf, passesTheStructuralCheckAndIsRenderedForAPerson) {
    int exitCode = -1;
    const QString check = popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, sampleRecordPdf().bytes, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    // The sentence is required as well as the exit code, so a run that printed nothing cannot
    // pass. Standard error is part of the text, so warnings are seen on either stream.
    EXPECT_TRUE(check.contains(QStringLiteral("No syntax or stream encoding errors"))) << check.toStdString();
    EXPECT_FALSE(check.contains(QStringLiteral("WARNING"))) << check.toStdString();

    // The buffer is declared before the document that reads from it, so it is destroyed after it.
    QBuffer buffer;
    buffer.setData(sampleRecordPdf().bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
    // A4 landscape is 297 × 210 mm; at 72 points to 25.4 mm that is 841.89 × 595.28 points.
    EXPECT_NEAR(document.pagePointSize(0).width(), 841.89, 0.5);
    EXPECT_NEAR(document.pagePointSize(0).height(), 595.28, 0.5);
    const QString folder = qEnvironmentVariableIsSet("CORVANE_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("CORVANE_SCREENSHOT_DIR")
                               : QDir::temp().filePath(QStringLiteral("corvane-record-pdf-blocks"));
    QDir().mkpath(folder);
    for (int index = 0; index < document.pageCount(); ++index) {
        // At 1.5 pixels per point a page comes out about 1263 pixels wide.
        const QImage page = renderedPdfPage(sampleRecordPdf().bytes, index, 1.5);
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(page.save(QDir(folder).filePath(QStringLiteral("record-pdf-blocks-page-%1.png").arg(index + 1))));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
