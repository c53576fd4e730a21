/*
 * Writes and checks the ".pbk" layout: FillHeader and FillEntryHeader build the fixed-size header
 * and each entry head a writer emits, EncodePath and DecodePath turn a folder and name into the
 * 264-byte path field and back, and Check walks a whole file with pread from header to last byte.
 * DecodePath is the only gate on paths, so every path Check accepts has already passed the rules a
 * restore relies on before it writes a file. Check resets its `info`, then fills it progressively;
 * on a failure the text goes to `why` and the CheckResult tells unreadable from invalid or
 * stopped.
 */
#include "CToviBackupFormat.h"

#include "CToviProfile.h"
#include "toviPosixFile.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>

// Seventeen characters plus the zero; FillHeader copies all 18, and the two remaining bytes of the
// 20-byte field stay zero from its memset.
static_assert(sizeof(CToviBackupFormat::Marker) == 18, "the marker and its terminating zero");
static_assert(CToviBackupFormat::HeaderSize == CToviBackupFormat::RecordOffset + sizeof(EntityDataTag));

namespace
{
// windows-1252: Latin-1 but for 0x80 to 0x9F (unassigned bytes kept as the
// C1 controls, as Windows itself maps them).
QString fromWindows1252(const QByteArray& bytes)
{
    // Indexed by byte - 0x80, so entry 0 is byte 0x80 and entry 31 is byte 0x9F.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x80 and from 0xA0 up map to the code point of the same value.
        text += byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(byte);
    }
    return text;
}

// One of the profile's subfolders that a backup holds files of.
bool isProfileFolder(const QString& name)
{
    // Exact, case-sensitive comparison against the four names of Folders.
    return std::any_of(std::begin(CToviBackupFormat::Folders), std::end(CToviBackupFormat::Folders),
                       [&](const char* known) { return name == QLatin1String(known); });
}
} // namespace

QString CToviBackupFormat::Entry::StoredText() const
{
    // Always with a leading "\" for a subfolder entry, even when the stored field had none
    // (DecodePath accepts both).
    return folder.isEmpty() ? name : QLatin1Char('\\') + folder + QLatin1Char('\\') + name;
}

void CToviBackupFormat::FillHeader(char* header, const EntityDataTag& record, const QDateTime& created)
{
    // Zeroing first makes the padding after the marker and any bytes the record copy leaves
    // untouched deterministic.
    std::memset(header, 0, HeaderSize);
    std::memcpy(header, Marker, sizeof Marker);
    // The record is changed on a copy, so the caller's EntityDataTag keeps its own time created.
    CToviProfile copy(record);
    copy.SetTimeCreated(created);
    std::memcpy(header + RecordOffset, copy.GetData(), sizeof(EntityDataTag));
}

void CToviBackupFormat::FillEntryHeader(char* head, const QByteArray& stored, std::uint32_t length)
{
    std::memset(head, 0, EntryHeaderSize);
    // Clamped to MaxPathBytes so at least the last byte of the 264-byte field stays zero, which
    // DecodePath requires; the length follows at byte 264 as four little-endian bytes, 268 in all.
    std::memcpy(head, stored.constData(), std::min(std::size_t(stored.size()), MaxPathBytes));
    qToLittleEndian<quint32>(length, head + PathFieldSize);
}

QByteArray CToviBackupFormat::EncodePath(const QString& folder, const QString& name)
{
    const QByteArray stored =
        folder.isEmpty() ? QFile::encodeName(name) : '\\' + folder.toUtf8() + '\\' + QFile::encodeName(name);
    // An empty result tells the caller the path does not fit; 263 bytes fit, 264 do not, leaving
    // room for the terminating zero.
    return std::size_t(stored.size()) <= MaxPathBytes ? stored : QByteArray();
}
bool CToviBackupFormat::DecodePath(const char* field, QString& folder, QString& name, QString& why)
{
    folder.clear();
    name.clear();
    // No zero within the field means the path would run into the length bytes.
    const auto* end = static_cast<const char*>(std::memchr(field, 0, PathFieldSize));
    if (!end)
    {
        why = tr("its path fills all 264 bytes without a terminating zero");
        return false;
    }
    const QByteArray bytes(field, end - field);
    if (bytes.isEmpty())
    {
        why = tr("its path is empty");
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Stateless, so bytes of an earlier field cannot affect this one.
    QString text = utf8.decode(bytes);
    // A backup whose names were written in the Windows code page.
    if (utf8.hasError())
        text = fromWindows1252(bytes);

    // "C:" followed by anything counts as absolute, with or without a separator after the colon.
    const bool drive = text.size() >= 2 && text[1] == QLatin1Char(':') && text[0].isLetter();
    if (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1String("\\\\")) || drive)
    {
        why = tr("its path \"%1\" is absolute").arg(text);
        return false;
    }
    if (text.contains(QLatin1Char('/')))
    {
        why = tr("its path \"%1\" holds a \"/\"").arg(text);
        return false;
    }
    // The leading "\" is optional: "modsw\a.db" and "\modsw\a.db" give the same folder and name.
    const QString relative = text.startsWith(QLatin1Char('\\')) ? text.mid(1) : text;
    const QStringList parts = relative.split(QLatin1Char('\\'));
    // For "\modsw\x\y" the parts are modsw, x and y: three, so rejected.
    if (parts.size() > 2)
    {
        why = tr("its path \"%1\" has more than one folder").arg(text);
        return false;
    }
    for (const QString& part : parts)
    {
        if (part.isEmpty())
        {
            why = tr("its path \"%1\" has an empty name").arg(text);
            return false;
        }
        if (part == QLatin1String(".") || part == QLatin1String(".."))
        {
            why = tr("its path \"%1\" leaves its folder").arg(text);
            return false;
        }
    }
    if (parts.size() == 2)
    {
        if (!isProfileFolder(parts[0]))
        {
            why = tr("its path \"%1\" names a folder that is not one of the profile's").arg(text);
            return false;
        }
        folder = parts[0];
    }
    name = parts.last();
    // Measured in the encoded bytes the file system will see, not in characters.
    if (QFile::encodeName(name).size() > NAME_MAX)
    {
        why = tr("its name \"%1\" is too long for a file name").arg(name);
        folder.clear();
        name.clear();
        return false;
    }
    // A restore makes the four folders itself: a file of that name could
    // not be written.
    if (folder.isEmpty() && isProfileFolder(name))
    {
        why = tr("\"%1\" is a folder of the profile, not a file").arg(name);
        name.clear();
        return false;
    }
    if (folder.isEmpty() &&
        (name == QLatin1String(ReservedName) || name.endsWith(QLatin1String("-wal")) ||
         name.endsWith(QLatin1String("-shm")) || name.endsWith(QLatin1String("-journal"))))
    {
        why = tr("\"%1\" is a file that a backup never holds").arg(name);
        folder.clear();
        name.clear();
        return false;
    }
    return true;
}

// Any failure returns at once; entries already appended to `entries` stay there, so a caller
// should only use them after Valid.
CToviBackupFormat::CheckResult CToviBackupFormat::Check(int fd, CToviBackupInfo& info,
                                                        std::vector<Entry>* entries,
                                                        const EntryCallback& onEntry, QString& why)
{
    info = CToviBackupInfo();
    const auto fail = [&](CheckResult result, const QString& text)
    {
        why = text;
        return result;
    };
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return fail(Unreadable, toviSystemError(errno));
    if (!S_ISREG(st.st_mode))
        return fail(Unreadable, tr("It is not a file."));
    const auto size = std::uint64_t(st.st_size);
    // A file of exactly HeaderSize bytes holds no entries and is refused as well.
    if (size <= HeaderSize)
        return fail(Invalid, tr("It has %1 bytes; a backup has more than %2.").arg(size).arg(HeaderSize));
    char header[HeaderSize];
    if (!toviReadAll(fd, header, HeaderSize, 0))
        return fail(Unreadable, errno ? toviSystemError(errno) : tr("It ended early."));
    if (std::memcmp(header, Marker, sizeof Marker) != 0)
        return fail(Invalid, tr("It does not start with the marker \"%1\".").arg(QLatin1String(Marker)));
    std::memcpy(&info.record, header + RecordOffset, sizeof(EntityDataTag));
    // The stack copy is cleared once the record has been copied out into `info`.
    explicit_bzero(header, sizeof header);
    // The name must have a zero inside its NameSize bytes and must not start with one.
    if (!std::memchr(info.record.m_szLoginName, 0, EntityDataTag::NameSize) || !info.record.m_szLoginName[0])
        return fail(Invalid, tr("Its login name is empty or not terminated."));
    {
        const CToviProfile profile(info.record);
        info.login = profile.GetLoginName();
        info.created = profile.GetTimeCreated();
    }

    QSet<QString> seen;
    std::uint64_t offset = HeaderSize;
    int count = 0;
    while (offset < size)
    {
        // Fewer bytes left than an entry head needs: the file ends inside one.
        if (size - offset < EntryHeaderSize)
            return fail(Invalid, tr("Entry %1 at byte %2 is cut short.").arg(count + 1).arg(offset));
        char head[EntryHeaderSize];
        if (!toviReadAll(fd, head, EntryHeaderSize, offset))
            return fail(Unreadable, errno ? toviSystemError(errno) : tr("It ended early."));
        Entry entry;
        QString pathWhy;
        if (!DecodePath(head, entry.folder, entry.name, pathWhy))
            return fail(Invalid, tr("Entry %1 at byte %2: %3.").arg(count + 1).arg(offset).arg(pathWhy));
        entry.length = qFromLittleEndian<quint32>(head + PathFieldSize);
        entry.offset = offset + EntryHeaderSize;
        const QString shown = entry.StoredText();
        // Written as a subtraction from size so the comparison cannot overflow; entry.offset never
        // exceeds size here, because at least a head's bytes remained.
        if (entry.length > size - entry.offset)
            return fail(Invalid, tr("Entry %1 (%2) claims %3 bytes; only %4 follow it.")
                                     .arg(count + 1)
                                     .arg(shown)
                                     .arg(entry.length)
                                     .arg(size - entry.offset));
        // Duplicates are exact: "a.db" and "A.db" are different keys.
        const QString key = entry.folder + QLatin1Char('/') + entry.name;
        if (seen.contains(key))
            return fail(Invalid, tr("Entry %1 (%2) appears twice.").arg(count + 1).arg(shown));
        if (count >= MaxEntries)
            return fail(Invalid, tr("It holds more than %1 entries.").arg(MaxEntries));
        seen.insert(key);
        // The callback sees the zero-based index, before the entry counts toward `info.bytes`.
        if (onEntry && !onEntry(count, entry))
            return fail(Stopped, tr("Cancelled."));
        info.bytes += entry.length;
        // The loop ends only when offset equals size exactly, so the last entry must end at the
        // file's end; an entry with length 0 simply advances past its head.
        offset = entry.offset + entry.length;
        ++count;
        if (entries)
            entries->push_back(std::move(entry));
    }
    info.count = count;
    info.fileSize = size;
    return Valid;
}
