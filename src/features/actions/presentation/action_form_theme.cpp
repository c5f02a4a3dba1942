/*
 * Builds the theme for the site record forms by layering form colours over the light or dark
 * Corvane theme. One colour set, picked by brightness, feeds both the palette and a style sheet
 * generated from a template, so the two agree. The sheet is added to the end of the base theme's
 * own, and the caller gets the finished theme as a value without any widget being touched.
 */
#include "features/actions/presentation/action_form_theme.h"

#include "core/theme/portal_theme.h"

namespace corvane::actions {

namespace {

// The separator must stay a comma and one space, because eachInput splits on exactly that text.
const char* const kInputs = "QLineEdit, QTextEdit, QPlainTextEdit, QComboBox, QSpinBox, QDoubleSpinBox, QDateEdit";

// A state such as ":focus" binds only to the selector it directly follows, so it is added to each
// type in turn: "QLineEdit:focus, QTextEdit:focus, ...". Appending it once to the joined list
// would restyle the other inputs even without focus.
QString eachInput(const char* state) {
    QStringList selectors;
    for (const QString& input : QString::fromLatin1(kInputs).split(QStringLiteral(", "))) {
        selectors << input + QString::fromLatin1(state);
    }
    return selectors.join(QStringLiteral(", "));
}

QString formStyleSheet(const ActionFormColours& colours) {
    // After the portal's sheet, so these rules win where both speak.
    return QStringLiteral(R"(
QLabel, QCheckBox, QRadioButton, QGroupBox, QDialog QLabel, QDialog QCheckBox, QDialog QRadioButton { color: %TEXT%; }
%INPUTS% { background-color: %FILL%; color: %TEXT%; border: 1px solid %BORDER%; border-radius: 8px;
  selection-background-color: %ACCENT%; selection-color: #FFFFFF; }
%FOCUSED% { border: 1.6px solid %ACCENT%; }
QLabel[corvaneRole="fieldLabel"], QDialog QLabel[corvaneRole="fieldLabel"] { color: %LABEL%; font-weight: 800; }
QLabel[corvaneRole="fieldHint"], QDialog QLabel[corvaneRole="fieldHint"] { color: %LABEL%; font-weight: 700; }
)")
        .replace(QStringLiteral("%INPUTS%"), QString::fromLatin1(kInputs))
        .replace(QStringLiteral("%FOCUSED%"), eachInput(":focus"))
        .replace(QStringLiteral("%TEXT%"), colours.text.name())
        .replace(QStringLiteral("%FILL%"), colours.inputFill.name())
        .replace(QStringLiteral("%BORDER%"), colours.inputBorder.name())
        .replace(QStringLiteral("%ACCENT%"), colours.accent.name())
        .replace(QStringLiteral("%LABEL%"), colours.label.name());
}

} // namespace

ActionFormColours actionFormColours(ThemeBrightness brightness) {
    if (brightness == ThemeBrightness::Dark) {
        return {QColor(0x8B, 0x83, 0xFF), Qt::white, QColor(0xC4, 0xCA, 0xDB), QColor(0x33, 0x40, 0x5F),
                QColor(0x0B, 0x12, 0x2B)};
    }
    return {QColor(0x6C, 0x63, 0xFF), QColor(0x10, 0x18, 0x28), Qt::black, QColor(0xD6, 0xDC, 0xE8), Qt::white};
}

CorvaneThemeData actionFormTheme(const QWidget* context, bool forceLight) {
    const bool dark = !forceLight && PortalTheme::isDark(context);
    CorvaneThemeData theme = dark ? CorvaneTheme::dark() : CorvaneTheme::light();
    const ActionFormColours colours = actionFormColours(theme.brightness);
    theme.primary = colours.accent;
    // The Disabled group is left out and keeps the base theme's palette colours.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        theme.palette.setColor(group, QPalette::WindowText, colours.text);
        theme.palette.setColor(group, QPalette::Text, colours.text);
        theme.palette.setColor(group, QPalette::Base, colours.inputFill);
        theme.palette.setColor(group, QPalette::PlaceholderText, colours.label);
        theme.palette.setColor(group, QPalette::Highlight, colours.accent);
    }
    theme.styleSheet += formStyleSheet(colours);
    return theme;
}

} // namespace corvane::actions
