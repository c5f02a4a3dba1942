/*
 * Loads the product logo from the linked resources, decoded or as raw bytes, and falls back to it
 * when company bytes give no image.
 */
#include "core/pdf/pdf_logo.h"

#include <QFile>
#include <QImageReader>

// The resource sits in this static library; a reference from code keeps it in the link.
static void initialisePdfImages() {
    // Must stay outside any namespace, because the macro declares the function it calls.
    Q_INIT_RESOURCE(pdf_images);
}

namespace corvane {

QImage corvanePdfLogo() {
    // The comma gives the void call a value, so the static runs it once.
    static const bool registered = (initialisePdfImages(), true);
    Q_UNUSED(registered);
    QImageReader reader(QStringLiteral(":/assets/images/corvane_pdf_logo.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QByteArray corvanePdfLogoBytes() {
    static const bool registered = (initialisePdfImages(), true);
    Q_UNUSED(registered);
    QFile file(QStringLiteral(":/assets/images/corvane_pdf_logo.png"));
    // An unopened resource gives empty bytes, not an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage companyOrCorvanePdfLogo(const std::optional<QByteArray>& bytes) {
    if (bytes && !bytes->isEmpty()) {
        const QImage company = QImage::fromData(*bytes);
        if (!company.isNull()) {
            return company;
        }
    }
    return corvanePdfLogo();
}

} // namespace corvane
