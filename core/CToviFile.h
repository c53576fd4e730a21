#pragma once

#include "toviCoreGlobal.h"
#include "toviError.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <string>

// Stand-ins for the Windows access, page-protection and map-access words, so
// that callers read as usual: (PAGE_READONLY, FILE_MAP_READ) to read,
// (PAGE_READWRITE, FILE_MAP_ALL_ACCESS) to write.
inline constexpr std::uint32_t GENERIC_READ = 0x80000000u;
inline constexpr std::uint32_t GENERIC_WRITE = 0x40000000u;
inline constexpr std::uint32_t PAGE_READONLY = 0x02u;
inline constexpr std::uint32_t PAGE_READWRITE = 0x04u;
inline constexpr std::uint32_t FILE_MAP_WRITE = 0x0002u;
inline constexpr std::uint32_t FILE_MAP_READ = 0x0004u;
inline constexpr std::uint32_t FILE_MAP_ALL_ACCESS = 0x000F001Fu;
// GetBuffer's size meaning "use the size field".
inline constexpr std::uint32_t TOVI_FILE_WHOLE_SIZE = 0xFFFFFFFFu;

// A file mapped whole into memory, with a secure delete that wipes
// the content and the name before removing the file.
//
// Sharing follows the Windows rules with advisory locks (flock): a file created
// or opened for writing is held exclusively, a file opened read-only shares
// with other readers; a second open that conflicts fails with 5. New files are
// created with mode 0600 (they may hold password hashes); an existing file
// keeps its mode.
//
// Writing in place is not atomic. A caller that must never leave a half-written
// file creates a temporary name in the same folder with this class, closes it
// and renames it over the target (CToviDynVarCollection::Serialize does this).
class TOVICORE_EXPORT CToviFile
{
    Q_DECLARE_TR_FUNCTIONS(CToviFile)

public:
    explicit CToviFile(const char* name);
    virtual ~CToviFile(); // flushes and unmaps a remaining view, closes the file

    CToviFile(const CToviFile&) = delete;
    CToviFile& operator=(const CToviFile&) = delete;

    const char* GetFileName() const { return m_csFileName.c_str(); }
    // File size after OpenFile, requested size after CreateFileA, or the size
    // last given to GetBuffer.
    std::uint32_t GetSize() const { return m_dwSize; }
    bool IsOpen() const { return m_bOpen != 0; }
    // What the last failing operation failed at and why (file name and the
    // system's reason); empty after a success.
    QString GetErrorString() const { return m_csError; }

    // Creates the file anew (an existing one is emptied), held exclusively;
    // remembers `size` for the mapping. 5 when it cannot be created.
    toviError CreateFileA(std::uint32_t size, std::uint32_t access);
    // Opens an existing file; the size field becomes the file size. 5 when it
    // cannot be opened (missing, no access, locked by a conflicting user, or
    // larger than 4 GiB).
    toviError OpenFile(std::uint32_t access);
    // Maps the open file and returns the view, or null when the file is not
    // open or the mapping fails. `size` TOVI_FILE_WHOLE_SIZE uses the size
    // field, any other value replaces it first; 0 maps the whole file. A
    // read-write mapping larger than the file extends the file. Running out of
    // memory is also shown to the user ("Internal Error"). A view mapped
    // before is released first (without flushing).
    void* GetBuffer(std::uint32_t protection, std::uint32_t access, std::uint32_t size);
    // Writes `bytes` of the view (0 = all) to the file. 7 when not open, 6
    // when there is no view or the flush fails.
    toviError Flush(std::uint32_t bytes);
    // Flushes the view first when `flush` is true (6 on failure, the closing
    // continues), unmaps it and closes the file.
    toviError CloseFile(bool flush, std::uint32_t bytes);
    // Secure delete: 8 while open; 5 when the file cannot be opened
    // exclusively for writing; 9 when it cannot be mapped (an empty file), the
    // file left untouched; 10 when a rename or the final removal fails, the
    // wiped file left under its latest name.
    toviError DeleteFileA();

protected:
    void sanitizeData(void* view, std::size_t size, int passes);
    toviError secureDeleteFile();
    toviError sanitizeFileName(std::string& finalName);
    void unmap();
    void closeHandles();
    void setError(const QString& what, int error);

    void* m_pView = nullptr;
    std::size_t m_nViewSize = 0;
    std::string m_csFileName;
    std::uint32_t m_dwSize = 0;
    int m_hFile = -1;
    int m_nOpenFlags = 0;
    int m_bOpen = 0;
    int m_nPasses = 3;
    QString m_csError;
};
