#pragma once

#include "core/pdf/pdf_graphics.h"
#include "core/pdf/pdf_node.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>
#include <list>
#include <memory>
#include <optional>

// A picture kept as its file (JPEG, PNG) until its page is written: decoded then, drawn and let
// go, so a document of hundreds of photos holds their files, never all their pixels at once.
namespace corvane::pdf {

class EncodedPicture {
public:
    // None when the bytes are empty or their header names no picture Qt can read.
    static std::shared_ptr<const EncodedPicture> of(QByteArray bytes);
    // A picture of `size` whose file `load` makes only when its page is written (none: drawn
    // empty), so not even the files are held.
    using Loader = std::function<std::optional<QByteArray>()>;
    static std::shared_ptr<const EncodedPicture> deferred(QSize size, Loader load);

    EncodedPicture(QByteArray bytes, QSize size, Loader load = {})
        : m_bytes(std::move(bytes)), m_size(size), m_load(std::move(load)) {}
    // Pixels, as the file's header gives them.
    QSize size() const { return m_size; }
    // The part `crop` of the picture (the whole of it for a null crop); null when the pixels do
    // not decode after all.
    QImage decoded(const QRect& crop = {}) const;

private:
    QByteArray m_bytes;
    QSize m_size;
    Loader m_load;
};

using EncodedPicturePtr = std::shared_ptr<const EncodedPicture>;

// The pictures one document build decoded lately, so a picture drawn on several pages stays one
// image object (the PDF writer stores an image object once however often it is drawn) while the
// pixels held stay under a budget. A build opens one while it writes its pages; pictures drawn
// outside one are decoded at each paint. One thread's build at a time.
class DecodedPicturesScope {
public:
    explicit DecodedPicturesScope(qsizetype budgetBytes = 32 * 1024 * 1024);
    ~DecodedPicturesScope();
    DecodedPicturesScope(const DecodedPicturesScope&) = delete;
    DecodedPicturesScope& operator=(const DecodedPicturesScope&) = delete;

    // From the scope open on this thread, else decoded afresh.
    static QImage image(const EncodedPicturePtr& picture, const QRect& crop);

private:
    struct Entry {
        EncodedPicturePtr picture;
        QRect crop;
        QImage image;
    };
    QImage held(const EncodedPicturePtr& picture, const QRect& crop);

    std::list<Entry> m_entries; // most recently drawn first
    qsizetype m_budget;
    qsizetype m_held = 0;
    DecodedPicturesScope* m_outer;
};

// The picture in a box, as pdf::image lays out and draws an image of its size (`crop`, in its
// pixels, the part drawn). A null picture gives an empty box.
NodePtr picture(EncodedPicturePtr picture, ImageFit fit = ImageFit::Contain, std::optional<double> width = std::nullopt,
                std::optional<double> height = std::nullopt, QRect crop = {});

} // namespace corvane::pdf
