#pragma once

#include "toviCoreGlobal.h"
#include "toviError.h"

#include <QCoreApplication>
#include <QString>
#include <cstddef>
#include <map>
#include <memory>

// Copies `text` as UTF-8 into a fixed text field of a binary record: zero-
// padded, always zero-terminated, cut only at a character boundary when it is
// longer than size - 1 bytes. Returns false when it had to be cut.
TOVICORE_EXPORT bool toviSetTextField(char* field, std::size_t size, const QString& text);
// The text of such a field: the UTF-8 bytes up to the first zero (or the whole
// field when it holds none).
TOVICORE_EXPORT QString toviGetTextField(const char* field, std::size_t size);

// One dynamic variable definition: 330 bytes, stored in
// "toviDynVar.bin" exactly as in memory. Text fields are UTF-8, zero-padded
// and zero-terminated.
//
// What the fields mean to the Diet Planner, as the shipped
// definitions use them:
//   name   - the placeholder of the templates, "$DYNVAR_TOTAL_ENERGY";
//   second - the display text shown before any total is computed, "0 kcal";
//   third  - the nutrient label of the column that the variable sums, exactly
//            as the nutrient table labels it: "Energy", "Proteins", "Fat",
//            "Carbs", "Fiber", "Sodium";
//   fourth - the printf format of the total, given one double, "%.0f kcal".
struct TOVICORE_EXPORT CToviDynVar
{
    static constexpr std::size_t NameSize = 100;
    static constexpr std::size_t SecondSize = 100;
    static constexpr std::size_t ThirdSize = 100;
    static constexpr std::size_t FourthSize = 30;
    static constexpr std::size_t RecordSize = NameSize + SecondSize + ThirdSize + FourthSize;

    char m_szName[NameSize];
    char m_szSecond[SecondSize];
    char m_szThird[ThirdSize];
    char m_szFourth[FourthSize];

    QString GetName() const { return toviGetTextField(m_szName, NameSize); }
    QString GetSecond() const { return toviGetTextField(m_szSecond, SecondSize); }
    QString GetThird() const { return toviGetTextField(m_szThird, ThirdSize); }
    QString GetFourth() const { return toviGetTextField(m_szFourth, FourthSize); }

    // The same fields by their meaning (see above).
    QString GetDisplayText() const { return GetSecond(); }
    QString GetNutrientLabel() const { return GetThird(); }
    QString GetNumberFormat() const { return GetFourth(); }

    // Replace a text field, cut at a character boundary when too long; the
    // name is the collection's key and cannot be changed. Return false when
    // the text was cut.
    bool SetSecond(const QString& text) { return toviSetTextField(m_szSecond, SecondSize, text); }
    bool SetThird(const QString& text) { return toviSetTextField(m_szThird, ThirdSize, text); }
    bool SetFourth(const QString& text) { return toviSetTextField(m_szFourth, FourthSize, text); }
};
static_assert(sizeof(CToviDynVar) == 330, "CToviDynVar is a 330-byte file record");

// The dynamic variable definitions of one file, keyed by name
// (case-sensitive); the collection owns the records. Operations record their
// result as the last error:
//   load (constructor): 5 the file cannot be opened or mapped, 23 its size is
//       not a multiple of 330 (the collection stays empty), 20 it is empty;
//   Serialize: 5 the file cannot be written, 20 the collection is empty (the
//       file is deleted).
class TOVICORE_EXPORT CToviDynVarCollection
{
    Q_DECLARE_TR_FUNCTIONS(CToviDynVarCollection)

public:
    explicit CToviDynVarCollection(const QString& path);
    virtual ~CToviDynVarCollection();

    CToviDynVarCollection(const CToviDynVarCollection&) = delete;
    CToviDynVarCollection& operator=(const CToviDynVarCollection&) = delete;

    // Returns the definition of `name` unchanged when it exists. Otherwise
    // null when a text does not fit its field as UTF-8 with its terminator
    // (name, second and third 1 to 99 bytes, fourth 1 to 29), else a new
    // definition holding the four texts. The collection keeps ownership.
    CToviDynVar* CreateVar(const QString& name, const QString& second, const QString& third,
                           const QString& fourth);
    // Removes and frees the definition when present; pointers to it dangle.
    void DeleteVar(const QString& name);
    CToviDynVar* operator[](const QString& name) const;

    // Enumerate by name order; null at the end. Deleting the definition last
    // returned does not break the enumeration.
    CToviDynVar* GetFirst();
    CToviDynVar* GetNext();
    int GetCount() const { return int(m_Map.size()); }

    // Writes every definition to the collection's file: written to a
    // temporary file in the same folder and renamed over the file, so the old
    // file stays whole when writing fails. A replaced file keeps its
    // permissions, a new one gets 0644. Returns the last error.
    toviError Serialize();

    toviError GetLastError() const { return m_LastError; }
    // What the last failing operation failed at and why; empty after success.
    QString GetErrorString() const { return m_csError; }
    QString GetPath() const { return m_csPath; }

protected:
    void loadUrl();

    QString m_csPath;
    std::map<QString, std::unique_ptr<CToviDynVar>> m_Map;
    QString m_csPosition; // key of the definition GetFirst/GetNext returned last
    bool m_bEnumerating = false;
    toviError m_LastError = toviSuccess;
    QString m_csError;
};
