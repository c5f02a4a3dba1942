/*
 * Swaps the process-wide media decoders for wrappers that count a call and pass it on to the saved
 * originals, so a test can tell a cached answer from a real decode.
 */
#pragma once

#include "features/actions/media/media_decoders.h"

// Counts the decodes the picture caches really make while it lives, then puts the process's
// decoders back.
namespace corvane::actions::testing {

class CountingDecoders {
public:
    CountingDecoders() : m_saved(mediaDecoders()) {
        mediaDecoders().base64 = [this](QByteArrayView text) {
            ++base64Decodes;
            return m_saved.base64(text);
        };
        mediaDecoders().image = [this](const QByteArray& bytes) {
            ++imageDecodes;
            return m_saved.image(bytes);
        };
        mediaDecoders().imageToFit = [this](const QByteArray& bytes, int maxWidth, int maxHeight) {
            ++imageDecodes;
            return m_saved.imageToFit(bytes, maxWidth, maxHeight);
        };
    }
    ~CountingDecoders() { mediaDecoders() = m_saved; }
    // The installed wrappers hold this object's address, and a copy's destructor would restore the
    // decoders too early.
    CountingDecoders(const CountingDecoders&) = delete;
    CountingDecoders& operator=(const CountingDecoders&) = delete;

    int base64Decodes = 0;
    // Full-size and fitted decodes share this count.
    int imageDecodes = 0;

private:
    MediaDecoders m_saved;
};

} // namespace corvane::actions::testing
