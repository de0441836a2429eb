#include "accent_shades.h"

#include <algorithm>

namespace lumora {

QColor withLightnessShift(const QColor& color, double delta) {
    const QColor hsl = color.toHsl();
    // Greys have no hue (-1); any hue gives the same grey.
    const float hue = std::max(0.0f, hsl.hslHueF());
    const float lightness = static_cast<float>(std::clamp(double(hsl.lightnessF()) + delta, 0.0, 1.0));
    QColor shifted = QColor::fromHslF(hue, hsl.hslSaturationF(), lightness, hsl.alphaF());
    return shifted.toRgb();
}

AccentShades completeAccentShades(const PartialAccentShades& given) {
    const QColor accent = given[3].value_or(QColor::fromRgba(kAccentFallback));
    // Offsets of each shade from the accent, in the swatch's order.
    static constexpr std::array<double, 7> offsets{-0.3, -0.2, -0.1, 0.0, 0.1, 0.2, 0.3};
    AccentShades shades;
    for (std::size_t i = 0; i < shades.size(); ++i) {
        if (i == 3)
            shades[i] = accent;
        else
            shades[i] = given[i].value_or(withLightnessShift(accent, offsets[i]));
    }
    return shades;
}

AccentShades fallbackAccentShades() {
    return completeAccentShades({});
}

} // namespace lumora
