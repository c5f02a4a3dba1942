/*
 * Turns two lists of photo texts, completion and original, into one framed panel. Each list is
 * first sorted into prepared picture bytes and listed references; the panel then places the first
 * picture of each side in a box, the others as thumbnails and the references as numbered lines.
 * The two public functions differ only in the layout values they pass, so a change to the shared
 * builder shows in both forms.
 */
#include "features/actions/presentation/pdf/action_pdf_snag_photo_panels.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/domain/action_pdf_colours.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/media/pdf_ready_image.h"
#include "features/actions/presentation/pdf/action_pdf_evidence_image_box.h"
#include "features/actions/presentation/pdf/action_pdf_small_image.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"

#include <QByteArray>
#include <QList>

namespace corvane::actions {

namespace {

// One side of the comparison after sorting. The first picture fills the large box and the rest
// become thumbnails, so their order matters.
struct SnagPhotoSide {
    QList<QByteArray> pictures;
    QStringList references;
    // References alone are enough to show a side; its box then gets no picture, since first() is
    // nullopt.
    bool shown() const { return !pictures.isEmpty() || !references.isEmpty(); }
    std::optional<QByteArray> first() const { return pictures.isEmpty() ? std::nullopt : std::optional(pictures.first()); }
};

// An inline picture that does not prepare is dropped without taking a place, so when the second of
// three pictures fails, the third becomes picture 2. A side whose entries are all blank or failed
// ends up empty and is not shown.
SnagPhotoSide snagPhotoSide(const QStringList& entries, const QString& referencePrefix) {
    SnagPhotoSide side;
    for (const QString& entry : entries) {
        const QString photo = entry.trimmed();
        if (photo.isEmpty()) {
            continue;
        }
        if (!isInlineImage(photo)) {
            side.references << referencePrefix + photo;
        } else if (const std::optional<QByteArray> prepared = pdfReadyInlineImageBytes(photo)) {
            side.pictures << *prepared;
        }
    }
    return side;
}

// The defaults are the side-by-side form; the stacked form overrides all four.
struct SnagPhotoLayout {
    bool stacked = false;
    double boxHeight = 108;
    double thumbnailGap = 7;
    double referenceSize = 8;
};

pdf::NodePtr snagComparisonHeading() {
    pdf::BoxStyle bar;
    bar.fill = actionPdfColour(kActionPdfGreen);
    bar.width = 5;
    bar.height = 16;
    return pdf::row({{pdf::box(nullptr, bar), pdf::Sizing::fixed(5)},
                     {pdf::text(QStringLiteral("Snag evidence comparison"), pdfBold(10)), pdf::Sizing::intrinsic()},
                     {pdf::text(QStringLiteral("Original and completion photos"), pdfText(7.5, kActionPdfLabelColour)),
                      pdf::Sizing::flex()}},
                    6, pdf::CrossAlignment::Center);
}

pdf::NodePtr snagPhotoPanel(const QStringList& completionPhotos, const QStringList& originalPhotos, const SnagPhotoLayout& layout) {
    const SnagPhotoSide originals = snagPhotoSide(originalPhotos, QStringLiteral("Original: "));
    const SnagPhotoSide completions = snagPhotoSide(completionPhotos, QStringLiteral("Completion: "));
    // A zero-size node rather than null, so a caller can put the result in its node list without a
    // test, as the record card does.
    if (!originals.shown() && !completions.shown()) {
        return pdf::spacer(0);
    }

    pdf::Nodes content;
    if (!layout.stacked) {
        content.push_back(snagComparisonHeading());
        content.push_back(pdf::spacer(8));
    }
    const pdf::NodePtr originalBox =
        originals.shown() ? actionPdfEvidenceImageBox(actionPdfColour(kActionPdfRed), originals.first(),
                                                      QStringLiteral("Original snag photo"), layout.boxHeight)
                          : nullptr;
    const pdf::NodePtr completionBox =
        completions.shown() ? actionPdfEvidenceImageBox(actionPdfColour(kActionPdfGreen), completions.first(),
                                                        QStringLiteral("Completion photo"), layout.boxHeight)
                            : nullptr;
    if (originalBox && completionBox) {
        if (layout.stacked) {
            content.insert(content.end(), {originalBox, pdf::spacer(7), completionBox});
        } else {
            content.push_back(pdf::row({{originalBox, pdf::Sizing::flex()}, {completionBox, pdf::Sizing::flex()}}, 8));
        }
    } else {
        // The early return above ensures that at least one side is shown, so one of the two boxes
        // was built.
        content.push_back(originalBox ? originalBox : completionBox);
    }

    pdf::Nodes thumbnails;
    // Starts at 1 because picture 0 is in the box; three originals give the thumbnails Original 2
    // and Original 3.
    for (qsizetype index = 1; index < originals.pictures.size(); ++index) {
        thumbnails.push_back(actionPdfSmallImage(originals.pictures[index], QStringLiteral("Original %1").arg(index + 1)));
    }
    for (qsizetype index = 1; index < completions.pictures.size(); ++index) {
        thumbnails.push_back(actionPdfSmallImage(completions.pictures[index], QStringLiteral("Completion %1").arg(index + 1)));
    }
    if (!thumbnails.empty()) {
        content.push_back(pdf::spacer(layout.thumbnailGap));
        content.push_back(pdf::wrap(std::move(thumbnails), layout.thumbnailGap, layout.thumbnailGap));
    }

    const QStringList references = originals.references + completions.references;
    if (!references.isEmpty()) {
        content.push_back(pdf::spacer(6));
        for (qsizetype index = 0; index < references.size(); ++index) {
            // The number is filled in first and the reference last, so a percent sign in a web
            // address, as in %20, is not read as a place marker. Two originals and one completion
            // are numbered 1, 2 and 3.
            content.push_back(
                pdf::text(QStringLiteral("%1. %2").arg(index + 1).arg(references[index]), pdfText(layout.referenceSize)));
        }
    }

    pdf::BoxStyle panel;
    panel.fill = kActionPdfLightFill;
    panel.border = kActionPdfChipBorder;
    panel.borderWidth = 0.75;
    panel.radius = 3;
    panel.padding = QMarginsF(8, 8, 8, 8);
    return pdf::box(pdf::column(std::move(content)), panel);
}

} // namespace

pdf::NodePtr actionPdfSnagPhotoComparisonPanel(const QStringList& completionPhotos, const QStringList& originalPhotos) {
    return snagPhotoPanel(completionPhotos, originalPhotos, SnagPhotoLayout{});
}

pdf::NodePtr actionPdfSnagStackedPhotoPanel(const QStringList& completionPhotos, const QStringList& originalPhotos) {
    return snagPhotoPanel(completionPhotos, originalPhotos,
                          SnagPhotoLayout{.stacked = true, .boxHeight = 124, .thumbnailGap = 6, .referenceSize = 7});
}

} // namespace corvane::actions
