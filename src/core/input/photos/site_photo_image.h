#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;

namespace corvane {

// One photo reference: a "data:image/...;base64," address shown from memory, or an https
// address loaded from the network. Anything else, and anything that fails to decode or load,
// shows a light-grey broken-image icon. Plain http addresses are not fetched.
class SitePhotoImage : public QWidget {
    Q_OBJECT

public:
    enum class Fit { Contain, Cover };

    explicit SitePhotoImage(QString source, Fit fit = Fit::Contain, QWidget* parent = nullptr);
    ~SitePhotoImage() override;

    const QString& source() const { return m_source; }
    // What is drawn: the decoded image, or none while loading or broken.
    const QImage& image() const { return m_image; }
    bool isBroken() const { return m_broken; }

signals:
    void settled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showBroken();

    QString m_source;
    Fit m_fit;
    QImage m_image;
    bool m_broken = false;
    QNetworkAccessManager* m_network = nullptr;
};

} // namespace corvane
