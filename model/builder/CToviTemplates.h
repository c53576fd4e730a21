#pragma once

#include "toviModelGlobal.h"

#include "CToviPathBuilder.h"
#include "CToviXmlDocument.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class CToviModuleData;

// One field of a module's base template: a property that a new file or a
// new part may start with. The four columns of the field lists are Label()
// ("Fields"), readonly ("ReadOnly"), control ("Ctrl") and value ("Value").
struct TOVIMODEL_EXPORT toviTemplateFieldTag
{
    QString set;      // the header set that holds the field; empty for a plain one
    QString name;     // the property's name
    QString readonly; // the property's attributes as written, empty when absent
    QString control;
    QString value; // the default value: text, a choice list or a variable
    bool checked = false;

    // "Name", or "Set/Name" for a field of a header set.
    QString Label() const { return set.isEmpty() ? name : set + QLatin1Char('/') + name; }
};

// New workout and diet files: the fields of the module's base template in
// the profile's templates file, the document of a new file made from chosen
// fields, and new files from fields or from a template of the module. The
// "Create New..." and "Add Workout"/"Add Meal" dialogs show what this gives
// and hand the choices back. Numbers and dates written into files do not
// depend on the user's locale.
class TOVIMODEL_EXPORT CToviTemplates
{
    Q_DECLARE_TR_FUNCTIONS(CToviTemplates)

public:
    CToviTemplates(const QString& login, toviModuleType type);
    virtual ~CToviTemplates();

    // Reads the base template of the module's type ("//templates/item" of
    // type "workout" or "diet"). False, with GetLastError(), when the file
    // cannot be read or holds no such template; the field lists are then
    // empty.
    bool Load();
    // The fields of the base template of typeWord in a templates document,
    // in file order; false when it holds no such template.
    static bool ReadFields(const CToviXmlDocument& templates, const QString& typeWord,
                           QList<toviTemplateFieldTag>& headerFields,
                           QList<toviTemplateFieldTag>& partFields);
    // "header/property" then "header/set/property", in file order; checked
    // when the property's `base` is "1".
    const QList<toviTemplateFieldTag>& GetHeaderFields() const { return m_HeaderFields; }
    // "part/property": the fields of a new part.
    const QList<toviTemplateFieldTag>& GetPartFields() const { return m_PartFields; }
    const QString& GetLastError() const { return m_csLastError; }

    // "1 Workout", "2 Workouts" ... "10 Workouts" (or Meal, Meals).
    static QStringList CountChoices(toviModuleType type);
    // The choice selected first: one workout, three meals.
    static int DefaultCountChoice(toviModuleType type);
    // The name of new part number (1 to 10): "Workout A" ... or "Meal 1" ...
    static QString PartName(toviModuleType type, int number);

    // The document of a new file named name: the checked header fields in
    // the header (a set's fields in that set, made once), then count parts
    // (1 to 10) each holding the checked part fields. Empty when it cannot
    // be made (a count out of range, a field name that is no text XML can
    // hold).
    static QString GenerateDocument(toviModuleType type, const QString& name,
                                    const QList<toviTemplateFieldTag>& headerFields,
                                    const QList<toviTemplateFieldTag>& partFields, int count);

    // A new file of the given fields (as GenerateDocument) added to the
    // module in folder; the new identifier, empty on failure with error.
    static QString CreateFile(CToviModuleData& data, const QString& name,
                              const QList<toviTemplateFieldTag>& headerFields,
                              const QList<toviTemplateFieldTag>& partFields, int count, const QString& folder,
                              QString& error);
    // A new file named name made from the module's template templateId, in
    // folder; the new identifier, empty on failure with error.
    static QString CreateFromTemplate(CToviModuleData& data, const QString& templateId, const QString& name,
                                      const QString& folder, QString& error);

    // text with "$VAR_LOGINNAME" replaced by login and "$VAR_DATENOW" by
    // today's date as day/month/year ("%d/%m/%Y").
    static QString ExpandVariables(const QString& text, const QString& login);

    static const char* const kNameEmpty;
    static const char* const kNotGenerated;
    // What the Add Workout/Add Meal field list says when it is empty.
    static const char* const kAllFieldsIncluded;

private:
    QString m_csLogin;
    toviModuleType m_Type;
    QList<toviTemplateFieldTag> m_HeaderFields;
    QList<toviTemplateFieldTag> m_PartFields;
    QString m_csLastError;
};
