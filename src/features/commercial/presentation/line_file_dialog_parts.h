#pragma once

#include "core/async/completion.h"
#include "features/commercial/domain/commercial_statement_records.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QHBoxLayout;
class QToolButton;

namespace corvane::commercial {

// What a statement line's dialog with stored files ends with: its result once it was saved, and
// the storage paths dropped from its lists, which may go once the result is stored.
template <typename Result>
struct LineFileDialogOutcome {
    std::optional<Result> result;
    QStringList removedPaths;
};

// Opens `opened` and waits until it finishes; no result when it was cancelled, closed or its
// parent went. The dialog is deleted afterwards.
template <typename Result, typename Dialog>
QCoro::Task<LineFileDialogOutcome<Result>> awaitLineFileDialog(Dialog* opened) {
    using Outcome = LineFileDialogOutcome<Result>;
    // Held as a QObject: the wait can end inside the dialog's own destruction (its parent went),
    // when a pointer of the dialog's type no longer names a dialog.
    QPointer<QObject> dialog = opened;
    Completion<Outcome> answered;
    QObject::connect(opened, &QDialog::finished, opened,
                     [answered, opened](int) { answered.setValue(Outcome{opened->result(), opened->removedPaths()}); });
    QObject::connect(opened, &QObject::destroyed, [answered]() { answered.setValue(Outcome{}); });
    opened->open();
    Outcome outcome = co_await answered;
    if (dialog) {
        dialog->deleteLater();
    }
    co_return outcome;
}

// The files one dialog stored, and the ones it was opened with that it dropped from its lists.
class LineFileDialogFiles {
public:
    void stored(const QString& storagePath) { m_storedPaths.append(storagePath); }
    // A file this dialog stored and no save refers to yet goes at once; one it was opened with is
    // left in removedPaths() for the page to delete once the saved statement no longer lists it.
    void dropped(const QString& storagePath);
    const QStringList& removedPaths() const { return m_removedPaths; }
    // Deletes what this dialog stored that `kept` does not keep.
    void deleteUnkept(const std::function<bool(const QString& storagePath)>& kept) const;

private:
    QStringList m_storedPaths;
    QStringList m_removedPaths;
};

struct LineFileRowLook {
    QString objectName;
    // Shown before the file's name when not empty.
    QString glyph;
    // The style of the "Uploaded" line when not empty.
    QString uploadedStyle;
};

struct LineFileRow {
    QWidget* row = nullptr;
    QHBoxLayout* layout = nullptr;
};

// A stored file's row: the look's glyph, then the file's name over the time it was uploaded. The
// caller adds its buttons to the row's layout.
LineFileRow lineFileRow(const CommercialBreakdownAttachment& file, const LineFileRowLook& look);

// The button of a row that removes its file. The removal runs after the click: the row goes with
// the rebuild it starts.
QToolButton* lineFileRemoveButton(QObject* dialog, const QString& text, const QString& toolTip, std::function<void()> remove);

} // namespace corvane::commercial
