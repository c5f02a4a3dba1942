#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

// The site survey's evidence pieces in the record editor. Both hold no values of their own: the
// editor keeps the drawing, location and sketch and hands them in again after every change.
namespace corvane::actions {

class ElidedComboBox;

// "Plan drawing" with "No drawing selected" and each drawing by title, and the location button
// ("Mark location", or "Update location" once a location is set), enabled only while an id is
// chosen. A stored id that is a drawing's display reference shows that drawing; the id itself is
// replaced only when the user picks. Named "surveyDrawingSelector".
class SiteSurveyDrawingSelector : public QWidget {
    Q_OBJECT

public:
    SiteSurveyDrawingSelector(QList<ProjectActionItem> drawings, std::function<void(std::optional<QString>)> onChange,
                              std::function<void()> onMarkLocation, QWidget* parent = nullptr);

    void show(const std::optional<QString>& drawingId, bool hasLocation);
    ElidedComboBox* field() const { return m_field; }
    QPushButton* markButton() const { return m_mark; }

private:
    QList<ProjectActionItem> m_drawings;
    ElidedComboBox* m_field = nullptr;
    QPushButton* m_mark = nullptr;
};

// Thumbnails (108 x 74, cropped to fill) of evidence pictures, each opening a larger preview, with
// a violet button that opens "Mark up evidence" and a dark one that removes it. Pictures that do
// not decode show a broken-image box. Named "photoEvidencePreview".
class PhotoEvidencePreview : public QWidget {
    Q_OBJECT

public:
    PhotoEvidencePreview(QStringList photos, std::function<void(const QString&)> onRemove,
                         std::function<void(const QString& old, const QString& markedUp)> onMarkedUp,
                         QWidget* parent = nullptr);
};

} // namespace corvane::actions
