#include "controls/theme.h"

#include <QQmlEngine>
#include <algorithm>
#include <array>
#include <cmath>

namespace lumora {

namespace {

struct StyleSpec {
    bool display; // headings use the display face, body text the system face
    int size;
    QFont::Weight weight;
    int lineHeight;
};

StyleSpec specOf(Theme::Style style) {
    switch (style) {
    case Theme::Style::Display:
        return {true, 68, QFont::Bold, 92};
    case Theme::Style::LargeTitle:
        return {true, 40, QFont::Bold, 52};
    case Theme::Style::Title:
        return {true, 28, QFont::Bold, 36};
    case Theme::Style::Subtitle:
        return {true, 20, QFont::Bold, 28};
    case Theme::Style::BodyLarge:
        return {false, 18, QFont::Normal, 24};
    case Theme::Style::BodyStrong:
        return {false, 14, QFont::DemiBold, 20};
    case Theme::Style::Body:
        return {false, 14, QFont::Normal, 20};
    case Theme::Style::Caption:
        break;
    }
    return {false, 12, QFont::Normal, 16};
}

double linearChannel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

Theme::Theme(AccentColor& accent, SystemAppearance& appearance, QObject* parent)
    : QObject(parent), accent_(&accent), appearance_(&appearance) {
    connect(&accent, &AccentColor::changed, this, &Theme::changed);
    connect(&appearance, &SystemAppearance::darkChanged, this, [this] {
        if (mode_ == System)
            emit changed();
    });
}

Theme* Theme::create(QQmlEngine* engine, QJSEngine*) {
    return new Theme(AccentColor::system(), SystemAppearance::system(), engine);
}

void Theme::setMode(Mode mode) {
    if (mode == mode_)
        return;
    const bool wasDark = dark();
    mode_ = mode;
    emit modeChanged();
    if (dark() != wasDark)
        emit changed();
}

bool Theme::dark() const {
    switch (mode_) {
    case Light:
        return false;
    case Dark:
        return true;
    case System:
        break;
    }
    return appearance_ && appearance_->dark();
}

QList<QColor> Theme::accentGrounds() const {
    // Page, pane and dialog footer; card and dialog; the alternate layer; a subtle control under the
    // pointer (a link, a selected navigation entry) on the page and in a menu; a focused text field; a
    // standard control's layer over a card.
    return {scaffoldBackground(),
            cardColor(),
            layerAltColor(),
            composedOver(subtleFillHover(), scaffoldBackground()),
            composedOver(subtleFillHover(), menuColor()),
            inputFillFocused(),
            composedOver(controlFill(), cardColor())};
}

QColor Theme::readableShade(AccentShade start, double minimum) const {
    const bool outwardIsLighter = dark();
    const QList<QColor> grounds = accentGrounds();
    const auto reads = [&](const QColor& colour) {
        return std::all_of(grounds.begin(), grounds.end(),
                           [&](const QColor& ground) { return contrastRatio(colour, ground) >= minimum; });
    };
    const int last = int(outwardIsLighter ? AccentShade::Lightest : AccentShade::Darkest);
    const int step = outwardIsLighter ? 1 : -1;
    int index = int(start);
    QColor colour = accent_ ? accent_->shade(start) : QColor::fromRgba(kAccentFallback);
    // Past the swatch's end the lightness keeps moving; white reads on every dark surface and black on
    // every light one, which the last of these steps reaches.
    for (int beyond = 0; !reads(colour) && beyond <= 20;) {
        if (accent_ && index != last) {
            index += step;
            colour = accent_->shade(AccentShade(index));
        } else {
            colour = withLightnessShift(colour, step * 0.05);
            ++beyond;
        }
    }
    return colour;
}

QColor Theme::onAccent() const {
    const QColor white(0xFFFFFFFF), black(0xFF000000);
    const QColor preferred = dark() ? black : white;
    const QColor fill = accentFill();
    const QColor hover = accentFillHover();
    const QList<QColor> grounds = accentGrounds();
    bool reads = contrastRatio(preferred, fill) >= kTextContrast;
    for (const QColor& ground : grounds)
        reads = reads && contrastRatio(preferred, hover, ground) >= kTextContrast;
    return reads ? preferred : (dark() ? white : black);
}

QColor Theme::accentFillHover() const {
    QColor c = accentFill();
    c.setAlphaF(0.9f);
    return c;
}

QColor Theme::accentFillPressed() const {
    QColor c = accentFill();
    c.setAlphaF(0.8f);
    return c;
}

QColor Theme::textColor(bool dark) {
    return dark ? QColor(0xFFFFFFFF) : QColor(0xFF1A1A1A);
}
QColor Theme::secondaryText(bool dark) {
    return dark ? QColor(0xFFC5C5C5) : QColor(0xFF5C5C5C);
}
QColor Theme::tertiaryText(bool dark) {
    // Dimmer than secondary text, yet 4.5:1 on the page, the card and the dialog of its theme.
    return dark ? QColor(0xFF9A9A9A) : QColor(0xFF6B6B6B);
}
QColor Theme::layerAlt(bool dark) {
    return dark ? QColor(0xFF383838) : QColor(0xFFF9F9F9);
}
QColor Theme::stroke(bool dark) {
    return dark ? QColor(0xFF3B3B3B) : QColor(0xFFE0E0E0);
}

QColor Theme::composedOver(const QColor& color, const QColor& over) {
    const double alpha = color.alphaF();
    if (alpha >= 1.0)
        return color;
    const QColor base = composedOver(over, QColor(0xFFFFFFFF));
    return QColor::fromRgbF(float(color.redF() * alpha + base.redF() * (1 - alpha)),
                            float(color.greenF() * alpha + base.greenF() * (1 - alpha)),
                            float(color.blueF() * alpha + base.blueF() * (1 - alpha)));
}

double Theme::relativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF()) +
           0.0722 * linearChannel(rgb.blueF());
}

double Theme::contrastRatio(const QColor& first, const QColor& second, const QColor& over) {
    const double a = relativeLuminance(composedOver(first, over));
    const double b = relativeLuminance(composedOver(second, over));
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

namespace {

constexpr int styleCount = int(Theme::Style::Caption) + 1;

} // namespace

TextStyle Theme::textStyle(Style style, bool dark) {
    // Made once, for both brightnesses: every text item reads its style as it is made, and a font
    // with its list of families is not cheap to build. Copies share the font.
    static const std::array<TextStyle, 2 * styleCount> styles = [] {
        std::array<TextStyle, 2 * styleCount> all;
        for (int index = 0; index < styleCount; ++index) {
            all[2 * index] = makeTextStyle(Style(index), false);
            all[2 * index + 1] = makeTextStyle(Style(index), true);
        }
        return all;
    }();
    return styles[2 * int(style) + (dark ? 1 : 0)];
}

TextStyle Theme::makeTextStyle(Style style, bool dark) {
    const StyleSpec metrics = specOf(style);
    // The system face first for body text; every style falls back to the Windows UI faces.
    QStringList families{metrics.display ? QStringLiteral("Space Grotesk") : QStringLiteral("Segoe UI"),
                         QStringLiteral("Segoe UI Variable Text"), QStringLiteral("Segoe UI"),
                         QStringLiteral("Segoe UI Semilight")};
    families.removeDuplicates();
    TextStyle result;
    result.font.setFamilies(families);
    result.font.setPixelSize(metrics.size);
    result.font.setWeight(metrics.weight);
    result.lineHeight = metrics.lineHeight;
    result.color = textColor(dark);
    return result;
}

} // namespace lumora
