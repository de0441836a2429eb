#include "platform/accent_shades.h"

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

namespace {

// #005FB8 is the light theme's fill of Windows' default blue, that is its first dark shade: without an
// accent it stands there, the accent one lightness step above it, so the light theme looks as it always
// did and the dark theme gets light shades that read on its surfaces.
PartialAccentShades withFallback(PartialAccentShades given) {
    if (!given[3]) {
        const QColor fallback = QColor::fromRgba(kAccentFallback);
        given[3] = withLightnessShift(fallback, 0.1);
        if (!given[2])
            given[2] = fallback;
    }
    return given;
}

} // namespace

AccentShades completeAccentShades(const PartialAccentShades& partial) {
    const PartialAccentShades given = withFallback(partial);
    const QColor accent = *given[3];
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
