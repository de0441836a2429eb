/*
 * Checks how the theme's colours and text styles follow from an accent swatch, the system's light
 * or dark setting and the chosen mode. The swatch functions are tested first on their own:
 * shifting lightness and filling in missing shades. Later tests pass an AccentColor and a
 * SystemAppearance to a Theme, change them with apply() or the mode with setMode(), then read
 * colours back or count signals. Swatch indexes run from the darkest shade (0) over the normal one
 * (3) to the lightest (6).
 */
#include "controls/theme.h"
#include "platform/accent_color.h"
#include "platform/accent_shades.h"
#include "platform/system_appearance.h"

#include <QSignalSpy>
#include <QtTest>

using namespace lumora;

namespace {

// One step of rounding either way is within what a screen shows.
bool nearColour(const QColor& a, const QColor& b) {
    // Red, green and blue are compared one by one; alpha plays no part.
    return qAbs(a.red() - b.red()) <= 1 && qAbs(a.green() - b.green()) <= 1 && qAbs(a.blue() - b.blue()) <= 1;
}

// The swatch of an accent given alone; an invalid colour gives none, and the fallback stands in.
AccentShades swatchOf(const QColor& accent) {
    PartialAccentShades given;
    // Leaving all entries unset is what makes completeAccentShades() use the fallback.
    if (accent.isValid())
        given[static_cast<std::size_t>(AccentShade::Normal)] = accent;
    return completeAccentShades(given);
}

} // namespace

class TestTheme : public QObject {
    Q_OBJECT
private slots:
    void lightnessShift_data();
    void lightnessShift();
    void missingShadesAreDerived();
    void derivedSwatches_data();
    void derivedSwatches();
    void accentColoursReadOnTheirTheme_data();
    void accentColoursReadOnTheirTheme();
    void flatSwatchGoesPastItsEnd();
    void textStyles_data();
    void textStyles();
    void colourFunctions_data();
    void colourFunctions();
    void modeStartsAtSystemAndFollowsIt();
    void fixedModesIgnoreTheSystem();
    void accentChangeRecolours();
    void darkPortalAndPalette();
    void contrastRatio_data();
    void contrastRatio();
};

void TestTheme::lightnessShift_data() {
    QTest::addColumn<QColor>("color");
    QTest::addColumn<double>("delta");
    QTest::addColumn<QColor>("expected");
    // 128 / 255 is lightness 0.502; plus 0.3 it is 0.802, or 204.5 of 255, which #CD meets within
    // the one step of tolerance.
    QTest::newRow("grey lighter") << QColor(0xFF808080) << 0.3 << QColor(0xFFCDCDCD);
    QTest::newRow("grey darker") << QColor(0xFF808080) << -0.2 << QColor(0xFF4D4D4D);
    QTest::newRow("white stays white") << QColor(0xFFFFFFFF) << 0.1 << QColor(0xFFFFFFFF);
    QTest::newRow("black stays black") << QColor(0xFF000000) << -0.3 << QColor(0xFF000000);
    // 230 / 255 is 0.902, so the shift would reach 1.202 and is cut to 1.
    QTest::newRow("clamped at white") << QColor(0xFFE6E6E6) << 0.3 << QColor(0xFFFFFFFF);
    // #005FB8: hue 209, saturation 1, lightness 0.361 -> 0.661 keeps the hue.
    QTest::newRow("accent lightest") << QColor(0xFF005FB8) << 0.3 << QColor(0xFF52ABFF);
}

void TestTheme::lightnessShift() {
    QFETCH(QColor, color);
    QFETCH(double, delta);
    QFETCH(QColor, expected);
    const QColor shifted = withLightnessShift(color, delta);
    QVERIFY2(nearColour(shifted, expected), qPrintable(shifted.name() + " vs " + expected.name()));
}

void TestTheme::missingShadesAreDerived() {
    PartialAccentShades given;
    // Index 3 is the base the others are derived from. The shade given at index 0 has lightness
    // 0.133, where a derived one would have 0.202, so overwriting it would be noticed.
    given[3] = QColor(0xFF808080);
    given[0] = QColor(0xFF112233); // the platform's own darkest shade is kept as given
    const AccentShades shades = completeAccentShades(given);
    QCOMPARE(shades[0], QColor(0xFF112233));
    QCOMPARE(shades[3], QColor(0xFF808080));
    const double base = QColor(0xFF808080).lightnessF();
    // Lightness moves in steps of 0.1 from the base: with #808080 at 0.502, shade 1 is 0.302 and
    // shade 6 is 0.802.
    const std::array<double, 7> offsets{-0.3, -0.2, -0.1, 0.0, 0.1, 0.2, 0.3};
    // Starts at 1 because shade 0 was given and does not follow the offsets. The tolerance of 0.01
    // leaves room for 8-bit channels, whose steps are about 0.004.
    for (std::size_t i = 1; i < 7; ++i)
        QVERIFY2(qAbs(shades[i].lightnessF() - (base + offsets[i])) < 0.01, qPrintable(QString::number(i)));
}

// The swatch of an accent the platform gives alone, and of none at all (the fallback stands in, and
// the dark theme still gets light shades to draw with).
void TestTheme::derivedSwatches_data() {
    QTest::addColumn<QColor>("accent");
    QTest::addColumn<QStringList>("swatch");
    // The fallback stays the light theme's fill (dark 1); the others are derived around it.
    QTest::newRow("none: the fallback") << QColor() << QStringList{"#002a52", "#004585", "#005fb8", "#0079eb",
                                                                   "#1f93ff", "#52abff", "#85c4ff"};
    // #0078d4 has lightness 0.416, so its lightest shade has 0.716 at the same hue: #6ec0ff.
    QTest::newRow("blue") << QColor(0xFF0078D4) << QStringList{"#00213b", "#003e6e", "#005ba1", "#0078d4",
                                                               "#0894ff", "#3baaff", "#6ec0ff"};
    QTest::newRow("red") << QColor(0xFFE81123) << QStringList{"#59070d", "#890a15", "#b80e1c", "#e81123",
                                                              "#f13b4b", "#f46b76", "#f89aa2"};
    QTest::newRow("yellow") << QColor(0xFFFFB900) << QStringList{"#664a00", "#996f00", "#cc9400", "#ffb900",
                                                                 "#ffc733", "#ffd566", "#ffe399"};
}

void TestTheme::derivedSwatches() {
    QFETCH(QColor, accent);
    QFETCH(QStringList, swatch);
    const AccentShades shades = swatchOf(accent);
    for (std::size_t i = 0; i < shades.size(); ++i) {
        // A row lists its colours in index order, one per shade; a shorter list would be read past
        // its end.
        const QColor expected(swatch[qsizetype(i)]);
        QVERIFY2(nearColour(shades[i], expected),
                 qPrintable(QString("shade %1: %2 vs %3").arg(i).arg(shades[i].name(), expected.name())));
    }
    if (!accent.isValid()) {
        // A desktop without an accent shows the same swatch, from the first frame on.
        QCOMPARE(fallbackAccentShades(), shades);
        // Compared exactly, without a rounding step: an AccentColor that has seen no apply()
        // already holds the fallback swatch.
        QCOMPARE(AccentColor().shades(), shades);
    }
}

// Which shade draws what: Windows' own choice where it reads on every surface of the theme, else the
// next one out along the swatch; black or white on the fill, whichever reads at 4.5:1.
void TestTheme::accentColoursReadOnTheirTheme_data() {
    QTest::addColumn<QColor>("accent");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("onFill");
    // A default QColor is invalid, which swatchOf() turns into an empty input and so into the
    // fallback.
    const QColor none, white(0xFFFFFFFF), black(0xFF000000);
    // In indexes, dark 1 and dark 2 are 2 and 1, while light 2 and light 3 are 5 and 6. Text takes
    // the shade further out because it needs more contrast than a fill.
    QTest::newRow("fallback, light: dark 1 and dark 2")
        << none << false << QColor(0xFF005FB8) << QColor(0xFF004585) << white;
    QTest::newRow("fallback, dark: light 2 and light 3")
        << none << true << QColor(0xFF52ABFF) << QColor(0xFF85C4FF) << black;
    QTest::newRow("red, dark") << QColor(0xFFE81123) << true << QColor(0xFFF46B76) << QColor(0xFFF89AA2)
                               << black;
    // Yellow's dark 1 is too faint a mark on the light page and its dark 2 too faint a text: one shade
    // further each, and black on the fill, where white falls short under the pointer.
    QTest::newRow("yellow, light: one shade further")
        << QColor(0xFFFFB900) << false << QColor(0xFF996F00) << QColor(0xFF664A00) << black;
}

void TestTheme::accentColoursReadOnTheirTheme() {
    QFETCH(QColor, accent);
    QFETCH(bool, dark);
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    QFETCH(QColor, onFill);
    AccentColor shades;
    // The shades are applied before the theme exists, so the theme has to pick up the current
    // swatch and cannot rely on a change signal.
    shades.apply(swatchOf(accent));
    SystemAppearance appearance;
    Theme theme(shades, appearance);
    // Setting the mode explicitly keeps the system appearance out of the result.
    theme.setMode(dark ? Theme::Dark : Theme::Light);
    QVERIFY2(nearColour(theme.accentFill(), fill), qPrintable(theme.accentFill().name()));
    // Read by property name, the way QML reaches it; the accessor serves the failure message.
    QVERIFY2(nearColour(theme.property("accentText").value<QColor>(), text),
             qPrintable(theme.accentText().name()));
    QCOMPARE(theme.navigationPaneHighlight(), theme.accentFill());
    // Exact, since the choice is between pure black and pure white and no derived shade is
    // involved.
    QCOMPARE(theme.onAccent(), onFill);
}

// A platform swatch that is one colour throughout (nothing lighter to take in dark): the text colour
// goes on lightening the last shade until it reads.
void TestTheme::flatSwatchGoesPastItsEnd() {
    AccentColor shades;
    AccentShades flat;
    // With seven equal shades there is no lighter one to move out to, and #005FB8 reaches only
    // about 2.6:1 on #202020.
    flat.fill(QColor(0xFF005FB8));
    shades.apply(flat);
    SystemAppearance appearance;
    Theme theme(shades, appearance);
    theme.setMode(Theme::Dark);
    const QColor text = theme.accentText();
    QVERIFY2(text.lightnessF() > QColor(0xFF005FB8).lightnessF(), qPrintable(text.name()));
    // Lightening has to keep the hue; two degrees allow for the rounding of 8-bit channels.
    QVERIFY(qAbs(text.hslHue() - QColor(0xFF005FB8).hslHue()) <= 2);
    // Light text is hardest to read on the lightest ground, here the alternative layer at #383838,
    // so passing on the scaffold alone would not be enough.
    for (const QColor& ground : {theme.scaffoldBackground(), theme.cardColor(), theme.layerAltColor()})
        QVERIFY2(Theme::contrastRatio(text, ground) >= 4.5, qPrintable(text.name() + " on " + ground.name()));
}

void TestTheme::textStyles_data() {
    // The enum travels as an int, and textStyles() casts it back. QFETCH needs the same type as
    // the column.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("lineHeight");
    // These are the expected first entries of a longer family list, not the whole list.
    const QString heading = "Space Grotesk", body = "Segoe UI";
    QTest::newRow("display") << int(Theme::Style::Display) << heading << 68 << 700 << 92;
    QTest::newRow("large title") << int(Theme::Style::LargeTitle) << heading << 40 << 700 << 52;
    QTest::newRow("title") << int(Theme::Style::Title) << heading << 28 << 700 << 36;
    QTest::newRow("subtitle") << int(Theme::Style::Subtitle) << heading << 20 << 700 << 28;
    QTest::newRow("large body") << int(Theme::Style::BodyLarge) << body << 18 << 400 << 24;
    // Differs from body in weight alone.
    QTest::newRow("strong body") << int(Theme::Style::BodyStrong) << body << 14 << 600 << 20;
    QTest::newRow("body") << int(Theme::Style::Body) << body << 14 << 400 << 20;
    QTest::newRow("caption") << int(Theme::Style::Caption) << body << 12 << 400 << 16;
}

void TestTheme::textStyles() {
    QFETCH(int, style);
    QFETCH(QString, family);
    QFETCH(int, size);
    QFETCH(int, weight);
    QFETCH(int, lineHeight);
    // textStyle() is static and takes darkness as a flag, so no Theme is needed. Font and line
    // height are checked on the light result, the dark one for its colour.
    const TextStyle light = Theme::textStyle(Theme::Style(style), false);
    const TextStyle dark = Theme::textStyle(Theme::Style(style), true);
    // value(0) gives an empty string for an empty list, so a missing family fails the comparison
    // instead of hitting an assertion.
    QCOMPARE(light.font.families().value(0), family);
    // Both names have to be in the list whichever family leads it, for headings as well as body
    // text.
    QVERIFY(light.font.families().contains("Segoe UI Variable Text"));
    QVERIFY(light.font.families().contains("Segoe UI Semilight"));
    QCOMPARE(light.font.pixelSize(), size);
    QCOMPARE(int(light.font.weight()), weight);
    QCOMPARE(light.lineHeight, lineHeight);
    QCOMPARE(light.color, QColor(0xFF1A1A1A));
    QCOMPARE(dark.color, QColor(0xFFFFFFFF));
}

void TestTheme::colourFunctions_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("dark");
    QTest::newRow("secondary text") << QByteArray("secondaryText") << QColor(0xFF5C5C5C)
                                    << QColor(0xFFC5C5C5);
    QTest::newRow("tertiary text") << QByteArray("tertiaryText") << QColor(0xFF6B6B6B) << QColor(0xFF9A9A9A);
    QTest::newRow("alternative layer") << QByteArray("layerAlt") << QColor(0xFFF9F9F9) << QColor(0xFF383838);
    QTest::newRow("stroke") << QByteArray("stroke") << QColor(0xFFE0E0E0) << QColor(0xFF3B3B3B);
    QTest::newRow("scaffold") << QByteArray("scaffoldBackground") << QColor(0xFFF3F3F3) << QColor(0xFF202020);
    QTest::newRow("mica") << QByteArray("micaBackground") << QColor(0xFFF3F3F3) << QColor(0xFF202020);
    QTest::newRow("acrylic") << QByteArray("acrylicBackground") << QColor(0xFFF9F9F9) << QColor(0xFF2C2C2C);
    QTest::newRow("card") << QByteArray("cardColor") << QColor(0xFFFFFFFF) << QColor(0xFF2C2C2C);
    QTest::newRow("menu") << QByteArray("menuColor") << QColor(0xFFF9F9F9) << QColor(0xFF2C2C2C);
    QTest::newRow("inactive") << QByteArray("inactiveColor") << QColor(0xFF5C5C5C) << QColor(0xFFC5C5C5);
    QTest::newRow("inactive background")
        << QByteArray("inactiveBackgroundColor") << QColor(0xFFF5F5F5) << QColor(0xFF292929);
    QTest::newRow("pane") << QByteArray("navigationPaneBackground") << QColor(0xFFF3F3F3)
                          << QColor(0xFF202020);
    QTest::newRow("text") << QByteArray("textColor") << QColor(0xFF1A1A1A) << QColor(0xFFFFFFFF);
}

void TestTheme::colourFunctions() {
    // Read through the property system, as QML does.
    QFETCH(QByteArray, property);
    QFETCH(QColor, light);
    QFETCH(QColor, dark);
    AccentColor accent;
    SystemAppearance appearance;
    Theme theme(accent, appearance);
    theme.setMode(Theme::Light);
    // An unknown property name gives an invalid QVariant and so an invalid QColor, which equals
    // none of the expected values: a renamed property fails here.
    QCOMPARE(theme.property(property).value<QColor>(), light);
    // The same theme is switched over, so a colour left from light mode would show up.
    theme.setMode(Theme::Dark);
    QCOMPARE(theme.property(property).value<QColor>(), dark);
}

void TestTheme::modeStartsAtSystemAndFollowsIt() {
    AccentColor accent;
    SystemAppearance appearance;
    Theme theme(accent, appearance);
    // Rests on two defaults: a new theme is in System mode, and a new SystemAppearance is light.
    QCOMPARE(theme.mode(), Theme::System);
    QVERIFY(!theme.dark());
    QSignalSpy changed(&theme, &Theme::changed);
    // One flip of the system setting must give a single signal, however many colours change with
    // it.
    appearance.apply(true);
    QVERIFY(theme.dark());
    QCOMPARE(theme.scaffoldBackground(), QColor(0xFF202020));
    QCOMPARE(changed.count(), 1);
    // A second theme (a new start) begins at system again, whatever the first one was set to.
    theme.setMode(Theme::Light);
    // The appearance was told dark before this theme existed and sends nothing more, so the theme
    // must read the present state when it is built.
    Theme fresh(accent, appearance);
    QCOMPARE(fresh.mode(), Theme::System);
    QVERIFY(fresh.dark());
}

void TestTheme::fixedModesIgnoreTheSystem() {
    AccentColor accent;
    SystemAppearance appearance;
    Theme theme(accent, appearance);
    // The two signals are counted apart: modeChanged for the choice of mode, changed for colours
    // that need a redraw.
    QSignalSpy modeChanged(&theme, &Theme::modeChanged);
    QSignalSpy changed(&theme, &Theme::changed);
    theme.setMode(Theme::Dark);
    QCOMPARE(modeChanged.count(), 1);
    QCOMPARE(changed.count(), 1);
    appearance.apply(true); // already dark: nothing to redraw
    // Dark mode hides this change, but it is not lost: on the return to System the theme turns
    // light, which makes the second changed signal.
    appearance.apply(false);
    QCOMPARE(changed.count(), 1);
    QVERIFY(theme.dark());
    theme.setMode(Theme::System);
    QVERIFY(!theme.dark());
    QCOMPARE(changed.count(), 2);
}

void TestTheme::accentChangeRecolours() {
    AccentColor accent;
    SystemAppearance appearance;
    Theme theme(accent, appearance);
    theme.setMode(Theme::Light);
    // Before an accent is applied the highlight is the fallback's index 2, #005FB8.
    QCOMPARE(theme.navigationPaneHighlight(), fallbackAccentShades()[2]);
    // Created after setMode(), so the counts below cover accent changes alone.
    QSignalSpy changed(&theme, &Theme::changed);
    const AccentShades red = swatchOf(QColor(0xFFE81123));
    accent.apply(red);
    QCOMPARE(changed.count(), 1);
    accent.apply(red); // the same shades again: no redraw
    QCOMPARE(changed.count(), 1);
    // The pane highlight is the "dark" shade in light, the "lighter" one in dark.
    QCOMPARE(theme.navigationPaneHighlight(), red[2]);
    QCOMPARE(theme.accentFill(), red[2]);
    theme.setMode(Theme::Dark);
    // The swatch stays the same and another index is picked: 2 (#b80e1c) in light, 5 (#f46b76) in
    // dark.
    QCOMPARE(theme.navigationPaneHighlight(), red[5]);
    QCOMPARE(theme.property("accentLightest").value<QColor>(), red[6]);
}

void TestTheme::darkPortalAndPalette() {
    // These are the numbers of the desktop portal's color-scheme setting: 1 prefers dark, 2
    // prefers light, 0 has no preference. An empty optional keeps "no answer" apart from "light",
    // and an unknown number such as 7 counts as no answer too.
    QCOMPARE(SystemAppearance::darkFromColorScheme(1), std::optional<bool>(true));
    QCOMPARE(SystemAppearance::darkFromColorScheme(2), std::optional<bool>(false));
    QCOMPARE(SystemAppearance::darkFromColorScheme(0), std::nullopt);
    QCOMPARE(SystemAppearance::darkFromColorScheme(7), std::nullopt);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xFF202020));
    QVERIFY(SystemAppearance::isDarkPalette(palette));
    // Window is the one role set here, and changing it alone flips the answer.
    palette.setColor(QPalette::Window, QColor(0xFFEFEFEF));
    QVERIFY(!SystemAppearance::isDarkPalette(palette));
}

void TestTheme::contrastRatio_data() {
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("expected");
    // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21.
    QTest::newRow("black on white") << QColor(0xFF000000) << QColor(0xFFFFFFFF) << 21.0;
    // The lighter colour has to go on top of the fraction whichever comes first, or this would
    // give about 0.048.
    QTest::newRow("order does not matter") << QColor(0xFFFFFFFF) << QColor(0xFF000000) << 21.0;
    QTest::newRow("equal colours") << QColor(0xFF5C5C5C) << QColor(0xFF5C5C5C) << 1.0;
    // Reference values of the relative-luminance formula.
    QTest::newRow("mid grey on white") << QColor(0xFF777777) << QColor(0xFFFFFFFF) << 4.48;
    QTest::newRow("accent on white") << QColor(0xFF005FB8) << QColor(0xFFFFFFFF) << 6.31;
    // Half-transparent black over white is mid grey (#7F7F7F).
    QTest::newRow("translucent over white") << QColor::fromRgba(0x80000000) << QColor(0xFFFFFFFF) << 4.0;
}

void TestTheme::contrastRatio() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, expected);
    // A translucent first colour is laid over the second before measuring: 0x80 black over white
    // leaves 255 - 128 = 127 per channel, where opaque black would give 21.
    const double ratio = Theme::contrastRatio(first, second);
    // The tolerance of 0.03 covers reference values rounded to two decimals.
    QVERIFY2(qAbs(ratio - expected) < 0.03, qPrintable(QString::number(ratio)));
}

// Runs with a QCoreApplication rather than a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestTheme)
#include "tst_theme.moc"
