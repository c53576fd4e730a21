/*
 * Stores dynamic variable definitions as a flat file of fixed 330-byte records, each copied byte
 * for byte into and out of a CToviDynVar. The constructor maps the file into a name-keyed map.
 * CreateVar, DeleteVar and lookup work on the map only; nothing reaches disk until Serialize
 * writes every record, in name order, to a temporary file renamed over the original.
 * toviSetTextField and toviGetTextField keep text fields UTF-8 and zero-terminated. GetFirst and
 * GetNext share m_csPosition and m_bEnumerating, so one enumeration runs at a time.
 */
#include "CToviDynVarCollection.h"

#include "CToviFile.h"
#include "toviPosixFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool toviSetTextField(char* field, std::size_t size, const QString& text)
{
    // With no room even for the terminator nothing is written, and only empty text counts as
    // fitting.
    if (size == 0)
        return text.isEmpty();
    const QByteArray bytes = text.toUtf8();
    std::size_t length = std::size_t(bytes.size());
    const bool fits = length <= size - 1;
    if (!fits)
    {
        // Example: size 5 and "abcé" (61 62 63 C3 A9). Length 4 would keep C3 alone; bytes[4] is
        // A9, a continuation byte, so length drops to 3, the field holds "abc" and false is
        // returned.
        length = size - 1;
        // Step back over continuation bytes (10xxxxxx) to the start of the
        // character that would be split.
        while (length > 0 && (static_cast<unsigned char>(bytes[qsizetype(length)]) & 0xC0) == 0x80)
            --length;
    }
    // Zeroing the whole field first supplies the terminator and clears bytes left by earlier,
    // longer text.
    std::memset(field, 0, size);
    std::memcpy(field, bytes.constData(), length);
    return fits;
}

QString toviGetTextField(const char* field, std::size_t size)
{
    return QString::fromUtf8(field, qsizetype(strnlen(field, size)));
}

namespace
{
bool fitsField(const QString& text, std::size_t size)
{
    const qsizetype length = text.toUtf8().size();
    // Unlike toviSetTextField, this rejects empty text and any text that would need cutting, so
    // CreateVar never stores a cut field.
    return length >= 1 && std::size_t(length) <= size - 1;
}
} // namespace

CToviDynVarCollection::CToviDynVarCollection(const QString& path) : m_csPath(path)
{
    loadUrl();
}

CToviDynVarCollection::~CToviDynVarCollection() = default;

void CToviDynVarCollection::loadUrl()
{
    // Cleared first, so every failure below leaves an empty collection and a reason in m_csError.
    m_Map.clear();
    m_csError.clear();
    const QByteArray name = QFile::encodeName(m_csPath);
    CToviFile file(name.constData());
    if (file.OpenFile(GENERIC_READ) != toviSuccess)
    {
        m_csError = file.GetErrorString();
        m_LastError = toviErrFileOpen;
        return;
    }
    const std::uint32_t size = file.GetSize();
    // A size that is not a whole number of records is refused outright rather than loading the
    // complete records.
    if (size % CToviDynVar::RecordSize != 0)
    {
        m_csError = tr("%1: the size %2 is not a multiple of %3 bytes")
                        .arg(m_csPath)
                        .arg(size)
                        .arg(CToviDynVar::RecordSize);
        m_LastError = toviErrCorruptFile;
        return;
    }
    if (size == 0)
    {
        m_csError = tr("%1: the file holds no definitions").arg(m_csPath);
        m_LastError = toviErrNoProfile;
        return;
    }
    const auto* view =
        static_cast<const unsigned char*>(file.GetBuffer(PAGE_READONLY, FILE_MAP_READ, TOVI_FILE_WHOLE_SIZE));
    if (!view)
    {
        m_csError = file.GetErrorString();
        m_LastError = toviErrFileOpen;
        return;
    }
    for (std::uint32_t offset = 0; offset < size; offset += CToviDynVar::RecordSize)
    {
        auto record = std::make_unique<CToviDynVar>();
        // CToviDynVar is only char arrays pinned to 330 bytes by its static_assert, so a byte copy
        // fills it exactly.
        std::memcpy(record.get(), view + offset, CToviDynVar::RecordSize);
        // A later record of the same name replaces an earlier one.
        const QString key = record->GetName();
        m_Map[key] = std::move(record);
    }
    file.CloseFile(false, 0);
    m_LastError = toviSuccess;
}

CToviDynVar* CToviDynVarCollection::CreateVar(const QString& name, const QString& second,
                                              const QString& third, const QString& fourth)
{
    // An existing name wins: its record is returned unchanged even when the other texts differ.
    if (CToviDynVar* existing = (*this)[name])
        return existing;
    if (!fitsField(name, CToviDynVar::NameSize) || !fitsField(second, CToviDynVar::SecondSize) ||
        !fitsField(third, CToviDynVar::ThirdSize) || !fitsField(fourth, CToviDynVar::FourthSize))
        return nullptr;
    auto record = std::make_unique<CToviDynVar>();
    toviSetTextField(record->m_szName, CToviDynVar::NameSize, name);
    toviSetTextField(record->m_szSecond, CToviDynVar::SecondSize, second);
    toviSetTextField(record->m_szThird, CToviDynVar::ThirdSize, third);
    toviSetTextField(record->m_szFourth, CToviDynVar::FourthSize, fourth);
    CToviDynVar* result = record.get();
    m_Map[name] = std::move(record);
    return result;
}

void CToviDynVarCollection::DeleteVar(const QString& name)
{
    m_Map.erase(name);
}

CToviDynVar* CToviDynVarCollection::operator[](const QString& name) const
{
    const auto it = m_Map.find(name);
    return it == m_Map.end() ? nullptr : it->second.get();
}

CToviDynVar* CToviDynVarCollection::GetFirst()
{
    m_bEnumerating = !m_Map.empty();
    if (!m_bEnumerating)
        return nullptr;
    m_csPosition = m_Map.begin()->first;
    return m_Map.begin()->second.get();
}

CToviDynVar* CToviDynVarCollection::GetNext()
{
    if (!m_bEnumerating)
        return nullptr;
    // Resumes after the stored key rather than from an iterator, so erasing that key keeps the
    // position valid; names inserted later in order are still reached.
    const auto it = m_Map.upper_bound(m_csPosition);
    if (it == m_Map.end())
    {
        m_bEnumerating = false;
        return nullptr;
    }
    m_csPosition = it->first;
    return it->second.get();
}

toviError CToviDynVarCollection::Serialize()
{
    m_csError.clear();
    const QByteArray target = QFile::encodeName(m_csPath);
    // An empty collection removes the file instead of writing an empty one, which loading would
    // reject anyway.
    if (m_Map.empty())
    {
        ::unlink(target.constData());
        m_LastError = toviErrNoProfile;
        return m_LastError;
    }
    const std::uint64_t total = std::uint64_t(m_Map.size()) * CToviDynVar::RecordSize;
    // The total is checked against TOVI_FILE_WHOLE_SIZE, the size argument of the mapping calls,
    // before it is passed to CreateFileA as 32 bits.
    if (total >= TOVI_FILE_WHOLE_SIZE)
    {
        m_csError = tr("%1: too many definitions").arg(m_csPath);
        m_LastError = toviErrFileOpen;
        return m_LastError;
    }

    // The temporary name sits beside the target, so the rename stays within one folder. mkstemp
    // replaces the X's and creates the file; its descriptor is closed because CToviFile works from
    // the name.
    QByteArray temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
    {
        m_csError =
            tr("%1: cannot be written: %2").arg(m_csPath, QString::fromLocal8Bit(std::strerror(errno)));
        m_LastError = toviErrFileOpen;
        return m_LastError;
    }
    ::close(fd);

    // Every failure after mkstemp goes through fail, which removes the temporary file.
    const auto fail = [&](const QString& reason)
    {
        ::unlink(temp.constData());
        m_csError = reason;
        m_LastError = toviErrFileOpen;
        return m_LastError;
    };
    {
        CToviFile file(temp.constData());
        if (file.CreateFileA(std::uint32_t(total), GENERIC_READ | GENERIC_WRITE) != toviSuccess)
            return fail(file.GetErrorString());
        auto* view = static_cast<unsigned char*>(
            file.GetBuffer(PAGE_READWRITE, FILE_MAP_ALL_ACCESS, TOVI_FILE_WHOLE_SIZE));
        if (!view)
            return fail(file.GetErrorString());
        std::size_t offset = 0;
        // std::map iterates in key order, so the file is sorted by name.
        for (const auto& [key, record] : m_Map)
        {
            std::memcpy(view + offset, record.get(), CToviDynVar::RecordSize);
            offset += CToviDynVar::RecordSize;
        }
        if (file.CloseFile(true, 0) != toviSuccess)
            return fail(file.GetErrorString());
    }

    // mkstemp made the temporary file 0600; the definitions are no secret. A
    // replaced file keeps its permissions, a new one is readable by all.
    struct stat st;
    ::chmod(temp.constData(), ::stat(target.constData(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    // rename replaces the target in one step, so a reader sees either the old file or the complete
    // new one.
    if (std::rename(temp.constData(), target.constData()) != 0)
        return fail(
            tr("%1: cannot be replaced: %2").arg(m_csPath, QString::fromLocal8Bit(std::strerror(errno))));

    // Make the rename itself durable.
    toviSyncFolder(QFileInfo(m_csPath).absolutePath());
    m_LastError = toviSuccess;
    return m_LastError;
}
