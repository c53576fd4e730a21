// Any bytes as a profile's "slides.xml": the albums and pictures listed as
// the albums page lists them, each picture's file path worked out and its
// picture copied out as "Save Picture As" does; then the first album renamed
// and deleted, as the album dialogs do. No picture path may leave the
// pictures folder: a file beside it ("secret.txt" in the profile folder) is
// never copied, and none outside the folder is ever deleted.
#include "CToviAlbums.h"
#include "CToviPathBuilder.h"
#include "toviFuzzXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdlib>

namespace
{
QString g_csPictures;
QString g_csNextTo; // a picture-like file beside the pictures folder

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

// The folder's own pictures are set up afresh for every input.
void setUpPictures()
{
    QDir(g_csPictures).removeRecursively();
    QDir().mkpath(g_csPictures);
    writeFile(g_csPictures + QStringLiteral("00002af9.jpg"), "picture one");
    writeFile(g_csPictures + QStringLiteral("00002afa.png"), "picture two");
    writeFile(g_csNextTo, kSecretMarker);
}

void checkPath(const CToviAlbums& albums, const toviPictureTag& picture)
{
    toviFuzzCheckTexts({picture.id, picture.name, picture.file});
    const QString path = albums.GetPicturePath(picture);
    if (path.isEmpty())
        return;
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(g_csPictures) || clean.size() <= g_csPictures.size() ||
        clean.mid(g_csPictures.size()).contains(QLatin1Char('/')) ||
        QFileInfo(clean).absolutePath() + QLatin1Char('/') != g_csPictures)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    toviFuzzSetUp();
    const QString profile = CToviPathBuilder::GetProfilePath(toviFuzzLogin());
    g_csPictures =
        QDir::cleanPath(CToviPathBuilder::GetProfileModuleSlidesPath(toviFuzzLogin())) + QLatin1Char('/');
    g_csNextTo = profile + QStringLiteral("/beside.jpg");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString& login = toviFuzzLogin();
    setUpPictures();
    toviFuzzPlace(CToviPathBuilder::GetProfileSlidesPath(login), data, size);
    CToviAlbums albums(login);
    if (QDir::cleanPath(albums.GetPicturesFolder()) + QLatin1Char('/') != g_csPictures)
        std::abort();
    if (!albums.Load())
        return 0;

    const QString copy = toviFuzzScratch() + QStringLiteral("/copy");
    for (const toviAlbumTag& album : albums.GetAlbums())
    {
        toviFuzzCheckTexts({album.id, album.name, album.description});
        if (!album.id.isEmpty() && !albums.FindAlbum(album.id))
            std::abort();
        for (const toviPictureTag& picture : album.pictures)
        {
            checkPath(albums, picture);
            if (!picture.id.isEmpty() && !albums.FindPicture(picture.id))
                std::abort();
            QFile::remove(copy);
            if (albums.CopyPictureTo(picture.id, copy))
            {
                QFile copied(copy);
                if (!copied.open(QIODevice::ReadOnly) || copied.readAll().contains(kSecretMarker))
                    std::abort();
            }
        }
    }
    if (albums.GetAlbums().isEmpty())
        return 0;

    // The first album renamed: its pictures stay.
    const toviAlbumTag first = albums.GetAlbums().first();
    if (albums.EditAlbum(first.id, QStringLiteral("Renamed & <kept>"), QStringLiteral("]]> text")))
    {
        CToviAlbums again(login);
        const toviAlbumTag* renamed = again.Load() ? again.FindAlbum(first.id) : nullptr;
        const toviAlbumTag* shown = albums.FindAlbum(first.id);
        if (!renamed || !shown || renamed->name != QStringLiteral("Renamed & <kept>") ||
            renamed->description != QStringLiteral("]]> text") ||
            renamed->pictures.size() != shown->pictures.size())
            std::abort();
    }
    // And deleted: whatever its pictures name, nothing outside the folder goes.
    albums.DeleteAlbum(first.id);
    if (!QFile::exists(g_csNextTo) ||
        !QFile::exists(QFileInfo(CToviPathBuilder::GetProfileSlidesPath(login)).absolutePath() +
                       QStringLiteral("/secret.txt")))
        std::abort();
    return 0;
}
