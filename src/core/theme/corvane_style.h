#pragma once

#include <QProxyStyle>

namespace corvane {

// The application-wide part of the theme that a style sheet cannot say: tooltips appear after
// 350 ms of hovering and stay 8 s, outlined buttons are full pills whatever their height, and
// elevated buttons take the full available width. It also gives every form the same keyboard
// and wheel manners: a focused button answers Enter and Return as it answers Space; drop-downs,
// spin boxes and sliders take the mouse wheel only while they have focus (a click or Tab gives
// it), otherwise the wheel scrolls the page under them; the control with keyboard focus shows a
// focus ring (FocusRing); a dialog takes the theme of the screen that opened it
// (DialogThemeFollower); and labels and tooltips show their text as plain text unless a label
// was set to Qt::RichText; buttons, tabs and check boxes show "&" as written too (a customer
// "Smith & Co", a type "H&S"), never as a keyboard mnemonic; check boxes draw a box of their own
// that reads on either theme.
// CorvaneTheme::apply installs it once.
class CorvaneStyle : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int kToolTipWakeUpMs = 350;
    static constexpr int kToolTipKeptMs = 8000;

    // Wraps `base` (the platform's style when null).
    explicit CorvaneStyle(QStyle* base = nullptr);

    // Makes the application's style a CorvaneStyle over the current one, unless it is one already.
    static void installOnApplication();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    // Check boxes draw their own box: a white box with a grey edge, filled with the accent and a
    // white tick when on. The platform's box took its tick from the text colour, which the dark
    // theme makes white, and was drawn white on a light grey box.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    // Room for a text's "&" where Qt measured the text as a mnemonic, without it.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace corvane
