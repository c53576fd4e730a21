#pragma once

#include "toviCoreGlobal.h"

#include <cstdint>
#include <string>

// A block of shared read-write memory, anonymous or named, that is
// wiped when it is released while secure (the default).
//
// A named block is a POSIX shared memory object private to the user: the name
// "X" becomes "/X.<uid>" ("/" and "%" in X escaped). Another object or process
// of the same user that asks for the same name maps the same memory. Blocks
// have no lock of their own; users guard them.
//
// Unlike a Windows mapping, a named object outlives its last user until it is
// unlinked: Free() never unlinks, because others may still use the block; the
// owner that knows it is the last user calls Unlink(). IsNew() tells whether
// Malloc created the object, so a user can tell a fresh block from one left
// behind.
class TOVICORE_EXPORT CToviMemory
{
public:
    CToviMemory() = default;
    virtual ~CToviMemory(); // Free()

    CToviMemory(const CToviMemory&) = delete;
    CToviMemory& operator=(const CToviMemory&) = delete;

    // Returns the block: an already mapped block unchanged (size and name are
    // ignored); null for 0 bytes or on failure. Without a name the block is
    // private to this object (and to children forked later). With a name the
    // object is created and zero-filled when it does not exist yet; an
    // existing one is mapped whole, and refused (null) when it is smaller
    // than `size` or not owned by the user alone.
    void* Malloc(std::uint32_t size, const char* name = nullptr);
    // Wipes the block when secure (others sharing it see the zeros), unmaps it
    // and closes it. Never unlinks the name.
    void Free();
    void SetSecure(int secure) { m_bSecure = secure; }
    int IsSecure() const { return m_bSecure; }

    bool IsAllocated() const { return m_bAllocated != 0; }
    // Size of the mapped block (an existing named block may be larger than
    // asked); 0 when nothing is mapped.
    std::uint32_t GetSize() const { return m_dwSize; }
    // True when the last Malloc created the block (always for anonymous
    // blocks), false when it mapped an existing named block.
    bool IsNew() const { return m_bNew; }

    // Removes the name of a named block; mapped blocks stay valid until freed,
    // and the next Malloc of the name creates a new block. False when there
    // was no such block or it could not be removed.
    static bool Unlink(const char* name);
    // The POSIX shared memory name used for `name` ("/name.<uid>").
    static std::string GetSharedName(const char* name);

protected:
    void sanitizeData();

    int m_hMapping = -1;
    int m_bAllocated = 0;
    std::uint32_t m_dwSize = 0;
    void* m_pView = nullptr;
    int m_nPasses = 1;
    int m_bSecure = 1;
    bool m_bNew = false;
};
