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
} // namespace

// The profile's folder comes with a trailing separator; the copies' paths
// are made without doubling it.
CToviThumbnailCache::CToviThumbnailCache(const QString& folder) : m_csFolder(QDir::cleanPath(folder)) {}

QString CToviThumbnailCache::Ensure(const QString& picturePath, Kind kind)
{
    m_csLastError.clear();
    if (m_csFolder.isEmpty())
    {
        m_csLastError = QCoreApplication::translate(
            "CToviThumbnailCache", "There is no folder for the small copies of the pictures.");
        return {};
    }
    const QString name = QFileInfo(picturePath).fileName();
    struct stat picture;
    if (name.isEmpty() || !statFile(picturePath, picture))
    {
        m_csLastError =
            QCoreApplication::translate("CToviThumbnailCache", "The picture \"%1\" cannot be found.")
                .arg(displayName(picturePath));
        return {};
    }
    if (!S_ISREG(picture.st_mode))
    {
        m_csLastError = QCoreApplication::translate("CToviThumbnailCache",
                                                    "\"%1\" is not a picture the program can read.")
                            .arg(displayName(picturePath));
        return {};
    }

    // A copy is good while it is not older than its picture; an empty one is
    // what an interrupted write of an older version may have left.
    QString copyPath = m_csFolder + QLatin1Char('/') + name + QLatin1String(suffix(kind));
    struct stat copy;
    if (statFile(copyPath, copy) && S_ISREG(copy.st_mode) && copy.st_size > 0 && notOlder(copy, picture))
        return copyPath;

    QImageReader reader(picturePath);
    reader.setAutoTransform(true);
    const QSize raw = reader.size();
    if (kind == Display && raw.isValid() && qMax(raw.width(), raw.height()) <= DisplaySide &&
        reader.transformation() == QImageIOHandler::TransformationNone)
        return picturePath; // the picture itself shows as it is

    const int side = longestSide(kind);
    QImage image = readFitted(reader, QSize(side, side), &m_csLastError);
    if (image.isNull())
        return {};

    if (!toviMakePrivatePath(m_csFolder))
    {
        m_csLastError =
            QCoreApplication::translate("CToviThumbnailCache", "The folder \"%1\" cannot be created.")
                .arg(QDir::toNativeSeparators(m_csFolder));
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
        m_csLastError = QCoreApplication::translate("CToviThumbnailCache",
                                                    "The small copy of \"%1\" cannot be saved in \"%2\": %3")
                            .arg(displayName(picturePath), QDir::toNativeSeparators(m_csFolder), reason);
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

void CToviThumbnailCache::Remove(const QString& fileName)
{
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
