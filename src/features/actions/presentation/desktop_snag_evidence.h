#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/actions/presentation/record_card_paint.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

namespace corvane::actions {

class CardText;

// The snag card's amber "Activity log" box: the log text, at most 5 lines. Named
// "desktopSnagJournalBox".
class DesktopSnagJournalBox : public TintedBox {
    Q_OBJECT

public:
    explicit DesktopSnagJournalBox(const QString& text, QWidget* parent = nullptr);

    CardText* text() const { return m_text; }

private:
    CardText* m_text;
};

// One evidence picture: a label bar in `colour` (with an enlarge sign when there is a picture)
// above the picture cropped to fill, or "No photo". A tap on a picture opens the client photo
// preview titled with the label. Named "desktopSnagEvidenceThumb".
class DesktopSnagEvidenceThumb : public QWidget {
    Q_OBJECT

public:
    DesktopSnagEvidenceThumb(const QString& label, std::optional<QByteArray> bytes, const QColor& colour,
                             QWidget* parent = nullptr);

    QString label() const { return m_label; }
    bool hasPicture() const { return m_bytes.has_value(); }
    // "No photo" without a picture, else "".
    QString placeholderText() const;
    QSize sizeHint() const override { return {132, 116}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_label;
    std::optional<QByteArray> m_bytes;
    QImage m_picture;
    QColor m_colour;
};

// The pictures a snag's evidence strip shows: the first decodable inline photo, the first
// decodable inline completion photo and the decoded sketch of its snag metadata.
struct DesktopSnagEvidencePictures {
    std::optional<QByteArray> before;
    std::optional<QByteArray> completion;
    std::optional<QByteArray> sketch;

    bool isEmpty() const { return !before && !completion && !sketch; }
};
DesktopSnagEvidencePictures desktopSnagEvidencePictures(const ProjectActionItem& item);

// The snag card's green "Evidence" box: "Original" and "Completion" always, "Snagging sketch"
// only with a sketch. Nothing, taking no room, when the snag has none of the three pictures.
// Named "desktopSnagEvidenceStrip".
class DesktopSnagEvidenceStrip : public TintedBox {
    Q_OBJECT

public:
    explicit DesktopSnagEvidenceStrip(const ProjectActionItem& item, QWidget* parent = nullptr);

    QList<DesktopSnagEvidenceThumb*> thumbs() const { return m_thumbs; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<DesktopSnagEvidenceThumb*> m_thumbs;
};

} // namespace corvane::actions
