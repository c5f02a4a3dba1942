/*
 * Draws pictures that stay encoded, or are not even loaded, until they are painted. Layout uses
 * only the pixel size known beforehand; paint asks for the decoded image through the scope open on
 * the thread and hands it to an Image node. The scope keeps recent images in a list ordered by
 * last use and drops the oldest when over its budget. With no scope open, each paint decodes
 * afresh.
 */
#include "core/pdf/pdf_encoded_picture.h"

#include <QBuffer>
#include <QImageReader>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>

namespace corvane::pdf {

namespace {

// The innermost open scope of this thread, null when there is none.
thread_local DecodedPicturesScope* openScope = nullptr;

class EncodedPictureNode final : public Node {
public:
    EncodedPictureNode(EncodedPicturePtr picture, QRect crop, ImageFit fit, std::optional<double> width, std::optional<double> height)
        : m_picture(std::move(picture)), m_fit(fit), m_width(width), m_height(height) {
        if (m_picture) {
            const QRect whole(QPoint(0, 0), m_picture->size());
            // The crop is cut to the picture's bounds. One lying wholly outside becomes null,
            // which stands for the whole picture.
            m_crop = crop.isNull() ? QRect() : crop.intersected(whole);
            m_size = m_crop.isNull() ? whole.size() : m_crop.size();
        }
    }

    double heightFor(const LayoutContext&, double width) const override {
        if (m_height) {
            return *m_height;
        }
        const double boxWidth = m_width ? std::min(*m_width, width) : width;
        // Keeps the proportions of the part drawn: 400 by 300 pixels at a width of 200 gives a
        // height of 150.
        return m_size.isEmpty() ? 0 : boxWidth * m_size.height() / m_size.width();
    }

    double intrinsicWidth(const LayoutContext&) const override {
        // At 96 dpi, the way the image would show on screen.
        return m_width ? *m_width : m_size.width() * 72.0 / 96.0;
    }

    void paint(PaintContext& context, const QRectF& rect) const override {
        if (!m_picture || m_size.isEmpty()) {
            return;
        }
        // Drawn as an image node of the decoded pixels, which are let go once the page has them.
        const Image drawn(DecodedPicturesScope::image(m_picture, m_crop), m_fit, m_width, m_height);
        drawn.paint(context, rect);
    }

private:
    EncodedPicturePtr m_picture;
    QRect m_crop;
    QSize m_size;
    ImageFit m_fit;
    std::optional<double> m_width;
    std::optional<double> m_height;
};

} // namespace

EncodedPicturePtr EncodedPicture::of(QByteArray bytes) {
    if (bytes.isEmpty()) {
        return nullptr;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    // The buffer reads from `bytes` itself, so it is closed before they are moved into the
    // picture. Only the size was asked of the reader; a file with damaged pixels can pass here and
    // fail in decoded().
    buffer.close();
    if (!size.isValid() || size.isEmpty()) {
        return nullptr;
    }
    return std::make_shared<const EncodedPicture>(std::move(bytes), size);
}

EncodedPicturePtr EncodedPicture::deferred(QSize size, Loader load) {
    if (!size.isValid() || size.isEmpty() || !load) {
        return nullptr;
    }
    return std::make_shared<const EncodedPicture>(QByteArray(), size, std::move(load));
}

QImage EncodedPicture::decoded(const QRect& crop) const {
    QImage image;
    if (m_load) {
        // The loader runs at each decode and its bytes are dropped on return, so a picture that
        // has left the scope is loaded again.
        const std::optional<QByteArray> bytes = m_load();
        if (!bytes || !image.loadFromData(*bytes) || image.isNull()) {
            return {};
        }
    } else if (!image.loadFromData(m_bytes) || image.isNull()) {
        return {};
    }
    if (crop.isNull() || crop == image.rect()) {
        return image;
    }
    return image.copy(crop);
}

// Scopes nest like a stack: each remembers the one before it and the destructor brings that back,
// so they have to end in reverse order.
DecodedPicturesScope::DecodedPicturesScope(qsizetype budgetBytes) : m_budget(budgetBytes), m_outer(openScope) {
    openScope = this;
}

DecodedPicturesScope::~DecodedPicturesScope() { openScope = m_outer; }

QImage DecodedPicturesScope::image(const EncodedPicturePtr& picture, const QRect& crop) {
    return openScope ? openScope->held(picture, crop) : picture->decoded(crop);
}

QImage DecodedPicturesScope::held(const EncodedPicturePtr& picture, const QRect& crop) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // Matched by object, not content: two pictures made from the same file are decoded
        // separately, and so are two crops of one picture.
        if (it->picture == picture && it->crop == crop) {
            m_entries.splice(m_entries.begin(), m_entries, it);
            return m_entries.front().image;
        }
    }
    QImage image = picture->decoded(crop);
#ifdef __GLIBC__
    // A photo's preparation passes through buffers of megabytes, freed by now; handed back to the
    // system here, so a document of hundreds of photos does not keep a heap grown by each.
    malloc_trim(0);
#endif
    // A failed decode is kept too, as a null image of no bytes, so it is not tried again while its
    // entry lasts.
    m_entries.push_front({picture, crop, image});
    m_held += image.sizeInBytes();
    // The newest image stays even when it alone is over the budget: 4000 by 3000 pixels at 4 bytes
    // take 48,000,000 bytes against a default of 33,554,432.
    while (m_held > m_budget && m_entries.size() > 1) {
        m_held -= m_entries.back().image.sizeInBytes();
        m_entries.pop_back();
    }
    return image;
}

NodePtr picture(EncodedPicturePtr value, ImageFit fit, std::optional<double> width, std::optional<double> height, QRect crop) {
    return std::make_shared<EncodedPictureNode>(std::move(value), crop, fit, width, height);
}

} // namespace corvane::pdf
