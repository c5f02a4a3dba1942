#pragma once

#include "features/mobile/domain/mobile_drawings.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

// The display name of an imported drawing file: "$<digits>" runs read as ".", the drawing
// extension dropped, underscores and hyphens read as spaces; "Plan drawing" when nothing is left.
QString cleanMobileDrawingName(const QString& fileName);

// The resolution a PDF page of `pointSize` is rasterised at: its longer side at most 3200 pixels,
// never above 144 dpi.
double mobileDrawingPageDpi(QSizeF pointSize);

// Every page's size in points. Throws std::runtime_error when the document cannot be read
// (corrupt, locked or without pages).
QList<QSizeF> mobileDrawingPdfPageSizes(const QByteArray& pdf);

// One page (0-based) rendered at `dotsPerInch` on white paper as a PNG data URL. Throws on
// failure, and before rendering a page whose image would pass the image allocation limit.
QString mobileDrawingPagePngDataUrl(const QByteArray& pdf, int pageIndex, double dotsPerInch);

// The chosen pages of a drawing pack, in the order given, each rendered on a worker of its own:
// "<name> - Page n", or the name alone for a one-page pack. Throws when any page fails.
QCoro::Task<QList<PickedDrawing>> prepareMobileDrawingPages(QByteArray pdf, QString name, QList<int> pages);

// Lets the user pick one drawing file (PDF, PNG, JPG, JPEG or WEBP) over `screen`. Images are kept
// byte for byte; the chosen pages of a PDF become PNG drawings. Empty when nothing was chosen,
// preparing failed (its message shown for 4 s) or the screen closed.
QCoro::Task<QList<PickedDrawing>> pickDrawingImageDataUrls(QWidget* screen);

// Imports drawings over `screen` and creates one drawing record per picked image, in turn, numbered
// over `records` and those created before it; the project's records are then invalidated and
// "<n> drawing(s) added." shown. A store failure stops the import: what was stored is kept and
// returned, and the failure's text is shown for 4 s.
QCoro::Task<QList<actions::ProjectActionItem>> addMobileSnagDrawing(QWidget* screen, ProviderContainer* container,
                                                                   projects::Project project,
                                                                   QList<actions::ProjectActionItem> records);
QCoro::Task<QList<actions::ProjectActionItem>> addMobileSiteSurveyDrawing(QWidget* screen, ProviderContainer* container,
                                                                         projects::Project project,
                                                                         QList<actions::ProjectActionItem> records);

// For tests: called on the thread that renders each page.
void setMobileDrawingRenderThreadHook(std::function<void()> hook);

} // namespace corvane::mobile
