#pragma once

#include <QColor>
#include <array>
#include <optional>

namespace lumora {

// The seven shades of an accent swatch, darkest first. Index 3 is the accent itself.
enum class AccentShade { Darkest, Darker, Dark, Normal, Light, Lighter, Lightest };

using AccentShades = std::array<QColor, 7>;
using PartialAccentShades = std::array<std::optional<QColor>, 7>;

inline constexpr QRgb kAccentFallback = 0xFF005FB8;

inline const QColor& shadeOf(const AccentShades& shades, AccentShade shade) {
    return shades[static_cast<std::size_t>(shade)];
}

// `color` with its HSL lightness moved by `delta`, kept within 0..1; hue and saturation stay.
QColor withLightnessShift(const QColor& color, double delta);

// Fills the shades the platform did not give: lighter ones raise the accent's HSL lightness by 0.1, 0.2
// and 0.3, darker ones lower it by as much. Without an accent the fallback colour stands as the first
// dark shade (where the light theme fills with it) and the swatch is derived around it.
AccentShades completeAccentShades(const PartialAccentShades& given);

// The fallback colour's swatch, its shades derived by the same lightness steps: what a desktop that
// states no accent shows. The dark theme draws with the light shades, which a flat swatch would not have.
AccentShades fallbackAccentShades();

} // namespace lumora
