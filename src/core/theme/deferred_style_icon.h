#pragma once

#include <QIcon>
#include <QStyle>

namespace corvane {

// A standard icon of `style` that is looked up only when it is first drawn or measured. Reading a
// standard icon's image files sets up Qt's image readers, which costs start-up time; the tool-bar
// extension arrow every menu bar makes is almost never shown.
QIcon deferredStandardIcon(const QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction);

} // namespace corvane
