#pragma once

// The console's small display blocks: each shows the values it is given and holds no state.
// Counts are plain integers (no thousands separators).

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace corvane::admin {

// Colours every block reads from the nearest applied theme when it is shown.
class AdminBlock : public QFrame {
    Q_OBJECT

public:
    using QFrame::QFrame;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Sets the labels' colours; called on each show.
    virtual void applyColours() {}
    // A framed soft box (border and fill from the theme) unless false.
    bool m_framed = false;
    QColor m_fill;
};

// `text` with a break opportunity between the characters of every run too long to fit a line, so a
// wrapped label never asks for more width than the console has (a note typed with no spaces).
QString breakableAnywhere(const QString& text);

// One line cut with an ellipsis to its width, the whole text on hover; it never widens its row.
class ElidedLine : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLine(QString text, QWidget* parent = nullptr, Qt::TextElideMode mode = Qt::ElideRight);
    QString fullText() const { return m_full; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_full;
    Qt::TextElideMode m_mode = Qt::ElideRight;
};

// A square tile holding `glyph` in `accent`.
QLabel* adminIconTile(const QString& glyph, const QColor& accent, int side, QWidget* parent);

// A PortalPanel: icon tile in the accent, the title in large heavy type over the subtitle, then the body.
class AdminPanel : public QFrame {
    Q_OBJECT

public:
    AdminPanel(const QString& glyph, const QString& title, const QString& subtitle, QWidget* body,
               const QColor& accent, QWidget* parent = nullptr);
    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    QColor accent() const { return m_accent; }

private:
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QColor m_accent;
};

class MetricCard : public AdminBlock {
    Q_OBJECT

public:
    MetricCard(const QString& glyph, const QString& title, int value, const QString& caption,
               const QColor& accent, QWidget* parent = nullptr);
    QLabel* valueLabel() const { return m_value; }
    QLabel* captionLabel() const { return m_caption; }
    QColor accent() const { return m_accent; }

protected:
    void applyColours() override;

private:
    QLabel* m_title = nullptr;
    QLabel* m_value = nullptr;
    QLabel* m_caption = nullptr;
    QColor m_accent;
};

class SplitStat : public AdminBlock {
    Q_OBJECT

public:
    SplitStat(const QString& label, const QString& value, std::optional<QColor> valueColour = std::nullopt,
              QWidget* parent = nullptr);
    SplitStat(const QString& label, int value, std::optional<QColor> valueColour = std::nullopt,
              QWidget* parent = nullptr);
    QString label() const;
    QLabel* valueLabel() const { return m_value; }
    // The value's colour once shown: the given one, else the theme's title colour.
    QColor valueColour() const;

protected:
    void applyColours() override;

private:
    QLabel* m_label = nullptr;
    QLabel* m_value = nullptr;
    std::optional<QColor> m_valueColour;
};

// A framed line: the title (one line) over the subtitle (at most two lines) in three parts of the
// width, the trailing part top right in the other four.
class ListLine : public AdminBlock {
    Q_OBJECT

public:
    ListLine(const QString& title, const QString& subtitle, QWidget* trailing, QWidget* parent = nullptr);
    QString title() const { return m_titleText; }
    QString subtitle() const { return m_subtitleText; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    QWidget* trailing() const { return m_trailing; }
    // Adds a wrapped line of typed text under the subtitle (a note), named `objectName`.
    QLabel* addDetail(const QString& text, const QString& objectName);

protected:
    void applyColours() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();
    QString m_titleText;
    QString m_subtitleText;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QWidget* m_trailing = nullptr;
    QList<QLabel*> m_details;
    QVBoxLayout* m_column = nullptr;
};

class RoleLine : public AdminBlock {
    Q_OBJECT

public:
    RoleLine(const QString& role, const QString& description, QWidget* parent = nullptr);
    QString text() const;

protected:
    void applyColours() override;

private:
    QLabel* m_text = nullptr;
    QString m_role;
    QString m_description;
};

class NoticeBox : public AdminBlock {
    Q_OBJECT

public:
    explicit NoticeBox(const QString& text, QWidget* parent = nullptr);
    QString text() const;

protected:
    void applyColours() override;

private:
    QLabel* m_text = nullptr;
};

// The console's message for every empty list: a NoticeBox.
class EmptyLine : public NoticeBox {
    Q_OBJECT

public:
    explicit EmptyLine(const QString& text, QWidget* parent = nullptr);
};

// A panel 260 high with the icon, title and message centred, at most 560 wide.
class AdminStatePanel : public QWidget {
    Q_OBJECT

public:
    AdminStatePanel(const QString& glyph, const QString& title, const QString& message,
                    QWidget* parent = nullptr);
    QString title() const;
    QString message() const;

private:
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
};

// The whole screen shown instead of the console: dark, with a centred panel at most 520 wide.
class PlatformAccessDenied : public QWidget {
    Q_OBJECT

public:
    // `logOut`, when given, is offered as "Log out": an account refused here is not left without
    // a way to end its session.
    explicit PlatformAccessDenied(const QString& message, QWidget* parent = nullptr, std::function<void()> logOut = {});
    QString message() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_message = nullptr;
};

// The console's fixed colours.
inline const QColor kAdminCyan{0x20, 0xC7, 0xF4};
inline const QColor kAdminViolet{0x6C, 0x63, 0xFF};
inline const QColor kAdminGreen{0x22, 0xC5, 0x5E};
inline const QColor kAdminYellow{0xFA, 0xCC, 0x15};
inline const QColor kAdminRed{0xEF, 0x44, 0x44};
inline const QColor kAdminDarkBackground{0x0A, 0x10, 0x2A};

} // namespace corvane::admin
