/*
 * Pulls the uploaded file and its cache setting out of a multipart/form-data body held in memory.
 * The boundary comes from the content type header, then one pass steps from delimiter to
 * delimiter, cutting each part into headers and content. A part without its blank line or a
 * following delimiter makes the whole result empty.
 */
#include "multipart_body.h"

#include <QList>

namespace corvane::backend::storage {
namespace {

// The name must be given in lower case; the value keeps its own case. Matching the start of each
// piece keeps filename= from answering for name=.
QByteArray parameter(const QByteArray& header, const QByteArray& name) {
    for (const QByteArray& piece : header.split(';')) {
        const QByteArray item = piece.trimmed();
        if (item.toLower().startsWith(name + '=')) {
            QByteArray value = item.mid(name.size() + 1).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
                value = value.mid(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}

} // namespace

std::optional<UploadedFile> parseMultipartUpload(const QByteArray& contentTypeHeader, const QByteArray& body) {
    if (!contentTypeHeader.trimmed().toLower().startsWith("multipart/form-data")) {
        return std::nullopt;
    }
    const QByteArray boundary = parameter(contentTypeHeader, "boundary");
    if (boundary.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray delimiter = "--" + boundary;
    UploadedFile file;
    bool haveFile = false;
    qsizetype position = body.indexOf(delimiter);
    while (position >= 0) {
        position += delimiter.size();
        if (body.mid(position, 2) == "--") {
            break;
        }
        if (body.mid(position, 2) == "\r\n") {
            position += 2;
        }
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", position);
        const qsizetype next = body.indexOf("\r\n" + delimiter, position);
        if (headersEnd < 0 || next < 0 || headersEnd > next) {
            return std::nullopt;
        }
        const QByteArray headers = body.mid(position, headersEnd - position);
        const QByteArray content = body.mid(headersEnd + 4, next - headersEnd - 4);
        QByteArray name;
        QByteArray partType;
        for (const QByteArray& line : headers.split('\n')) {
            const QByteArray trimmed = line.trimmed();
            const QByteArray lower = trimmed.toLower();
            if (lower.startsWith("content-disposition:")) {
                name = parameter(trimmed.mid(20), "name");
            } else if (lower.startsWith("content-type:")) {
                partType = trimmed.mid(13).trimmed();
            }
        }
        // The first part under another name, or none, is the file. Later ones are ignored, but the
        // loop goes on so that a cacheControl field after the file is still read.
        if (name == "cacheControl") {
            file.cacheControl = content.trimmed();
        } else if (name != "metadata" && !haveFile) {
            file.content = content;
            file.contentType = partType;
            haveFile = true;
        }
        // Skips the CRLF before the delimiter, which is not part of the content, so the next round
        // starts on the delimiter itself.
        position = next + 2;
    }
    if (!haveFile) {
        return std::nullopt;
    }
    return file;
}

} // namespace corvane::backend::storage
