#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QAbstractButton>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

// The chooser's answer: an existing visit report, or none for "New Site Visit".
struct MobilePhotoVisitChoice {
    std::optional<actions::ProjectActionItem> report;
};

// One existing visit of the chooser: title (two lines at most), raised date and week, chevron.
class MobilePhotoVisitOption : public QAbstractButton {
    Q_OBJECT

public:
    MobilePhotoVisitOption(const actions::ProjectActionItem& report, QWidget* parent = nullptr);
    QString titleText() const { return m_title; }
    QString subtitleText() const { return m_subtitle; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QString m_subtitle;
};

// "Link Photos": the project's site reports in report order, and "New Site Visit". None when
// dismissed.
QCoro::Task<std::optional<MobilePhotoVisitChoice>> showPhotoLogVisitChooser(QWidget* context,
                                                                            QList<actions::ProjectActionItem> records);

// The visit the photos go to: a chosen report, or a new visit made on the spot (the records read
// afresh after it); none when the user backs out of either sheet. A new visit's reference is
// counted over `numbering` when given, else over `records`.
QCoro::Task<std::optional<actions::ProjectActionItem>> choosePhotoLogSiteVisit(
    QWidget* context, ProviderContainer& container, projects::Project project, QList<actions::ProjectActionItem> records,
    std::optional<QList<actions::ProjectActionItem>> numbering);
QCoro::Task<std::optional<actions::ProjectActionItem>> choosePhotoLogSiteVisit(QWidget* context, ProviderContainer& container,
                                                                               projects::Project project,
                                                                               QList<actions::ProjectActionItem> records);

} // namespace corvane::mobile
