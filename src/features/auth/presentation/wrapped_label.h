#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QSize>
#include <QString>

#include <array>
#include <utility>

namespace corvane::auth {

// A word-wrapped label that remembers the heights it worked out per width. Layouts ask a wrapped
// label for its height at the same width several times while a page is first laid out (once as
// an item, once for its minimum), and QLabel lays the text out afresh each time; the answers are
// QLabel's own, kept until anything they depend on changes.
class WrappedLabel : public QLabel {
    Q_OBJECT

public:
    explicit WrappedLabel(const QString& text, QWidget* parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // What QLabel's height for a width is worked out from.
    struct Inputs {
        QString text;
        QFont font;
        QMargins contents;
        QSize minimum;
        int maximumWidth = 0;
        int margin = 0;
        int indent = 0;
        int frameWidth = 0;
        int alignment = 0;
        int format = 0;
        int direction = 0;
        bool wrap = false;
        bool operator==(const Inputs& other) const;
    };
    Inputs inputs() const;
    void forget() const;

    static constexpr int kNoWidth = -1;
    mutable Inputs m_inputs;
    mutable std::array<std::pair<int, int>, 8> m_heights;  // width and height, oldest replaced first
    mutable std::size_t m_next = 0;
};

} // namespace corvane::auth
