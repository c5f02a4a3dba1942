#pragma once

#include <QColor>
#include <QFrame>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QToolButton;

namespace corvane::mobile {

// The frame of every site app sheet: a header (icon badge in the accent colour, the title, a
// "Close" button), the body and an optional footer, on the sheet background #0B1228, at most 780
// wide. Narrow: at the foot, top corners 30. Wide workspace: centred, corners 20, at most the
// window's height less the keyboard and 64 (never under 200). Without a footer header and body
// scroll as one; with one the header and footer stay put and the body scrolls between them.
class MobileBottomSheetShell : public QFrame {
    Q_OBJECT

public:
    MobileBottomSheetShell(QString icon, QColor accent, QString title, QWidget* body, QWidget* footer = nullptr,
                           QWidget* parent = nullptr);

    QWidget* body() const { return m_body; }
    QWidget* footer() const { return m_footer; }
    QLabel* titleLabel() const { return m_title; }
    QScrollArea* scrollArea() const { return m_scroll; }
    bool isWideForm() const { return m_wide; }
    // Replaces the header's icon badge (a sheet whose badge follows what is entered).
    void setBadge(const QString& icon, const QColor& accent);

    // Where the panel stands inside a sheet of `window` size (keyboard inset 0 on the desktop).
    QRect placementIn(const QSize& window) const;
    // The sheet gives the shell its place (placementIn); it asks no height of its own.
    int heightForWidth(int) const override { return -1; }

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLayout();
    int naturalHeight(int width) const;

    QWidget* m_header;
    QLabel* m_title;
    QToolButton* m_close;
    QWidget* m_body;
    QWidget* m_footer;
    QScrollArea* m_scroll;
    bool m_wide = false;
};

struct MobileBottomSheetOptions {
    // No dimmed barrier under the sheet.
    bool transparentBarrier = false;
};

// Opens the shell `build` makes as a modal sheet over `context`'s window and resolves with the
// result given to finishMobileBottomSheet(); "Close", Escape or a press outside the panel give
// none. The sheet is deleted after it closes.
QCoro::Task<std::optional<QVariant>> showMobileBottomSheet(QWidget* context,
                                                           std::function<MobileBottomSheetShell*()> build,
                                                           MobileBottomSheetOptions options = {});
// Closes the sheet holding `inside` with `result`.
void finishMobileBottomSheet(QWidget* inside, QVariant result);

} // namespace corvane::mobile
