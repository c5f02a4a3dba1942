#pragma once

#include <QImage>

namespace corvane {

// The product logo documents print where no company logo is given ("assets/images/corvane_pdf_logo.png":
// dark ink for white paper).
QImage corvanePdfLogo();

} // namespace corvane
