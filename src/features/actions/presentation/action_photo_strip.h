#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QWidget>

namespace corvane::actions {

// The photos of a strip: the texts that begin "data:image/" as they are (untrimmed) and decode as
// pictures, at most `limit` from the front.
QList<QByteArray> actionPhotoStripPictures(const QStringList& photos, int limit);

// One 92 × 58 thumbnail labelled "Photo <n>"; a tap opens the picture in the record preview
// titled the same. Named "actionPhotoStripThumb".
class ActionPhotoStripThumb : public QAbstractButton {
    Q_OBJECT

public:
    ActionPhotoStripThumb(QByteArray bytes, int number, QWidget* parent = nullptr);

    QString label() const;
    const QByteArray& bytes() const { return m_bytes; }
    QSize sizeHint() const override { return {92, 58}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QByteArray m_bytes;
    QImage m_picture;
    int m_number;
};

// A bordered row of up to `limit` photo thumbnails of a record, or nothing (no size) when none of
// its photos shows. Named "actionPhotoStrip".
class ActionPhotoStrip : public QWidget {
    Q_OBJECT

public:
    ActionPhotoStrip(const QStringList& photos, int limit, QWidget* parent = nullptr);

    QList<ActionPhotoStripThumb*> thumbs() const { return m_thumbs; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<ActionPhotoStripThumb*> m_thumbs;
};

} // namespace corvane::actions
