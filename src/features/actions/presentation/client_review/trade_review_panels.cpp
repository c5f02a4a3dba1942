/*
 * Builds the trade filter bar and the completion photo panel out of plain Qt widgets. Neither
 * panel holds review state: each is filled once from its constructor arguments and hands user
 * input to a callback, which may be empty. The filter bar rearranges itself between a row and a
 * column on resize. The photo panel shows the entries that decode as images, and its close buttons
 * report positions in the full entry list, so the caller can edit that list directly.
 */
#include "features/actions/presentation/client_review/trade_review_panels.h"

#include "core/async/tasks.h"
#include "features/actions/presentation/action_image_preview.h"
#include "features/actions/presentation/client_review/snag_review_geometry.h"
#include "features/actions/presentation/client_review/snag_review_paint.h"
#include "features/actions/presentation/client_review/trade_review_rules.h"
#include "shared/portal_shell/flow_layout.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

namespace corvane::actions {

namespace {

// The label has no parent yet; it gets one when the layout it is added to becomes part of a
// panel's layout.
QLabel* tradePanelLabel(const QString& text, const QString& style) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

// A completion thumbnail: the photo cropped to fill, opening the preview on a click.
class TradeCompletionThumbnail : public QWidget {
public:
    // The encoded bytes are kept for the preview, while the picture is decoded once here so that
    // painting does not decode again.
    TradeCompletionThumbnail(QByteArray bytes, int position, QWidget* parent)
        : QWidget(parent), m_bytes(std::move(bytes)), m_position(position) {
        setObjectName(QStringLiteral("tradeCompletionThumbnail-%1").arg(position));
        setFixedSize(112, 86);
        setCursor(Qt::PointingHandCursor);
        m_picture.loadFromData(m_bytes);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintRoundedCoverPicture(painter, rect(), m_picture, 8, QColor(0xE2, 0xE8, 0xF0));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QWidget::mouseReleaseEvent(event);
        // An event handler cannot await, so the preview task is started and left to run by itself.
        fireAndForget(showActionImagePreview(this, m_bytes, QStringLiteral("Completion photo %1").arg(m_position)));
    }

private:
    QByteArray m_bytes;
    int m_position;
    QImage m_picture;
};

} // namespace

TradeSnagFilter::TradeSnagFilter(const QStringList& trades, const QString& selected, std::function<void(const QString&)> onChange,
                                 QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("tradeSnagFilter"));
    setProperty("reviewPanel", true);
    m_layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_layout->setContentsMargins(16, 14, 16, 14);
    m_layout->setSpacing(12);
    auto* icon = new QLabel(QStringLiteral("\u2692"));
    icon->setObjectName(QStringLiteral("tradeSnagFilterIcon"));
    icon->setFixedSize(44, 44);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background: #1D4ED8; color: white; border-radius: 10px; font-size: 22px;"));
    m_icon = icon;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(tradePanelLabel(QStringLiteral("Trade snagging"), QStringLiteral("color: #F8FAFC; font-size: 17px; font-weight: 700;")));
    texts->addWidget(tradePanelLabel(QStringLiteral("Filter the list to your trade, then upload completion photos or add a reason where an "
                                                    "item cannot be completed."),
                                     QStringLiteral("color: #94A3B8;")));
    auto* choice = new QVBoxLayout;
    choice->setSpacing(4);
    choice->addWidget(tradePanelLabel(QStringLiteral("Show snags for"), QStringLiteral("color: #E2E8F0; font-weight: 600;")));
    m_dropDown = new QComboBox;
    m_dropDown->setObjectName(QStringLiteral("tradeSnagFilterDropDown"));
    // The item data, not the visible text, is the filter value: "All trades" is shown while
    // kAllTradesFilter is reported.
    m_dropDown->addItem(QStringLiteral("All trades"), kAllTradesFilter);
    for (const QString& trade : trades) {
        // A list from tradeFilterOptions begins with kAllTradesFilter, which already has its row
        // above. "__all_trades__", "Joinery" therefore gives the rows "All trades" and "Joinery",
        // without a duplicate.
        if (!trade.trimmed().isEmpty() && trade != kAllTradesFilter) {
            m_dropDown->addItem(trade, trade);
        }
    }
    // findData gives -1 for a trade that is no longer offered, and the first row is shown instead.
    // onChange is not called for that.
    const int shown = m_dropDown->findData(selected);
    m_dropDown->setCurrentIndex(shown < 0 ? 0 : shown);
    // activated fires for a choice by the user and not for setCurrentIndex, so building the bar
    // reports nothing. It also fires when the same row is picked again.
    connect(m_dropDown, &QComboBox::activated, this, [this, onChange = std::move(onChange)](int index) {
        if (onChange) {
            onChange(m_dropDown->itemData(index).toString());
        }
    });
    choice->addWidget(m_dropDown);
    m_layout->addWidget(icon, 0, Qt::AlignTop);
    m_layout->addLayout(texts, 1);
    m_layout->addLayout(choice);
    // Comes last because arrange() uses the layout, the icon and the drop-down. The width may not
    // be final yet; resizeEvent runs it again.
    arrange();
}

void TradeSnagFilter::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    arrange();
}

void TradeSnagFilter::arrange() {
    const bool row = tradeSnagFilterIsRow(width());
    // m_row holds the arrangement in force and is empty before the first one. The widget changes
    // below are skipped when the helper returns false, so not every resize step repeats them.
    if (!arrangeSnagReviewBox(*m_layout, m_row, row, {0, 1, 0})) {
        return;
    }
    m_icon->setVisible(row);
    if (row) {
        m_dropDown->setFixedWidth(300);
    } else {
        // setFixedWidth(300) sets both the minimum and the maximum, so both must be released
        // before the drop-down can fill the column.
        m_dropDown->setMinimumWidth(0);
        m_dropDown->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

TradeCompletionUploadPanel::TradeCompletionUploadPanel(const QStringList& entries, std::function<void()> onAdd,
                                                       std::function<void(qsizetype)> onRemove, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("tradeCompletionUploadPanel"));
    setStyleSheet(QStringLiteral("QFrame#tradeCompletionUploadPanel { background: #F0FDF4; border: 1px solid #BBF7D0; border-radius: 10px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    auto* top = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->addWidget(tradePanelLabel(QStringLiteral("Completion photos"), QStringLiteral("color: #14532D; font-size: 15px; font-weight: 700;")));
    texts->addWidget(tradePanelLabel(QStringLiteral("Take a photo or choose from your library, then submit the trade update to attach it to "
                                                    "this snag. If work cannot be completed, explain why in the comment box."),
                                     QStringLiteral("color: #166534;")));
    top->addLayout(texts, 1);
    auto* add = new QPushButton(QStringLiteral("Take / add photos"));
    add->setObjectName(QStringLiteral("tradeCompletionAddPhotos"));
    connect(add, &QPushButton::clicked, this, [onAdd = std::move(onAdd)] {
        if (onAdd) {
            onAdd();
        }
    });
    top->addWidget(add, 0, Qt::AlignTop);
    layout->addLayout(top);
    const QList<DisplayableCompletionPhoto> photos = displayableCompletionPhotos(entries);
    // With nothing to show the panel ends after the button, without an empty strip.
    if (photos.isEmpty()) {
        return;
    }
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("tradeCompletionThumbnails"));
    auto* flow = new FlowLayout(strip, 10);
    flow->setContentsMargins(0, 6, 6, 0);
    int position = 0;
    for (const DisplayableCompletionPhoto& photo : photos) {
        ++position;
        // Room above and to the right for the close button that overlaps the corner.
        auto* holder = new QWidget;
        holder->setFixedSize(112 + 8, 86 + 8);
        // Created before the close button, so the button is stacked on top of it where they
        // overlap.
        auto* thumbnail = new TradeCompletionThumbnail(photo.bytes, position, holder);
        thumbnail->move(0, 8);
        auto* close = new QPushButton(QStringLiteral("\u2715"), holder);
        close->setObjectName(QStringLiteral("tradeCompletionRemove-%1").arg(position));
        close->setToolTip(QStringLiteral("Remove photo"));
        close->setFixedSize(22, 22);
        // x is 112 + 8 - 22 = 98, so the 22 px button ends at the holder's right edge, 120. With
        // the thumbnail at y = 8, the button sticks out 8 px above and to the right and covers 14
        // px of the corner.
        close->move(112 + 8 - 22, 0);
        close->setStyleSheet(QStringLiteral("QPushButton { background: #0F172A; color: white; border-radius: 11px; font-size: 11px; padding: 0; }"));
        // position counts only the thumbnails, while entryIndex counts all entries. If entry 0
        // does not decode, the first thumbnail has position 1 and entryIndex 1, the second
        // position 2 and entryIndex 2; a reported position would be off by one.
        const qsizetype entryIndex = photo.entryIndex;
        // onRemove is copied into each connection, since moving it would leave the later buttons
        // with an empty callback.
        connect(close, &QPushButton::clicked, this, [onRemove, entryIndex] {
            if (onRemove) {
                onRemove(entryIndex);
            }
        });
        flow->addWidget(holder);
    }
    layout->addWidget(strip);
}

} // namespace corvane::actions
