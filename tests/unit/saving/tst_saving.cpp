// The console's own save dialog without its layout: which names it takes, what a folder lists, going
// up and into folders, the question before a file is replaced; and an evidence file downloaded to a
// chosen file, bounded in size and time, with its failures in the console's words.
#include "review/evidence_download.h"
#include "saving/save_file_controller.h"
#include "saving/save_folder_model.h"
#include "saving/save_path_rules.h"
#include "scripted_server.h"

#include <QAbstractItemModelTester>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace lumora;
using namespace lumora::test;
using namespace Qt::StringLiterals;

namespace {

// True only if the file opened and the write took every byte. WriteOnly empties a file that
// exists, and the QFile destructor closes it, so the bytes are on disk when this returns.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty bytes, so a comparison with non-empty content fails
// for a missing file too.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Folders get a trailing slash, so one list comparison checks order and kind together.
QStringList names(const SaveFolderModel& model) {
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.nameAt(row) + (model.isFolderAt(row) ? u"/"_s : QString());
    return list;
}

} // namespace

// Takes the addresses QDesktopServices would hand to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Has to stay a slot with this name: openFolder() registers it by the string "take", which the
    // compiler does not check.
    void take(const QUrl& url) { urls << url; }
};

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// named without that ending.
class SavingTest : public QObject {
    Q_OBJECT

private slots:
    void nameProblems_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::addRow("plain") << u"peserta-2026-12-15.csv"_s << true;
        QTest::addRow("spaces inside") << u"Laporan akhir.csv"_s << true;
        QTest::addRow("empty") << QString() << false;
        QTest::addRow("blank") << u"   "_s << false;
        QTest::addRow("slash") << u"a/b.csv"_s << false;
        QTest::addRow("backslash") << u"a\\b.csv"_s << false;
        QTest::addRow("colon") << u"a:b.csv"_s << false;
        QTest::addRow("question mark") << u"apa?.csv"_s << false;
        QTest::addRow("control character") << u"a\tb"_s << false;
        QTest::addRow("dot dot") << u".."_s << false;
        QTest::addRow("trailing dot") << u"laporan."_s << false;
        QTest::addRow("reserved") << u"CON"_s << false;
        QTest::addRow("reserved with suffix") << u"nul.csv"_s << false;
        // The whole stem counts, not its beginning: "nul.csv" is refused for its stem "nul", while
        // "console" merely starts like a reserved name.
        QTest::addRow("reserved as a stem's start") << u"console.csv"_s << true;
        QTest::addRow("too long") << QString(256, u'a') << false;
    }
    void nameProblems() {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        const std::optional<QString> problem = saving::nameProblem(name);
        // Only whether there is a problem is compared here; acceptFlow() looks at the wording of
        // two of them.
        QCOMPARE(!problem.has_value(), taken);
    }

    void suffixAndSafeNames() {
        QCOMPARE(saving::withSuffix(u"peserta"_s, u"csv"_s), u"peserta.csv"_s);
        // The suffix is matched without regard to case and the name keeps its own spelling, so no
        // second ".csv" is added.
        QCOMPARE(saving::withSuffix(u"Peserta.CSV"_s, u"csv"_s), u"Peserta.CSV"_s);
        // A name that is nothing but the suffix has no stem, so it is treated as a name still
        // lacking one.
        QCOMPARE(saving::withSuffix(u".csv"_s, u"csv"_s), u".csv.csv"_s);
        QCOMPARE(saving::withSuffix(u"laporan"_s, QString()), u"laporan"_s);
        // A name from the service never reaches outside the folder chosen, nor hides the file.
        QCOMPARE(saving::safeFileName(u"../../.bashrc"_s, u"x"_s), u"bashrc"_s);
        // Backslashes separate folders here on every platform, so only the last part is left.
        QCOMPARE(saving::safeFileName(u"C:\\Windows\\laporan.pdf"_s, u"x"_s), u"laporan.pdf"_s);
        // Characters that nameProblem() refuses in a typed name are replaced by underscores here,
        // one for one.
        QCOMPARE(saving::safeFileName(u"Laporan: minggu 1?.pdf"_s, u"x"_s), u"Laporan_ minggu 1_.pdf"_s);
        // Once spaces and dots are stripped nothing is left, so the second argument is returned.
        QCOMPARE(saving::safeFileName(u" ... "_s, u"bukti"_s), u"bukti"_s);
        // A reserved stem gives the whole name up for the fallback, its suffix included.
        QCOMPARE(saving::safeFileName(u"AUX.pdf"_s, u"bukti"_s), u"bukti"_s);
        // Only the stem is shortened: 300 letters become 120 and ".pdf" stays, 124 characters in
        // all.
        QCOMPARE(saving::safeFileName(QString(300, u'a') + u".pdf"_s, u"x"_s),
                 QString(120, u'a') + u".pdf"_s);
        // The suffix comes from the path of the address; the query "?x=1" does not become part of
        // it.
        QCOMPARE(EvidenceDownload::proposedName(u"Laporan"_s, u"http://h/media/lap.pdf?x=1"_s),
                 u"Laporan.pdf"_s);
        QCOMPARE(EvidenceDownload::proposedName(u"Foto.JPG"_s, u"http://h/media/a.png"_s), u"Foto.JPG"_s);
        // The text after the last dot, "2 final", does not pass for a suffix, so the one from the
        // address is added.
        QCOMPARE(EvidenceDownload::proposedName(u"Laporan v1.2 final"_s, u"http://h/media/a.pdf"_s),
                 u"Laporan v1.2 final.pdf"_s);
        // Neither the title nor the address yields a name, which leaves the fixed one.
        QCOMPARE(EvidenceDownload::proposedName(u"../"_s, u"http://h/"_s), u"bukti-pekerjaan"_s);
    }

    // The documents folder when it exists, else home; a folder asked for that is gone gives the same.
    void defaultFolder() {
#ifdef Q_OS_WIN
        // The profile's own Documents folder, which HOME does not move.
        QCOMPARE(saving::defaultFolder(),
                 QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
        return;
#endif
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        // Runs on an early return from a failed check as well; otherwise later tests in this
        // process would keep a HOME that has been deleted.
        auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            qputenv("XDG_CONFIG_HOME", oldConfig);
        });
        qputenv("HOME", home.path().toLocal8Bit());
        // On Linux, Qt reads the user's folder settings from the configuration directory, so
        // moving HOME alone could still give the real Documents folder.
        qputenv("XDG_CONFIG_HOME", home.filePath(u".config"_s).toLocal8Bit());
        QCOMPARE(saving::defaultFolder(), QDir::cleanPath(home.path()));
        QVERIFY(QDir(home.path()).mkdir(u"Documents"_s));
        // The same call now answers differently, so the folder has to be looked up each time and
        // not remembered.
        QCOMPARE(saving::defaultFolder(), home.filePath(u"Documents"_s));
        QCOMPARE(saving::usableFolder(home.filePath(u"tidak-ada"_s)), home.filePath(u"Documents"_s));
        QCOMPARE(saving::usableFolder(home.path()), QDir::cleanPath(home.path()));
    }

    void folderListing() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir root(dir.path());
        QVERIFY(root.mkdir(u"b folder"_s) && root.mkdir(u"A folder"_s) && root.mkdir(u".tersembunyi"_s));
        // Plain text order would put "laporan10" before "laporan9", and the capital ".CSV" tries
        // the suffix filter's handling of case.
        QVERIFY(writeFile(root.filePath(u"laporan10.csv"_s), "x") &&
                writeFile(root.filePath(u"laporan9.CSV"_s), "x"));
        QVERIFY(writeFile(root.filePath(u"catatan.txt"_s), "x") &&
                writeFile(root.filePath(u".rahasia.csv"_s), "x"));
        SaveFolderModel model;
        // Qt's model contract through every change below: new folder, suffix, entering, going up.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(model.setFolder(dir.path()));
        // Folders first; case ignored, numbers by value; hidden entries left out.
        QCOMPARE(names(model), (QStringList{u"A folder/"_s, u"b folder/"_s, u"catatan.txt"_s,
                                            u"laporan9.CSV"_s, u"laporan10.csv"_s}));
        // The listing changes without another setFolder(). The filter drops catatan.txt but keeps
        // folders, so they can still be entered.
        model.setSuffix(u"csv"_s);
        QCOMPARE(names(model),
                 (QStringList{u"A folder/"_s, u"b folder/"_s, u"laporan9.CSV"_s, u"laporan10.csv"_s}));
        QCOMPARE(model.data(model.index(2), SaveFolderModel::DetailRole).toString(), u"1 byte"_s);

        QVERIFY(!model.enter(2)); // a file
        QVERIFY(model.enter(0));
        QCOMPARE(model.folder(), root.filePath(u"A folder"_s));
        // An empty folder has no rows at all: there is no ".." entry, and going up is done by
        // goUp().
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.canGoUp());
        QVERIFY(model.goUp());
        QCOMPARE(model.folder(), QDir::cleanPath(dir.path()));

        // A folder that cannot be read keeps the one shown, and says so.
        QVERIFY(!model.setFolder(root.filePath(u"tidak-ada"_s)));
        QCOMPARE(model.error(), u"Folder itu tidak ada."_s);
        QCOMPARE(model.folder(), QDir::cleanPath(dir.path()));
        // Without the read permission the folder still exists but cannot be listed, a different
        // failure from the missing one above.
        QVERIFY(QFile::setPermissions(root.filePath(u"b folder"_s), QFile::WriteOwner));
        // Declared after dir, so it runs first and the temporary directory can be removed with its
        // contents.
        auto unlock = qScopeGuard([&] {
            QFile::setPermissions(root.filePath(u"b folder"_s),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        // Permission bits do not hold root back, so the refusal below could not be produced for
        // that user.
        if (QFileInfo(root.filePath(u"b folder"_s)).isReadable())
            QSKIP("this user reads unreadable folders (root)");
        // Row 1 is still "b folder", because the failed setFolder() left the old rows in place.
        QVERIFY(!model.enter(1));
        QCOMPARE(model.error(), u"Folder \"b folder\" tidak dapat dibuka."_s);
        // Going up clears the earlier error; the second half accepts a folder that has no parent.
        QVERIFY(model.goUp() || !model.canGoUp());
        QVERIFY(model.error().isEmpty());
    }

    void topOfFileSystem() {
        SaveFolderModel model;
        QVERIFY(model.setFolder(QDir::rootPath()));
        QVERIFY(!model.canGoUp());
        QVERIFY(!model.goUp());
        QVERIFY(!saving::parentFolder(QDir::rootPath()));
    }

    void sizeTexts() {
        QCOMPARE(SaveFolderModel::sizeText(0), u"0 byte"_s);
        QCOMPARE(SaveFolderModel::sizeText(1023), u"1023 byte"_s);
        // Kilobytes are rounded up: 1025 bytes is barely over 1 KB and shows as 2.
        QCOMPARE(SaveFolderModel::sizeText(1025), u"2 KB"_s);
        // 400 KB is 0.39 MB, so 3.39 is shown with one decimal and a decimal comma.
        QCOMPARE(SaveFolderModel::sizeText(3 * 1024 * 1024 + 400 * 1024), u"3,4 MB"_s);
    }

    // "Simpan": a folder's name goes into it, a bad name says why, the suffix is added, and a file that
    // exists is replaced only after "Ganti".
    void acceptFlow() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir root(dir.path());
        QVERIFY(root.mkdir(u"Laporan"_s));
        QVERIFY(writeFile(root.filePath(u"Laporan/peserta.csv"_s), "lama"));
        SaveFileController controller;
        controller.folder()->setSuffix(u"csv"_s);
        QSignalSpy chosen(&controller, &SaveFileController::chosen);
        controller.start(QUrl::fromLocalFile(dir.path()).toString(), u"Laporan"_s);
        QCOMPARE(controller.folder()->folder(), QDir::cleanPath(dir.path()));

        // The name is tried as a folder before the suffix is added; otherwise this would choose a
        // new file "Laporan.csv".
        QCOMPARE(controller.accept(), SaveFileController::Stayed);
        QCOMPARE(controller.folder()->folder(), root.filePath(u"Laporan"_s));
        // Entering the folder empties the name, which is why the next accept() asks for one.
        QCOMPARE(controller.fileName(), QString());

        QCOMPARE(controller.accept(), SaveFileController::Stayed);
        QCOMPARE(controller.error(), u"Tulis nama berkas."_s);
        controller.setFileName(u"a|b"_s);
        QCOMPARE(controller.accept(), SaveFileController::Stayed);
        QVERIFY(controller.error().contains(u"tidak boleh memuat"_s));

        controller.setFileName(u"peserta"_s);
        // The question is about the name with its suffix: "peserta" alone does not exist,
        // "peserta.csv" does.
        QCOMPARE(controller.accept(), SaveFileController::AskReplace);
        QCOMPARE(controller.replaceQuestion(), u"peserta.csv sudah ada. Ganti?"_s);
        QVERIFY(controller.error().isEmpty());
        controller.keep();
        QCOMPARE(chosen.count(), 0);
        QVERIFY(controller.replaceQuestion().isEmpty());
        // keep() leaves the typed name in place but remembers no answer, so accepting again asks
        // again.
        QCOMPARE(controller.accept(), SaveFileController::AskReplace);
        controller.replace();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(controller.chosenFile(), QUrl::fromLocalFile(root.filePath(u"Laporan/peserta.csv"_s)));

        controller.setFileName(u"baru"_s);
        QCOMPARE(controller.accept(), SaveFileController::Chosen);
        QCOMPARE(controller.chosenFile(), QUrl::fromLocalFile(root.filePath(u"Laporan/baru.csv"_s)));

        // A name that is a folder of another name's suffix.
        QVERIFY(root.mkdir(u"Laporan/arsip.csv"_s));
        // The folder was made directly on disk, so the listing is renewed before the name is
        // tried.
        controller.folder()->rescan();
        controller.setFileName(u"arsip"_s);
        // "arsip" is no folder, so it is not entered; with the suffix it meets one, which is
        // refused outright, with no offer to replace it.
        QCOMPARE(controller.accept(), SaveFileController::Stayed);
        QCOMPARE(controller.error(), u"Sudah ada folder bernama \"arsip.csv\". Pilih nama lain."_s);
    }

    void download_data() {
        // 200, 404 and 500 are the status the server answers with; 1 to 4 pick a fault that has no
        // status of its own. An empty message marks the row that must succeed.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addRow("missing")
            << 404 << u"Bukti pekerjaan tidak dapat diunduh: berkasnya tidak ada lagi di layanan."_s;
        QTest::addRow("server error")
            << 500 << u"Bukti pekerjaan tidak dapat diunduh: layanan menjawab dengan status 500."_s;
        QTest::addRow("too large")
            << 1 << u"Bukti pekerjaan tidak dapat diunduh: berkasnya lebih besar dari 1 MB."_s;
        QTest::addRow("too slow") << 2
                                  << u"Bukti pekerjaan tidak dapat diunduh: waktu unduhan habis (1 detik)."_s;
        QTest::addRow("cut off")
            << 3 << u"Bukti pekerjaan tidak dapat diunduh: unduhan terputus sebelum selesai."_s;
        QTest::addRow("not the web")
            << 4 << u"Bukti pekerjaan tidak dapat diunduh: alamatnya bukan alamat web (http atau https)."_s;
        QTest::addRow("saved") << 200 << QString();
    }
    // A file served by a loopback server ends in the file chosen, byte for byte; every failure says
    // why and leaves an existing file as it was, with nothing beside it.
    void download() {
        QFETCH(int, kind);
        QFETCH(QString, message);
        // 307,216 bytes, well below the limit of 1,048,576 set further down.
        const QByteArray pdf = "%PDF-1.4\n" + QByteArray(300 * 1024, 'p') + "\n%%EOF\n";
        // The handler holds kind and pdf by reference, so both are declared before the server and
        // outlive it.
        ScriptedServer server([&](const RecordedRequest& request) {
            // Status 500 carries the complete PDF as its body, so the row fails on the status
            // alone and that body must not reach the file.
            ScriptedReply reply = ScriptedReply::json(kind == 500 ? 500 : 200, pdf);
            reply.contentType = "application/pdf";
            if (kind == 404)
                reply = ScriptedReply::json(404, R"({"message":"Tidak ditemukan."})");
            else if (kind == 1)
                reply.body = QByteArray(1024 * 1024 + 1, 'x');
            else if (kind == 2) {
                // Twenty chunks 100 ms apart take about two seconds, twice the limit. Data keeps
                // arriving all the while, so it is the total time that is bounded, not the silence
                // between chunks.
                reply.mode = ScriptedReply::Mode::trickle;
                reply.chunks = 20;
                reply.chunkGapMs = 100;
            } else if (kind == 3)
                reply.mode = ScriptedReply::Mode::closeMidBody;
            Q_UNUSED(request);
            return reply;
        });
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"laporan.pdf"_s);
        // Old content in the target lets the failure rows show that it was not touched.
        QVERIFY(writeFile(path, "lama"));
        EvidenceDownload download;
        // The reply of kind 1 is exactly one byte longer than this.
        download.setMaximumBytes(1024 * 1024);
        download.setTimeLimit(1000);
        const QString address = kind == 4 ? u"file:///etc/passwd"_s
                                          : u"http://127.0.0.1:%1/media/laporan.pdf"_s.arg(server.port());
        download.save(address, QUrl::fromLocalFile(path));
        // Waits for any final state, so an unexpected outcome fails in the comparisons below and
        // not as a timeout. The 5 seconds leave room for the 1-second limit to strike first.
        QTRY_VERIFY_WITH_TIMEOUT(download.state() != EvidenceDownload::Downloading, 5000);
        if (message.isEmpty()) {
            QCOMPARE(download.state(), EvidenceDownload::Saved);
            QCOMPARE(readAll(path), pdf);
            QCOMPARE(download.message(), u"laporan.pdf disimpan ke "_s + QDir::toNativeSeparators(path));
            QCOMPARE(download.savedFolder(), QUrl::fromLocalFile(QDir::cleanPath(dir.path())));
            // Only the plain download: the session's token never goes to a file's address.
            QVERIFY(server.requests().first().header("Authorization").isNull());
        } else {
            QCOMPARE(download.state(), EvidenceDownload::Failed);
            QCOMPARE(download.message(), message);
            QCOMPARE(readAll(path), QByteArray("lama"));
        }
        // Hidden entries are listed too, so a leftover partial file with a dot name would be
        // noticed, after a success as after a failure.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{u"laporan.pdf"_s});
    }

    // "Buka folder" opens the folder of the saved file, never the file.
    void openFolder() {
        ScriptedServer server([](const RecordedRequest&) { return ScriptedReply::json(200, "isi"); });
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        EvidenceDownload download;
        // Nothing has been saved yet, so there is no folder to open.
        QVERIFY(!download.openFolder());
        download.save(u"http://127.0.0.1:%1/media/a.txt"_s.arg(server.port()),
                      QUrl::fromLocalFile(dir.filePath(u"a.txt"_s)));
        QTRY_COMPARE(download.state(), EvidenceDownload::Saved);
        UrlCatcher catcher;
        // Takes over "file" addresses for this process, so no real file manager opens during the
        // test.
        QDesktopServices::setUrlHandler(u"file"_s, &catcher, "take");
        // Declared after catcher, so the handler is removed before the object it points to is
        // destroyed.
        auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(u"file"_s); });
        QVERIFY(download.openFolder());
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(QDir::cleanPath(dir.path()))});
    }
};

// Creates the application object and its event loop, which the downloads and the waiting macros
// depend on.
QTEST_MAIN(SavingTest)
#include "tst_saving.moc"
