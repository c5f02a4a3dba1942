#pragma once

#include "core/theme/site_app_palette.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

// The site app's component kit: stateless display pieces in its dark palette, sized by the layout
// classes (wide workspace, compact phone, otherwise regular) of the view they stand in. Every value
// comes from the caller; none reads data or talks to the backend. Icons are single glyphs.
namespace corvane::mobile {

// Fill, 1 px border and corner radius 18 of the site app's panels and cards.
struct MobilePanelDecoration {
    QColor color = site_app_palette::panel();
    QColor borderColor = site_app_palette::panelBorder();
    int radius = 18;
};
MobilePanelDecoration mobilePanelDecoration(std::optional<QColor> color = std::nullopt,
                                            std::optional<QColor> borderColor = std::nullopt);

// The standard sRGB relative luminance (0 to 1).
double relativeLuminance(const QColor& colour);
// White or the dark ink, whichever reads better on `fill`: words on a coloured pill or button.
QColor mobileTextOn(const QColor& fill);
// The primary button's icon and text colour: white or the dark ink, whichever reads on its fill.
QColor mobilePrimaryButtonForeground(const QColor& colour, bool tinted);
QColor mobilePrimaryButtonBackground(const QColor& colour, bool tinted);
// "Add evidence, impact or photos", or "Added " and the parts joined by " / ".
QString optionalDetailsSummary(int photoCount, bool hasEvidence, bool hasImpact);
// The date select's picker: 1 Jan 2020 to 1 Jan 2100, opening on `current` or today (Clock).
struct MobileDatePickerRange {
    QDate initial;
    QDate first;
    QDate last;
};
MobileDatePickerRange mobileDatePickerRange(std::optional<QDate> current);
// "dd MMM yyyy", or "Select date".
QString mobileDateSelectText(std::optional<QDate> date);

// A panel painted with a decoration (the default one unless given).
class MobilePanel : public QFrame {
    Q_OBJECT

public:
    explicit MobilePanel(MobilePanelDecoration decoration = {}, QWidget* parent = nullptr);
    const MobilePanelDecoration& decoration() const { return m_decoration; }
    void setDecoration(MobilePanelDecoration decoration);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MobilePanelDecoration m_decoration;
};

// A square badge of the colour at 18 % with the icon in the colour: 40 wide (wide workspace), 42
// (compact phone), else 52; icon 22, 23, else 28.
class MobileIconBadge : public QWidget {
    Q_OBJECT

public:
    MobileIconBadge(QString icon, QColor colour, QWidget* parent = nullptr);
    // Sizes given by the caller, corner radius 12.
    MobileIconBadge(QString icon, QColor colour, int boxSize, int iconSize, QWidget* parent = nullptr);

    int boxSize() const { return m_box; }
    int iconSize() const { return m_icon; }
    QColor colour() const { return m_colour; }
    QString icon() const { return m_glyph; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLayout();

    QString m_glyph;
    QColor m_colour;
    bool m_fixed;
    int m_box = 52;
    int m_icon = 28;
    int m_radius = 14;
};

class MobileSmallIconBadge : public MobileIconBadge {
    Q_OBJECT

public:
    MobileSmallIconBadge(QString icon, QColor colour, int boxSize, int iconSize, QWidget* parent = nullptr)
        : MobileIconBadge(std::move(icon), std::move(colour), boxSize, iconSize, parent) {}
};

// The pills: chip (the colour at 12 %, border 32 %, 11.5 pt), count pill (16 %, 45 %, 11 pt),
// meta chip (white 5.5 %, 8 %, 11 pt) and detail pill (white 6 %, 10 %, 12 pt weight 800).
class MobilePill : public QLabel {
    Q_OBJECT

public:
    enum class Kind { MiniChip, MiniCountPill, MiniMetaChip, DetailPill };
    MobilePill(Kind kind, QString text, QColor colour = Qt::white, QWidget* parent = nullptr);

    QColor fillColour() const { return m_fill; }
    QColor borderColour() const { return m_border; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    QColor m_border;
};
MobilePill* createMobileMiniChip(const QString& text, const QColor& colour, QWidget* parent = nullptr);
MobilePill* createMobileMiniCountPill(const QString& text, const QColor& colour, QWidget* parent = nullptr);
MobilePill* createMobileMiniMetaChip(const QString& text, QWidget* parent = nullptr);
MobilePill* createMobileDetailPill(const QString& text, QWidget* parent = nullptr);

// A word-wrapped plain-text label: the style, then `px` pixels at weight 800 (bold) or 500.
QLabel* createMobileSizedLabel(const QString& text, const QString& style, int px, bool bold,
                               QWidget* parent = nullptr);
// A word-wrapped plain-text label in the style, with no background of its own.
QLabel* createMobileClearText(const QString& text, const QString& style, QWidget* parent,
                              const QString& name = {});
// The date in the C locale, which writes "Sep" as every other date does (en_GB writes "Sept").
QString mobileCDate(const QDate& date, const char* format);
// A frameless, see-through area scrolling only up and down, its content as wide as it is.
QScrollArea* createMobileClearScroll(QWidget* parent = nullptr);

// White captions: field label 13 pt, section label 14 pt, both weight 900, text as given.
QLabel* createMobileFieldLabel(const QString& text, QWidget* parent = nullptr);
QLabel* createMobileSectionLabel(const QString& text, QWidget* parent = nullptr);

// A full-width panel: the label (12 pt, 900) above the value (16 pt, 800).
class MobileDetailBlock : public MobilePanel {
    Q_OBJECT

public:
    MobileDetailBlock(const QString& label, const QString& value, QWidget* parent = nullptr);
};

// A dark red box with an error icon and the message (after a failed save).
class MobileInlineSaveMessage : public MobilePanel {
    Q_OBJECT

public:
    explicit MobileInlineSaveMessage(const QString& message, QWidget* parent = nullptr);
    QLabel* messageLabel() const { return m_message; }

private:
    QLabel* m_message;
};

// A full-width filled button: icon, 8 px gap, the label on one line, shrunk to fit. Disabled when
// there is no press action.
class MobilePrimaryButton : public QAbstractButton {
    Q_OBJECT

public:
    struct Options {
        bool compact = false;
        QColor colour = site_app_palette::accent();
        bool tinted = false;
    };
    MobilePrimaryButton(QString label, QString icon, std::function<void()> onPressed, Options options,
                        QWidget* parent = nullptr);

    QColor backgroundColour() const;
    QColor foregroundColour() const;
    int labelPointSize() const { return m_labelSize; }
    // A button whose meaning follows the sheet's state changes its icon with its label.
    void setGlyph(const QString& glyph);
    QString glyph() const { return m_glyph; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLayout();

    QString m_glyph;
    std::function<void()> m_onPressed;
    Options m_options;
    int m_minimumHeight = 64;
    int m_padding = 20;
    int m_labelSize = 22;
    int m_labelWeight = 900;
};

// A tappable panel with an add-photo icon, the summary of what is added and a chevron.
class MobileOptionalDetailsToggle : public QAbstractButton {
    Q_OBJECT

public:
    MobileOptionalDetailsToggle(bool expanded, int photoCount, bool hasEvidence, bool hasImpact,
                                std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_expanded;
};

// A white text field, radius 16, an accent ring when focused; #111827 17 pt weight 700 text.
// One line (QLineEdit) when maximum lines is 1, else a multi-line editor as tall as its minimum
// lines. The keyboard follows the given kind, else plain text for one line and multi-line text
// otherwise. A voice input button, one or many lines, inserts dictation at its cursor.
class MobileTextField : public QFrame {
    Q_OBJECT

public:
    enum class Keyboard { Text, Multiline, Number, Email, Phone };
    struct Options {
        int minLines = 1;
        int maxLines = 1;
        std::optional<Keyboard> keyboard;
        bool voiceInput = false;
        // Style sheet text for the placeholder, e.g. "color: #98A2B3;".
        QString hintStyle;
    };
    MobileTextField(QString hint, Options options, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    Keyboard keyboard() const { return m_keyboard; }
    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* textEdit() const { return m_multi; }

signals:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Keyboard m_keyboard;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    bool m_focused = false;
};

// A white box with a calendar icon, the label above the date ("Select date" without one). A tap
// opens the date picker; a confirmed date goes to the change action, a dismissal does nothing.
class MobileDateSelect : public QAbstractButton {
    Q_OBJECT

public:
    MobileDateSelect(QString label, std::optional<QDate> date, std::function<void(QDate)> onChanged,
                     QWidget* parent = nullptr);
    std::optional<QDate> date() const { return m_date; }
    void setDate(std::optional<QDate> date);
    QString valueText() const { return mobileDateSelectText(m_date); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void pick();

    std::optional<QDate> m_date;
    std::function<void(QDate)> m_onChanged;
};

// The white drop-down's look (radius 16, no outline, #667085 900 hint), shared by every item type.
void styleMobileDropdown(QComboBox* box, const QString& hint);

// A drop-down of items: one entry each, labelled by `label` (else the item's text); the change
// action is called only when the user chooses an entry.
template<typename T>
class MobileDropdown : public QComboBox {
public:
    MobileDropdown(std::optional<T> value, QList<T> items, std::function<void(T)> onChanged,
                   std::function<QString(const T&)> label = {}, QString hint = {}, QWidget* parent = nullptr)
        : QComboBox(parent), m_items(std::move(items)), m_onChanged(std::move(onChanged)) {
        styleMobileDropdown(this, hint);
        for (const T& item : m_items) {
            addItem(label ? label(item) : QVariant::fromValue(item).toString());
        }
        setCurrentIndex(-1);
        if (value) {
            setCurrentIndex(int(m_items.indexOf(*value)));
        }
        connect(this, &QComboBox::activated, this, [this](int index) {
            if (index >= 0 && index < m_items.size() && m_onChanged) {
                m_onChanged(m_items[index]);
            }
        });
    }

private:
    QList<T> m_items;
    std::function<void(T)> m_onChanged;
};

// A round header button (#232245, accent 55 % border) with a white icon: 44 and 24 on a compact
// phone, else 54 and 29.
class MobileHeaderIconButton : public QAbstractButton {
    Q_OBJECT

public:
    MobileHeaderIconButton(QString icon, std::function<void()> onTap, QWidget* parent = nullptr);
    int diameter() const { return m_diameter; }
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLayout();

    QString m_glyph;
    int m_diameter = 54;
    int m_iconSize = 29;
};

// The child, top-centred, at most `maximumWidth` wide (on a wide workspace at least 1100);
// none: unbounded.
class MobilePageFrame : public QWidget {
    Q_OBJECT

public:
    MobilePageFrame(QWidget* child, std::optional<int> maximumWidth, QWidget* parent = nullptr);
    QWidget* child() const { return m_child; }
    // The width the child may take at most here.
    std::optional<int> effectiveMaximumWidth() const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QWidget* m_child;
    std::optional<int> m_maximumWidth;
};

} // namespace corvane::mobile
