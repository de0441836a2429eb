/*
 * Holds fixed sample content: accounts, certificates, schools, names, majors, work entries with
 * remarks and captions, and releases. Each list is a compile-time array private to this file,
 * handed out by an accessor as a read-only span, so no list is copied or built at run time. Lists
 * refer to each other by text, not by index: a certificate names its account by email, and the
 * accounts with a school use a name from the school list. Such a text has to be changed in both
 * places together.
 */
#include "demo_content.h"

namespace lumora::devserver::demo {

namespace {

// The six accounts that sign in come first; the other mentors exist for the mentor directory.
constexpr Account accountList[] = {
    {"admin@lumora.test", "Hendra Gunawan", "admin", "081234500101", nullptr, nullptr, nullptr, nullptr,
     nullptr, true, true, true},
    {"mentor@lumora.test", "Rina Kartika Sari", "mentor", "081234500202", "198703122010012003",
     "Teknologi Informasi", "Kepala Subbagian Pengembangan Aplikasi", nullptr, nullptr, true, true, true},
    {"mentor2@lumora.test", "Agus Setiawan", "mentor", "081234500303", "199001052015031002",
     "Infrastruktur Jaringan", "Pranata Komputer Ahli Muda", nullptr, nullptr, false, true, true},
    {"guru@lumora.test", "Sri Wahyuni", "guru_pendamping", "081234500404", nullptr, nullptr, nullptr,
     "SMK Negeri 1 Bandung", nullptr, false, true, true},
    {"peserta@lumora.test", "Putri Anggraini", "peserta", "081234500505", nullptr, nullptr, nullptr,
     "SMK Negeri 1 Bandung", "Rekayasa Perangkat Lunak", true, true, true},
    {"verifikator@lumora.test", "Budi Hartono", "verifikator", "081234500606", nullptr, nullptr, nullptr,
     nullptr, nullptr, false, true, true},
    {"dewi.lestari@lumora.test", "Dewi Lestari", "mentor", "081234500707", "198512202009022001", "Keuangan",
     "Analis Keuangan Ahli Muda", nullptr, nullptr, true, false, true},
    {"bambang.wicaksono@lumora.test", "Bambang Wicaksono", "mentor", "081234500808", "198009172006041003",
     "Hubungan Masyarakat", "Pranata Humas Ahli Pertama", nullptr, nullptr, false, false, true},
    {"maya.puspitasari@lumora.test", "Maya Puspitasari", "mentor", "081234500909", "199207302019032004",
     "Sumber Daya Manusia", "Analis SDM Aparatur", nullptr, nullptr, true, false, true},
    {"rizky.firmansyah@lumora.test", "Rizky Firmansyah", "mentor", "081234501010", "199304112020121005",
     "Data dan Statistik", "Statistisi Ahli Muda", nullptr, nullptr, false, false, true},
    // No longer mentoring: kept for history, absent from the directory.
    {"joko.prasetyo@lumora.test", "Joko Prasetyo", "mentor", "081234501111", "197806062003121001", "Umum",
     "Penata Kelola Sistem", nullptr, nullptr, false, false, false},
};

// The first field must match an account's email to the letter; nothing here checks that at compile
// time. An account may have several rows: the second mentor has three, one of them with a null
// third field, so readers of that field must allow for null. The last row belongs to the account
// kept only for history.
constexpr Certification certificationList[] = {
    {"mentor@lumora.test", "Junior Web Developer", "Badan Nasional Sertifikasi Profesi"},
    {"mentor@lumora.test", "Manajemen Proyek Teknologi Informasi", "LSP Informatika"},
    {"mentor2@lumora.test", "Administrator Jaringan Madya", "LSP Telematika"},
    {"mentor2@lumora.test", "Keamanan Informasi Dasar", "Badan Siber dan Sandi Negara"},
    {"mentor2@lumora.test", "Pelatihan Pembimbing Magang", nullptr},
    {"dewi.lestari@lumora.test", "Akuntansi Sektor Publik", "Ikatan Akuntan Indonesia"},
    {"bambang.wicaksono@lumora.test", "Kehumasan Pemerintah", "LSP Komunikasi"},
    {"bambang.wicaksono@lumora.test", "Fotografi Jurnalistik", "Persatuan Wartawan Indonesia"},
    {"maya.puspitasari@lumora.test", "Asesor Kompetensi", "Badan Nasional Sertifikasi Profesi"},
    {"rizky.firmansyah@lumora.test", "Analis Data Muda", "LSP Statistik"},
    {"rizky.firmansyah@lumora.test", "Visualisasi Data", "Pusdiklat Statistik"},
    {"joko.prasetyo@lumora.test", "Tata Kelola Arsip", "Arsip Nasional"},
};

// The flag is true for the polytechnic and the universities and false for the SMK entries, the
// same split as between the two major lists. The first name is also written out in two accounts,
// so renaming it here alone would part them.
constexpr School schoolList[] = {
    {"SMK Negeri 1 Bandung", false},   {"SMK Telkom Malang", false},
    {"SMK Negeri 2 Surabaya", false},  {"Politeknik Negeri Jakarta", true},
    {"Universitas Padjadjaran", true}, {"Universitas Negeri Yogyakarta", true},
};

// Thirty first names and thirty family names give 900 different pairs, so a larger set of such
// full names must repeat. Stepping both lists by the same index would yield only 30. Each entry is
// a single literal, so a lost comma would join two names and shorten the list without a compile
// error.
constexpr const char* firstNameList[] = {
    "Aditya", "Bayu",  "Citra", "Dimas", "Eka",   "Fajar", "Gita",  "Hana",  "Indra", "Jihan",
    "Kevin",  "Laras", "Mega",  "Nadia", "Oki",   "Putra", "Qori",  "Rani",  "Sinta", "Teguh",
    "Umar",   "Vina",  "Wulan", "Yusuf", "Zahra", "Anisa", "Bagas", "Cahya", "Dinda", "Farhan",
};

// No account's first name occurs in the first-name list, so a pair from the two lists cannot equal
// an account's full name, even though some family names occur in both.
constexpr const char* familyNameList[] = {
    "Pratama",   "Saputra",  "Lestari",   "Hidayat",   "Nugroho",  "Wijaya",     "Kusuma",   "Ramadhan",
    "Permata",   "Susanto",  "Maharani",  "Siregar",   "Nasution", "Hakim",      "Fitriani", "Setiawan",
    "Rahmawati", "Gunawan",  "Purnomo",   "Handayani", "Utami",    "Firmansyah", "Wibowo",   "Anggraini",
    "Syahputra", "Marpaung", "Kurniawan", "Safitri",   "Halim",    "Prasetyo",
};

// Majors that go with the SMK schools. The first is also the major of the participant account,
// spelled the same way.
constexpr const char* vocationalMajorList[] = {
    "Rekayasa Perangkat Lunak",
    "Teknik Komputer dan Jaringan",
    "Multimedia",
    "Akuntansi dan Keuangan Lembaga",
    "Otomatisasi dan Tata Kelola Perkantoran",
};

// Separate from the vocational list, though both have five entries now, so an index must be
// bounded by the size of the list it is used on.
constexpr const char* universityMajorList[] = {
    "Teknik Informatika", "Sistem Informasi", "Manajemen", "Ilmu Komunikasi", "Desain Komunikasi Visual",
};

// Title first, then its description. Long descriptions are split into adjacent literals that the
// compiler joins, so the space before a closing quote is what separates the words: "API " and
// "autentikasi" become "API autentikasi".
constexpr Task taskList[] = {
    {"Membuat halaman login aplikasi presensi",
     "Menyusun tampilan halaman login dengan validasi email dan kata sandi, lalu menghubungkannya ke API "
     "autentikasi. Sudah diuji di peramban Chrome dan Firefox."},
    {"Instalasi jaringan LAN ruang rapat",
     "Memasang 12 titik kabel UTP kategori 6, melakukan crimping konektor RJ45, dan menguji konektivitas "
     "dengan LAN tester. Dua kabel diganti karena putus."},
    {"Merapikan arsip surat masuk",
     "Mengelompokkan surat masuk bulan lalu berdasarkan bidang, memberi nomor agenda, dan memindai 85 "
     "dokumen ke folder bersama."},
    {"Menyusun laporan inventaris barang",
     "Mencocokkan data inventaris dengan kondisi di gudang, menandai 7 barang rusak ringan, dan memperbarui "
     "lembar kerja inventaris."},
    {"Desain poster kegiatan donor darah", ""},
    {"Perbaikan printer bagian keuangan",
     "Membersihkan head printer, mengganti tinta, dan memasang ulang driver. Printer sudah bisa mencetak "
     "kembali dengan normal."},
    {"Input data pelanggan ke sistem",
     "Memasukkan 140 data pelanggan baru dari formulir kertas ke aplikasi CRM dan memeriksa duplikasi "
     "nomor telepon."},
    {"Pengujian API modul presensi",
     "Menulis skenario uji untuk endpoint check-in dan check-out menggunakan Postman, menemukan satu bug "
     "pada validasi jam pulang."},
    {"Dokumentasi rapat koordinasi mingguan",
     "Mencatat notulen rapat, mengambil foto kegiatan, dan mengunggah ringkasan ke grup kerja divisi."},
    {"Membuat konten media sosial instansi", "Membuat tiga desain unggahan Instagram tentang layanan publik "
                                             "dan menyusun jadwal unggah minggu depan."},
    {"Rekap absensi pegawai bulanan",
     "Menggabungkan data mesin absensi dengan izin dan cuti pegawai, lalu menyusun rekap dalam format "
     "spreadsheet."},
    {"Konfigurasi access point lantai dua",
     "Mengatur SSID, keamanan WPA2, dan kanal frekuensi access point baru agar tidak bertabrakan dengan "
     "jaringan lantai satu."},
    {"Membuat dashboard penjualan sederhana", ""},
    {"Penyusunan SOP peminjaman ruangan",
     "Menyusun draf prosedur peminjaman ruang rapat beserta formulirnya, lalu meminta masukan dari bagian "
     "umum."},
    {"Backup basis data server aplikasi",
     "Menjalankan pencadangan basis data mingguan, memverifikasi berkas hasil backup, dan mencatat ukuran "
     "serta lokasinya."},
};

// Remarks in a mentor's voice, from praise to requests for correction. They name no task title,
// though the last speaks of matching data and fits such work best.
constexpr const char* mentorNoteList[] = {
    "Pekerjaan rapi dan sesuai target. Pertahankan dokumentasinya.",
    "Sudah baik, tetapi laporan perlu dilengkapi dengan langkah pengujian.",
    "Hasil sesuai, lain kali koordinasikan lebih awal dengan tim terkait.",
    "Inisiatif bagus. Perhatikan penulisan nama berkas agar konsisten.",
    "Kerja cepat dan teliti. Tambahkan foto sebelum dan sesudah pekerjaan.",
    "Perlu lebih teliti saat mencocokkan data, masih ada dua entri yang terlewat.",
};

// Replies in a participant's voice. Not all are neutral: the first addresses the mentor as "Bu",
// used for a woman, and the third speaks of a colleague from the same SMK.
constexpr const char* participantCommentList[] = {
    "Terima kasih atas arahannya, Bu. Besok saya lanjutkan bagian yang belum selesai.",
    "Mohon maaf foto buktinya agak buram karena ruangannya gelap.",
    "Bagian ini saya kerjakan bersama rekan dari SMK yang sama.",
    "Saya masih bingung di langkah konfigurasi, mohon dicek kembali.",
};

constexpr const char* evidenceCaptionList[] = {
    "Dokumentasi pekerjaan", "Hasil akhir",     "Proses pengerjaan", "Tangkapan layar aplikasi",
    "Kondisi sebelum",       "Kondisi sesudah", "Foto kegiatan",     "Hasil pengujian",
};

// Ordered from older to newer version; the first number rises with it, 11 then 12. Notes are one
// string with a line break between items. In the second entry, the break that ends the first
// literal keeps the third item on its own line.
constexpr Release releaseList[] = {
    {"1.0.6", 11, 40, "- Tampilan tren presensi per hari\n- Perbaikan pembaruan sesi otomatis", true},
    {"1.0.7", 12, 6,
     "- Halaman Ringkasan Sistem untuk admin\n- Pemeriksaan versi terbaru dari menu Bantuan\n"
     "- Perbaikan tampilan kartu peserta pada layar kecil",
     true},
};

} // namespace

// The span takes its length from the array, so a new entry needs no count changed here, and it
// stays valid for the whole run because the array has static storage. Array order is kept, which
// leaves the accounts that sign in at the front.
std::span<const Account> accounts() {
    return accountList;
}
std::span<const Certification> certifications() {
    return certificationList;
}
std::span<const School> schools() {
    return schoolList;
}
std::span<const char* const> firstNames() {
    return firstNameList;
}
std::span<const char* const> familyNames() {
    return familyNameList;
}
std::span<const char* const> vocationalMajors() {
    return vocationalMajorList;
}
std::span<const char* const> universityMajors() {
    return universityMajorList;
}
std::span<const Task> tasks() {
    return taskList;
}
std::span<const char* const> mentorNotes() {
    return mentorNoteList;
}
std::span<const char* const> participantComments() {
    return participantCommentList;
}
std::span<const char* const> evidenceCaptions() {
    return evidenceCaptionList;
}
// The newest release is the last element, not the first.
std::span<const Release> releases() {
    return releaseList;
}

} // namespace lumora::devserver::demo
