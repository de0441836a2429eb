// The desktop portal's file chooser asked where a file goes. The portal is a stand-in registered by this
// process on a second connection to a private session bus (the test runs inside dbus-run-session); the
// code under test talks to it over the bus as it would to the desktop's own, and gets its answer
// through the Response signal of the request object, as the portal sends it.
#include "platform/desktop_portal.h"
#include "platform/portal_file_chooser.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QtTest>

using namespace lumora;
using namespace Qt::StringLiterals;

namespace {

class StandInFileChooser : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
    Q_PROPERTY(uint version READ version)
public:
    explicit StandInFileChooser(QDBusConnection bus) : bus_(std::move(bus)) {}

    // The answer to the next SaveFile: the portal's response code and the files it gives.
    uint response = 0;
    QStringList uris;
    bool failCall = false;
    // What the last SaveFile carried.
    QString parentWindow;
    QString title;
    QVariantMap options;

    uint version() const { return 3; }

public slots:
    QDBusObjectPath SaveFile(const QString& parent, const QString& dialogTitle, const QVariantMap& given) {
        parentWindow = parent;
        title = dialogTitle;
        options = given;
        if (failCall) {
            sendErrorReply(u"org.freedesktop.portal.Error.Failed"_s, u"no dialog"_s);
            return {};
        }
        QString sender = message().service().mid(1);
        sender.replace(u'.', u'_');
        const QString path = u"/org/freedesktop/portal/desktop/request/%1/%2"_s.arg(
            sender, given.value(u"handle_token"_s).toString());
        // The user answers a little later, after the call has returned.
        QTimer::singleShot(20, this, [this, path] {
            QDBusMessage signal =
                QDBusMessage::createSignal(path, u"org.freedesktop.portal.Request"_s, u"Response"_s);
            signal << response << QVariantMap{{u"uris"_s, uris}};
            bus_.send(signal);
        });
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection bus_;
};

} // namespace

class TestPortalFileChooser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run inside dbus-run-session");
        standInBus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"portal"_s));
        chooser_ = std::make_unique<StandInFileChooser>(*standInBus_);
    }

    // No portal on the bus: the console's own dialog is asked for.
    void noPortal() {
        PortalFileChooser portal;
        QSignalSpy unavailable(&portal, &PortalFileChooser::unavailable);
        portal.save({u""_s, u"Ekspor daftar"_s, u"peserta.csv"_s, u"/tmp"_s, u"Berkas CSV"_s, u"*.csv"_s});
        QVERIFY(unavailable.wait(5000));
    }

    void answers_data() {
        QTest::addColumn<uint>("response");
        QTest::addColumn<bool>("failCall");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("a file") << 0u << false << u"chosen"_s;
        QTest::newRow("Batal") << 1u << false << u"cancelled"_s;
        QTest::newRow("ended otherwise") << 2u << false << u"unavailable"_s;
        QTest::newRow("the call fails") << 0u << true << u"unavailable"_s;
    }
    void answers() {
        QFETCH(uint, response);
        QFETCH(bool, failCall);
        QFETCH(QString, outcome);
        registerPortal();
        chooser_->response = response;
        chooser_->failCall = failCall;
        chooser_->uris = {u"file:///home/sari/Dokumen/peserta.csv"_s};
        PortalFileChooser portal;
        QSignalSpy chosen(&portal, &PortalFileChooser::chosen);
        QSignalSpy cancelled(&portal, &PortalFileChooser::cancelled);
        QSignalSpy unavailable(&portal, &PortalFileChooser::unavailable);
        portal.save({u"x11:4a0001"_s, u"Ekspor daftar"_s, u"peserta.csv"_s, u"/home/sari/Dokumen"_s,
                     u"Berkas CSV"_s, u"*.csv"_s});
        QTRY_COMPARE_WITH_TIMEOUT(chosen.count() + cancelled.count() + unavailable.count(), 1, 5000);
        QTest::qWait(50); // and only one
        QCOMPARE(chosen.count() + cancelled.count() + unavailable.count(), 1);
        if (outcome == u"chosen")
            QCOMPARE(chosen.first().first().toUrl(),
                     QUrl::fromLocalFile(u"/home/sari/Dokumen/peserta.csv"_s));
        else if (outcome == u"cancelled")
            QCOMPARE(cancelled.count(), 1);
        else
            QCOMPARE(unavailable.count(), 1);
        // What the desktop's dialog was told.
        QCOMPARE(chooser_->parentWindow, u"x11:4a0001"_s);
        QCOMPARE(chooser_->title, u"Ekspor daftar"_s);
        QCOMPARE(chooser_->options.value(u"current_name"_s).toString(), u"peserta.csv"_s);
        QCOMPARE(chooser_->options.value(u"current_folder"_s).toByteArray(),
                 QByteArray("/home/sari/Dokumen\0", 19));
        QCOMPARE(chooser_->options.value(u"accept_label"_s).toString(), u"Simpan"_s);
        QVERIFY(chooser_->options.contains(u"filters"_s));
    }

private:
    void registerPortal() {
        if (registered_)
            return;
        QVERIFY(standInBus_->registerObject(QString::fromLatin1(portal::path), chooser_.get(),
                                            QDBusConnection::ExportAllSlots |
                                                QDBusConnection::ExportAllProperties));
        QVERIFY(standInBus_->registerService(QString::fromLatin1(portal::service)));
        registered_ = true;
    }

    std::unique_ptr<QDBusConnection> standInBus_;
    std::unique_ptr<StandInFileChooser> chooser_;
    bool registered_ = false;
};

QTEST_GUILESS_MAIN(TestPortalFileChooser)
#include "tst_portal_file_chooser.moc"
