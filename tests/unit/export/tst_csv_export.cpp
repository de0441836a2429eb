// CSV export: the document's quoting, formula guard and encoding; each list's columns; the default file
// names; and the save that replaces a file whole or leaves it as it was.
#include "export/csv_document.h"
#include "export/file_saving.h"
#include "export/list_csv.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace lumora;
using namespace Qt::StringLiterals;

namespace {

// The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding. Each expected
// document below starts with it, an empty list's included.
const QByteArray bom = "\xEF\xBB\xBF";

// Wraps the entries in the data object under the list's key, the shape the list readers are given
// here. Key and entries are pasted in unescaped, so they must already be valid JSON.
JsonBody listBody(const char* key, const QByteArray& entries) {
    return JsonDocument::parse(
        ("{\"data\": {\"" + QByteArray(key) + "\": [" + entries + "]}}").toStdString());
}

// A file that cannot be opened reads as empty. The callers compare with non-empty text, so such a
// file fails their check.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly empties an existing file first. The file object closes when the function returns, so
// the bytes can be read back through another one right away.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Moves from the single cell to whole lists and then to the disk: CsvDocument is tested first,
// exportCsv with records read from JSON next, and saveFileAtomically last, on a temporary folder
// of its own in each run.
class CsvExportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One cell as written between its neighbours.
    void cell_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QByteArray>("written");
        QTest::addRow("plain") << u"Andi"_s << QByteArray("Andi");
        QTest::addRow("empty") << QString() << QByteArray();
        QTest::addRow("comma") << u"Bandung, Jawa Barat"_s << QByteArray("\"Bandung, Jawa Barat\"");
        QTest::addRow("quotes doubled") << u"kata \"bagus\""_s << QByteArray("\"kata \"\"bagus\"\"\"");
        // One quote becomes four: the opening one, the doubled pair that stands for the character,
        // and the closing one.
        QTest::addRow("only a quote") << u"\""_s << QByteArray("\"\"\"\"");
        QTest::addRow("line feed") << u"baris 1\nbaris 2"_s << QByteArray("\"baris 1\nbaris 2\"");
        // A line break forces quotes but is itself kept as it is, so the CR LF inside a cell is
        // not taken for the end of the row.
        QTest::addRow("CR LF inside") << u"a\r\nb"_s << QByteArray("\"a\r\nb\"");
        // A tab does not call for quotes and gets no apostrophe in this position; at the start of
        // a cell, further down, it does get one.
        QTest::addRow("tab inside stays bare") << u"a\tb"_s << QByteArray("a\tb");
        // A hex escape in a C++ literal runs on while hex digits follow, so the character after
        // each sequence matters: here it is a blank or the end of the literal.
        QTest::addRow("accents as UTF-8")
            << u"Siti Nurhaliza – Café Ñ"_s << QByteArray("Siti Nurhaliza \xE2\x80\x93 Caf\xC3\xA9 \xC3\x91");
        // The emoji is two UTF-16 units in the QString but must come out as one sequence of four
        // bytes, not as two encoded halves.
        QTest::addRow("outside the BMP") << u"ok 👍"_s << QByteArray("ok \xF0\x9F\x91\x8D");
        // The formula guard: the first character only.
        QTest::addRow("=") << u"=SUM(A1:A9)"_s << QByteArray("'=SUM(A1:A9)");
        // The apostrophe makes a spreadsheet take the cell as text. An ordinary phone number with
        // a country code gets it too.
        QTest::addRow("+") << u"+62 812"_s << QByteArray("'+62 812");
        QTest::addRow("-") << u"-A1"_s << QByteArray("'-A1");
        QTest::addRow("@") << u"@user"_s << QByteArray("'@user");
        QTest::addRow("tab") << u"\t=1"_s << QByteArray("'\t=1");
        // A carriage return triggers both rules: the apostrophe because it comes first in the
        // cell, the quotes because it is a line break.
        QTest::addRow("CR, then quoted") << u"\r=1"_s << QByteArray("\"'\r=1\"");
        // The guard looks at the sign and not at what follows, so a text that is a plain number is
        // not exempt.
        QTest::addRow("negative number guarded too") << u"-5"_s << QByteArray("'-5");
        // The apostrophe goes in before the quoting and ends up inside the quotes. Outside them it
        // would be the cell's first character and the quotes would no longer open the cell.
        QTest::addRow("guarded and quoted")
            << u"=HYPERLINK(\"x\",\"y\")"_s << QByteArray("\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\"");
        QTest::addRow("sign later is fine") << u"A-1 = B"_s << QByteArray("A-1 = B");
    }
    void cell() {
        QFETCH(QString, cell);
        QFETCH(QByteArray, written);
        CsvDocument document({u"a"_s, u"b"_s, u"c"_s});
        // The neighbours x and y show whether the cell kept its borders: a missing quote or a
        // stray comma would shift y.
        document.appendRow({u"x"_s, cell, u"y"_s});
        QCOMPARE(document.bytes(), bom + "a,b,c\r\nx," + written + ",y\r\n");
    }

    // Empty cells keep their places, at the ends too; every line ends in CRLF.
    void emptyCellsAndLines() {
        CsvDocument document({u"a"_s, u"b"_s, u"c"_s});
        // Three empty cells need two separators, so the row is ",,". Dropping trailing empty cells
        // would leave rows shorter than the header.
        document.appendRow({QString(), QString(), QString()});
        document.appendRow({u"1"_s, QString(), QString()});
        QCOMPARE(document.bytes(), bom + "a,b,c\r\n,,\r\n1,,\r\n");
    }

    void participantColumns() {
        // The first record needs a quoted school, a guarded phone number and an empty last cell
        // for the null departure time. The second has nothing but a percentage of 0, which must be
        // written as 0 and not left empty.
        const QList<WindowsParticipant> records = readWindowsParticipants(listBody("participants", R"(
            {"name":"Dewi Lestari","school":"SMK Négeri 1, Bandung","major":"RPL","phone":"+62 812",
             "attendance_percent":92,"grade":"A",
             "attendance_today":{"date":"2026-12-15","check_in_time":"07:45","check_out_time":null}},
            {"attendance_percent":0})"));
        QCOMPARE(exportCsv(records),
                 bom + "Nama,Sekolah,Jurusan,Telepon,Kehadiran (%),Nilai,Tanggal,Jam datang,Jam pulang\r\n"
                       "Dewi Lestari,\"SMK N\xC3\xA9geri 1, Bandung\",RPL,'+62 812,92,A,2026-12-15,07:45,\r\n"
                       // Neither a name nor a grade: empty cells, not the screens' "-".
                       ",,,,0,,,,\r\n");
    }

    void logbookColumns() {
        // The \n in this raw literal is a JSON escape, which the parser turns into a real line
        // feed; the expected text writes the same character with a C++ escape. The second record
        // has no grade, rating or note and so ends in three separators.
        const QList<WindowsLogbook> records = readWindowsLogbooks(listBody("logbooks", R"(
            {"id":4,"date":"2026-12-14","participant":"Budi","title":"Membuat API","review_status":"DINILAI",
             "grade":"85","field_rating":4,"note":"Rapi.\nLanjutkan"},
            {"id":5,"date":"2026-12-15","participant":"Andi","title":"=1+1","review_status":"PENDING_REVIEW"})"));
        QCOMPARE(exportCsv(records),
                 bom + "Tanggal,Peserta,Judul,Status,Nilai,Nilai lapangan,Catatan mentor\r\n"
                       "2026-12-14,Budi,Membuat API,Dinilai,85,4,\"Rapi.\nLanjutkan\"\r\n"
                       "2026-12-15,Andi,'=1+1,Pending Review,,,\r\n");
    }

    void mentorColumns() {
        // NIP and phone number stay texts, so the leading zero of 0812 survives.
        const QList<InternshipMentor> records = readWindowsMentors(listBody("mentors", R"(
            {"name":"Hendra Gunawan","nip":"19800101","bidang":"TI","posisi_jabatan":"Kepala Seksi",
             "email":"hendra@lumora.test","phone":"0812"})"));
        QCOMPARE(exportCsv(records),
                 bom + "Nama,NIP,Bidang,Jabatan,E-mail,Telepon\r\n"
                       "Hendra Gunawan,19800101,TI,Kepala Seksi,hendra@lumora.test,0812\r\n");
    }

    // No records: the header alone.
    void emptyList() {
        // The element type selects the columns, so the header can be written without a record to
        // look at.
        QCOMPARE(exportCsv(QList<InternshipMentor>()), bom + "Nama,NIP,Bidang,Jabatan,E-mail,Telepon\r\n");
    }

    void fileNames() {
        // The date is passed in, so the names do not depend on the day the test runs. Month and
        // day are padded to two digits, as 2027-01-05 below shows.
        const QDate day(2026, 12, 15);
        QCOMPARE(exportFileName(ExportList::Participants, day), u"peserta-2026-12-15.csv"_s);
        QCOMPARE(exportFileName(ExportList::Logbooks, day), u"logbook-2026-12-15.csv"_s);
        QCOMPARE(exportFileName(ExportList::Mentors, QDate(2027, 1, 5)), u"mentor-2027-01-05.csv"_s);
    }

    // A save replaces an existing file whole (a shorter text leaves no tail of the longer one).
    void saveReplacesWhole() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"peserta.csv"_s);
        QVERIFY(writeFile(path, QByteArray(4096, 'x')));
        // An empty optional means success; a failed save returns its message instead.
        QCOMPARE(saveFileAtomically(path, "baru\r\n"), std::nullopt);
        QCOMPARE(readAll(path), QByteArray("baru\r\n"));
        // Hidden files are listed as well, so a temporary file left beside the target would be
        // noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"peserta.csv"_s});
    }

    // Where nothing can be written: the console's message, and nothing left behind or changed.
    void saveFailure_data() {
        // The first column picks the branch of saveFailure that builds the obstacle; the second
        // holds the end of the message, after the opening words shared by the four cases.
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("reason");
        QTest::addRow("parent is a file") << u"file"_s << u"tujuannya bukan folder."_s;
        QTest::addRow("missing folder") << u"missing"_s << u"folder tujuan tidak ada."_s;
        QTest::addRow("path is a folder") << u"folder"_s << u"sudah ada folder dengan nama itu."_s;
        QTest::addRow("read-only folder") << u"readonly"_s << u"tidak ada izin menulis di folder itu."_s;
    }
    // Builds one obstacle, notes what the target's folder holds, tries to save, and then checks
    // the message and that the folder is unchanged.
    void saveFailure() {
        QFETCH(QString, where);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir root(dir.path());
        QString path;
        QString existing; // a file the failed save must leave as it was
        // The temporary folder can be removed only once it is writable again.
        std::function<void()> unlock = [] {};
        // A guard rather than a call at the end, because a failed QVERIFY or a QSKIP returns
        // early. It is declared after dir and so runs before the folder is removed, and it calls
        // whatever unlock holds by then.
        auto restore = qScopeGuard([&] { unlock(); });
        if (where == u"file") {
            QVERIFY(writeFile(root.filePath(u"berkas"_s), "isi"));
            path = root.filePath(u"berkas/peserta.csv"_s);
        } else if (where == u"missing") {
            path = root.filePath(u"tidak-ada/peserta.csv"_s);
        } else if (where == u"folder") {
            QVERIFY(root.mkdir(u"peserta.csv"_s));
            path = root.filePath(u"peserta.csv"_s);
        } else {
            QVERIFY(root.mkdir(u"terkunci"_s));
            existing = root.filePath(u"terkunci/peserta.csv"_s);
            QVERIFY(writeFile(existing, "lama"));
            // Without the write permission no file can be added to or replaced in the folder,
            // while read and execute still allow listing it and reading the old file.
            QVERIFY(QFile::setPermissions(root.filePath(u"terkunci"_s), QFile::ReadOwner | QFile::ExeOwner));
            unlock = [locked = root.filePath(u"terkunci"_s)] {
                QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            };
            // Root is not bound by permission bits, so the save would succeed. The skip comes
            // after unlock is set, so the folder is made writable again in this case too.
            if (QFileInfo(root.filePath(u"terkunci"_s)).isWritable())
                QSKIP("this user writes into read-only folders (root)");
            path = existing;
        }
        // Where the parent is a file or is missing, this list is empty. The check at the end, that
        // the target does not exist, covers those cases.
        const QStringList before = QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::Hidden);

        const std::optional<QString> failure = saveFileAtomically(path, "a,b\r\n");
        // Comes before the message is read, since dereferencing an empty optional is undefined.
        QVERIFY(failure);
        // The console's own words, never the system's English error text.
        QCOMPARE(*failure, u"Berkas tidak dapat disimpan: "_s + reason);
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::Hidden), before);
        // The old file must keep its text. In the folder case the path exists by design, so its
        // absence is demanded just for the other two.
        if (!existing.isEmpty())
            QCOMPARE(readAll(existing), QByteArray("lama"));
        else if (where != u"folder")
            QVERIFY(!QFileInfo::exists(path));
    }
};

QTEST_GUILESS_MAIN(CsvExportTest)
#include "tst_csv_export.moc"
