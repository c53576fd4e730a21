#include "CToviThumbnailCache.h"

#include "toviPrivateFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QThreadPool>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{
// JPEG quality of the copies: no visible loss at these sizes, a fraction of
// the bytes of the picture.
constexpr int kCopyQuality = 85;

const char* suffix(CToviThumbnailCache::Kind kind)
{
    return kind == CToviThumbnailCache::Display ? ".display.jpg" : ".thumb.jpg";
}

int longestSide(CToviThumbnailCache::Kind kind)
{
    return kind == CToviThumbnailCache::Display ? CToviThumbnailCache::DisplaySide
                                                : CToviThumbnailCache::ThumbnailSide;
}

bool statFile(const QString& path, struct stat& st)
{
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

// a not older than b (nanoseconds count: a copy made in the same second as
// its picture was changed is still newer).
bool notOlder(const struct stat& a, const struct stat& b)
{
    if (a.st_mtim.tv_sec != b.st_mtim.tv_sec)
        return a.st_mtim.tv_sec > b.st_mtim.tv_sec;
    return a.st_mtim.tv_nsec >= b.st_mtim.tv_nsec;
}

bool turnsSideways(const QImageReader& reader)
{
    return reader.autoTransform() && (reader.transformation() & QImageIOHandler::TransformationRotate90);
}

QString displayName(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// size shrunk to fit bound, its sides rounded (QSize::scaled truncates: 257
// × 100 would give 256 × 99).
QSize fitted(const QSize& size, const QSize& bound)
{
    const double factor = qMin(double(bound.width()) / size.width(), double(bound.height()) / size.height());
    return QSize(qBound(1, qRound(size.width() * factor), bound.width()),
                 qBound(1, qRound(size.height() * factor), bound.height()));
}

// The picture read from reader (whose header was read already), oriented and
// fitted within bound; null with why filled when it cannot be read.
QImage readFitted(QImageReader& reader, const QSize& bound, QString* why)
{
    const QString name = displayName(reader.fileName());
    const QSize raw = reader.size();
    if (!raw.isValid() || raw.isEmpty())
    {
        if (why)
            *why = QCoreApplication::translate("CToviThumbnailCache",
                                               "\"%1\" is not a picture the program can read.")
                       .arg(name);
        return {};
    }
    // The whole picture must fit the reader's memory limit: that is what
    // showing it at full size takes, and a decoder that cannot shrink while
    // decoding allocates it all.
    const qint64 limit = qint64(reader.allocationLimit()) * 1024 * 1024;
    if (limit > 0 && qint64(raw.width()) * raw.height() * 4 > limit)
    {
        if (why)
            *why = QCoreApplication::translate("CToviThumbnailCache",
                                               "\"%1\" is too large to show (%2 × %3 pixels).")
                       .arg(name)
                       .arg(raw.width())
                       .arg(raw.height());
        return {};
    }

    // The decoder works in the file's own orientation; turning comes after.
    const bool sideways = turnsSideways(reader);
    const QSize rawBound = sideways ? bound.transposed() : bound;
    const bool shrink = raw.width() > rawBound.width() || raw.height() > rawBound.height();
    const QSize target = shrink ? fitted(raw, rawBound) : raw;
    const bool decoderScales = shrink && reader.supportsOption(QImageIOHandler::ScaledSize);
    if (decoderScales)
        reader.setScaledSize(target);

    QImage image = reader.read();
    if (image.isNull())
    {
        if (why)
            *why = QCoreApplication::translate("CToviThumbnailCache",
                                               "\"%1\" is not a picture the program can read.")
                       .arg(name);
        return {};
    }
    if (shrink && !decoderScales)
        image = image.scaled(sideways ? target.transposed() : target, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    return image;
}

// JPEG has no transparency: what is transparent shows on white, as on the
// pages.
QImage flattened(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

QString copyPathOf(const QString& folder, const QString& pictureName, CToviThumbnailCache::Kind kind)
{
    return folder + QLatin1Char('/') + pictureName + QLatin1String(suffix(kind));
}

// A copy is good while it is not older than its picture; an empty one is
// what an interrupted write of an older version may have left.
bool isGoodCopy(const QString& copyPath, const struct stat& picture)
{
    struct stat copy;
    return statFile(copyPath, copy) && S_ISREG(copy.st_mode) && copy.st_size > 0 && notOlder(copy, picture);
}

// The copy of the picture in folder, made when missing or outdated; empty
// with why filled when the picture cannot be read. Safe on any thread: what
// it shares is the folder, and each copy is renamed into place whole.
QString ensureCopy(const QString& folder, const QString& picturePath, CToviThumbnailCache::Kind kind,
                   QString& why)
{
    why.clear();
    if (folder.isEmpty())
    {
        why = QCoreApplication::translate("CToviThumbnailCache",
                                          "There is no folder for the small copies of the pictures.");
        return {};
    }
    const QString name = QFileInfo(picturePath).fileName();
    struct stat picture;
    if (name.isEmpty() || !statFile(picturePath, picture))
    {
        why = QCoreApplication::translate("CToviThumbnailCache", "The picture \"%1\" cannot be found.")
                  .arg(displayName(picturePath));
        return {};
    }
    if (!S_ISREG(picture.st_mode))
    {
        why = QCoreApplication::translate("CToviThumbnailCache",
                                          "\"%1\" is not a picture the program can read.")
                  .arg(displayName(picturePath));
        return {};
    }

    QString copyPath = copyPathOf(folder, name, kind);
    if (isGoodCopy(copyPath, picture))
        return copyPath;

    QImageReader reader(picturePath);
    reader.setAutoTransform(true);
    const QSize raw = reader.size();
    if (kind == CToviThumbnailCache::Display && raw.isValid() &&
        qMax(raw.width(), raw.height()) <= CToviThumbnailCache::DisplaySide &&
        reader.transformation() == QImageIOHandler::TransformationNone)
        return picturePath; // the picture itself shows as it is

    const int side = longestSide(kind);
    QImage image = readFitted(reader, QSize(side, side), &why);
    if (image.isNull())
        return {};

    if (!toviMakePrivatePath(folder))
    {
        why = QCoreApplication::translate("CToviThumbnailCache", "The folder \"%1\" cannot be created.")
                  .arg(QDir::toNativeSeparators(folder));
        return {};
    }
    // Encoded in memory first: the file is unbuffered, and the encoder writes
    // in small pieces.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kCopyQuality);
    const bool wasEncoded = writer.write(flattened(image));
    QSaveFile file(copyPath);
    if (!wasEncoded || !toviOpenPrivate(file) || file.write(encoded) != encoded.size() || !file.commit())
    {
        const QString reason = !wasEncoded ? writer.errorString() : file.errorString();
        file.cancelWriting();
        why = QCoreApplication::translate("CToviThumbnailCache",
                                          "The small copy of \"%1\" cannot be saved in \"%2\": %3")
                  .arg(displayName(picturePath), QDir::toNativeSeparators(folder), reason);
        return {};
    }
    // A picture dated in the future (a camera's clock set wrong) would leave
    // its copy outdated at every opening: the copy takes its date instead.
    struct stat made;
    if (statFile(copyPath, made) && !notOlder(made, picture))
    {
        const struct timespec times[2] = {picture.st_mtim, picture.st_mtim};
        ::utimensat(AT_FDCWD, QFile::encodeName(copyPath).constData(), times, 0);
    }
    return copyPath;
}

} // namespace

// The profile's folder comes with a trailing separator; the copies' paths
// are made without doubling it.
CToviThumbnailCache::CToviThumbnailCache(const QString& folder) : m_csFolder(QDir::cleanPath(folder)) {}

CToviThumbnailCache::~CToviThumbnailCache()
{
    StopMaking();
}

QString CToviThumbnailCache::Ensure(const QString& picturePath, Kind kind)
{
    return ensureCopy(m_csFolder, picturePath, kind, m_csLastError);
}

QString CToviThumbnailCache::Fresh(const QString& picturePath, Kind kind) const
{
    const QString name = QFileInfo(picturePath).fileName();
    struct stat picture;
    if (m_csFolder.isEmpty() || name.isEmpty() || !statFile(picturePath, picture) ||
        !S_ISREG(picture.st_mode))
        return {};
    const QString copyPath = copyPathOf(m_csFolder, name, kind);
    return isGoodCopy(copyPath, picture) ? copyPath : QString();
}

void CToviThumbnailCache::MakeThumbnails(const QStringList& pictures, Ready ready)
{
    cancelMaking();
    if (pictures.isEmpty())
        return;
    if (!m_pPool)
    {
        // One thread per core; they end when idle, so an album at rest
        // keeps none.
        m_pPool = std::make_unique<QThreadPool>();
        m_pReceiver = std::make_unique<QObject>();
    }
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    m_pCancelled = cancelled;
    // The pool takes the pictures in order: the first screenful comes first.
    auto shared = std::make_shared<const Ready>(std::move(ready));
    QObject* receiver = m_pReceiver.get();
    for (qsizetype index = 0; index < pictures.size(); ++index)
    {
        m_pPool->start(
            [folder = m_csFolder, picture = pictures[index], index, receiver, cancelled, shared]
            {
                if (*cancelled)
                    return;
                QString why;
                const QString copy = ensureCopy(folder, picture, Thumbnail, why);
                // The receiver outlives the pool's work (StopMaking waits),
                // and the flag is read again where it is set.
                QMetaObject::invokeMethod(
                    receiver,
                    [index, copy, cancelled, shared]
                    {
                        if (!*cancelled)
                            (*shared)(index, copy);
                    },
                    Qt::QueuedConnection);
            });
    }
}

void CToviThumbnailCache::cancelMaking()
{
    if (m_pCancelled)
        *m_pCancelled = true;
    m_pCancelled.reset();
    if (m_pPool)
        m_pPool->clear();
}

void CToviThumbnailCache::StopMaking()
{
    cancelMaking();
    if (m_pPool)
        m_pPool->waitForDone();
}

void CToviThumbnailCache::Remove(const QString& fileName)
{
    StopMaking();
    // Only a bare name: the copies live in this folder and nowhere else.
    if (m_csFolder.isEmpty() || fileName.isEmpty() || fileName.contains(QLatin1Char('/')) ||
        fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return;
    for (const Kind kind : {Thumbnail, Display})
        QFile::remove(m_csFolder + QLatin1Char('/') + fileName + QLatin1String(suffix(kind)));
}

QImage CToviThumbnailCache::ReadScaled(const QString& path, const QSize& bound, QString* why)
{
    if (!QFileInfo(path).isFile())
    {
        if (why)
            *why = QCoreApplication::translate("CToviThumbnailCache", "The picture \"%1\" cannot be found.")
                       .arg(displayName(path));
        return {};
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return readFitted(reader, bound, why);
}
