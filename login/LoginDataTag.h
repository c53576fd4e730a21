#pragma once

#include <QtEndian>
#include <cstddef>

// The login session shared by every process of the user: a 280-byte block
// of named shared memory (see CToviLogin), read and written only under the
// session lock.
struct LoginDataTag
{
    static constexpr std::size_t NameSize = 256;
    static constexpr std::size_t DigestSize = 16;

    qint32_le m_nAttachCount;             // processes attached to the block
    qint32_le m_bLogged;                  // 1 while a profile is logged in
    char m_szLoginName[NameSize];         // UTF-8, zero-padded
    unsigned char m_Password[DigestSize]; // MD5 of the password text
};

static_assert(sizeof(LoginDataTag) == 280, "the login block is 280 bytes");
static_assert(offsetof(LoginDataTag, m_nAttachCount) == 0);
static_assert(offsetof(LoginDataTag, m_bLogged) == 4);
static_assert(offsetof(LoginDataTag, m_szLoginName) == 8);
static_assert(offsetof(LoginDataTag, m_Password) == 264);
