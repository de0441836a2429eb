// Every text, link, mark and control layer the controls and pages draw, against each surface it stands
// on, in both themes, with the fallback accent and three system accents: text at 4.5:1, marks and
// focus indicators at 3:1 (WCAG 2.1, 1.4.3 and 1.4.11), the layers of controls and entries (hovered,
// pressed, selected, highlighted from the keyboard) at 1.1:1 against the surface under them. Translucent
// colours are composited over what lies beneath them, as the screen shows them.
#include "controls/theme.h"
#include "platform/accent_color.h"
#include "platform/accent_shades.h"
#include "platform/system_appearance.h"

#include <QtTest>

using namespace lumora;

namespace {

// What a control layer must stand out from its surface by: the step between the light page and a
// card (#F3F3F3 and white, 1.11:1), the smallest step that tells two surfaces apart in either theme.
constexpr double kLayerStep = 1.1;

struct Use {
    const char* what;
    const char* colour;         // a Theme property
    QList<const char*> grounds; // Theme properties; "a/b" is a drawn over b
    double minimum;
};

// The surfaces: page (and pane, dialog footer), card (and dialog), alternate layer; a control's layer on
// the page and on a card; a subtle control under the pointer.
const QList<Use> kUses{
    {"text",
     "textColor",
     {"scaffoldBackground", "cardColor", "layerAlt", "controlFill/cardColor",
      "controlFill/scaffoldBackground", "controlFillHover/cardColor", "inputFillFocused",
      "subtleFillHover/navigationPaneBackground", "subtleFillPressed/navigationPaneBackground", "menuColor",
      "subtleFillHover/menuColor", "subtleFillPressed/menuColor", "subtleFillHover/cardColor"},
     4.5},
    {"secondary text",
     "secondaryText",
     {"scaffoldBackground", "cardColor", "layerAlt", "controlFill/cardColor",
      "controlFill/scaffoldBackground", "inputFillFocused"},
     4.5},
    // "Diperbarui HH:MM" on the page, the chart's axis labels and notes on cards.
    {"tertiary text", "tertiaryText", {"scaffoldBackground", "cardColor"}, 4.5},
    {"link",
     "accentText",
     {"scaffoldBackground", "cardColor", "layerAlt", "subtleFillHover/scaffoldBackground",
      "subtleFillPressed/scaffoldBackground", "subtleFillHover/cardColor", "subtleFillPressed/cardColor"},
     4.5},
    {"text on the accent",
     "onAccent",
     {"accentFill", "accentFillHover/cardColor", "accentFillHover/scaffoldBackground"},
     4.5},
    {"initials", "textColor", {"avatarFill"}, 4.5},
    {"information bar text",
     "textColor",
     {"attentionBackground", "criticalBackground", "cautionBackground", "successBackground"},
     4.5},
    // Marks: the navigation pill (on the pane and its selected entry), the slider's track and knob, the
    // focused text box's underline, the chosen entry of a drop-down list, progress rings.
    {"accent mark",
     "accentFill",
     {"scaffoldBackground", "cardColor", "layerAlt", "subtleFillHover/navigationPaneBackground",
      "inputFillFocused", "menuColor", "subtleFillHover/menuColor", "controlSolidFill"},
     3.0},
    {"focus ring", "focusStroke", {"scaffoldBackground", "cardColor", "layerAlt", "menuColor"}, 3.0},
    {"status icon", "critical", {"criticalBackground"}, 3.0},
    {"status icon", "caution", {"cautionBackground"}, 3.0},
    {"status icon", "success", {"successBackground"}, 3.0},
    // A standard control's layer, and the initials' circle, against what they are put on.
    {"control layer", "controlFill", {"scaffoldBackground", "cardColor", "layerAlt"}, kLayerStep},
    {"avatar circle", "avatarFill", {"scaffoldBackground", "cardColor"}, kLayerStep},
    // The interactive layers of entries and subtle controls (menus, drop-down lists, the navigation
    // pane, list rows, icon buttons): hovered, highlighted from the keyboard and selected share one
    // layer, pressed has its own; each stands out from every surface it is drawn on by the same step,
    // so what Enter would pick is always seen.
    {"hovered, highlighted or selected layer",
     "subtleFillHover",
     {"scaffoldBackground", "navigationPaneBackground", "cardColor", "layerAlt", "menuColor"},
     kLayerStep},
    {"pressed layer",
     "subtleFillPressed",
     {"scaffoldBackground", "navigationPaneBackground", "cardColor", "layerAlt", "menuColor"},
     kLayerStep},
};

QColor colourOf(const Theme& theme, const QString& spelled) {
    const QStringList layers = spelled.split('/');
    QColor colour = theme.property(layers.last().toLatin1()).value<QColor>();
    for (qsizetype i = layers.size() - 2; i >= 0; --i)
        colour = Theme::composedOver(theme.property(layers[i].toLatin1()).value<QColor>(), colour);
    return colour;
}

} // namespace

class TestThemeContrast : public QObject {
    Q_OBJECT
private slots:
    void contrast_data();
    void contrast();
};

void TestThemeContrast::contrast_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("accent");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("ground");
    QTest::addColumn<double>("minimum");
    for (const bool dark : {false, true}) {
        for (const QColor& accent : {QColor(), QColor(0xFF0078D4), QColor(0xFFE81123), QColor(0xFFFFB900)}) {
            for (const Use& use : kUses) {
                for (const char* ground : use.grounds) {
                    QTest::addRow("%s, %s, %s on %s", dark ? "dark" : "light",
                                  accent.isValid() ? qPrintable(accent.name()) : "fallback", use.what, ground)
                        << dark << accent << QString::fromLatin1(use.colour) << QString::fromLatin1(ground)
                        << use.minimum;
                }
            }
        }
    }
}

void TestThemeContrast::contrast() {
    QFETCH(bool, dark);
    QFETCH(QColor, accent);
    QFETCH(QString, colour);
    QFETCH(QString, ground);
    QFETCH(double, minimum);
    AccentColor shades; // the fallback's swatch, as a desktop without an accent has it
    if (accent.isValid()) {
        PartialAccentShades given;
        given[static_cast<std::size_t>(AccentShade::Normal)] = accent;
        shades.apply(completeAccentShades(given));
    }
    SystemAppearance appearance;
    Theme theme(shades, appearance);
    theme.setMode(dark ? Theme::Dark : Theme::Light);
    const QColor below = colourOf(theme, ground);
    const QColor above = Theme::composedOver(colourOf(theme, colour), below);
    const double ratio = Theme::contrastRatio(above, below);
    QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1 %2 on %3 %4: %5:1")
                                              .arg(colour, above.name(), ground, below.name())
                                              .arg(ratio, 0, 'f', 2)));
}

QTEST_GUILESS_MAIN(TestThemeContrast)
#include "tst_theme_contrast.moc"
