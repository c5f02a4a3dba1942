#pragma once

#include "core/pdf/pdf_encoded_picture.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSizeF>

// The pictures of one document build. While a build holds an ActionPdfPictureScope, the same
// prepared bytes decode once and give the same image object, and the PDF writer embeds an image
// object once however often it is drawn: a photo shown on many records, a drawing behind many
// keys, pays once. Outside a scope every call decodes afresh. UI thread only, as the
// preparation cache.
namespace corvane::actions {

class ActionPdfPictureScope {
public:
    ActionPdfPictureScope();
    ~ActionPdfPictureScope();
    ActionPdfPictureScope(const ActionPdfPictureScope&) = delete;
    ActionPdfPictureScope& operator=(const ActionPdfPictureScope&) = delete;

private:
    bool m_opened = false; // an inner scope leaves the outer one's pictures in place
};

// The picture of `bytes`; null when they do not decode.
QImage actionPdfPicture(const QByteArray& bytes);

// The middle of the picture cut to the shape of `box` (the part a cover fit shows), for drawing
// whole into that box: the cut-off pixels never reach the file, and each cut is made once per
// document. Null when the bytes do not decode.
QImage actionPdfCoverPicture(const QByteArray& bytes, const QSizeF& box);

// The photo of `bytes` kept as its file for the page writer, which decodes it only while its page
// is written; within a scope the same bytes give the same picture, so it is stored once. None
// when the bytes' header names no picture.
pdf::EncodedPicturePtr actionPdfPhoto(const QByteArray& bytes);

// The middle part of a picture of `size` a cover fit into `box` shows, in its pixels.
QRect actionPdfCoverCrop(const QSize& size, const QSizeF& box);

} // namespace corvane::actions
