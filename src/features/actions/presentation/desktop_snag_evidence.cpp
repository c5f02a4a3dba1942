/*
 * Turns a snag's activity text and inline photos into two tinted boxes for its card.
 * desktopSnagEvidencePictures decodes the item's pictures into optional byte arrays; the strip
 * takes that result, stops early when all of them are empty, and otherwise hands them to its
 * thumbs. A thumb keeps two forms of its picture, a reduced image for painting and the bytes for
 * the preview, and the bytes alone decide whether it reacts to a click. Both boxes build their
 * heading through evidenceHeader, so they look alike.
 */
#include "features/actions/presentation/desktop_snag_evidence.h"

#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/presentation/action_image_preview.h"
#include "features/actions/presentation/card_text.h"
#include "features/actions/presentation/record_glyphs.h"
#include "features/actions/presentation/record_thumbnail_cache.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <QVBoxLayout>

namespace corvane::actions {

namespace {

constexpr int kEvidenceLabelBar = 24;
constexpr int kEvidencePictureWidth = 320;

// Entries that are not inline images are skipped, and so is an inline one that yields no bytes:
// given a link, a broken inline image and a good one, the third is returned. Nullopt means that
// none worked, which includes an empty list.
std::optional<QByteArray> firstDecodableInline(const QStringList& photos) {
    for (const QString& photo : photos) {
        if (isInlineImage(photo)) {
            if (std::optional<QByteArray> bytes = safeInlineImageBytes(photo)) {
                return bytes;
            }
        }
    }
    return std::nullopt;
}

// The two labels belong to parent at once, but the returned layout has no owner until the caller
// adds it to its own layout.
QHBoxLayout* evidenceHeader(const QString& icon, const QString& title, const QColor& colour, QWidget* parent) {
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    auto* glyph = new QLabel(parent);
    glyph->setPixmap(recordGlyphPixmap(icon, colour, 16));
    header->addWidget(glyph);
    header->addWidget(new CardText(title, {.pixelSize = 12, .weight = QFont::ExtraBold, .maxLines = 1, .tone = CardText::Tone::Title},
                                   parent),
                      1);
    return header;
}

} // namespace

DesktopSnagJournalBox::DesktopSnagJournalBox(const QString& text, QWidget* parent)
    : TintedBox(QColor(0xF5, 0x9E, 0x0B), 0.08, 0.28, 10, parent) {
    setObjectName(QStringLiteral("desktopSnagJournalBox"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    layout->addLayout(evidenceHeader(QStringLiteral("history"), QStringLiteral("Activity log"), colour(), this));
    m_text = new CardText(text, {.pixelSize = 12, .maxLines = 5}, this);
    m_text->setObjectName(QStringLiteral("desktopSnagJournalText"));
    layout->addWidget(m_text);
    // Takes up spare height, so the log stays at the top when the card's third row makes this box
    // as tall as the evidence strip beside it.
    layout->addStretch();
}

DesktopSnagEvidenceThumb::DesktopSnagEvidenceThumb(const QString& label, std::optional<QByteArray> bytes,
                                                   const QColor& colour, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_bytes(std::move(bytes))
    , m_colour(colour) {
    setObjectName(QStringLiteral("desktopSnagEvidenceThumb"));
    setAccessibleName(label);
    setMinimumSize(96, 96);
    // The Fixed vertical policy holds the height at the 116 of sizeHint, while thumbs in one row
    // share the width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (m_bytes) {
        m_picture = recordThumbnail(*m_bytes, kEvidencePictureWidth);
        setCursor(Qt::PointingHandCursor);
    }
}

QString DesktopSnagEvidenceThumb::placeholderText() const { return m_bytes ? QString() : QStringLiteral("No photo"); }

void DesktopSnagEvidenceThumb::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The half pixel inset puts the 1 px outline on pixel centres, so it is drawn sharp and stays
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(box, 8, 8);
    painter.fillPath(outline, Qt::white);
    // The clip rounds the corners of the bar and the picture. It is undone before the outline is
    // drawn, as it would otherwise cut away the outer half of that stroke.
    painter.save();
    painter.setClipPath(outline);
    const QRectF bar(box.left(), box.top(), box.width(), kEvidenceLabelBar);
    painter.fillRect(bar, withOpacity(m_colour, 0.16));
    QFont font = this->font();
    font.setPixelSize(11);
    font.setWeight(QFont::ExtraBold);
    painter.setFont(font);
    painter.setPen(m_colour);
    // The 24 px kept free on the right hold the enlarge sign, which starts 20 px from the edge,
    // and a 4 px gap before it.
    painter.drawText(bar.adjusted(8, 0, -24, 0), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    if (m_bytes) {
        painter.drawPixmap(QRectF(bar.right() - 20, bar.top() + 4, 16, 16).toRect(),
                           recordGlyphPixmap(QStringLiteral("enlarge"), m_colour, 16));
    }
    const QRectF area(box.left(), bar.bottom(), box.width(), box.height() - kEvidenceLabelBar);
    // Tests the image and not the bytes: when there are bytes but the thumbnail is null, the area
    // stays white without "No photo", and a click still opens the preview.
    if (!m_picture.isNull()) {
        // The larger ratio fills the area, and the overflow is cropped evenly on both sides. At
        // 132 x 116 the area is 131 x 91; a 320 x 240 picture gives max(0.409, 0.379) = 0.409, so
        // a source part of about 320 x 222 is shown, starting some 9 px down.
        const qreal scale = std::max(area.width() / m_picture.width(), area.height() / m_picture.height());
        const QSizeF shown(area.width() / scale, area.height() / scale);
        painter.drawImage(area, m_picture,
                          QRectF((m_picture.width() - shown.width()) / 2, (m_picture.height() - shown.height()) / 2,
                                 shown.width(), shown.height()));
    } else {
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(QColor(0x64, 0x74, 0x8B));
        painter.drawText(area, Qt::AlignCenter, m_bytes ? QString() : placeholderText());
    }
    painter.restore();
    painter.setPen(QPen(withOpacity(m_colour, 0.6), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

void DesktopSnagEvidenceThumb::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Releasing outside the thumb cancels the click, and a thumb without bytes never reaches the
    // dereference below.
    if (m_bytes && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        showClientPhotoPreview(this, *m_bytes, m_label);
    }
}

DesktopSnagEvidencePictures desktopSnagEvidencePictures(const ProjectActionItem& item) {
    DesktopSnagEvidencePictures pictures;
    pictures.before = firstDecodableInline(item.photoUrls);
    pictures.completion = firstDecodableInline(snagCompletionPhotos(item));
    // The sketch is a single optional value, so unlike the photo lists there is no later entry to
    // fall back on when it does not decode.
    if (const std::optional<QString> sketch = snagMetaForAction(item).sketchImage) {
        pictures.sketch = safeInlineImageBytes(*sketch);
    }
    return pictures;
}

DesktopSnagEvidenceStrip::DesktopSnagEvidenceStrip(const ProjectActionItem& item, QWidget* parent)
    : TintedBox(QColor(0x16, 0xA3, 0x4A), 0.08, 0.24, 10, parent) {
    setObjectName(QStringLiteral("desktopSnagEvidenceStrip"));
    const DesktopSnagEvidencePictures pictures = desktopSnagEvidencePictures(item);
    if (pictures.isEmpty()) {
        // An explicitly hidden widget counts as empty in a layout, so the card's third row leaves
        // this strip out and gives the log the full width. No layout or thumbs exist after this
        // return.
        setFixedSize(0, 0);
        hide();
        return;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(8);
    layout->addLayout(evidenceHeader(QStringLiteral("compare"), QStringLiteral("Evidence"), colour(), this));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // The first two thumbs are added even without bytes, so a missing completion photo shows as a
    // gap next to the original.
    m_thumbs.append(new DesktopSnagEvidenceThumb(QStringLiteral("Original"), pictures.before, QColor(0xE1, 0x1D, 0x48), this));
    m_thumbs.append(new DesktopSnagEvidenceThumb(QStringLiteral("Completion"), pictures.completion, QColor(0x16, 0xA3, 0x4A), this));
    if (pictures.sketch) {
        m_thumbs.append(new DesktopSnagEvidenceThumb(QStringLiteral("Snagging sketch"), pictures.sketch, QColor(0x63, 0x66, 0xF1), this));
    }
    for (DesktopSnagEvidenceThumb* thumb : m_thumbs) {
        row->addWidget(thumb);
    }
    layout->addLayout(row);
}

void DesktopSnagEvidenceStrip::paintEvent(QPaintEvent* event) {
    // m_thumbs is empty only after the early return in the constructor, so an empty strip draws no
    // tint even if something shows or resizes it later.
    if (!m_thumbs.isEmpty()) {
        TintedBox::paintEvent(event);
    }
}

} // namespace corvane::actions
