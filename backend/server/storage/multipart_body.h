#pragma once

#include <QByteArray>
#include <optional>

namespace corvane::backend::storage {

// The file of an upload sent as multipart/form-data, as the hosted client libraries send a Blob:
// the first part that carries content (not the "cacheControl" or "metadata" fields), with its
// content type, and the cacheControl field when present.
struct UploadedFile {
    QByteArray content;
    QByteArray contentType;
    QByteArray cacheControl;
};

// None when `contentTypeHeader` is no multipart type or the body is malformed.
std::optional<UploadedFile> parseMultipartUpload(const QByteArray& contentTypeHeader, const QByteArray& body);

} // namespace corvane::backend::storage
