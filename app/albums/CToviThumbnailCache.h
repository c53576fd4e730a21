#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QObject;
class QThreadPool;

// Small and screen-sized copies of album pictures, made once per picture
// from the picture itself and kept in the profile's thumbnails folder, so an
// album of hundreds of large photos opens at once. They are derived files:
// a missing, unreadable or outdated copy (older than its picture) is simply
// made again.
//
// Pictures are read with scaled decoding (the decoder shrinks while it
// reads, where the format allows) and with their EXIF orientation applied.
// What cannot be read (not an image, truncated beyond use, too large to
// decode within the reader's memory limit, missing) gives no copy and a
// reason; the caller shows a placeholder.
//
// The thumbnails of an album opened the first time are made on a pool of
// threads, one per core (MakeThumbnails): each is the same file, written the
// same way, as Ensure makes it. The cache belongs to the thread that made it
// (the GUI thread), which gets the results.
class CToviThumbnailCache
{
public:
    enum Kind
    {
        Thumbnail, // longest side at most ThumbnailSide
        Display,   // longest side at most DisplaySide: what pages show of a large picture
    };
    static constexpr int ThumbnailSide = 256;
    static constexpr int DisplaySide = 2048;

    // folder: where the copies live (made when first needed).
    explicit CToviThumbnailCache(const QString& folder);
    // Stops making (see StopMaking).
    ~CToviThumbnailCache();
    CToviThumbnailCache(const CToviThumbnailCache&) = delete;
    CToviThumbnailCache& operator=(const CToviThumbnailCache&) = delete;

    // The copy's path for the picture at picturePath, made when missing or
    // outdated; empty (GetLastError() says why) when the picture cannot be
    // read. Display gives picturePath itself when the picture is no larger
    // than DisplaySide and needs no turning.
    QString Ensure(const QString& picturePath, Kind kind = Thumbnail);
    // The copy's path when a good one is there already (what Ensure would
    // give without reading the picture); empty otherwise.
    QString Fresh(const QString& picturePath, Kind kind = Thumbnail) const;
    // Removes the copies of the picture stored under fileName. Stops making
    // first, so no copy of it is written after.
    void Remove(const QString& fileName);

    // ready(index, copyPath) for an entry of pictures, with what Ensure gives
    // for it (empty: it cannot be shown).
    using Ready = std::function<void(qsizetype index, const QString& copyPath)>;
    // Makes the thumbnails of pictures on the pool, first to last, without
    // waiting: ready is called on this cache's thread, once per picture, as
    // each is done. A call replaces the pictures of the one before that are
    // not begun yet; its results are no longer delivered.
    void MakeThumbnails(const QStringList& pictures, Ready ready);
    // Drops the pictures not begun yet, waits for those being made (so no
    // file is left half written) and delivers no more results.
    void StopMaking();

    const QString& GetLastError() const { return m_csLastError; }

    // The picture at path, oriented and scaled to fit within bound (never
    // enlarged); a null image with why filled when it cannot be read.
    static QImage ReadScaled(const QString& path, const QSize& bound, QString* why = nullptr);

private:
    // Ends the delivery of the running making's results; its pictures not
    // begun yet are dropped.
    void cancelMaking();

    QString m_csFolder;
    QString m_csLastError;
    std::unique_ptr<QThreadPool> m_pPool;
    // Receives the results on this cache's thread.
    std::unique_ptr<QObject> m_pReceiver;
    // Set when the running making's results are no longer wanted.
    std::shared_ptr<std::atomic<bool>> m_pCancelled;
};
