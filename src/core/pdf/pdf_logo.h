#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace corvane {

// The product logo documents print where no company logo is given ("assets/images/corvane_pdf_logo.png":
// dark ink for white paper).
QImage corvanePdfLogo();
// The same logo's PNG file as stored, for documents that embed the file itself (workbooks).
QByteArray corvanePdfLogoBytes();

// The company's logo when the bytes decode as an image, else the product logo: a stored logo this
// build cannot read must not keep a document from being made.
QImage companyOrCorvanePdfLogo(const std::optional<QByteArray>& bytes);

} // namespace corvane
