#pragma once

#include "toviModelGlobal.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class CToviXmlDocument;
class CToviXmlNode;

// What the user chose in the Exercise Creation Wizard. The boxes of both
// pages count whatever the type: a box checked on the other type's page
// before the user went back and changed the type is still checked.
struct toviExerciseChoicesTag
{
    QString csName;
    QString csDescription;
    bool bAnaerobic = false; // "Anaerobic", else "Aerobic"
    // The anaerobic page: the columns of the exercise's sets.
    bool bReps = false;
    bool bRest = false;
    bool bIntensity = false;
    bool bWeight = false;
    // The aerobic page: properties of their own.
    bool bAerobicIntensity = false;
    bool bDuration = false;
    bool bDistance = false;
};

// The Exercise Creation Wizard without its window: the library entry made
// from the wizard's choices, or typed as XML on its "Advanced" page, checked
// and appended to the profile's library ("library.xml").
//
// The library is read whole, the entry appended and the file saved through
// a temporary file renamed into place; every refusal and failure leaves the
// file as it was, and GetLastError() holds the message for the user. Names
// are compared in code, never put into a selection path.
class TOVIMODEL_EXPORT CToviExerciseWizard
{
    Q_DECLARE_TR_FUNCTIONS(CToviExerciseWizard)

public:
    explicit CToviExerciseWizard(const QString& login);

    // The entry's text for the identifier: the name and the description go
    // in as typed, escaped so that no character of theirs is taken as
    // markup.
    static QString BuildExerciseXml(const toviExerciseChoicesTag& choices, const QString& id);
    // What the "Advanced" page starts with.
    static QString AdvancedSample();
    // The message for a name that cannot be used (an empty one, as
    // CToviTemplates::kNameEmpty says); empty when it can.
    static QString CheckName(const QString& name);

    // "Finish" on step 2: stores the exercise. Returns its identifier; empty
    // when it was refused or could not be stored.
    QString AddExercise(const toviExerciseChoicesTag& choices);
    // Several exercises at once, the library read and saved once under the
    // profile's lock (what an import that meets many new exercises does):
    // the identifier of each, in order, empty for one refused, with
    // errors[i] saying why. When the file cannot be read or saved none is
    // stored, every identifier is empty and each error is that message.
    QStringList AddExercises(const QList<toviExerciseChoicesTag>& choices, QStringList& errors);
    // "Finish" on the "Advanced" page: stores the typed entry under a new
    // identifier, its type, sets and properties as typed.
    QString AddFromXml(const QString& text);

    const QString& GetLastError() const { return m_csLastError; }

    // Messages.
    static const char* const kNameExists;
    static const char* const kNoUniqueId;
    static const char* const kNoXml;
    static const char* const kAdvancedQuestion;

private:
    // The library with its root `library`; false with the message when it
    // cannot be read.
    bool loadLibrary(CToviXmlDocument& library);
    // True, with the message, when the library has a workout entry of that name.
    bool nameTaken(const CToviXmlDocument& library, const QString& name);
    // Appends entry under the identifier and saves; the identifier, empty on
    // failure.
    QString store(CToviXmlDocument& library, const CToviXmlNode& entry, const QString& id);
    bool fail(const QString& message);

    QString m_csLogin;
    QString m_csLastError;
};
