#pragma once

// The pieces the signed-out pages build their forms from, with the card's light look.

#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace corvane::auth {

// Replaces the current location (the router's, in the application).
using AuthNavigate = std::function<void(const QString& location)>;

// Starts drawing the icons of these glyphs on a worker thread, for a form about to be built; the
// fields take them from there.
void prepareFieldGlyphs(const QStringList& glyphs);

// A filled field with `hint` as its placeholder and, when `glyph` is not empty, a leading icon.
QLineEdit* authField(const QString& hint, const QString& objectName, const QString& glyph, QWidget* parent, bool obscure = false);
// A trailing button of `field` drawn as `glyph`.
QAction* fieldAction(QLineEdit* field, const QString& glyph, const QString& objectName, const QString& toolTip);
QPushButton* primaryButton(const QString& text, const QString& objectName, QWidget* parent);
QPushButton* textButton(const QString& text, const QString& objectName, QWidget* parent);
QPushButton* outlinedButton(const QString& text, const QString& objectName, QWidget* parent);
// A centred row of `text` (may be empty) followed by `button`.
QWidget* footerRow(const QString& text, QPushButton* button, QWidget* parent);

// Holds at most one inline message; set() replaces it, clear() removes it.
class MessageSlot {
public:
    explicit MessageSlot(QVBoxLayout* layout) : m_layout(layout) {}
    void set(const QString& text, bool isError);
    void clear();

private:
    QVBoxLayout* m_layout;
};

} // namespace corvane::auth
