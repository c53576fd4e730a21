/*
 * Implements one profile over a fixed EntityDataTag record. Names go through toviSetTextField and
 * toviGetTextField, and dates are split into six little-endian integers in local time. SetPicture
 * copies a picture into the data folder under a GUID name, removing the previous copy only after
 * the new one is committed. Passwords are stored as MD5 of the MD5 of the text. DigestPassword
 * gives the single MD5, and storedDigest hashes it again for SetPassword and IsPasswordValid. The
 * record is wiped with explicit_bzero when the profile is destroyed.
 */
#include "CToviProfile.h"

#include "CToviDynVarCollection.h"
#include "CToviMd5.h"
#include "CToviMemory.h"
#include "CToviPathBuilder.h"
#include "toviPrivateFiles.h"
#include "toviUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstring>

namespace
{
// Absolute and cleaned, so a relative path or one with "." or ".." parts compares equal to the
// plain form of the same folder; symbolic links are not resolved.
QString sameFolderKey(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A stored picture is ours to remove only when it is one of the copies made
// here, directly in the data folder; a path read from a damaged or foreign
// profiles file must never make us delete some other file.
void removeStoredPicture(const QString& path)
{
    if (path.isEmpty() || CToviPathBuilder::GetDataPath().isEmpty())
        return;
    const QFileInfo info(path);
    // The picture's parent folder must be the data folder itself; a file in a subfolder or
    // anywhere else is left alone.
    if (sameFolderKey(info.absolutePath()) != sameFolderKey(CToviPathBuilder::GetDataPath()))
        return;
    if (!info.isDir())
        QFile::remove(path);
}
} // namespace

CToviProfile::CToviProfile()
{
    // A fresh record has every text field, date and digest byte at zero.
    std::memset(&m_Data, 0, sizeof(m_Data));
}

CToviProfile::CToviProfile(const EntityDataTag& data)
{
    std::memcpy(&m_Data, &data, sizeof(m_Data));
}

CToviProfile::~CToviProfile()
{
    // Unlike a plain memset before destruction, explicit_bzero is not dropped by the optimiser, so
    // the digest does not outlive the profile in memory.
    explicit_bzero(&m_Data, sizeof(m_Data));
}

bool CToviProfile::SetLoginName(const QString& name)
{
    return toviSetTextField(m_Data.m_szLoginName, EntityDataTag::NameSize, name);
}

bool CToviProfile::SetFirstName(const QString& name)
{
    return toviSetTextField(m_Data.m_szFirstName, EntityDataTag::NameSize, name);
}

bool CToviProfile::SetLastName(const QString& name)
{
    return toviSetTextField(m_Data.m_szLastName, EntityDataTag::NameSize, name);
}

QString CToviProfile::GetLoginName() const
{
    return toviGetTextField(m_Data.m_szLoginName, EntityDataTag::NameSize);
}

QString CToviProfile::GetFirstName() const
{
    return toviGetTextField(m_Data.m_szFirstName, EntityDataTag::NameSize);
}

QString CToviProfile::GetLastName() const
{
    return toviGetTextField(m_Data.m_szLastName, EntityDataTag::NameSize);
}

void CToviProfile::setTime(qint32_le (&fields)[6], const QDateTime& time)
{
    if (!time.isValid())
    {
        for (qint32_le& field : fields)
            field = 0;
        return;
    }
    // Converted to local time first, so a UTC input is kept as the local wall-clock time; the zone
    // itself is not stored.
    const QDateTime local = time.toLocalTime();
    const QDate date = local.date();
    const QTime clock = local.time();
    fields[0] = date.year();
    fields[1] = date.month();
    fields[2] = date.day();
    fields[3] = clock.hour();
    fields[4] = clock.minute();
    fields[5] = clock.second();
}

QDateTime CToviProfile::getTime(const qint32_le (&fields)[6])
{
    // A record cleared by setTime holds zeros, which QDate rejects, so the getter returns an
    // invalid QDateTime; valid values are read back as local time.
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime clock(fields[3], fields[4], fields[5]);
    if (!date.isValid() || !clock.isValid())
        return {};
    return QDateTime(date, clock);
}

void CToviProfile::SetDOB(const QDateTime& dob)
{
    setTime(m_Data.m_nDOB, dob);
}

QDateTime CToviProfile::GetDOB() const
{
    return getTime(m_Data.m_nDOB);
}

void CToviProfile::SetTimeCreated(const QDateTime& created)
{
    setTime(m_Data.m_nTimeCreated, created);
}

QDateTime CToviProfile::GetTimeCreated() const
{
    return getTime(m_Data.m_nTimeCreated);
}

QString CToviProfile::GetPicture() const
{
    return toviGetTextField(m_Data.m_szPicture, EntityDataTag::PictureSize);
}

bool CToviProfile::SetPicture(const QString& file)
{
    // Read before anything changes, so the old file can be removed only once the new copy has
    // succeeded.
    const QString previous = GetPicture();
    if (file.isEmpty())
    {
        removeStoredPicture(previous);
        std::memset(m_Data.m_szPicture, 0, EntityDataTag::PictureSize);
        return true;
    }
    const QString dataPath = CToviPathBuilder::GetDataPath();
    if (dataPath.isEmpty())
        return false;
    const QString suffix = QFileInfo(file).suffix();
    // For "photo.JPG" the target is the data folder, "/", the GUID text and ".JPG"; a file without
    // an extension gets none.
    const QString target = dataPath + "/" + toviGetGUID() + (suffix.isEmpty() ? QString() : "." + suffix);
    // The limit leaves one byte of the field for the terminating zero and is measured in UTF-8
    // bytes, as stored.
    if (std::size_t(target.toUtf8().size()) > EntityDataTag::PictureSize - 1)
        return false;

    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile copy(target);
    // If the target cannot be opened, false is returned with the record unchanged; an uncommitted
    // QSaveFile discards its temporary file when destroyed.
    if (!toviOpenPrivate(copy))
        return false;
    while (!source.atEnd())
    {
        // Copied in 64 KiB chunks. An empty chunk before the end counts as a read error and
        // abandons the copy.
        const QByteArray chunk = source.read(1 << 16);
        if (chunk.isEmpty() || copy.write(chunk) != chunk.size())
        {
            copy.cancelWriting();
            return false;
        }
    }
    // A read error or a failed rename returns false, leaving the old picture and path untouched.
    if (source.error() != QFileDevice::NoError || !copy.commit())
        return false;

    removeStoredPicture(previous);
    toviSetTextField(m_Data.m_szPicture, EntityDataTag::PictureSize, target);
    return true;
}

void CToviProfile::DigestPassword(const char* text, unsigned char (&digest)[EntityDataTag::DigestSize])
{
    CToviMd5 md5;
    // Null is hashed as the empty string; the length is the byte count up to the first zero byte.
    md5.AddData(text ? int(std::strlen(text)) : 0, text ? text : "");
    md5.GetDigest(reinterpret_cast<char*>(digest));
}

void CToviProfile::storedDigest(const char* text, unsigned char (&digest)[EntityDataTag::DigestSize])
{
    CToviMemory secure;
    auto* once =
        static_cast<unsigned char(*)[EntityDataTag::DigestSize]>(secure.Malloc(EntityDataTag::DigestSize));
    unsigned char local[EntityDataTag::DigestSize];
    // The first digest goes into memory from CToviMemory when Malloc gives some, else into the
    // stack array, which is wiped at the end.
    unsigned char(&first)[EntityDataTag::DigestSize] = once ? *once : local;
    DigestPassword(text, first);
    CToviMd5 md5;
    // The second round hashes the raw bytes of the first digest, not a hex text of it.
    md5.AddData(int(EntityDataTag::DigestSize), reinterpret_cast<const char*>(first));
    md5.GetDigest(reinterpret_cast<char*>(digest));
    explicit_bzero(local, sizeof(local));
}

void CToviProfile::SetPassword(const char* text)
{
    storedDigest(text, m_Data.m_Password);
}

bool CToviProfile::IsPasswordValid(const char* text) const
{
    unsigned char digest[EntityDataTag::DigestSize];
    storedDigest(text, digest);
    unsigned char difference = 0;
    // Every byte is XORed and ORed in whatever differs, so the loop always runs the full length
    // and its time does not show how many leading bytes match.
    for (std::size_t i = 0; i < EntityDataTag::DigestSize; ++i)
        difference |= digest[i] ^ m_Data.m_Password[i];
    explicit_bzero(digest, sizeof(digest));
    return difference == 0;
}
