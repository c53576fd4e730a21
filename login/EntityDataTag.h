#pragma once

#include <QtEndian>
#include <cstddef>

// One profile, stored in "profiles.dat" exactly as in memory: the file is a
// plain concatenation of these 1100-byte records, with no header.
//
// Text fields hold UTF-8, zero-terminated and zero-padded, cut at a character
// boundary when too long (toviSetTextField). The integers are little-endian
// whatever the host, hence qint32_le. Padding is always zero, so two records
// with the same content are the same bytes.
struct EntityDataTag
{
    static constexpr std::size_t NameSize = 256;
    static constexpr std::size_t PictureSize = 261;
    static constexpr std::size_t DigestSize = 16;

    char m_szLoginName[NameSize]; // the collection's key, case-sensitive
    char m_szFirstName[NameSize];
    char m_szLastName[NameSize];
    char m_szPicture[PictureSize]; // full path of the copied picture; empty when none
    char m_Reserved1[3];
    qint32_le m_nDOB[6];                  // year, month, day, hour, minute, second
    qint32_le m_nTimeCreated[6];          // the same, local time
    char m_cGender;                       // 'M' or 'F'
    unsigned char m_Password[DigestSize]; // MD5 of the MD5 of the password text
    char m_Reserved2[3];
};

static_assert(sizeof(EntityDataTag) == 1100, "a profile record is 1100 bytes");
static_assert(offsetof(EntityDataTag, m_szLoginName) == 0);
static_assert(offsetof(EntityDataTag, m_szFirstName) == 256);
static_assert(offsetof(EntityDataTag, m_szLastName) == 512);
static_assert(offsetof(EntityDataTag, m_szPicture) == 768);
static_assert(offsetof(EntityDataTag, m_Reserved1) == 1029);
static_assert(offsetof(EntityDataTag, m_nDOB) == 1032);
static_assert(offsetof(EntityDataTag, m_nTimeCreated) == 1056);
static_assert(offsetof(EntityDataTag, m_cGender) == 1080);
static_assert(offsetof(EntityDataTag, m_Password) == 1081);
static_assert(offsetof(EntityDataTag, m_Reserved2) == 1097);
