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

// Pixels that differ between two pictures of one size; all of them when the sizes differ.
qsizetype differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return qsizetype(a.width()) * a.height() + 1;
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    qsizetype count = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x)
            count += left.pixel(x, y) != right.pixel(x, y) ? 1 : 0;
    }
    return count;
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
        // The same login screen, the e-mail box's blinking caret aside (a signed-in shell differs in
        // nearly every pixel).
        for (auto it = signedOut.cbegin(); it != signedOut.cend(); ++it) {
            const qsizetype differing = differingPixels(withSession.value(it.key()), it.value());
            QVERIFY2(differing <= 200,
                     qPrintable(QStringLiteral("%1: %2 pixels differ").arg(it.key()).arg(differing)));
        }

        const auto stored = finish(keyring.load());
        QVERIFY(stored.value && stored.value->has_value());
        QCOMPARE((*stored.value)->accessToken(), std::optional<QString>(QStringLiteral("t-1")));
        QVERIFY(finish(keyring.clear()).succeeded());
    }
};

QTEST_GUILESS_MAIN(ScreenshotKeyringTest)
#include "tst_screenshot_keyring.moc"
