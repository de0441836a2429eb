#pragma once

#include <QByteArray>
#include <QCache>
#include <QString>
#include <QStringList>

namespace lumora::devserver {

// Images and documents drawn by the service itself, so that every address in its answers leads to
// a real file. Drawing text needs a QGuiApplication (the offscreen platform is enough).

// A square PNG portrait: the initials of the name on a colour picked from the seed.
QByteArray portraitPng(const QString& name, quint32 seed, int size = 160);

// A PNG "photo of the work": a patterned scene with a caption, 640 x 420.
QByteArray evidencePng(const QString& caption, quint32 seed);

// A one-page PDF report with a title and lines of text.
QByteArray reportPdf(const QString& title, const QStringList& lines);

// Up to two capital letters: the first letters of the first and the last word.
QString initialsOf(const QString& name);

// Portraits are drawn on request and kept for later requests, up to a memory budget.
class PortraitCache {
public:
    QByteArray portrait(const QString& key, const QString& name, quint32 seed);

private:
    QCache<QString, QByteArray> cache_{16 * 1024 * 1024};
};

} // namespace lumora::devserver
