#pragma once

#include "core/pdf/page_format.h"

#include <QByteArray>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QStackedWidget;

namespace corvane {

class PdfPreviewPane;

// The full-window page on which a finished PDF is reviewed before it is printed or saved. It
// shows the bytes it was given and runs the actions it was given; one action at a time.
class PdfReviewPage final : public QWidget {
    Q_OBJECT
public:
    using PrintAction = std::function<QCoro::Task<bool>()>;
    // Answers the path the document was saved to, or none when the user cancelled.
    using SaveAction = std::function<QCoro::Task<std::optional<QString>>()>;

    // At this window width and above the page shows labelled buttons and its title.
    static constexpr int kWideFrom = 600;

    PdfReviewPage(QByteArray bytes, pdf::PageFormat format, PrintAction onPrint, SaveAction onSave,
                  QWidget* parent = nullptr);
    ~PdfReviewPage() override;

    bool isBusy() const { return m_busy; }
    bool hasPrinted() const { return m_printed; }
    int previewAttempt() const { return m_previewAttempt; }

signals:
    // The page asks to close; `printed` is whether a print from it succeeded.
    void closeRequested(bool printed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> output(bool print);
    void setBusy(bool busy);
    void showMessage(const QString& message);
    void updateWidth();
    void buildPreview();
    void close();

    QByteArray m_bytes;
    pdf::PageFormat m_format;
    PrintAction m_onPrint;
    SaveAction m_onSave;
    bool m_busy = false;
    bool m_printed = false;
    bool m_zoomed = false;
    int m_previewAttempt = 0;

    QLabel* m_title = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_save = nullptr;
    QToolButton* m_printIcon = nullptr;
    QToolButton* m_saveIcon = nullptr;
    QProgressBar* m_progress = nullptr;
    QProgressBar* m_loading = nullptr; // while the preview reads the document
    QLabel* m_message = nullptr;
    QStackedWidget* m_previewStack = nullptr;
    PdfPreviewPane* m_preview = nullptr;
    QWidget* m_previewError = nullptr;
    QLabel* m_hint = nullptr;
};

} // namespace corvane
