#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class QWindow;

namespace corvane::auth {

// The screen frame of the signed-out pages: the brand's navy page with a card holding a title,
// a subtitle, the page's form and its footer. Windows at least 1200 wide get two columns (brand
// panel and card); narrower ones, and every compact frame, one scrolling column.
class AuthFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWideFrom = 1200;

    AuthFrame(QString title, QString subtitle, QWidget* form, QWidget* footer, bool compact = false, QWidget* parent = nullptr);

    // Starts making the frame's logos on a worker thread, for a frame about to be built.
    static void prepareImages();

    // For pages whose content follows their state; the previous form or footer is deleted.
    void setTitles(const QString& title, const QString& subtitle);
    void setForm(QWidget* form);
    void setFooter(QWidget* footer);

    bool isCompact() const { return m_compact; }
    bool isWide() const { return m_wide; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(bool wide);
    void placeAtShownSize();
    void waitForShownSize();
    void buildWidePage();
    void buildNarrowPage();

    bool m_compact;
    bool m_wide = false;
    QStackedLayout* m_layouts;
    QWidget* m_widePage;
    QWidget* m_narrowPage;
    QVBoxLayout* m_wideCardSlot = nullptr;
    QVBoxLayout* m_narrowCardSlot = nullptr;
    QWidget* m_card;
    QLabel* m_title;
    QLabel* m_subtitle;
    QVBoxLayout* m_formSlot;
    QVBoxLayout* m_footerSlot;
    QPointer<QWidget> m_form;
    QPointer<QWidget> m_footer;
    QPointer<QWindow> m_awaitedWindow;
};

} // namespace corvane::auth
