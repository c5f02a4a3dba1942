#pragma once

#include <QByteArray>
#include <QImage>

// Pictures of the register's cards and gallery, decoded once at the width they are shown at and
// kept (within a memory budget) for the rebuilds that follow; a card never decodes when painted.
namespace corvane::actions {

// The picture upright, scaled while decoding to `width` pixels wide (the height keeps its
// proportion); null when the bytes do not decode. `bytes` should come from the inline image
// caches (inlineImageBytes, safeInlineImageBytes), whose buffers live for the whole run: the
// cache knows a picture by its buffer.
QImage recordThumbnail(const QByteArray& bytes, int width);

// How many pictures were decoded so far (not served from the cache).
int recordThumbnailDecodeCount();

} // namespace corvane::actions
