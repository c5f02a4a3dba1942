#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

// Turning a chosen plan file into the picture a drawing record carries.
namespace corvane::actions {

// The chosen file: its name (extension included) and its picture as an image data URL.
struct PickedActionDrawing {
    QString name;
    QString imageDataUrl;
};

// The file types offered for drawings.
const QStringList& actionDrawingExtensions();

// The picture of a plan file. A name ending ".pdf" (any case): its first page rendered at 144 dpi
// on white paper, as PNG. Otherwise the bytes unchanged, typed by extension ("image/jpeg" for
// .jpg/.jpeg, "image/webp" for .webp, else "image/png"). Throws std::runtime_error, with the text
// the user is shown, for an empty file, another type of file, a PDF that cannot be read, or a page
// whose image would exceed the image allocation limit.
PickedActionDrawing actionDrawingFromFile(const QString& name, const QByteArray& bytes);

// Lets the user choose one drawing file through the platform's open dialog; none when cancelled.
// Errors reading or converting the chosen file are thrown.
QCoro::Task<std::optional<PickedActionDrawing>> pickActionDrawingImageDataUrl();

} // namespace corvane::actions
