#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace lumora::pictures {

// The most a picture may weigh before decoding.
inline constexpr qint64 maximumBytes = 16 * 1024 * 1024;

// The formats a picture from the service may have. Others are refused, SVG above all: its reader follows
// references to other files (on Windows a \\host\share path sends the user's credentials to that
// host) and a compressed one expands to hundreds of megabytes.
enum class Format { none, png, jpeg };

// The format the bytes' signature names; never guessed from anything else, the address included.
Format formatOf(QByteArrayView bytes);

// The largest picture decoded: reading one takes time in proportion to its pixels, however small it is
// shown, and a few hundred bytes of PNG can claim a billion of them.
inline constexpr int maximumSide = 16384;
inline constexpr qint64 maximumPixels = 40'000'000;

// True for a size, as a picture's header gives it, within maximumSide and maximumPixels.
bool withinPixelBound(QSize size);

// The size to decode a picture at, given its own upright size. It runs on a worker thread, so it may
// only use what it holds by value.
using SizeFor = std::function<QSize(QSize original)>;

struct Decoded {
    QImage image;   // null when the bytes are no picture
    QSize original; // the picture's own upright size, when its header could be read
};

// The size a picture of `original` pixels is decoded at when `wanted` is asked for: `wanted`, unless that
// is invalid or larger than the original on either side, which gives the original.
QSize decodedSize(QSize original, QSize wanted);

// Decodes PNG or JPEG bytes, by the reader of the format their signature names and nothing else, at the
// size `sizeFor` gives, or whole when that would be larger; EXIF orientation is applied. Anything
// else gives a null image without any reader looking at it.
Decoded decode(QByteArray bytes, const SizeFor& sizeFor);

// Pictures decoded lately, by address, in memory only and bounded in bytes: the least recently used go
// first. An item made again for a person already shown (a reload, a list scrolled back, a page
// visited again) then shows the picture at once instead of blank until a new download is decoded.
// Only successful decodes are kept. Interface thread only.
class PictureCache {
public:
    static constexpr qsizetype defaultBudgetBytes = 24 * 1024 * 1024;

    static PictureCache& instance();

    // The picture of `address`, when one was kept decoded at the size `sizeFor` asks for.
    const Decoded* find(const QString& address, const SizeFor& sizeFor) const;
    // Keeps the picture of `address` in place of any kept before; one larger than the budget is not kept.
    void keep(const QString& address, const Decoded& picture);
    // Forgets every picture: the service may serve a changed picture at the same address (a new
    // profile photo).
    void clear();

    void setBudgetBytes(qsizetype bytes);
    qsizetype budgetBytes() const;
    qsizetype usedBytes() const;
    qsizetype count() const;

private:
    PictureCache();
    struct Entries;
    std::unique_ptr<Entries> entries_;
};

// The one picture an item shows, from an address the service sent: downloaded through the network
// access given (the engine's, which never sends the session's Authorization header and gives up at its
// time limit), http and https only, abandoned past maximumBytes, and decoded on a worker thread, or taken
// from the PictureCache, ready at once, when it holds the picture at the wanted size. A newer
// load() or clear() drops whatever the one before still had in flight, download or decode.
class PictureLoader : public QObject {
    Q_OBJECT
public:
    enum class Status { null, loading, ready, error };
    Q_ENUM(Status)

    explicit PictureLoader(QObject* parent = nullptr);
    ~PictureLoader() override;

    // Starts loading `address`. No address gives `null`; no network access or an address that is not
    // http or https gives `error` at once, without any request.
    void load(QNetworkAccessManager* network, const QString& address, SizeFor sizeFor);
    // Drops the picture and anything in flight.
    void clear();

    Status status() const { return status_; }
    // Set while `ready`.
    const QImage& image() const { return image_; }
    QSize originalSize() const { return original_; }

Q_SIGNALS:
    // The status or the picture changed.
    void changed();

private:
    void abandon();
    void downloaded(QNetworkReply* reply);
    void decoded(Decoded result);
    void settle(Status status);

    Status status_ = Status::null;
    QImage image_;
    QSize original_;
    SizeFor sizeFor_;
    QString address_; // of the load in flight, kept in the cache once decoded
    QPointer<QNetworkReply> reply_;
    QByteArray bytes_; // of the download in flight, as far as it has arrived
    // The load still wanted; a decode queued or finished for an older one is dropped. Shared with the
    // workers, which may outlive the loader.
    std::shared_ptr<std::atomic<quint64>> wanted_ = std::make_shared<std::atomic<quint64>>(0);
};

} // namespace lumora::pictures
