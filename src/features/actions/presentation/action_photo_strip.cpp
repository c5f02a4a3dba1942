/*
 * Turns a record's photo texts into a row of clickable thumbnails. The strip first filters and
 * decodes the texts, then makes one numbered button per picture; with no picture left it collapses
 * to a hidden, empty widget. Each button keeps the full bytes for the preview beside a reduced
 * image for painting. The thumbnails are children of the strip, so Qt deletes them with it.
 */
#include "features/actions/presentation/action_photo_strip.h"

#include "core/async/tasks.h"
#include "core/theme/portal_theme.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/presentation/action_image_preview.h"
#include "features/actions/presentation/record_glyphs.h"
#include "features/actions/presentation/record_thumbnail_cache.h"
#include "shared/portal_shell/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace corvane::actions {

namespace {

constexpr QSize kStripThumbSize(92, 58);

// Draws `picture` over the whole of `area`, cropped to keep its proportion.
void paintCovering(QPainter& painter, const QRectF& area, const QImage& picture) {
    // An undecoded picture has zero width and height, which would be divided by below.
    if (picture.isNull()) {
        return;
    }
    // The larger ratio makes the picture cover the area on both axes, and the overflow is cut
    // equally from both ends. A 400 × 300 picture in 92 × 58 gives max(0.23, 0.193) = 0.23, so the
    // source is 400 wide and about 252 high, starting about 24 px down.
    const qreal scale = std::max(area.width() / picture.width(), area.height() / picture.height());
    const QSizeF shown(area.width() / scale, area.height() / scale);
    const QRectF source((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2, shown.width(),
                        shown.height());
    painter.drawImage(area, picture, source);
}

} // namespace

QList<QByteArray> actionPhotoStripPictures(const QStringList& photos, int limit) {
    QList<QByteArray> pictures;
    for (const QString& photo : photos) {
        // The limit counts pictures kept, not texts read: skipped or undecodable texts use up no
        // place. Testing it first also stops any decoding once the strip is full, and a limit of 0
        // gives an empty list.
        if (pictures.size() >= limit) {
            break;
        }
        if (!isInlineImage(photo)) {
            continue;
        }
        if (const std::optional<QByteArray> bytes = safeInlineImageBytes(photo)) {
            pictures.append(*bytes);
        }
    }
    return pictures;
}

// The thumbnail is made from m_bytes, not from the parameter, which has been moved from by then.
// This relies on m_bytes being declared before m_picture in the class. The requested width of 184
// is twice the drawn one, which leaves detail for high-density screens.
ActionPhotoStripThumb::ActionPhotoStripThumb(QByteArray bytes, int number, QWidget* parent)
    : QAbstractButton(parent)
    , m_bytes(std::move(bytes))
    , m_picture(recordThumbnail(m_bytes, kStripThumbSize.width() * 2))
    , m_number(number) {
    setObjectName(QStringLiteral("actionPhotoStripThumb"));
    setFixedSize(kStripThumbSize);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label());
    connect(this, &QAbstractButton::clicked, this, [this] {
        fireAndForget(showActionImagePreview(this, m_bytes, label()));
    });
}

QString ActionPhotoStripThumb::label() const { return QStringLiteral("Photo ") + QString::number(m_number); }

void ActionPhotoStripThumb::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 8, 8);
    // The clip holds for everything painted after it, so the ground and the picture both get the
    // rounded corners.
    painter.setClipPath(clip);
    // The grey ground remains visible where the picture is missing or transparent.
    painter.fillRect(rect(), QColor(0xE2, 0xE8, 0xF0));
    paintCovering(painter, QRectF(rect()), m_picture);

    // Open-in-full badge, top right.
    const QRectF badge(width() - 22, 4, 18, 18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 148));
    painter.drawRoundedRect(badge, 9, 9);
    // Two pixels off each side of the 18 px badge leave 14 × 14, the size the glyph is asked for,
    // so it isn't rescaled here.
    painter.drawPixmap(badge.toRect().adjusted(2, 2, -2, -2), recordGlyphPixmap(QStringLiteral("enlarge"), Qt::white, 14));

    // The label, bottom left: white bold text on a black pill at 58 %.
    QFont font = this->font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // The pill is the text height plus 4 and starts 8 above that height, so it ends 4 px from the
    // bottom edge whatever the font. With 12 px text it runs from 38 to 54 of 58.
    const QRectF pill(4, height() - metrics.height() - 8, metrics.horizontalAdvance(label()) + 12, metrics.height() + 4);
    painter.setBrush(QColor(0, 0, 0, int(255 * 0.58)));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setPen(Qt::white);
    painter.drawText(pill, Qt::AlignCenter, label());
}

ActionPhotoStrip::ActionPhotoStrip(const QStringList& photos, int limit, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("actionPhotoStrip"));
    const QList<QByteArray> pictures = actionPhotoStripPictures(photos, limit);
    if (pictures.isEmpty()) {
        // The explicit hide keeps the strip hidden when its parent is shown later. No layout is
        // set on this path, and m_thumbs stays empty, which paintEvent checks.
        setFixedSize(0, 0);
        hide();
        return;
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    auto* icon = new QLabel(this);
    icon->setPixmap(recordGlyphPixmap(QStringLiteral("photo-library"), QColor(0x8B, 0x5C, 0xF6), 18));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* flow = new FlowLayout(nullptr, 8);
    row->addLayout(flow, 1);
    // Numbers follow the kept pictures, so a skipped text leaves no gap: the first thumbnail is
    // "Photo 1" even if the record's first text was no picture.
    for (int i = 0; i < pictures.size(); ++i) {
        auto* thumb = new ActionPhotoStripThumb(pictures[i], i + 1, this);
        flow->addWidget(thumb);
        m_thumbs.append(thumb);
    }
}

void ActionPhotoStrip::paintEvent(QPaintEvent*) {
    if (m_thumbs.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(PortalTheme::divider(this), 1));
    painter.setBrush(PortalTheme::panelBackground(this));
    // The half-pixel inset centres the 1 px pen on the pixel row, so the border stays sharp and
    // within the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace corvane::actions
