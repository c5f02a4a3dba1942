/*
 * Shows a dialog that lists a document's pages with thumbnails and answers with the pages ticked.
 * The model holds the shared state: the ticked set, the previews asked for and the thumbnails made
 * from them. Painting a row makes the delegate ask the model for that page's preview; when it
 * settles, the model emits dataChanged and the view repaints with the finished picture. Ticks and
 * the two bulk buttons also end in dataChanged, which refreshes the confirm button. choosePages()
 * runs the whole exchange and deletes the dialog afterwards.
 */
#include "core/input/drawing_pack_picker.h"

#include "core/async/completion.h"
#include "core/platform/print_service.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <map>
#include <set>

namespace corvane {
namespace {

constexpr int kThumbnailSize = 72;

QCoro::Task<QByteArray> renderPreview(QByteArray bytes, int pageIndex) {
    const QImage image = co_await PrintService::current().rasterPage(bytes, pageIndex,
                                                                     DrawingPageSelectionSheet::kPreviewDotsPerInch);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A null image and a failed encoding both become an exception, so a page without a usable
    // picture counts as a failed preview and not as an empty one.
    if (image.isNull() || !image.save(&buffer, "PNG")) {
        throw std::runtime_error("The page preview could not be encoded");
    }
    co_return png;
}

QPixmap thumbnailFrom(const QByteArray& png) {
    QImage page;
    page.loadFromData(png, "PNG");
    QPixmap thumbnail(kThumbnailSize, kThumbnailSize);
    thumbnail.fill(Qt::white);
    if (!page.isNull()) {
        QPainter painter(&thumbnail);
        // The page is fitted into the square and centred: an image of 300 by 400 becomes 54 by 72
        // and starts at x = (72 - 54) / 2 = 9. Bytes that do not decode leave the square plain
        // white.
        const QImage fitted = page.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage((kThumbnailSize - fitted.width()) / 2, (kThumbnailSize - fitted.height()) / 2, fitted);
        painter.setPen(QColor(0xCB, 0xD5, 0xE1));
        // The outline is drawn one pixel beyond a rectangle's width and height, so one is taken
        // off each to keep the frame on the page's own edge pixels.
        painter.drawRect(QRect((kThumbnailSize - fitted.width()) / 2, (kThumbnailSize - fitted.height()) / 2,
                               fitted.width() - 1, fitted.height() - 1));
    }
    return thumbnail;
}

} // namespace

// One row per page; previews are asked for only when the view first shows a row.
class DrawingPageModel final : public QAbstractListModel {
public:
    // At least one row exists even for a page count of zero or less, which keeps index(m_pageCount
    // - 1) valid in setSelection().
    DrawingPageModel(QByteArray bytes, int pageCount, QObject* parent)
        : QAbstractListModel(parent), m_bytes(std::move(bytes)), m_pageCount(std::max(1, pageCount)) {}

    // Zero-based page numbers; row 0 is shown as "Page 1". Code that changes the set directly must
    // emit dataChanged itself, or the check boxes and the confirm button go stale.
    std::set<int> selection;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_pageCount; }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // The checkable flag lets the item delegate turn a click on the box into a setData() call
        // with CheckStateRole.
        return QAbstractListModel::flags(index) | Qt::ItemIsUserCheckable;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const int page = index.row();
        switch (role) {
        case Qt::DisplayRole:
            return QStringLiteral("Page %1").arg(page + 1);
        case Qt::CheckStateRole:
            return selection.count(page) ? Qt::Checked : Qt::Unchecked;
        case Qt::DecorationRole: {
            auto found = m_previews.find(page);
            // The settled test has to come before hasError() and get(), which are meaningful only
            // once there is an outcome. A page not yet asked for looks the same as one still
            // rendering.
            if (found == m_previews.end() || !found->second.isSettled()) {
                return QApplication::style()->standardIcon(QStyle::SP_BrowserReload);
            }
            if (found->second.hasError()) {
                return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
            }
            // data() runs on every repaint, so the PNG is decoded and scaled once per page and the
            // pixmap kept. The cache is mutable because data() is const.
            auto cached = m_thumbnails.find(page);
            if (cached == m_thumbnails.end()) {
                cached = m_thumbnails.emplace(page, thumbnailFrom(found->second.get())).first;
            }
            return cached->second;
        }
        case DrawingPageSelectionSheet::kThumbnailStateRole: {
            auto found = m_previews.find(page);
            if (found == m_previews.end() || !found->second.isSettled()) {
                return DrawingPageSelectionSheet::ThumbnailPending;
            }
            return found->second.hasError() ? DrawingPageSelectionSheet::ThumbnailFailed
                                            : DrawingPageSelectionSheet::ThumbnailReady;
        }
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::CheckStateRole) {
            return false;
        }
        if (value.value<Qt::CheckState>() == Qt::Checked) {
            selection.insert(index.row());
        } else {
            selection.erase(index.row());
        }
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }

    // Replaces the whole set and reports all rows in one signal, so "Select all" on 200 pages
    // refreshes the confirm button once, not 200 times.
    void setSelection(std::set<int> pages) {
        selection = std::move(pages);
        emit dataChanged(index(0), index(m_pageCount - 1), {Qt::CheckStateRole});
    }

    // The first call for a page starts its render and keeps it; later calls return that one.
    Completion<QByteArray> preview(int page) {
        auto found = m_previews.find(page);
        if (found != m_previews.end()) {
            return found->second;
        }
        Completion<QByteArray> preview;
        // Stored before the render starts, so a repaint in the meantime finds this entry and
        // starts no second render. Entries are not removed, so a failed page keeps its error icon
        // and is not tried again while the model lives.
        m_previews.emplace(page, preview);
        // A render can outlast the dialog and its model; the guarded pointer turns the late
        // callback into a no-op.
        QPointer<DrawingPageModel> self(this);
        preview.onSettled([self, page] {
            if (self) {
                const QModelIndex changed = self->index(page);
                emit self->dataChanged(changed, changed, {Qt::DecorationRole, DrawingPageSelectionSheet::kThumbnailStateRole});
            }
        });
        detail::settleFrom(renderPreview(m_bytes, page), preview);
        return preview;
    }

private:
    // Kept for the model's whole life, since a row scrolled into view later still needs the
    // document for its render.
    QByteArray m_bytes;
    int m_pageCount;
    std::map<int, Completion<QByteArray>> m_previews;
    mutable std::map<int, QPixmap> m_thumbnails;
};

// Asks for a row's preview when the row is first painted, so only rows that come into view are
// rendered (views also measure rows they never show).
class DrawingPageDelegate final : public QStyledItemDelegate {
public:
    DrawingPageDelegate(DrawingPageModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        m_model->preview(index.row());
        QStyledItemDelegate::paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Raises the row height to at least 72 + 8 = 80 pixels and leaves the width as it was. The
        // list assumes uniform item sizes, so this must not depend on whether a thumbnail has
        // arrived.
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(0, kThumbnailSize + 8));
    }

private:
    DrawingPageModel* m_model;
};

DrawingPageSelectionSheet::DrawingPageSelectionSheet(QByteArray bytes, int pageCount, QWidget* parent)
    : QDialog(parent), m_model(new DrawingPageModel(std::move(bytes), pageCount, this)) {
    setObjectName(QStringLiteral("drawingPageSelectionSheet"));
    setWindowTitle(QStringLiteral("Choose drawing pages"));

    auto* title = new QLabel(QStringLiteral("Choose drawing pages"), this);
    title->setObjectName(QStringLiteral("drawingPagesTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title->setFont(titleFont);
    auto* explanation = new QLabel(
        QStringLiteral("Each selected page will be added as a separate drawing. You can rename it afterwards."), this);
    explanation->setWordWrap(true);

    auto* selectAll = new QPushButton(QStringLiteral("Select all"), this);
    selectAll->setObjectName(QStringLiteral("selectAllPages"));
    selectAll->setFlat(true);
    auto* clear = new QPushButton(QStringLiteral("Clear"), this);
    clear->setObjectName(QStringLiteral("clearPages"));
    clear->setFlat(true);
    connect(selectAll, &QPushButton::clicked, this, [this] {
        std::set<int> all;
        for (int page = 0; page < m_model->rowCount(); ++page) {
            all.insert(page);
        }
        m_model->setSelection(std::move(all));
    });
    connect(clear, &QPushButton::clicked, this, [this] { m_model->setSelection({}); });

    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("drawingPageList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new DrawingPageDelegate(m_model, m_list));
    m_list->setIconSize(QSize(kThumbnailSize, kThumbnailSize));
    m_list->setUniformItemSizes(true);
    m_list->setSpacing(4);
    // The chosen pages are the ticked ones held in the model; the view's own highlight selection
    // is switched off so that there is only one notion of "selected".
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // Settled previews fire this signal too. updateConfirm() recounts from the set each time, so
    // the extra calls change nothing.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { updateConfirm(); });

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelDrawingPages"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("addDrawingPages"));
    m_confirm->setDefault(true);
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);

    auto* selectionRow = new QHBoxLayout;
    selectionRow->addWidget(selectAll);
    selectionRow->addWidget(clear);
    selectionRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_confirm);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(explanation);
    layout->addLayout(selectionRow);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(420, 560);
    // Sets the button's first label and disables it, as nothing is ticked yet and no dataChanged
    // has been emitted.
    updateConfirm();
}

DrawingPageSelectionSheet::~DrawingPageSelectionSheet() = default;

QList<int> DrawingPageSelectionSheet::selectedPages() const {
    // The set is ordered and free of duplicates, so ticking rows 4, 0 and 2 in that order returns
    // 0, 2, 4.
    return QList<int>(m_model->selection.begin(), m_model->selection.end());
}

void DrawingPageSelectionSheet::updateConfirm() {
    const int count = static_cast<int>(m_model->selection.size());
    m_confirm->setText(QStringLiteral("Add %1 pages").arg(count));
    m_confirm->setEnabled(count > 0);
}

// A cancelled dialog gives nullopt, not an empty list. The confirm button is enabled only while at
// least one page is ticked.
QCoro::Task<std::optional<QList<int>>> DrawingPageSelectionSheet::choosePages(QWidget* parent, QByteArray bytes, int pageCount) {
    QPointer<DrawingPageSelectionSheet> sheet = new DrawingPageSelectionSheet(std::move(bytes), pageCount, parent);
    // Over a short window the sheet stays within 85 % of its height; the page list scrolls.
    if (parent && parent->window()) {
        // Above a window 600 pixels high the cap is 510, so the default height of 560 shrinks to
        // 510; at 800 the cap is 680 and the sheet keeps its size.
        const int cap = int(parent->window()->height() * 0.85);
        if (cap > 0 && sheet->height() > cap) {
            sheet->resize(sheet->width(), cap);
        }
    }
    // open() shows the sheet modally and returns at once, so the coroutine waits on finished
    // without a nested event loop.
    sheet->open();
    // Deleted only after its answer is read: one deleted on close would drop the queued signal.
    const int result = co_await qCoro(sheet.data(), &QDialog::finished);
    // The parent may have destroyed the sheet during the wait, so the guarded pointer is checked
    // before the model is read or deletion is scheduled.
    const QList<int> pages = sheet ? sheet->selectedPages() : QList<int>();
    if (sheet) {
        sheet->deleteLater();
    }
    if (result != QDialog::Accepted) {
        co_return std::nullopt;
    }
    co_return pages;
}

} // namespace corvane
