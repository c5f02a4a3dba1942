// Reads and writes text entries in a PDF's information dictionary through qpdf, wholly in memory.
// Both writers share one helper that parses the bytes, sets the entry and serialises a new
// document, and they rethrow its failures under their own message, while the reader answers none.
// The macro has to precede the qpdf headers, which test it as they are included.
#define POINTERHOLDER_TRANSITION 4
#include "core/pdf/pdf_info.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <stdexcept>

namespace corvane::pdf {

namespace {

QByteArray withInfoText(const QByteArray& bytes, const std::string& key, const QString& value) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    // qpdf reads this memory in place, so the bytes must outlive the QPDF object.
    pdf.processMemoryFile("document", bytes.constData(), static_cast<size_t>(bytes.size()));
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    // A missing key yields a null object, so an absent dictionary is caught here too.
    if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    // Replaces an earlier value and leaves other entries alone. The key is a PDF name and needs
    // its leading slash.
    info.replaceKey(key, QPDFObjectHandle::newUnicodeString(value.toStdString()));
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setObjectStreamMode(qpdf_o_preserve);
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    // QByteArray copies the data, as the buffer may go on return.
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
}

} // namespace

QByteArray withAuthor(const QByteArray& bytes, const QString& author) {
    try {
        return withInfoText(bytes, "/Author", author);
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("The PDF author could not be written: ") + error.what());
    }
}

QByteArray withInfoEntry(const QByteArray& bytes, const QString& key, const QString& value) {
    try {
        return withInfoText(bytes, key.toStdString(), value);
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("The PDF information could not be written: ") + error.what());
    }
}

std::optional<QString> infoEntry(const QByteArray& bytes, const QString& key) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("document", bytes.constData(), static_cast<size_t>(bytes.size()));
        QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
        const std::string name = key.toStdString();
        // A value that is no string counts as missing.
        if (!info.isDictionary() || !info.hasKey(name) || !info.getKey(name).isString()) {
            return std::nullopt;
        }
        return QString::fromStdString(info.getKey(name).getUTF8Value());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace corvane::pdf
