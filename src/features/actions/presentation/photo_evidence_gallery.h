#pragma once

#include "features/actions/domain/photo_evidence_groups.h"
#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace corvane::actions {

class CardText;

// One photo of the gallery, 220 wide: the picture over an area 132 high (decoded at a width of
// 480 pixels), or a broken-image sign when it does not decode; below, "HH:mm / <reference>", the
// record's title (2 lines) and its category in the category's colour. Named "photoEvidenceTile".
class PhotoEvidenceTile : public QFrame {
    Q_OBJECT

public:
    explicit PhotoEvidenceTile(const PhotoEvidenceItem& photo, QWidget* parent = nullptr);

    bool hasPicture() const { return !m_picture.isNull(); }
    const QImage& picture() const { return m_picture; }
    // The three lines under the picture, as given (before any cut).
    QStringList captionLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    QWidget* m_pictureArea;
    QList<CardText*> m_lines;
};

// A day's header: calendar sign, the day ("EEEE dd.MM.yyyy"), "1 photo" or "<n> photos", a "PDF"
// button and an arrow (up while expanded). A tap anywhere but the button calls `onToggle`.
// Named "photoEvidenceDateHeader", its button "photoEvidenceDayPdfButton".
class PhotoEvidenceDateHeader : public QFrame {
    Q_OBJECT

public:
    PhotoEvidenceDateHeader(const QDate& day, int photoCount, bool expanded, std::function<void()> onToggle,
                            std::function<void()> onPdf, QWidget* parent = nullptr);

    QString headingText() const;
    QString countText() const;
    QPushButton* pdfButton() const { return m_pdf; }
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CardText* m_heading;
    CardText* m_count;
    QLabel* m_arrow;
    QPushButton* m_pdf;
    bool m_expanded;
    std::function<void()> m_onToggle;
};

// One day of the gallery: its header and, only while expanded, its tiles (made when the day is
// opened, dropped when it is closed). Starts collapsed. Named "photoEvidenceDateGroup".
class PhotoEvidenceDateGroup : public QWidget {
    Q_OBJECT

public:
    PhotoEvidenceDateGroup(PhotoEvidenceGroup group, std::function<void()> onExport, QWidget* parent = nullptr);

    const PhotoEvidenceGroup& group() const { return m_group; }
    bool isExpanded() const { return m_tiles != nullptr; }
    void toggle();
    PhotoEvidenceDateHeader* header() const { return m_header; }
    QList<PhotoEvidenceTile*> tiles() const;

private:
    PhotoEvidenceGroup m_group;
    PhotoEvidenceDateHeader* m_header;
    QWidget* m_tiles = nullptr;
};

// The "Photo Evidence" section in the light theme: a header, one collapsible day per group of
// `items` (photoEvidenceGroups), or "No photo evidence has been added yet."; and, only when
// `onLoadMore` is given, "Load 200 older photos". A day's PDF calls `onDayExport` with the day and
// its records, each once, in the order of its first photo. Named "photoEvidenceGallery".
class PhotoEvidenceGallery : public QWidget {
    Q_OBJECT

public:
    using DayExport = std::function<void(const QDate&, const QList<ProjectActionItem>&)>;

    PhotoEvidenceGallery(const QList<ProjectActionItem>& items, DayExport onDayExport, std::function<void()> onLoadMore = {},
                         QWidget* parent = nullptr);

    QList<PhotoEvidenceDateGroup*> dateGroups() const { return m_groups; }
    // Null while some day has photos.
    CardText* emptyText() const { return m_empty; }
    // Null without a load-more action.
    QPushButton* loadMoreButton() const { return m_loadMore; }

private:
    QList<PhotoEvidenceDateGroup*> m_groups;
    CardText* m_empty = nullptr;
    QPushButton* m_loadMore = nullptr;
};

} // namespace corvane::actions
