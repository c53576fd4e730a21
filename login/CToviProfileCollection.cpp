/*
 * Loads a profiles file, read as a flat array of EntityDataTag records, into CToviProfile objects.
 * m_Profiles owns them in file order while m_Map indexes the same pointers by login name. Loading,
 * creating, deleting and saving record their outcome through setError, so m_LastError and
 * m_csError describe the last of these calls. CreateEntity builds the profile's files through
 * CToviProfileSchema before adding it, and DeleteEntity keeps the GetFirst/GetNext cursor in step
 * with removals. Serialize writes the records back in order through a temporary file, or removes
 * the file when no profile is left.
 */
#include "CToviProfileCollection.h"

#include "CToviFile.h"
#include "CToviProfileSchema.h"
#include "toviPrivateFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <cstring>

QString CToviProfileCollection::GetNotFoundText()
{
    return QCoreApplication::translate("CToviProfileCollection", "The profile could not be found.");
}

CToviProfileCollection::CToviProfileCollection(const QString& profilesFile) : m_csPath(profilesFile)
{
    // Loading happens at construction; whether the file was usable shows only in the error
    // recorded here.
    loadUrl();
}

CToviProfileCollection::~CToviProfileCollection() = default;

toviError CToviProfileCollection::setError(toviError error, const QString& why)
{
    // Returns its argument, so callers can end with return setError(...).
    m_LastError = error;
    m_csError = why;
    return error;
}

void CToviProfileCollection::insert(std::unique_ptr<CToviProfile> profile)
{
    // The key is the name as stored, so a name cut to fit the record is keyed by its cut form.
    const QString key = profile->GetLoginName();
    const auto it = m_Map.find(key);
    if (it == m_Map.end())
    {
        // m_Map holds raw pointers owned by m_Profiles; the two must always change together.
        m_Map.insert(key, profile.get());
        m_Profiles.push_back(std::move(profile));
        return;
    }
    // A later record of the same login replaces the earlier one in place.
    for (auto& slot : m_Profiles)
    {
        // The map's pointer finds the owning slot. Replacing it destroys the older profile, which
        // wipes its record, while the newer one takes its place in the order.
        if (slot.get() == it.value())
        {
            it.value() = profile.get();
            slot = std::move(profile);
            return;
        }
    }
}

void CToviProfileCollection::loadUrl()
{
    // A reload starts empty, so after any error below the collection holds no profiles.
    m_Profiles.clear();
    m_Map.clear();
    m_nPosition = 0;
    const QByteArray name = QFile::encodeName(m_csPath);
    CToviFile file(name.constData());
    if (file.OpenFile(GENERIC_READ) != toviSuccess)
    {
        setError(toviErrFileOpen, file.GetErrorString());
        return;
    }
    const std::uint32_t size = file.GetSize();
    // With records of N bytes, a file of 2N+1 bytes is rejected as corrupt rather than read up to
    // a partial record.
    if (size % sizeof(EntityDataTag) != 0)
    {
        setError(toviErrCorruptFile, tr("%1: the size %2 is not a multiple of %3 bytes")
                                         .arg(m_csPath)
                                         .arg(size)
                                         .arg(sizeof(EntityDataTag)));
        return;
    }
    // An empty file passes the size check but is reported as holding no profile.
    if (size == 0)
    {
        setError(toviErrNoProfile, tr("%1: the file holds no profiles").arg(m_csPath));
        return;
    }
    const auto* view =
        static_cast<const unsigned char*>(file.GetBuffer(PAGE_READONLY, FILE_MAP_READ, TOVI_FILE_WHOLE_SIZE));
    if (!view)
    {
        setError(toviErrFileOpen, file.GetErrorString());
        return;
    }
    for (std::uint32_t offset = 0; offset < size; offset += sizeof(EntityDataTag))
    {
        EntityDataTag record;
        // Each record is copied into a local, and that copy is wiped once the profile holds its
        // own.
        std::memcpy(&record, view + offset, sizeof(record));
        insert(std::make_unique<CToviProfile>(record));
        explicit_bzero(&record, sizeof(record));
    }
    file.CloseFile(false, 0);
    setError(toviSuccess, {});
}

CToviProfile* CToviProfileCollection::operator[](const QString& login) const
{
    return m_Map.value(login);
}

CToviProfile* CToviProfileCollection::CreateEntity(const QString& login, const char* password)
{
    auto profile = std::make_unique<CToviProfile>();
    profile->SetLoginName(login);
    // SetLoginName may cut the name, so the key is read back; a name that is empty once stored is
    // refused.
    const QString key = profile->GetLoginName();
    if (key.isEmpty())
    {
        setError(toviErrEmptyLogin, tr("the login name is empty"));
        return nullptr;
    }
    if (m_Map.contains(key))
    {
        setError(toviErrProfileExists, tr("a profile named %1 exists already").arg(key));
        return nullptr;
    }
    profile->SetPassword(password);
    const QDateTime now = QDateTime::currentDateTime();
    // Milliseconds are dropped; the record keeps the time only to the second.
    profile->SetTimeCreated(now.addMSecs(-now.time().msec()));

    using Step = toviError (*)(const QString&);
    // The schema steps run in this order, and the first failure stops creation without adding the
    // profile.
    static constexpr Step steps[] = {
        &CToviProfileSchema::CreateProfileDb, &CToviProfileSchema::CreateProfileTemplate,
        &CToviProfileSchema::CreateProfileModuleDb, &CToviProfileSchema::CreateProfileLibraryDb};
    for (Step step : steps)
    {
        toviError result = toviErrUnexpected;
        // An exception from a step becomes toviErrUnexpected, so none leaves CreateEntity.
        try
        {
            result = step(key);
        }
        catch (...)
        {
            result = toviErrUnexpected;
        }
        if (result != toviSuccess)
        {
            setError(result, tr("the files of profile %1 could not be created: %2")
                                 .arg(key, CToviProfileSchema::GetCreateErrorString()));
            return nullptr;
        }
    }

    // Taken before the move; the pointer stays valid because the collection now owns the profile.
    CToviProfile* created = profile.get();
    insert(std::move(profile));
    setError(toviSuccess, {});
    return created;
}

toviError CToviProfileCollection::DeleteEntity(const QString& login)
{
    CToviProfile* profile = m_Map.value(login);
    if (!profile)
        return setError(toviErrUnknownProfile, tr("there is no profile named %1").arg(login));
    m_Map.remove(login);
    for (std::size_t i = 0; i < m_Profiles.size(); ++i)
    {
        if (m_Profiles[i].get() != profile)
            continue;
        m_Profiles.erase(m_Profiles.begin() + std::ptrdiff_t(i));
        // With the cursor at 3 (index 3 is next), deleting index 1 moves it to 2, so GetNext still
        // returns the profile that was next.
        if (i < m_nPosition)
            --m_nPosition;
        break;
    }
    return setError(toviSuccess, {});
}

CToviProfile* CToviProfileCollection::GetFirst()
{
    m_nPosition = 0;
    return GetNext();
}

CToviProfile* CToviProfileCollection::GetNext()
{
    // Past the end, including on an empty collection, null is returned and the cursor does not
    // move.
    if (m_nPosition >= m_Profiles.size())
        return nullptr;
    return m_Profiles[m_nPosition++].get();
}

toviError CToviProfileCollection::Serialize()
{
    if (m_Profiles.empty())
    {
        // An empty collection removes the file instead of writing an empty one, which loading
        // would report as holding no profile.
        QFile::remove(m_csPath);
        return setError(toviErrNoProfile, tr("%1: no profile left, file removed").arg(m_csPath));
    }

    // Written through a temporary file renamed into place: a crash or a full
    // disk leaves the old file as it was. Unbuffered, so the digests do not
    // linger in a stream buffer either.
    QSaveFile file(m_csPath);
    if (!toviOpenPrivate(file))
    {
        file.cancelWriting();
        return setError(toviErrFileOpen, tr("%1: cannot be written: %2").arg(m_csPath, file.errorString()));
    }
    for (const auto& profile : m_Profiles)
    {
        const auto* bytes = reinterpret_cast<const char*>(profile->GetData());
        // Records are written whole in m_Profiles order: load order, replacements in the place of
        // the record they replaced, and created profiles at the end.
        if (file.write(bytes, sizeof(EntityDataTag)) != qint64(sizeof(EntityDataTag)))
        {
            const QString reason = file.errorString();
            file.cancelWriting();
            return setError(toviErrFileOpen, tr("%1: cannot be written: %2").arg(m_csPath, reason));
        }
    }
    // Only commit replaces the file, so any earlier failure leaves the old one intact.
    if (!file.commit())
        return setError(toviErrFileOpen, tr("%1: cannot be replaced: %2").arg(m_csPath, file.errorString()));
    return setError(toviSuccess, {});
}
