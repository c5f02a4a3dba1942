/*
 * Tracks what a dialog does to stored files and builds the widgets that list them.
 * LineFileDialogFiles keeps the paths the dialog stored itself, which it may delete, apart from
 * those it was opened with, which it records for the page. The row and its remove button are built
 * separately; the caller joins them through the returned layout.
 */
#include "features/commercial/presentation/line_file_dialog_parts.h"

#include "features/commercial/presentation/evidence_file_cleanup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::commercial {

void LineFileDialogFiles::dropped(const QString& storagePath) {
    if (m_storedPaths.removeAll(storagePath) > 0) {
        // Stored by this dialog and never saved: nothing else can refer to it.
        deleteUnreferencedEvidence({storagePath});
    } else if (!m_removedPaths.contains(storagePath)) {
        // Dropping the same path twice still lists it once.
        m_removedPaths.append(storagePath);
    }
}

void LineFileDialogFiles::deleteUnkept(const std::function<bool(const QString&)>& kept) const {
    QStringList orphans;
    for (const QString& path : m_storedPaths) {
        if (!kept(path)) {
            orphans.append(path);
        }
    }
    deleteUnreferencedEvidence(orphans);
}

LineFileRow lineFileRow(const CommercialBreakdownAttachment& file, const LineFileRowLook& look) {
    auto* row = new QWidget;
    row->setObjectName(look.objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    if (!look.glyph.isEmpty()) {
        layout->addWidget(new QLabel(look.glyph), 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel(file.fileName));
    auto* uploaded =
        new QLabel(QStringLiteral("Uploaded ") + file.uploadedAt.toLocal().toQDateTime().toString(QStringLiteral("dd MMM yyyy HH:mm")));
    if (!look.uploadedStyle.isEmpty()) {
        uploaded->setStyleSheet(look.uploadedStyle);
    }
    texts->addWidget(uploaded);
    // The stretch of 1 gives the texts the spare width, so buttons added after them sit at the far
    // end of the row.
    layout->addLayout(texts, 1);
    return {row, layout};
}

QToolButton* lineFileRemoveButton(QObject* dialog, const QString& text, const QString& toolTip, std::function<void()> remove) {
    auto* button = new QToolButton;
    button->setText(text);
    button->setToolTip(toolTip);
    // The queued call carries its own copy of remove, because deleting the button also destroys
    // this lambda. With dialog as its target, a call still pending is dropped when the dialog
    // goes.
    QObject::connect(button, &QToolButton::clicked, dialog,
                     [dialog, remove = std::move(remove)] { QMetaObject::invokeMethod(dialog, remove, Qt::QueuedConnection); });
    return button;
}

} // namespace corvane::commercial
