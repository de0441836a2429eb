// The accent and the light/dark setting read from the desktop portal and followed through its change
// signal. The portal is a stand-in registered by this process on a second connection to a private
// session bus (the test runs inside dbus-run-session); the code under test talks to it over the bus as
// it would to the desktop's own.
#include "platform/accent_color.h"
#include "platform/accent_shades.h"
#include "platform/desktop_portal.h"
#include "platform/system_appearance.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QtTest>

using namespace lumora;

namespace {

QVariant rgb(double red, double green, double blue) {
    QDBusArgument value;
    value.beginStructure();
    value << red << green << blue;
    value.endStructure();
    return QVariant::fromValue(value);
}

// The swatch of an accent; the fallback's for none.
AccentShades shadesOf(const QColor& accent) {
    if (!accent.isValid())
        return fallbackAccentShades();
    PartialAccentShades given;
    given[static_cast<std::size_t>(AccentShade::Normal)] = accent;
    return completeAccentShades(given);
}

// What a portal answers: the settings it has, and whether it is new enough for ReadOne.
class StandInPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    QHash<QString, QVariant> settings; // "namespace key" -> value
    bool hasReadOne = true;

    void change(const QString& key, const QVariant& value) {
        settings[QStringLiteral("org.freedesktop.appearance ") + key] = value;
        emit SettingChanged(QStringLiteral("org.freedesktop.appearance"), key, QDBusVariant(value));
    }

public slots:
    QDBusVariant ReadOne(const QString& settingNamespace, const QString& key) {
        if (!hasReadOne) {
            sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                           QStringLiteral("no ReadOne"));
            return {};
        }
        return QDBusVariant(lookUp(settingNamespace, key));
    }
    // The first version's answer: the value wrapped in one more variant.
    QDBusVariant Read(const QString& settingNamespace, const QString& key) {
        return QDBusVariant(QVariant::fromValue(QDBusVariant(lookUp(settingNamespace, key))));
    }

signals:
    void SettingChanged(const QString& settingNamespace, const QString& key, const QDBusVariant& value);

private:
    QVariant lookUp(const QString& settingNamespace, const QString& key) {
        const QVariant value = settings.value(settingNamespace + ' ' + key);
        if (!value.isValid())
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("no such setting"));
        return value.isValid() ? value : QVariant(0u);
    }
};

} // namespace

class TestDesktopPortal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void accentRead_data();
    void accentRead();
    void accentFollowsChanges();
    void colourSchemeReadAndFollowed();

private:
    StandInPortal portal_;
};

void TestDesktopPortal::initTestCase() {
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run inside dbus-run-session");
    QDBusConnection standIn =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
    QVERIFY(standIn.registerObject(QString::fromLatin1(portal::path), &portal_,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    QVERIFY(standIn.registerService(QString::fromLatin1(portal::service)));
}

void TestDesktopPortal::init() {
    portal_.settings.clear();
    portal_.hasReadOne = true;
}

void TestDesktopPortal::accentRead_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("hasReadOne");
    QTest::addColumn<QColor>("accent");
    const QColor fallback; // none: the fallback's swatch
    QTest::newRow("an accent") << rgb(0.0, 120 / 255.0, 212 / 255.0) << true << QColor(0xFF0078D4);
    QTest::newRow("through Read on a portal without ReadOne")
        << rgb(232 / 255.0, 17 / 255.0, 35 / 255.0) << false << QColor(0xFFE81123);
    QTest::newRow("out of range: none set") << rgb(-1, -1, -1) << true << fallback;
    QTest::newRow("one component past 1") << rgb(1.5, 0.2, 0.2) << true << fallback;
    QTest::newRow("no such setting") << QVariant() << true << fallback;
    QTest::newRow("not a colour") << QVariant(QStringLiteral("#0078D4")) << true << fallback;
}

void TestDesktopPortal::accentRead() {
    QFETCH(QVariant, value);
    QFETCH(bool, hasReadOne);
    QFETCH(QColor, accent);
    if (value.isValid())
        portal_.settings[QStringLiteral("org.freedesktop.appearance accent-color")] = value;
    portal_.hasReadOne = hasReadOne;
    AccentColor shades;
    shades.apply(shadesOf(Qt::black)); // so that the fallback arriving is a change too
    QSignalSpy changed(&shades, &AccentColor::changed);
    startPlatformAccent(shades);
    QVERIFY(changed.wait(5000));
    QCOMPARE(shades.shades(), shadesOf(accent));
}

void TestDesktopPortal::accentFollowsChanges() {
    portal_.settings[QStringLiteral("org.freedesktop.appearance accent-color")] =
        rgb(0.0, 120 / 255.0, 212 / 255.0);
    AccentColor shades;
    QSignalSpy changed(&shades, &AccentColor::changed);
    startPlatformAccent(shades);
    QVERIFY(changed.wait(5000));

    portal_.change(QStringLiteral("accent-color"), rgb(1.0, 185 / 255.0, 0.0));
    QVERIFY(changed.wait(5000));
    QCOMPARE(shades.shade(AccentShade::Normal), QColor(0xFFFFB900));
    QCOMPARE(shades.shades(), shadesOf(QColor(0xFFFFB900)));

    // The accent taken away: the fallback's shades.
    portal_.change(QStringLiteral("accent-color"), rgb(-1, -1, -1));
    QVERIFY(changed.wait(5000));
    QCOMPARE(shades.shades(), fallbackAccentShades());

    // Another setting of the namespace leaves the accent alone.
    portal_.change(QStringLiteral("color-scheme"), QVariant(1u));
    QVERIFY(!changed.wait(300));
    QCOMPARE(changed.count(), 3);
}

void TestDesktopPortal::colourSchemeReadAndFollowed() {
    portal_.settings[QStringLiteral("org.freedesktop.appearance color-scheme")] = QVariant(1u);
    SystemAppearance appearance;
    startPlatformAppearance(appearance);
    QTRY_VERIFY_WITH_TIMEOUT(appearance.dark(), 5000);
    portal_.change(QStringLiteral("color-scheme"), QVariant(2u));
    QTRY_VERIFY_WITH_TIMEOUT(!appearance.dark(), 5000);
}

QTEST_MAIN(TestDesktopPortal)
#include "tst_desktop_portal.moc"
