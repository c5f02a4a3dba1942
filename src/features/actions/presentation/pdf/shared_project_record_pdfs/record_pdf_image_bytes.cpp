#include "features/actions/presentation/pdf/shared_project_record_pdfs/record_pdf_image_bytes.h"

#include "core/text/base64_text.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>

namespace corvane::actions {

namespace {

struct ImageLimits {
    qsizetype keptBytes;
    int longerSide;
    int jpegQuality;
};

constexpr ImageLimits kNormalLimits{512000, 1100, 62};
constexpr ImageLimits kPhotoLogLimits{56320, 900, 52};

QImage decodedPicture(const QByteArray& data) {
    QImage picture;
    if (!picture.loadFromData(data) || picture.width() <= 0 || picture.height() <= 0) {
        return {};
    }
    return picture;
}

// Decoded straight at the size it prints at: a JPEG decodes at a half, a quarter or an eighth of
// its size first, so a camera photo never takes its full pixels in memory.
QImage decodedAtMost(const QByteArray& data, int longerSide) {
    QByteArray source = data;
    QBuffer buffer(&source);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize stored = reader.size();
    if (stored.isValid() && std::max(stored.width(), stored.height()) > longerSide) {
        reader.setScaledSize(stored.scaled(longerSide, longerSide, Qt::KeepAspectRatio));
    }
    QImage picture = reader.read();
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        return {};
    }
    return picture;
}

QSize storedSize(const QByteArray& data) {
    QByteArray source = data;
    QBuffer buffer(&source);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

// The Base64 text of a photo, a "data:" URL's payload; none for a blank text or a URL without one.
std::optional<QStringView> photoPayload(const QString& trimmed) {
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    QStringView payload = trimmed;
    if (trimmed.startsWith(QStringLiteral("data:"))) {
        const qsizetype comma = trimmed.indexOf(u',');
        if (comma < 0) {
            return std::nullopt;
        }
        payload = payload.sliced(comma + 1);
    }
    return payload;
}

// The photo's file: Base64 or a "data:" URL decoded; none for a blank text or bad Base64.
std::optional<QByteArray> photoFile(const QString& photo) {
    const QString text = photo.trimmed();
    const std::optional<QStringView> payload = photoPayload(text);
    if (!payload) {
        return std::nullopt;
    }
    std::optional<QByteArray> decoded = text::decodeBase64(*payload);
    if (!decoded || decoded->isEmpty()) {
        return std::nullopt;
    }
    return decoded;
}

// The head of a file in which a JPEG or PNG states its size: a camera's JPEG has its frame header
// within its first few kilobytes, after its EXIF block (64 KB at most).
constexpr qsizetype kHeadBytes = 96 * 1024;

// The stored size of a JPEG or PNG larger than `keptBytes`, read from the decoded head of its text,
// the rest of the text only checked for Base64; none where the file is smaller, is another kind of
// picture or does not state its size within its head (the whole file then tells).
std::optional<QSize> storedSizeFromHead(QStringView payload, qsizetype keptBytes) {
    const std::optional<qsizetype> fileBytes = text::canonicalBase64Size(payload);
    if (!fileBytes || *fileBytes <= keptBytes || *fileBytes <= kHeadBytes) {
        return std::nullopt;
    }
    const std::optional<QByteArray> head = text::decodeBase64(payload.first(kHeadBytes / 3 * 4));
    if (!head || !(head->startsWith("\xFF\xD8\xFF") || head->startsWith("\x89PNG\r\n\x1A\n"))) {
        return std::nullopt;
    }
    const QSize stored = storedSize(*head);
    return stored.isValid() && !stored.isEmpty() ? std::optional<QSize>(stored) : std::nullopt;
}

QSize printedSize(QSize stored, int longerSide) {
    return std::max(stored.width(), stored.height()) > longerSide ? stored.scaled(longerSide, longerSide, Qt::KeepAspectRatio) : stored;
}

} // namespace

std::optional<QSize> recordPdfImageSize(const QString& photo, bool compactForPhotoLog) {
    const ImageLimits limits = compactForPhotoLog ? kPhotoLogLimits : kNormalLimits;
    // A camera photo's text of megabytes is decoded only when its page is written; here its head is.
    const QString text = photo.trimmed();
    if (const std::optional<QStringView> payload = photoPayload(text)) {
        if (const std::optional<QSize> stored = storedSizeFromHead(*payload, limits.keptBytes)) {
            return printedSize(*stored, limits.longerSide);
        }
    }
    const std::optional<QByteArray> data = photoFile(photo);
    if (!data) {
        return std::nullopt;
    }
    if (data->size() <= limits.keptBytes) {
        const QImage picture = decodedPicture(*data);
        return picture.isNull() ? std::nullopt : std::optional<QSize>(picture.size());
    }
    const QSize stored = storedSize(*data);
    if (!stored.isValid() || stored.isEmpty()) {
        return std::nullopt;
    }
    return printedSize(stored, limits.longerSide);
}

std::optional<QByteArray> recordPdfImageBytes(const QString& photo, bool compactForPhotoLog) {
    const std::optional<QByteArray> file = photoFile(photo);
    if (!file) {
        return std::nullopt;
    }
    const ImageLimits limits = compactForPhotoLog ? kPhotoLogLimits : kNormalLimits;
    const QByteArray& data = *file;
    if (data.size() <= limits.keptBytes) {
        // Kept as they are only when they are a picture: a small broken payload would otherwise
        // reach the PDF writer and could fail the whole document.
        if (decodedPicture(data).isNull()) {
            return std::nullopt;
        }
        return data;
    }
    QImage picture = decodedAtMost(data, limits.longerSide);
    if (picture.isNull()) {
        return std::nullopt;
    }
    if (std::max(picture.width(), picture.height()) > limits.longerSide) {
        picture = picture.scaled(limits.longerSide, limits.longerSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", limits.jpegQuality)) {
        return std::nullopt;
    }
    return jpeg;
}

bool isPortraitPhoto(const std::optional<QByteArray>& bytes) {
    if (!bytes) {
        return false;
    }
    const QSize size = storedSize(*bytes);
    return size.isValid() && size.width() < size.height();
}

} // namespace corvane::actions
