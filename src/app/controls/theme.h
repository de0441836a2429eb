#pragma once

#include "platform/accent_color.h"
#include "platform/system_appearance.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lumora {

// One entry of the typography: font (family with its fall-backs, pixel size, weight), line height in
// logical pixels and the text colour of the current brightness.
class TextStyle {
    Q_GADGET
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(int lineHeight MEMBER lineHeight CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    QML_VALUE_TYPE(textStyle)
public:
    QFont font;
    int lineHeight = 0;
    QColor color;
    bool operator==(const TextStyle&) const = default;
};

// Colours and text styles of the light and dark themes, the theme mode (system at every start, never
// stored) and the accent swatch. Everything is plain properties so that QML rebinds when the mode, the
// system's light/dark setting or the accent changes.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)

    Q_PROPERTY(QColor accentDarkest READ accentDarkest NOTIFY changed)
    Q_PROPERTY(QColor accentDarker READ accentDarker NOTIFY changed)
    Q_PROPERTY(QColor accentDark READ accentDark NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor accentLight READ accentLight NOTIFY changed)
    Q_PROPERTY(QColor accentLighter READ accentLighter NOTIFY changed)
    Q_PROPERTY(QColor accentLightest READ accentLightest NOTIFY changed)
    Q_PROPERTY(QColor accentFill READ accentFill NOTIFY changed)
    Q_PROPERTY(QColor accentFillHover READ accentFillHover NOTIFY changed)
    Q_PROPERTY(QColor accentFillPressed READ accentFillPressed NOTIFY changed)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY changed)
    Q_PROPERTY(QColor accentFillDisabled READ accentFillDisabled NOTIFY changed)
    Q_PROPERTY(QColor accentText READ accentText NOTIFY changed)

    Q_PROPERTY(QColor scaffoldBackground READ scaffoldBackground NOTIFY changed)
    Q_PROPERTY(QColor micaBackground READ micaBackground NOTIFY changed)
    Q_PROPERTY(QColor acrylicBackground READ acrylicBackground NOTIFY changed)
    Q_PROPERTY(QColor cardColor READ cardColor NOTIFY changed)
    Q_PROPERTY(QColor menuColor READ menuColor NOTIFY changed)
    Q_PROPERTY(QColor inactiveColor READ inactiveColor NOTIFY changed)
    Q_PROPERTY(QColor inactiveBackgroundColor READ inactiveBackgroundColor NOTIFY changed)
    Q_PROPERTY(QColor navigationPaneBackground READ navigationPaneBackground NOTIFY changed)
    Q_PROPERTY(QColor navigationPaneHighlight READ navigationPaneHighlight NOTIFY changed)

    Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
    Q_PROPERTY(QColor secondaryText READ secondaryTextColor NOTIFY changed)
    Q_PROPERTY(QColor tertiaryText READ tertiaryTextColor NOTIFY changed)
    Q_PROPERTY(QColor layerAlt READ layerAltColor NOTIFY changed)
    Q_PROPERTY(QColor stroke READ strokeColor NOTIFY changed)
    Q_PROPERTY(QColor disabledText READ disabledText NOTIFY changed)

    // Control surfaces and feedback colours of the Fluent controls.
    Q_PROPERTY(QColor controlFill READ controlFill NOTIFY changed)
    Q_PROPERTY(QColor controlFillHover READ controlFillHover NOTIFY changed)
    Q_PROPERTY(QColor controlFillPressed READ controlFillPressed NOTIFY changed)
    Q_PROPERTY(QColor controlFillDisabled READ controlFillDisabled NOTIFY changed)
    Q_PROPERTY(QColor inputFillFocused READ inputFillFocused NOTIFY changed)
    Q_PROPERTY(QColor controlSolidFill READ controlSolidFill NOTIFY changed)
    Q_PROPERTY(QColor controlStroke READ controlStroke NOTIFY changed)
    Q_PROPERTY(QColor controlStrokeEdge READ controlStrokeEdge NOTIFY changed)
    Q_PROPERTY(QColor controlStrokeStrong READ controlStrokeStrong NOTIFY changed)
    Q_PROPERTY(QColor subtleFillHover READ subtleFillHover NOTIFY changed)
    Q_PROPERTY(QColor subtleFillPressed READ subtleFillPressed NOTIFY changed)
    Q_PROPERTY(QColor focusStroke READ focusStroke NOTIFY changed)
    Q_PROPERTY(QColor surfaceStroke READ surfaceStroke NOTIFY changed)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)
    Q_PROPERTY(QColor avatarFill READ avatarFill NOTIFY changed)
    Q_PROPERTY(QColor smoke READ smoke NOTIFY changed)
    Q_PROPERTY(QColor critical READ critical NOTIFY changed)
    Q_PROPERTY(QColor criticalBackground READ criticalBackground NOTIFY changed)
    Q_PROPERTY(QColor caution READ caution NOTIFY changed)
    Q_PROPERTY(QColor cautionBackground READ cautionBackground NOTIFY changed)
    Q_PROPERTY(QColor success READ success NOTIFY changed)
    Q_PROPERTY(QColor successBackground READ successBackground NOTIFY changed)
    Q_PROPERTY(QColor attentionBackground READ attentionBackground NOTIFY changed)
    Q_PROPERTY(QColor captionCloseHover READ captionCloseHover CONSTANT)

    Q_PROPERTY(lumora::TextStyle display READ display NOTIFY changed)
    Q_PROPERTY(lumora::TextStyle largeTitle READ largeTitle NOTIFY changed)
    Q_PROPERTY(lumora::TextStyle title READ title NOTIFY changed)
    Q_PROPERTY(lumora::TextStyle subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(lumora::TextStyle bodyLarge READ bodyLarge NOTIFY changed)
    Q_PROPERTY(lumora::TextStyle bodyStrong READ bodyStrong NOTIFY changed)
    Q_PROPERTY(lumora::TextStyle body READ body NOTIFY changed)
    Q_PROPERTY(lumora::TextStyle caption READ caption NOTIFY changed)

    // Metrics shared by every control.
    Q_PROPERTY(int controlRadius READ controlRadius CONSTANT)
    Q_PROPERTY(int overlayRadius READ overlayRadius CONSTANT)
    Q_PROPERTY(int controlHeight READ controlHeight CONSTANT)

public:
    enum Mode { System, Light, Dark };
    Q_ENUM(Mode)

    enum class Style { Display, LargeTitle, Title, Subtitle, BodyLarge, BodyStrong, Body, Caption };

    Theme(AccentColor& accent, SystemAppearance& appearance, QObject* parent = nullptr);

    // One theme per QML engine, fed by the process's accent and light/dark setting.
    static Theme* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    bool dark() const;

    // The text colour of a brightness and the four colour functions every screen uses.
    static QColor textColor(bool dark);
    static QColor secondaryText(bool dark);
    static QColor tertiaryText(bool dark);
    static QColor avatarFill(bool dark) { return QColor::fromRgba(dark ? 0xFF4C4C4C : 0xFFD9D9D9); }
    static QColor layerAlt(bool dark);
    static QColor stroke(bool dark);
    static TextStyle textStyle(Style style, bool dark);
    // Builds a style; textStyle hands out the ones built at first use.
    static TextStyle makeTextStyle(Style style, bool dark);

    // What text and marks must reach against what they stand on (WCAG's contrast minimums).
    static constexpr double kTextContrast = 4.5;
    static constexpr double kMarkContrast = 3.0;

    // The contrast ratio of two colours by their relative luminance, from 1 (equal) to 21 (black on
    // white). Translucent colours are taken as drawn over `over`.
    Q_INVOKABLE static double contrastRatio(const QColor& first, const QColor& second,
                                            const QColor& over = QColor(0xFFFFFFFF));
    static double relativeLuminance(const QColor& color);
    // `color` as drawn over `over` (itself taken as drawn over white when translucent): opaque.
    Q_INVOKABLE static QColor composedOver(const QColor& color, const QColor& over);

    QColor accentDarkest() const { return accent_->shade(AccentShade::Darkest); }
    QColor accentDarker() const { return accent_->shade(AccentShade::Darker); }
    QColor accentDark() const { return accent_->shade(AccentShade::Dark); }
    QColor accent() const { return accent_->shade(AccentShade::Normal); }
    QColor accentLight() const { return accent_->shade(AccentShade::Light); }
    QColor accentLighter() const { return accent_->shade(AccentShade::Lighter); }
    QColor accentLightest() const { return accent_->shade(AccentShade::Lightest); }
    // Filled controls and marks (the navigation pill, the slider, the focused text box's underline, the
    // chosen entry of a list): Dark1 in light, Light2 in dark, as Windows draws them; where that shade
    // does not stand out at 3:1 from every surface of the theme, the next one out along the swatch.
    QColor accentFill() const {
        return readableShade(dark() ? AccentShade::Lighter : AccentShade::Dark, kMarkContrast);
    }
    QColor accentFillHover() const;
    QColor accentFillPressed() const;
    // Text on the accent fill: white in light and black in dark, as Windows has it; the other one where
    // that is what reads at 4.5:1 on the fill, at rest and under the pointer.
    QColor onAccent() const;
    // Accent text and links: Dark2 in light, Light3 in dark, or the next shade out that reads at 4.5:1
    // on every surface of the theme.
    QColor accentText() const {
        return readableShade(dark() ? AccentShade::Lightest : AccentShade::Darker, kTextContrast);
    }
    // A disabled filled control drops the accent: a grey fill under the disabled text colour, which
    // reads at 4.5:1 on it whatever the accent.
    QColor accentFillDisabled() const { return pick(0xFFE5E5E5, 0xFF363636); }

    QColor scaffoldBackground() const { return pick(0xFFF3F3F3, 0xFF202020); }
    QColor micaBackground() const { return pick(0xFFF3F3F3, 0xFF202020); }
    QColor acrylicBackground() const { return pick(0xFFF9F9F9, 0xFF2C2C2C); }
    QColor cardColor() const { return pick(0xFFFFFFFF, 0xFF2C2C2C); }
    QColor menuColor() const { return pick(0xFFF9F9F9, 0xFF2C2C2C); }
    QColor inactiveColor() const { return pick(0xFF5C5C5C, 0xFFC5C5C5); }
    QColor inactiveBackgroundColor() const { return pick(0xFFF5F5F5, 0xFF292929); }
    QColor navigationPaneBackground() const { return pick(0xFFF3F3F3, 0xFF202020); }
    QColor navigationPaneHighlight() const { return accentFill(); }

    QColor textColor() const { return textColor(dark()); }
    QColor secondaryTextColor() const { return secondaryText(dark()); }
    QColor tertiaryTextColor() const { return tertiaryText(dark()); }
    QColor layerAltColor() const { return layerAlt(dark()); }
    QColor strokeColor() const { return stroke(dark()); }
    // Disabled text and glyphs: dimmer than secondary text, yet 4.5:1 on every surface a disabled
    // control stands on (card, layers, disabled fills).
    QColor disabledText() const { return pick(0xFF666666, 0xFFA3A3A3); }

    // Standard controls are translucent layers, so they stand out from whatever they are put on by the
    // same step: a shade darker in light (a white layer would vanish on a white card), the white at 6% of
    // Windows' dark theme. Hover strengthens the layer, a press and a disabled control weaken it.
    QColor controlFill() const { return pick(0x0D000000, 0x0FFFFFFF); }
    QColor controlFillHover() const { return pick(0x14000000, 0x15FFFFFF); }
    QColor controlFillPressed() const { return pick(0x08000000, 0x08FFFFFF); }
    QColor controlFillDisabled() const { return pick(0x08000000, 0x0BFFFFFF); }
    // An opaque control surface, for a part that must hide what lies beneath it (the slider's knob over
    // its track).
    QColor controlSolidFill() const { return pick(0xFFFFFFFF, 0xFF454545); }
    QColor inputFillFocused() const { return pick(0xFFFFFFFF, 0xFF1F1F1F); }
    // The elevation border: a faint stroke all round, and over it one edge drawn stronger, the bottom
    // in light (the shadow side) and the top in dark (the lit side). Together they make Windows'
    // #29000000 and #18FFFFFF.
    QColor controlStroke() const { return pick(0x0F000000, 0x12FFFFFF); }
    QColor controlStrokeEdge() const { return pick(0x1C000000, 0x06FFFFFF); }
    QColor controlStrokeStrong() const { return pick(0xFF8A8A8A, 0xFF9A9A9A); }
    // The layer of a subtle control or entry under the pointer, pressed, selected or highlighted from
    // the keyboard. Translucent, so that it stands out by the same step from every surface it is drawn
    // on: the page and the pane, a card, a menu or a drop-down list.
    QColor subtleFillHover() const { return pick(0x12000000, 0x12FFFFFF); }
    QColor subtleFillPressed() const { return pick(0x0D000000, 0x0CFFFFFF); }
    QColor focusStroke() const { return pick(0xFF1A1A1A, 0xFFFFFFFF); }
    QColor smoke() const { return QColor::fromRgba(0x4D000000); }
    // The outline of an overlay (a dialog): Windows' surface stroke, 40% of a mid grey, so the edge
    // shows on the smoke whatever the dialog's own colours.
    QColor surfaceStroke() const { return QColor::fromRgba(0x66757575); }
    // An overlay's shadow: as dark as this next to its edge, fading outward in steps.
    QColor shadow() const { return pick(0x24000000, 0x5C000000); }
    // The circle behind a person's initials: set off from page, card and dialog alike.
    QColor avatarFill() const { return avatarFill(dark()); }
    QColor critical() const { return pick(0xFFC42B1C, 0xFFFF99A4); }
    QColor criticalBackground() const { return pick(0xFFFDE7E9, 0xFF442726); }
    QColor caution() const { return pick(0xFF9D5D00, 0xFFFCE100); }
    QColor cautionBackground() const { return pick(0xFFFFF4CE, 0xFF433519); }
    QColor success() const { return pick(0xFF0F7B0F, 0xFF6CCB5F); }
    QColor successBackground() const { return pick(0xFFDFF6DD, 0xFF393D1B); }
    QColor attentionBackground() const { return pick(0xFFF6F6F6, 0xFF2E2E2E); }
    QColor captionCloseHover() const { return QColor(0xFFC42B1C); }

    TextStyle display() const { return textStyle(Style::Display, dark()); }
    TextStyle largeTitle() const { return textStyle(Style::LargeTitle, dark()); }
    TextStyle title() const { return textStyle(Style::Title, dark()); }
    TextStyle subtitle() const { return textStyle(Style::Subtitle, dark()); }
    TextStyle bodyLarge() const { return textStyle(Style::BodyLarge, dark()); }
    TextStyle bodyStrong() const { return textStyle(Style::BodyStrong, dark()); }
    TextStyle body() const { return textStyle(Style::Body, dark()); }
    TextStyle caption() const { return textStyle(Style::Caption, dark()); }

    int controlRadius() const { return 4; }
    int overlayRadius() const { return 8; }
    int controlHeight() const { return 32; }

signals:
    void modeChanged();
    // Any colour or style may have changed: the mode, the system setting or the accent moved.
    void changed();

private:
    QColor pick(QRgb light, QRgb darkColor) const { return QColor::fromRgba(dark() ? darkColor : light); }
    // The opaque surfaces accent text and marks are drawn on in the current theme.
    QList<QColor> accentGrounds() const;
    QColor readableShade(AccentShade start, double minimum) const;

    QPointer<AccentColor> accent_;
    QPointer<SystemAppearance> appearance_;
    Mode mode_ = System;
};

} // namespace lumora
