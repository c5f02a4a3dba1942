/*
 * Builds a fixed-width dialog with one editor per resource column for a single project, all inside
 * the constructor. The row and the resource data are only read while it builds; afterwards each
 * editor hands a new value to the caller's save function together with its column. Editors are
 * found again through their object names, so no list of them is kept. The dialog is the Qt parent
 * of its widgets, which are destroyed with it.
 */
#include "features/master_programme/presentation/site_resources_dialog.h"

#include "core/theme/corvane_theme.h"
#include "features/master_programme/presentation/custom_resource_value_cell.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane::master_programme {

SiteResourcesDialog::SiteResourcesDialog(const MasterProgrammeProjectRow& row, const MasterProgrammeResourceData& resources,
                                         bool canEdit, SaveValue save, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("site-resources-dialog"));
    setWindowTitle(QStringLiteral("Site resources"));
    setFixedWidth(520);
    // A white dialog whatever the page's theme: its texts take the light theme's colours, not the
    // dark window's.
    CorvaneTheme::apply(this, CorvaneTheme::light());
    // Appended because setStyleSheet replaces the whole sheet, so rules already set on the dialog
    // stay. The object name set above limits the white background to this dialog.
    setStyleSheet(styleSheet() + QStringLiteral("QDialog#site-resources-dialog { background: white; } QLabel { color: #0F172A; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(8);

    auto* title = new QLabel(QStringLiteral("Site resources"), this);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    layout->addWidget(title);
    auto* project = new QLabel(row.project().projectName, this);
    project->setObjectName(QStringLiteral("site-resources-project"));
    project->setStyleSheet(QStringLiteral("font-weight: 700;"));
    project->setWordWrap(true);
    layout->addWidget(project);
    auto* note = new QLabel(QStringLiteral("Support resources stay available without crowding the programme overview."), this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #475569;"));
    layout->addWidget(note);
    layout->addSpacing(6);

    const QString projectId = row.project().id;
    for (const MasterProgrammeResourceColumn& column : resources.columns) {
        auto* name = new QLabel(column.name, this);
        name->setStyleSheet(QStringLiteral("font-weight: 700;"));
        layout->addWidget(name);
        const QString stored = resources.valueFor(column.id, projectId);
        // The callback outlives this loop and the constructor, so it holds its own copies of the
        // save function and the column. With an empty save function it finishes without storing
        // anything.
        auto* cell = new CustomResourceValueCell(
            stored, column.name, canEdit,
            [save, column](QString value) -> QCoro::Task<void> {
                if (save) {
                    co_await save(column, std::move(value));
                }
            },
            this);
        // Column "c1", project "p7" and value "2" give "dialog:c1:p7:2". The three texts go in
        // with one arg call, so a "%1" inside a stored value is not replaced in turn.
        cell->setObjectName(QStringLiteral("dialog:%1:%2:%3").arg(column.id, projectId, stored));
        layout->addWidget(cell);
    }

    layout->addSpacing(8);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("site-resources-done"));
    // Push buttons in a QDialog are auto-default unless told otherwise; with both flags off, Enter
    // in an editor does not press Done and close the dialog.
    done->setDefault(false);
    done->setAutoDefault(false);
    done->setCursor(Qt::PointingHandCursor);
    done->setStyleSheet(QStringLiteral("QPushButton { background: #6C63FF; color: white; border: none; border-radius: 10px; "
                                       "padding: 9px 22px; font-weight: 600; }"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(done);
    layout->addLayout(buttons);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
}

CustomResourceValueCell* SiteResourcesDialog::editor(const QString& key) const {
    return findChild<CustomResourceValueCell*>(key);
}

QList<CustomResourceValueCell*> SiteResourcesDialog::editors() const {
    return findChildren<CustomResourceValueCell*>();
}

} // namespace corvane::master_programme
