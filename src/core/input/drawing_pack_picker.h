#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>

#include <qcoro/qcorotask.h>

#include <optional>

class QListView;
class QPushButton;

namespace corvane {

class DrawingPageModel;

// Lets the user choose which pages of a multi-page drawing PDF to import, each page shown with a
// small preview rendered once, when its row first comes into view.
class DrawingPageSelectionSheet final : public QDialog {
    Q_OBJECT
public:
    // Thumbnail states, under Qt::UserRole on each row.
    enum ThumbnailState { ThumbnailPending, ThumbnailReady, ThumbnailFailed };
    static constexpr int kThumbnailStateRole = Qt::UserRole + 1;
    static constexpr double kPreviewDotsPerInch = 28;

    DrawingPageSelectionSheet(QByteArray bytes, int pageCount, QWidget* parent = nullptr);
    ~DrawingPageSelectionSheet() override;

    // The chosen 0-based page indices, ascending.
    QList<int> selectedPages() const;

    // Shows the sheet over `parent`; resolves to the chosen pages, or nothing when cancelled.
    static QCoro::Task<std::optional<QList<int>>> choosePages(QWidget* parent, QByteArray bytes, int pageCount);

private:
    void updateConfirm();

    DrawingPageModel* m_model;
    QListView* m_list;
    QPushButton* m_confirm;
};

} // namespace corvane
