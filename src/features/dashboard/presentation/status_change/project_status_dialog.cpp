/*
 * Builds the modal list of statuses and turns its closing into something a coroutine can await. A
 * click on a tile stores that tile's status and then accepts, while every other way of closing
 * leaves the choice empty. The waiting function wakes when the dialog finishes or is destroyed,
 * reads the choice if the dialog still exists, and then disposes of it.
 */
#include "features/dashboard/presentation/status_change/project_status_dialog.h"

#include "core/async/completion.h"
#include "core/theme/portal_theme.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::dashboard {

namespace {

// The button has no text of its own: a row of child labels draws the dot, the name and the check
// mark, so the accessible name has to be set by hand.
QPushButton* projectStatusTile(projects::ProjectStatus status, bool current, QWidget* parent) {
    const QColor colour = QColor::fromRgba(projects::projectStatusColour(status));
    auto* tile = new QPushButton(parent);
    tile->setObjectName(QStringLiteral("projectStatusTile"));
    tile->setProperty("status", projects::projectStatusStoredText(status));
    tile->setProperty("current", current);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setAccessibleName(projects::projectStatusLabel(status));
    const QString border = current ? colour.name() : QStringLiteral("#E4E7EC");
    // The current status gets a 2px border in its own colour, the others 1px in grey. The first
    // `arg` fills %1 with the width, the second fills %2 with the colour.
    tile->setStyleSheet(QStringLiteral("QPushButton#projectStatusTile { background: #FFFFFF; border: %1px solid %2; "
                                       "border-radius: 12px; padding: 0px; min-height: 48px; text-align: left; }"
                                       "QPushButton#projectStatusTile:hover { background: #F9FAFB; }")
                            .arg(current ? 2 : 1)
                            .arg(border));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(8);
    auto* dot = new QLabel(tile);
    dot->setObjectName(QStringLiteral("projectStatusDot"));
    dot->setFixedSize(14, 14);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 7px;").arg(colour.name()));
    auto* label = new QLabel(projects::projectStatusLabel(status), tile);
    label->setObjectName(QStringLiteral("projectStatusLabel"));
    label->setStyleSheet(QStringLiteral("font-weight: 800; color: #101828; background: transparent;"));
    row->addWidget(dot);
    row->addWidget(label, 1);
    if (current) {
        auto* check = new QLabel(QStringLiteral("\u2714"), tile);
        check->setObjectName(QStringLiteral("projectStatusCurrentCheck"));
        // The status colour, moved as far as the white tile needs (amber and cyan are light).
        check->setStyleSheet(QStringLiteral("color: %1; font-weight: 900; background: transparent;")
                                 .arg(PortalTheme::readableText(colour, Qt::white).name()));
        row->addWidget(check);
    }
    // The labels lie on top of the button, so mouse events are let through to it. This has to run
    // after the check mark is added, or that label would be missed.
    for (QLabel* part : tile->findChildren<QLabel*>()) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return tile;
}

} // namespace

ProjectStatusDialog::ProjectStatusDialog(projects::ProjectStatus current, QWidget* parent)
    : StatusChangeDialogFrame(parent, QStringLiteral("projectStatusDialog"), QStringLiteral("Change project status"), kWidth,
                              true) {
    QVBoxLayout* body = bodyLayout();
    body->setSpacing(8);
    for (const projects::ProjectStatus status : projects::allProjectStatuses()) {
        QPushButton* tile = projectStatusTile(status, status == current, card());
        connect(tile, &QPushButton::clicked, this, [this, status] {
            // Stored before `accept()`, which emits `finished` and can wake the waiting coroutine
            // at once; set later, the choice could be read as empty.
            m_chosen = status;
            accept();
        });
        body->addWidget(tile);
        m_tiles.insert(status, tile);
    }
    m_cancel = new QPushButton(QStringLiteral("Cancel"), card());
    m_cancel->setObjectName(QStringLiteral("projectStatusCancel"));
    m_cancel->setProperty("buttonKind", QStringLiteral("text"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    actionsLayout()->addWidget(m_cancel);
}

QCoro::Task<std::optional<projects::ProjectStatus>> chooseProjectStatus(QWidget* parent, projects::ProjectStatus current) {
    // The guarded pointer turns null by itself when the parent window takes the dialog down with
    // it.
    QPointer<ProjectStatusDialog> dialog = new ProjectStatusDialog(current, parent);
    Completion<void> closed;
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int) { closed.setValue(); });
    // The window may go while the dialog is open: that is no answer either.
    QObject::connect(dialog, &QObject::destroyed, [closed]() { closed.setValue(); });
    // Returns at once, unlike `exec()`, so no nested event loop runs and the coroutine does the
    // waiting.
    dialog->open();
    co_await closed;
    if (!dialog) {
        co_return std::nullopt;
    }
    const std::optional<projects::ProjectStatus> chosen = dialog->chosen();
    // Deferred, because this code may be running inside the dialog's own `finished` signal, where
    // deleting it directly would pull the object from under its caller.
    dialog->deleteLater();
    co_return chosen;
}

} // namespace corvane::dashboard
