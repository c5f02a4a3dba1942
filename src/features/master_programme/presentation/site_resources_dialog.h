#pragma once
// "Site resources" of one row: the project, a line on what the fields are for, and per column its
// name over a self-saving value editor. Each editor is keyed by column, project and stored value,
// so a changed stored value gives a fresh editor. "Done" only closes: the editors save themselves.
#include "features/master_programme/data/master_programme_resource_repository.h"
#include "features/master_programme/domain/master_programme_row.h"

#include <QDialog>

#include <functional>

#include <qcoro/qcorotask.h>

namespace corvane::master_programme {

class CustomResourceValueCell;

class SiteResourcesDialog : public QDialog {
    Q_OBJECT

public:
    using SaveValue = std::function<QCoro::Task<void>(MasterProgrammeResourceColumn column, QString value)>;

    SiteResourcesDialog(const MasterProgrammeProjectRow& row, const MasterProgrammeResourceData& resources, bool canEdit,
                        SaveValue save, QWidget* parent = nullptr);

    // "dialog:<column id>:<project id>:<stored value>", or null.
    CustomResourceValueCell* editor(const QString& key) const;
    QList<CustomResourceValueCell*> editors() const;
};

} // namespace corvane::master_programme
