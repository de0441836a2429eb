// The screenshot tool on a machine where someone is signed in: its pictures come from its fixtures
// alone. The root's login screen renders the same with a session in the keyring as without one; the
// stored session is neither read, shown, sent nor deleted.
#include "services/protected_store.h"
#include "services/session_service.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

// The tool's pictures of the root, by file name.
QMap<QString, QImage> renderRoot(const QString& folder) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(QStringLiteral(LUMORA_SCREENSHOT_TOOL),
               {QStringLiteral("--screen"), QStringLiteral("root"), QStringLiteral("--out"), folder,
                QStringLiteral("--sizes"), QStringLiteral("500x400"), QStringLiteral("--settle"),
                QStringLiteral("800")});
    if (!tool.waitForFinished(120000) || tool.exitCode() != 0)
        return {};
    QMap<QString, QImage> pictures;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files))
        pictures.insert(name, QImage(QDir(folder).filePath(name)));
    return pictures;
}

} // namespace

class ScreenshotKeyringTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rendersTheLoginScreenWithASessionStored() {
        QTemporaryDir before, after;
        const QMap<QString, QImage> signedOut = renderRoot(before.path());
        QVERIFY(!signedOut.isEmpty());

        SessionService keyring(createPlatformStore(QUrl(QStringLiteral(LUMORA_API_BASE_URL))));
        const AppUser user(7, QStringLiteral("Rani"), QStringLiteral("rani@lumora.test"), UserRole::mentor);
        QVERIFY(finish(keyring.save(QStringLiteral("t-1"), QStringLiteral("r-1"), 3600, user)).succeeded());

        const QMap<QString, QImage> withSession = renderRoot(after.path());
        QCOMPARE(withSession.keys(), signedOut.keys());
        for (auto it = signedOut.cbegin(); it != signedOut.cend(); ++it)
            QVERIFY2(withSession.value(it.key()) == it.value(), qPrintable(it.key()));

        const auto stored = finish(keyring.load());
        QVERIFY(stored.value && stored.value->has_value());
        QCOMPARE((*stored.value)->accessToken(), std::optional<QString>(QStringLiteral("t-1")));
        QVERIFY(finish(keyring.clear()).succeeded());
    }
};

QTEST_GUILESS_MAIN(ScreenshotKeyringTest)
#include "tst_screenshot_keyring.moc"
