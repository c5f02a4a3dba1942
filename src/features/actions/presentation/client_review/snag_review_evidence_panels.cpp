/*
 * Lays out the evidence of a snag as up to three panels: plan inset, photos and written details.
 * The grid's constructor creates them, and each panel fills itself from the values passed in.
 * Photo entries are reduced to the first one that yields image bytes, which a tile then shows as a
 * clickable picture. After construction only the grid reacts to size, switching between a row and
 * a column as its width changes.
 */
#include "features/actions/presentation/client_review/snag_review_evidence_panels.h"

#include "core/theme/portal_theme.h"

#include "features/actions/domain/journal_display.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/presentation/action_image_preview.h"
#include "features/actions/presentation/client_review/snag_review_geometry.h"
#include "features/actions/presentation/client_review/snag_review_paint.h"
#include "features/actions/presentation/client_review/snag_review_plan_panels.h"
#include "features/actions/presentation/client_review/snag_review_rules.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

namespace corvane::actions {

namespace {

// Red marks the original defect and green the completed work; a tile uses its colour for both the
// header band and the label.
const QColor kOriginalSnagPhotoColour(0xE1, 0x1D, 0x48);
const QColor kCompletionSnagPhotoColour(0x16, 0xA3, 0x4A);

// Makes a wrapping label. The object name is set only when one is given.
QLabel* snagEvidenceLabel(const QString& text, const QString& style, const QString& objectName = {}) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    if (!objectName.isEmpty()) {
        label->setObjectName(objectName);
    }
    return label;
}

const QString kSnagEvidenceCaptionStyle = QStringLiteral("color: #64748B; font-size: 11px; font-weight: 700; text-transform: uppercase;");
const QString kSnagEvidenceHeadingStyle = QStringLiteral("color: #0F172A; font-size: 15px; font-weight: 700;");

// The picture scaled to fill its area and cropped; a click opens the client preview.
class SnagEvidencePicture : public QWidget {
public:
    // The parameters have been moved from by the time the body runs, so decoding reads m_bytes. It
    // happens once here rather than on each paint. The fixed 176 px equals the height of the empty
    // text in ClientSnagEvidenceTile, so a tile's body does not shrink when there is no picture.
    SnagEvidencePicture(QByteArray bytes, QString label, QWidget* parent) : QWidget(parent), m_bytes(std::move(bytes)), m_label(std::move(label)) {
        setObjectName(QStringLiteral("clientSnagEvidencePicture"));
        m_picture.loadFromData(m_bytes);
        setFixedHeight(176);
        setCursor(Qt::PointingHandCursor);
        setToolTip(m_label + QStringLiteral(" - click to enlarge"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintRoundedCoverPicture(painter, rect(), m_picture, 6, QColor(0xF1, 0xF5, 0xF9));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QWidget::mouseReleaseEvent(event);
        // The preview is given the encoded bytes, not the decoded m_picture.
        showClientPhotoPreview(this, m_bytes, m_label);
    }

private:
    // The encoded image is kept for the preview beside the decoded m_picture used for painting.
    QByteArray m_bytes;
    QString m_label;
    QImage m_picture;
};

} // namespace

// Tries the entries in list order and stops at the first that safeInlineImageBytes accepts. If the
// first of two entries yields nothing, the second is returned; an empty list, or one with no
// usable entry, gives nullopt.
std::optional<QByteArray> firstDisplayableSnagPhoto(const QStringList& entries) {
    for (const QString& entry : entries) {
        if (const std::optional<QByteArray> bytes = safeInlineImageBytes(entry.trimmed())) {
            return bytes;
        }
    }
    return std::nullopt;
}

ClientSnagEvidenceTile::ClientSnagEvidenceTile(const QString& label, const std::optional<QByteArray>& picture, const QString& emptyText,
                                               QColor colour, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("clientSnagEvidenceTile"));
    setStyleSheet(QStringLiteral("QFrame#clientSnagEvidenceTile { background: #FFFFFF; border: 1px solid #E2E8F0; border-radius: 8px; }"));
    auto* layout = new QVBoxLayout(this);
    // The 1 px margins leave the frame's border visible around the header band, which otherwise
    // reaches the tile's edges.
    layout->setContentsMargins(1, 1, 1, 8);
    layout->setSpacing(6);
    auto* band = new QLabel(label);
    band->setObjectName(QStringLiteral("clientSnagEvidenceTileLabel"));
    // The band is the colour at alpha 20 of 255. The text colour is checked against that tint laid
    // over white, which is what the reader sees behind it, not against the full colour. For the
    // original photo's red (225, 29, 72) the backdrop is about (253, 237, 241).
    band->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, 20); color: %4; font-weight: 700; padding: 6px 10px;"
                                       " border-top-left-radius: 8px; border-top-right-radius: 8px;")
                            .arg(colour.red())
                            .arg(colour.green())
                            .arg(colour.blue())
                            .arg(PortalTheme::readableText(colour, PortalTheme::tintOver(QColor(colour.red(), colour.green(), colour.blue(), 20), Qt::white))
                                     .name()));
    layout->addWidget(band);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    if (picture) {
        body->addWidget(new SnagEvidencePicture(*picture, label, this));
        body->addWidget(snagEvidenceLabel(label + QStringLiteral(" - click to enlarge"), QStringLiteral("color: #475569; font-size: 12px;"),
                                      QStringLiteral("clientSnagEvidenceCaption")));
    } else {
        auto* empty = snagEvidenceLabel(emptyText, QStringLiteral("color: #64748B;"), QStringLiteral("clientSnagEvidenceEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        // As tall as SnagEvidencePicture, so keep the two values equal.
        empty->setFixedHeight(176);
        body->addWidget(empty);
    }
    layout->addLayout(body);
}

// The two photos are treated differently: the original's tile is always there, with a text if no
// photo can be shown, while the completion tile is left out altogether.
ClientSnagStackedEvidencePanel::ClientSnagStackedEvidencePanel(const QStringList& originalEntries, const QStringList& completionEntries,
                                                               QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("clientSnagStackedEvidence"));
    setStyleSheet(QStringLiteral("QFrame#clientSnagStackedEvidence { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 10px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addWidget(snagEvidenceLabel(QStringLiteral("Snag evidence"), kSnagEvidenceHeadingStyle));
    layout->addWidget(new ClientSnagEvidenceTile(QStringLiteral("Original snag photo"), firstDisplayableSnagPhoto(originalEntries),
                                                 QStringLiteral("No original snag photo attached."), kOriginalSnagPhotoColour, this));
    if (const std::optional<QByteArray> completion = firstDisplayableSnagPhoto(completionEntries)) {
        // The picture is known to exist on this path, so the tile does not use its empty text.
        layout->addWidget(new ClientSnagEvidenceTile(QStringLiteral("Completion photo"), completion, QString(), kCompletionSnagPhotoColour, this));
    }
    // Takes up spare height, so the tiles stay at the top when a taller neighbour in the row
    // stretches this panel.
    layout->addStretch();
}

ClientSnagReviewDetailPanel::ClientSnagReviewDetailPanel(const ProjectActionItem& snag, bool showTradeComments, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("clientSnagDetail"));
    setStyleSheet(QStringLiteral("QFrame#clientSnagDetail { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 10px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);
    // A missing or blank owner name becomes empty here, and the label below then shows the owner
    // type instead.
    const QString owner = snag.ownerName.value_or(QString()).trimmed();
    layout->addWidget(snagEvidenceLabel(QStringLiteral("Trade / owner"), kSnagEvidenceCaptionStyle));
    layout->addWidget(snagEvidenceLabel(owner.isEmpty() ? snag.ownerType : owner, QStringLiteral("color: #0F172A; font-size: 18px; font-weight: 700;"),
                                    QStringLiteral("clientSnagDetailOwner")));
    layout->addSpacing(6);
    layout->addWidget(snagEvidenceLabel(QStringLiteral("Snag instruction"), kSnagEvidenceCaptionStyle));
    layout->addWidget(snagEvidenceLabel(fallback(snag.details, QStringLiteral("No snag instruction recorded.")), QStringLiteral("color: #0F172A;"),
                                    QStringLiteral("clientSnagDetailInstruction")));
    // This check must come before the note is dereferenced below, as the note is optional. Without
    // text, the caption is left out together with the note.
    if (hasText(snag.evidenceNote)) {
        layout->addSpacing(6);
        layout->addWidget(snagEvidenceLabel(QStringLiteral("Evidence note"), kSnagEvidenceCaptionStyle));
        layout->addWidget(snagEvidenceLabel(snag.evidenceNote->trimmed(), QStringLiteral("color: #0F172A;"), QStringLiteral("clientSnagDetailNote")));
    }
    // showTradeComments is passed to the formatter, which builds the whole log as one text. A
    // blank result adds neither caption nor box.
    const QString journal = formatActionJournal(snag, showTradeComments);
    if (!journal.trimmed().isEmpty()) {
        layout->addSpacing(6);
        layout->addWidget(snagEvidenceLabel(QStringLiteral("Journal log"), kSnagEvidenceCaptionStyle));
        auto* box = new QFrame;
        box->setObjectName(QStringLiteral("clientSnagJournalBox"));
        box->setStyleSheet(QStringLiteral("QFrame#clientSnagJournalBox { background: #FFFFFF; border: 1px solid #E2E8F0; border-radius: 8px; }"));
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(snagEvidenceLabel(journal, QStringLiteral("color: #334155;"), QStringLiteral("clientSnagDetailJournal")));
        layout->addWidget(box);
    }
    layout->addStretch();
}

// Adds the panels in reading order and records one stretch factor for each in m_rowStretches. The
// two must stay in step: a panel added or moved here needs its factor at the same position.
ClientSnagReviewEvidenceGrid::ClientSnagReviewEvidenceGrid(const ProjectActionItem& snag, const std::optional<SnagPlanInset>& inset,
                                                           const QStringList& originalEntries, const QStringList& completionEntries,
                                                           bool showTradeComments, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("clientSnagEvidenceGrid"));
    m_layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    if (inset) {
        m_layout->addWidget(new ClientSnagPlanInset(*inset, QColor::fromRgba(clientSnagStatusColour(snag)), this));
        // Added only with the inset, so the list is 3, 3, 4 with it and 3, 4 without. In a row
        // 1000 px wide, two gaps of 12 leave 976, shared as roughly 293, 293 and 390.
        m_rowStretches << 3;
    }
    m_layout->addWidget(new ClientSnagStackedEvidencePanel(originalEntries, completionEntries, this));
    m_layout->addWidget(new ClientSnagReviewDetailPanel(snag, showTradeComments, this));
    m_rowStretches << 3 << 4;
    // Gives the grid a first arrangement before any resize event arrives. It has to follow the
    // stretches, which arrange() reads.
    arrange();
}

// width() already holds the new size when this event arrives, so arrange() can read it directly.
void ClientSnagReviewEvidenceGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void ClientSnagReviewEvidenceGrid::arrange() {
    // The limit is inclusive: 979 px stacks the panels and 980 px puts them in a row. m_row
    // carries the current state, which isRow() reports as false while it is unset.
    arrangeSnagReviewBox(*m_layout, m_row, clientSnagEvidenceGridIsRow(width()), m_rowStretches);
}

} // namespace corvane::actions
