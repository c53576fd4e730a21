#pragma once

#include "toviModelGlobal.h"

#include "CToviLibrarySet.h"
#include "CToviPathBuilder.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNode.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// One entry of the library list.
struct toviLibraryEntryTag
{
    QString id;
    QString name;
    int sets = 0; // its `set` elements (at least one)
};

// The bytes of a library file as read: their length (-1: none) and hash.
struct toviLibraryStampTag
{
    qint64 length = -1;
    size_t hash = 0;
    bool operator==(const toviLibraryStampTag&) const = default;
};

// What the library's information page shows for the selected entries
// (LISTINFO.HTM's elements "title", "instr" and "data"). Names and texts of
// the file are escaped.
struct toviLibraryInfoTag
{
    QString title;
    QString instructions;
    QString data;
};

// A food the user types into the New Food dialog. The nutrients are those of
// the Diet Planner's totals, in the order of kNutrientLabels: energy in kcal,
// proteins, fat, carbs and fiber in g, sodium in mg, each for the reference
// amount.
struct toviNewFoodTag
{
    static constexpr int kNutrients = 6;

    QString name;
    double referenceAmount = 100;
    QString unit = QStringLiteral("g");
    std::array<double, kNutrients> nutrients{};
};

// The exercises (workout module) or the foods (diet module) of a profile's
// library ("library.xml"), without windows: the entries the library list
// shows, sorted as the file tree sorts, what the search box finds among
// them, the sets a part receives from an entry, the information page of a
// selection, and the changes the user makes (deleting entries, adding a
// food).
//
// A profile without a library file receives a copy of the shipped one (the
// path builder sees to it). A file that cannot be read, or whose root is not
// `library`, gives an empty list and GetLastError() says why; until it reads
// again every change is refused, so the file is never saved over. A change reads the file again before it
// alters it (what another window wrote is kept) and saves it whole through a temporary file; when that fails
// nothing changes.
class TOVIMODEL_EXPORT CToviLibrary
{
    Q_DECLARE_TR_FUNCTIONS(CToviLibrary)

public:
    // The nutrient columns of a food ("$NUTRIENT_LABELS"), as the shipped
    // foods and the Diet Planner's totals name them.
    static const std::array<const char*, toviNewFoodTag::kNutrients> kNutrientLabels;
    static const char* const kDeleteQuestion;

    CToviLibrary(const QString& login, toviModuleType type);
    ~CToviLibrary();
    CToviLibrary(const CToviLibrary&) = delete;
    CToviLibrary& operator=(const CToviLibrary&) = delete;

    const QString& GetLogin() const { return m_csLogin; }
    toviModuleType GetType() const { return m_Type; }
    bool IsDiet() const { return m_Type == toviModuleDiet; }

    // (Re)reads the library file. False when it cannot be read; the list
    // is then empty. A file that holds the same bytes as when this object
    // last read it is not parsed again: the list and sets stay as they are.
    bool Load();
    // The last Load found the file unreadable.
    bool IsDamaged() const { return m_bDamaged; }

    // The shown entries of the module's type (a name, an identifier and at
    // least one set), in the order of CToviModuleData::TextCollator.
    const std::vector<toviLibraryEntryTag>& GetEntries() const { return m_Entries; }
    // The position of the entry in GetEntries(); -1 when it is not shown.
    int IndexOf(const QString& id) const;

    // What the search box finds: one flag per entry of GetEntries(), set
    // when every word of text appears, ignoring case, in the entry's name,
    // in the muscles or equipment of an exercise or in the food group of a
    // food. An empty text finds every entry. With within (one flag per
    // entry) only the entries it flags are looked at: a caller whose search
    // text only grew passes what the shorter text found.
    std::vector<char> Match(const QString& text, const std::vector<char>& within = {}) const;

    // The sets of the entry, in order (empty for an entry that is not
    // shown), as the loaded file holds them.
    QList<CToviLibrarySet> GetSets(const QString& id) const;

    // The information page for the selected entries (by identifier, in the
    // order shown).
    toviLibraryInfoTag GetInfo(const QStringList& ids) const;

    // Removes the entries of the module's type with these identifiers and
    // saves the file.
    bool Delete(const QStringList& ids);

    // The message that refuses the food; empty when it may be added. The
    // name obeys the rules of item names and no food of the library has it
    // already (ignoring case); the reference amount is above 0, the unit is
    // given and the nutrients are not negative.
    QString CheckFood(const toviNewFoodTag& food) const;
    // Adds the food to the library (diet module only) as the shipped foods
    // are written, with the first free identifier, and saves the file.
    // Returns the identifier; empty on failure, with GetLastError().
    QString AddFood(const toviNewFoodTag& food);

    const QString& GetLastError() const { return m_csLastError; }

private:
    QString filePath() const;
    // The file read for a change: false, with the message, when it may not
    // be changed.
    bool loadForChange(CToviXmlDocument& library);
    bool saveFile(CToviXmlDocument& library);
    // Takes the document as the loaded library and lists its entries.
    void adopt(const CToviXmlDocument& library);
    // ... then lets the document go (unless adopt kept it) and gives the
    // memory it took back to the system.
    void adoptAndFree(CToviXmlDocument& library);
    // The element of the entry at that position, read from its text the
    // first time; invalid when it does not read.
    const CToviXmlNode& itemAt(size_t position) const;
    QString foodNameProblem(const QString& name, const CToviXmlDocument* library) const;

    QString m_csLogin;
    toviModuleType m_Type;
    QString m_csType;
    // The document read, kept only when its entries cannot stand alone
    // (see adopt); otherwise each entry keeps its element as text, read
    // again the first time its sets are asked for.
    CToviXmlDocument m_Library;
    bool m_bRead = false; // what the file held is adopted
    bool m_bDamaged = false;
    QString m_csLastError;
    QString m_csReadError; // why the file did not read, while it is damaged
    std::vector<toviLibraryEntryTag> m_Entries;
    std::vector<QByteArray> m_ItemTexts;       // the entries' elements as UTF-8 text
    mutable std::vector<CToviXmlNode> m_Items; // the entries' elements, once read
    std::vector<QString> m_SearchTexts;        // what the search box looks in, case-folded
    QHash<QString, int> m_Positions;           // identifier -> position
    toviLibraryStampTag m_ReadStamp;           // the file's bytes that Load last read
};
