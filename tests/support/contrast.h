#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QStringList>

#include <string>

class QWidget;

namespace corvane::testing {

// The contrast ratio of two colours as readability guidelines compute it, from 1 (the same) to
// 21 (black on white). Body text wants at least 4.5.
double contrastRatio(const QColor& first, const QColor& second);

// The most common colour of `area` in `image`: the background a text there is drawn on.
QColor dominantColour(const QImage& image, const QRect& area);

// The contrast of what `area` of `image` shows against its background: the pixel that stands out
// most from the most common colour, against it.
double shownContrast(const QImage& image, const QRect& area);

// The least contrast a text needs: 4.5 for body text (labels, check boxes, list rows); 3 for the
// bold labels of push buttons, which stand on their own fill (the accent fill gives white 4.3).
constexpr double kBodyTextContrast = 4.5;
constexpr double kButtonTextContrast = 3.0;

// A text that does not read on what is behind it: the widget showing it (its class and object
// name), the text and the contrast measured.
struct UnreadableText {
    QString widget;
    QString text;
    double contrast = 1;
};

// Every text shown under `root` that does not read on the window's picture `image`. Disabled
// controls are left out when `includeDisabled` is false: a faint text is how they say so.
QList<UnreadableText> unreadableTextsIn(QWidget* root, const QImage& image, bool includeDisabled = true);

// Every text shown under `root` whose contrast on the screen, taken from a picture of its window,
// is below what it needs, each as "text: ratio", joined by "; " (empty when all are readable).
// The picture is saved as a screenshot named `screenshotName` first, when one is given.
std::string unreadableTexts(QWidget* root, const QString& screenshotName = {});

} // namespace corvane::testing
