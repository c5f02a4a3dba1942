#pragma once

#include <QByteArray>
#include <QPdfView>

class QBuffer;
class QPdfDocument;

namespace corvane {

// Every page of a PDF one below the other on a dark ground. A double click zooms into the page
// under the pointer; another returns to all pages.
class PdfPreviewPane final : public QPdfView {
    Q_OBJECT
public:
    explicit PdfPreviewPane(const QByteArray& bytes, QWidget* parent = nullptr);
    ~PdfPreviewPane() override;

    bool isZoomed() const { return m_zoomed; }
    bool isLoading() const;
    bool hasFailed() const;
    int pageCount() const;

signals:
    void zoomedChanged(bool zoomed);
    void failed();
    void loaded();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QBuffer* m_buffer;
    QPdfDocument* m_document;
    bool m_zoomed = false;
};

} // namespace corvane
